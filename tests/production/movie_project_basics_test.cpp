/*
 * Drives the panel where a movie gets its genre and title, mostly by opening it and tapping its
 * buttons as a player would. After an action the tests compare the project's data, the text or
 * tint on screen, and the number of saves, since a change has to reach all three. Save counts are
 * compared with a value read just before the action, so saves made during setup do not matter.
 */
#include "production/movie_project_basics.h"

#include <gtest/gtest.h>

#include "production_fixture.h"

namespace kt::testing {
namespace {

struct BasicsTest : ProductionFixture {
  MovieProjectBasics& Screen() { return *Production().basics; }
  const Color& Tint(int g) { return Screen().genreFrames[static_cast<size_t>(g)]->image->tint; }
};

// A project without a genre gets one merely by the panel being opened, so the save count is read
// before Open.
TEST_F(BasicsTest, ANewProjectGetsComedyAndIsSavedAtOnce) {
  ASSERT_EQ(Project().movie->genre, MovieGenre::NONE);
  const int before = Saves();
  Open(PanelType::PROJECTBASICS);
  EXPECT_EQ(Project().movie->genre, MovieGenre::COMEDY);
  EXPECT_GT(Saves(), before);
  EXPECT_EQ(TextOf(Screen().selectedGenre), "Comedy");
  EXPECT_EQ(TextOf(Screen().projectName), "Movie Title");
  // The chosen genre's frame has red at 0.7 and the others stay at 0.37.
  EXPECT_FLOAT_EQ(Tint(0).r, 0.7f);
  EXPECT_FLOAT_EQ(Tint(1).r, 0.37f);
}

TEST_F(BasicsTest, TappingAGenreHighlightsItAndStoresIt) {
  Open(PanelType::PROJECTBASICS);
  UiObject* button = scene->Root().Find("panels/PROJECTBASICS/frame/content/SelectGenre6");
  ASSERT_NE(button, nullptr);
  const int before = Saves();
  ASSERT_TRUE(Input::Tap(*button));
  EXPECT_EQ(Project().movie->genre, MovieGenre::SCIFI);
  EXPECT_EQ(TextOf(Screen().selectedGenre), "SciFi");
  EXPECT_GT(Saves(), before);
  // Green moves the other way: 0.27 on the chosen frame against 0.37 on the rest. Looking at all
  // frames also shows that the earlier highlight on Comedy was removed.
  for (int g = 0; g < kGenreCount; ++g) EXPECT_FLOAT_EQ(Tint(g).g, g == 6 ? 0.27f : 0.37f) << g;
  // Shown again, the stored genre is kept.
  Open(PanelType::PROJECTOVERVIEW);
  Open(PanelType::PROJECTBASICS);
  EXPECT_EQ(Project().movie->genre, MovieGenre::SCIFI);
}

TEST_F(BasicsTest, GenreNamesCoverTheEnumAndNothingElse) {
  // The order is that of the enum values, because a genre's number serves as the index: SciFi is
  // 6, as in the button SelectGenre6.
  const char* names[] = {"Comedy",   "Western", "Romance", "Action", "Drama",
                         "Thriller", "SciFi",   "Fantasy", "Horror"};
  for (int g = 0; g < kGenreCount; ++g) EXPECT_STREQ(GenreName(g), names[g]);
  EXPECT_STREQ(GenreName(-1), "None");
  // Numbers outside -1 to 8 give a null pointer, so a caller with an unchecked number must test
  // the result before using it as text.
  EXPECT_EQ(GenreName(9), nullptr);
  EXPECT_EQ(GenreName(-2), nullptr);
}

TEST_F(BasicsTest, TheTitleIsRenamedThroughTheHiddenFieldAsTyped) {
  Open(PanelType::PROJECTBASICS);
  PanelManager& panels = scene->Panels();
  // An empty title and surrounding spaces are stored exactly as typed; nothing is trimmed or
  // replaced by the default.
  for (const std::string typed : {"Night of the Lighthouse", "", "  spaced  "}) {
    ASSERT_TRUE(
        Input::Tap(*scene->Root().Find("panels/PROJECTBASICS/frame/content/ChangeMovieTitle")));
    // The hidden field starts with the title on screen, so from the second round on it holds what
    // the previous round typed.
    EXPECT_EQ(panels.invisibleInputField->GetInput().text, TextOf(Screen().projectName));
    const int before = Saves();
    // Ends the input directly, without key events; the next test goes through the event queue
    // instead.
    panels.InputFieldEnded(typed);
    EXPECT_EQ(Project().movie->movieTitle.str(), typed);
    EXPECT_EQ(TextOf(Screen().projectName), typed);
    EXPECT_GT(Saves(), before);
  }
}

TEST_F(BasicsTest, TheDefaultTitleIsSelectedSoTypingReplacesIt) {
  Open(PanelType::PROJECTBASICS);
  PanelManager& panels = scene->Panels();
  UiObject& change = *scene->Root().Find("panels/PROJECTBASICS/frame/content/ChangeMovieTitle");
  InputField& field = panels.invisibleInputField->GetInput();
  ASSERT_EQ(TextOf(Screen().projectName), "Movie Title");
  ASSERT_TRUE(Input::Tap(change));
  EXPECT_TRUE(field.selected);
  scene->GetEngine().Pointer().Queue(InputEvent::Typed("Harbour Steel"));
  // Queued events take effect only when a frame runs, so the field is checked after it.
  Frame();
  EXPECT_EQ(field.text, "Harbour Steel") << "typed over the placeholder, not after it";
  scene->GetEngine().Pointer().Queue({InputEvent::Kind::TEXT_SUBMIT, {}, 0, ""});
  Frame();
  EXPECT_EQ(Project().movie->movieTitle.str(), "Harbour Steel");
  // A title of the player's own is not thrown away by the next key.
  ASSERT_TRUE(Input::Tap(change));
  // Only the placeholder is selected on opening. With any other title the typed text is appended,
  // so " II" extends "Harbour Steel".
  EXPECT_FALSE(field.selected);
  scene->GetEngine().Pointer().Queue(InputEvent::Typed(" II"));
  scene->GetEngine().Pointer().Queue({InputEvent::Kind::TEXT_SUBMIT, {}, 0, ""});
  Frame();
  EXPECT_EQ(Project().movie->movieTitle.str(), "Harbour Steel II");
}

TEST_F(BasicsTest, AGenreOutsideTheNineInADamagedSaveBecomesComedy) {
  // The value is set before opening because the panel repairs the genre when it is shown. 42 is
  // neither NONE nor one of the nine genres, yet it is treated like a missing choice.
  Project().movie->genre = static_cast<MovieGenre>(42);
  Open(PanelType::PROJECTBASICS);
  EXPECT_EQ(Project().movie->genre, MovieGenre::COMEDY);
}

}  // namespace
}  // namespace kt::testing
