/*
 * Checks how a movie script is put together and graded, first through the static functions and
 * then on the screen. A word table becomes four lists, the five slots of the sentence pick from
 * them, and each word earns points by how its genre fits the movie's. The total gives the grade,
 * which the screen stores in the project together with the sentence. The screen tests swap in
 * small lists of their own, so the expected words and totals can be worked out by hand.
 */
#include "production/movie_project_script.h"

#include <gtest/gtest.h>

#include <set>

#include "production_fixture.h"
#include "state/config_tables.h"

namespace kt::testing {
namespace {

// The grading rules of the shipped tables.
const QualityConfig& Rules() {
  // Loaded on the first call and kept, so the tests here grade by one copy of the rules.
  static const QualityConfig rules = LoadContentTables(KT_CONTENT_DIR).quality;
  return rules;
}

using Script = MovieProjectScript;
constexpr MovieGenre N = MovieGenre::NONE;

TEST(ScriptWordsTest, ListsKeepTableOrderAndSkipEmptyCells) {
  // A header line comes first, then rows of four pairs of word and genre number. An empty pair
  // adds nothing to its list, so positions drift away from the rows: Cursed stands in the third
  // row but is adjective 1.
  const Script::WordLists lists = Script::LoadWords(
      "Adjective~G~Subject~G~Verb~G~Object~G\n"
      "Young~-1~Cowboy~1~Finds~-1~City~-1\n"
      "~~Widow~4~~~Galaxy~6\n"
      "Cursed~8~~~Haunts~8~~\n");
  ASSERT_EQ(lists.adjectives.size(), 2u);
  EXPECT_EQ(lists.adjectives[1].word, "Cursed");
  EXPECT_EQ(lists.adjectives[1].genre, MovieGenre::HORROR);
  ASSERT_EQ(lists.subjects.size(), 2u);
  EXPECT_EQ(lists.subjects[0].genre, MovieGenre::WESTERN);
  EXPECT_EQ(lists.verbs.size(), 2u);
  ASSERT_EQ(lists.objects.size(), 2u);
  EXPECT_EQ(lists.objects[0].genre, N);
  // Five slots share four lists: slot 3 takes a second adjective and slot 4 the object.
  EXPECT_EQ(&Script::ListOf(lists, 3), &lists.adjectives);
  EXPECT_EQ(&Script::ListOf(lists, 4), &lists.objects);
}

TEST(ScriptWordsTest, BrokenTablesAreRefusedWithTheirPlace) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"h\nYoung~x~Cowboy~1~Finds~-1~City~-1\n", "line 1"},
      {"h\nYoung~9~Cowboy~1~Finds~-1~City~-1\n", "genre 9"},
      {"h\nYoung~-2~Cowboy~1~Finds~-1~City~-1\n", "genre -2"},
      {"h\nYoung~-1~Cowboy~1~Finds~-1~~\n", "no objects"},
      {"h\n", "no adjectives"},
  };
  for (const Case& c : cases) {
    try {
      Script::LoadWords(c.text, "words.csv");
      // Reached only when LoadWords accepts the broken table.
      ADD_FAILURE() << c.text;
    } catch (const TableError& e) {
      EXPECT_NE(std::string(e.what()).find("words.csv"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(ScriptWordsTest, GradesFollowTheTotal) {
  // Five words of 6 to 10 points total 30 to 50. The lowest totals of the grades are 42, 40, 38,
  // 34 and 32, each listed along with the number just below it.
  const std::pair<int, const char*> cases[] = {{50, "A"}, {42, "A"}, {41, "B"}, {40, "B"},
                                               {39, "C"}, {38, "C"}, {37, "D"}, {34, "D"},
                                               {33, "E"}, {32, "E"}, {31, "F"}, {30, "F"}};
  for (auto [total, grade] : cases) EXPECT_EQ(Script::GradeOf(total, Rules()), grade) << total;
  EXPECT_EQ(Script::WordPoints(N, MovieGenre::DRAMA, Rules()), 8);
  EXPECT_EQ(Script::WordPoints(MovieGenre::DRAMA, MovieGenre::DRAMA, Rules()), 10);
  EXPECT_EQ(Script::WordPoints(MovieGenre::COMEDY, MovieGenre::DRAMA, Rules()), 6);
}

// The authored table: every genre can write an "A" script, and a careless one an "F".
TEST(ScriptWordsTest, TheAuthoredTableReachesEveryGrade) {
  const Script::WordLists lists =
      Script::LoadWords(ReadContentFile(std::string(KT_CONTENT_DIR) + "/" + kScriptWordTablePath));
  for (int slot = 0; slot < kScriptWords; ++slot)
    EXPECT_EQ(Script::ListOf(lists, slot)[0].genre, N) << "a new script starts neutral";
  for (int g = 0; g < kGenreCount; ++g) {
    const auto genre = static_cast<MovieGenre>(g);
    int best = 0, worst = 0;
    for (int slot = 0; slot < kScriptWords; ++slot) {
      // Start values beyond the possible points on either side, so the first word replaces both.
      int hi = 0, lo = 100;
      for (const auto& w : Script::ListOf(lists, slot)) {
        hi = std::max(hi, Script::WordPoints(w.genre, genre, Rules()));
        lo = std::min(lo, Script::WordPoints(w.genre, genre, Rules()));
      }
      best += hi;
      worst += lo;
    }
    EXPECT_EQ(Script::GradeOf(best, Rules()), "A") << g;
    // Points are 6, 8 or 10, so the total is even and an F, at 31 or less, can only be 30. Every
    // list therefore needs a word of some genre other than this one and the neutral one.
    EXPECT_EQ(Script::GradeOf(worst, Rules()), "F") << g;
    // More than one way to an "A": each list holds words of the genre.
    for (int slot = 0; slot < kScriptWords; ++slot) {
      int own = 0;
      for (const auto& w : Script::ListOf(lists, slot)) own += w.genre == genre;
      EXPECT_GE(own, 2) << "genre " << g << " slot " << slot;
    }
  }
}

struct ScriptScreenTest : ProductionFixture {
  Script& Screen() { return *Production().script; }
  // The base starts the game first, because the screen is reached through the running scene. The
  // last row fills only the verb pair, leaving four verbs against three words in each other list.
  void SetUp() override {
    ProductionFixture::SetUp();
    // Small lists whose genres the cases name.
    Screen().words = Script::LoadWords(
        "h\n"
        "Plain~-1~Stranger~-1~Finds~-1~Truth~-1\n"
        "gRIM~4~Widow~4~Mourns~4~Past~4\n"
        "Silly~0~Clown~0~Pranks~0~Cake~0\n"
        "~~~~Blows up~3~~\n");
  }
  // Fills the project before opening the panel, because showing it is what checks, grades and
  // stores the script.
  void Show(MovieGenre genre, std::vector<int32_t> script) {
    Project().movie->genre = genre;
    Project().script = std::move(script);
    Open(PanelType::PROJECTSCRIPT);
  }
};

TEST_F(ScriptScreenTest, TheDramaExampleGradesAAndIsStoredAndSaved) {
  const int before = Saves();
  // neutral, drama, drama, comedy, neutral: 8 + 10 + 10 + 6 + 8 = 42
  Show(MovieGenre::DRAMA, {0, 1, 1, 2, 0});
  EXPECT_EQ(TextOf(Screen().ratingDisplay), "A");
  EXPECT_EQ(Project().scriptRating.str(), "A");
  EXPECT_GT(Saves(), before);
  EXPECT_EQ(Project().fullScriptText.str(), TextOf(Screen().scriptDisplay));
}

TEST_F(ScriptScreenTest, WithoutAGenreTheGradeIsUnknownAndNotStored) {
  Show(MovieGenre::NONE, {0, 0, 0, 0, 0});
  EXPECT_EQ(TextOf(Screen().ratingDisplay), "?");
  EXPECT_EQ(Project().scriptRating.str(), "");
  // Both adjective slots hold position 0, so the word appears twice, with a capital only at the
  // start of the sentence.
  EXPECT_EQ(TextOf(Screen().scriptDisplay),
            "<color=#B04629>Plain</color> stranger finds plain truth.");
}

TEST_F(ScriptScreenTest, TheSentenceMarksTheSlotBeingEdited) {
  Show(MovieGenre::DRAMA, {1, 1, 3, 1, 1});
  // The spelling gRIM brings out both rules: slot 0 raises the first letter and keeps the rest,
  // slot 3 lowers the whole word. The verb's colour tag closes after the space, the other tags
  // before it.
  const char* expected[kScriptWords] = {
      "<color=#B04629>GRIM</color> widow blows up grim past.",
      "GRIM <color=#B04629>widow</color> blows up grim past.",
      "GRIM widow <color=#B04629>blows up </color>grim past.",
      "GRIM widow blows up <color=#B04629>grim</color> past.",
      "GRIM widow blows up grim <color=#B04629>past</color>.",
  };
  // Capitals after the first letter stay in slot 0 only.
  for (int slot = 0; slot < kScriptWords; ++slot) {
    // Checked before NextWord moves on, so each round reads its own slot; the fifth call wraps
    // around to 0.
    EXPECT_EQ(Screen().currentWordSelected, slot);
    EXPECT_EQ(TextOf(Screen().scriptDisplay), expected[slot]) << slot;
    Screen().NextWord();
  }
  EXPECT_EQ(Screen().currentWordSelected, 0) << "forwards from 4 goes to 0";
  Screen().LastWord();
  EXPECT_EQ(Screen().currentWordSelected, 4) << "backwards from 0 goes to 4";
  EXPECT_EQ(TextOf(Screen().currentlySelectedWord), "past");
}

TEST_F(ScriptScreenTest, TappingAWordPutsItIntoTheSlotAndRegrades) {
  Show(MovieGenre::COMEDY, {0, 0, 0, 0, 0});
  EXPECT_EQ(TextOf(Screen().ratingDisplay), "B");  // only neutral words: 40
  Screen().NextWord();
  Screen().NextWord();  // the verbs: four rows, in table order, lower case
  ASSERT_EQ(Screen().createdWords.size(), 4u);
  EXPECT_EQ(TextOf(Screen().createdWords[3].wordLabel), "blows up");
  EXPECT_EQ(Screen().createdWords[3].row->name, "row3");

  const int before = Saves();
  ASSERT_TRUE(Input::Tap(*Screen().createdWords[2].row));  // "pranks", a comedy verb
  // The tapped row's index is what the script stores, and the other four slots stay as they were.
  EXPECT_EQ(Project().script, (std::vector<int32_t>{0, 0, 2, 0, 0}));
  EXPECT_EQ(TextOf(Screen().currentlySelectedWord), "pranks");
  EXPECT_EQ(TextOf(Screen().ratingDisplay), "A");  // 8 x 4 + 10
  EXPECT_EQ(Project().scriptRating.str(), "A");
  EXPECT_GT(Saves(), before);
  // The chosen row is marked, the one chosen before no longer.
  EXPECT_EQ(Screen().createdWords[2].row->image->sprite, "ui/row_selected");
  // Row 0 carried the mark until now, since the verb slot held position 0.
  EXPECT_EQ(Screen().createdWords[0].row->image->sprite, "ui/row");
}

TEST_F(ScriptScreenTest, AllWordsOfOtherGenresGradeF) {
  // Drama and comedy words earn 6 points each in a horror movie, and 5 x 6 = 30 is the lowest
  // total there is.
  Show(MovieGenre::HORROR, {1, 1, 1, 2, 2});
  EXPECT_EQ(TextOf(Screen().ratingDisplay), "F");
}

TEST_F(ScriptScreenTest, PositionsPastTheListsOfADamagedSaveReadAsTheFirstWord) {
  // Both 99 and -3 lie outside the lists and become 0, and the missing fifth entry is added as 0.
  // The repaired script is written back to the project.
  Show(MovieGenre::DRAMA, {99, -3, 1, 0});
  EXPECT_EQ(Project().script, (std::vector<int32_t>{0, 0, 1, 0, 0}));
  EXPECT_EQ(TextOf(Screen().ratingDisplay), "A");  // 8 + 8 + 10 + 8 + 8
}

TEST_F(ScriptScreenTest, TheSlotBeingEditedIsKeptBetweenShowings) {
  Show(MovieGenre::DRAMA, {0, 0, 0, 0, 0});
  Screen().NextWord();
  // Another panel is shown for a frame in between, so the slot has to outlast the screen being
  // left. The label counts from 1, which makes slot 1 word 2.
  scene->Panels().ShowPanelInstant(static_cast<int>(PanelType::PROJECTOVERVIEW));
  Frame();
  Open(PanelType::PROJECTSCRIPT);
  EXPECT_EQ(Screen().currentWordSelected, 1);
  EXPECT_EQ(TextOf(Screen().slotLabel), "Word 2 of 5: hero");
}

}  // namespace
}  // namespace kt::testing
