/*
 * Covers the casting panel, from making the candidates to the grade of the finished cast. Opening
 * the panel fills the blank candidates and saves them; a tab then lists the pool for one role, and
 * tapping a row puts that member in the role. The list is rebuilt in the following frame, so the
 * tests run a frame after a tap before they look at rows. Grades are checked through the static
 * functions CastTotal and GradeOf, and the last test follows the salaries into the budget and
 * overview panels.
 */
#include "production/movie_project_cast.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/format.h"
#include "platform/input.h"
#include "production/movie_project_budget.h"
#include "production/movie_project_overview.h"
#include "production_fixture.h"
#include "state/config_tables.h"

namespace kt::testing {
namespace {

// The grading rules of the shipped tables.
const QualityConfig& Rules() {
  static const QualityConfig rules = LoadContentTables(KT_CONTENT_DIR).quality;
  return rules;
}

struct CastTest : ProductionFixture {
  MovieProjectCast& Screen() { return *Production().cast; }
  UiObject& Content() { return *scene->Root().Find("panels/PROJECTCAST/frame/content"); }
  UiObject& Tab(int i) { return *Content().Find("CategoryButtonPressed" + std::to_string(i)); }
  UiObject& List() { return *Content().Find("memberArea/memberList"); }
  size_t Rows() { return Screen().createdMembers.size(); }
  // The reference points into a list that is rebuilt after a tap, so fetch the row again instead
  // of keeping it over a frame.
  FillCrewMemberItem& Row(size_t i) { return Screen().createdMembers[i]; }
  // Taps a row and runs the frame in which the list is rebuilt.
  void TapRow(size_t i) {
    ASSERT_TRUE(Input::Tap(*Row(i).row)) << "row " << i;
    Frame();
  }
  void OpenCast() { Open(PanelType::PROJECTCAST); }
};

TEST_F(CastTest, OpeningMakesTheCandidatesOnceAndKeepsThem) {
  ASSERT_EQ(Project().actorCandidates.size(), 20u);
  // The candidates exist before the panel is opened, but a head of -1 marks them as not generated
  // yet.
  for (const CrewPtr& m : Project().actorCandidates) EXPECT_EQ(m->headSprite, -1);
  const int saves = Saves();
  OpenCast();
  std::set<std::string> names;
  for (const auto* pool : {&Project().actorCandidates, &Project().directorCandidates})
    for (const CrewPtr& m : *pool) {
      EXPECT_NE(m->headSprite, -1);
      EXPECT_FALSE(m->crewName.str().empty());
      names.insert(m->crewName.str());
    }
  EXPECT_EQ(Project().actorCandidates[0]->skills.size(), 6u);
  EXPECT_EQ(Project().directorCandidates[0]->skills.size(), 9u);
  // The two pools hold 40 members; the margin allows for the same name being drawn twice.
  EXPECT_GT(names.size(), 30u);
  EXPECT_GT(Saves(), saves) << "the candidates shown are kept";
  EXPECT_EQ(Rows(), 20u);
  EXPECT_EQ(TextOf(Screen().gradeDisplay), "?");

  const CrewPtr first = Project().actorCandidates[0];
  const std::string name = first->crewName.str();
  const int32_t salary = first->salary;
  Open(PanelType::PROJECTOVERVIEW);
  const int before = Saves();
  OpenCast();
  // Compares pointers: the same objects must still be there, not new ones with equal values.
  EXPECT_EQ(Project().actorCandidates[0], first);
  EXPECT_EQ(first->crewName.str(), name);
  EXPECT_EQ(first->salary, salary);
  EXPECT_EQ(Saves(), before) << "nothing new to keep";
}

TEST_F(CastTest, TabsListTheirPoolAndAnActorHoldsOneRole) {
  Project().movie->genre = MovieGenre::DRAMA;
  OpenCast();
  EXPECT_EQ(Tab(0).image->tint.r, 0.7f);
  EXPECT_EQ(Tab(1).image->tint.r, 0.37f);
  // Role 1 from far down the list: the list stays where it was scrolled to.
  SetScrollPosition(List(), 1500);
  TapRow(5);
  const CrewPtr lead = Project().actorCandidates[5];
  EXPECT_EQ(Project().role1, lead);
  EXPECT_EQ(Rows(), 20u);
  EXPECT_FLOAT_EQ(List().GetScroll().content->rect.anchoredPosition.y, 1500);
  EXPECT_EQ(TextOf(Screen().roleNames[0]), lead->crewName.str());
  EXPECT_EQ(Row(5).row->image->sprite, "ui/row_selected") << "the chosen row is marked";

  ASSERT_TRUE(Input::Tap(Tab(1)));
  Frame();
  EXPECT_EQ(Screen().saveCategory, 1);
  EXPECT_EQ(Rows(), 19u) << "role 1's actor is not offered for role 2";
  for (size_t i = 0; i < Rows(); ++i) EXPECT_NE(Row(i).saveMember, lead);
  TapRow(0);
  // Leaving out candidate 5 only shifts the rows after it, so row 0 is still candidate 0.
  EXPECT_EQ(Project().role2, Project().actorCandidates[0]);
  EXPECT_EQ(TextOf(Screen().gradeDisplay), "?") << "two of three roles";
  EXPECT_TRUE(Project().crewFitRating.str().empty());

  ASSERT_TRUE(Input::Tap(Tab(2)));
  Frame();
  // Directors come from their own pool, so neither cast actor shortens this list.
  EXPECT_EQ(Rows(), 20u);
  EXPECT_TRUE(Row(0).directorContainer->ActiveSelf());
  const int saves = Saves();
  TapRow(3);
  EXPECT_EQ(Project().director, Project().directorCandidates[3]);
  EXPECT_GT(Saves(), saves);
  const std::string grade = TextOf(Screen().gradeDisplay);
  // The candidates are random, so the expected grade is computed from the same cast. CastTotal
  // gives a value here because the genre was set at the start and the three roles are filled.
  EXPECT_EQ(grade, MovieProjectCast::GradeOf(
                       *MovieProjectCast::CastTotal(Project(), Screen().genreSkillMatrix, Rules()),
                       Rules()));
  EXPECT_EQ(Project().crewFitRating.str(), grade);

  // Back on role 1 the tab lists everyone but role 2's actor.
  ASSERT_TRUE(Input::Tap(Tab(0)));
  Frame();
  EXPECT_EQ(Rows(), 19u);
  for (size_t i = 0; i < Rows(); ++i) EXPECT_NE(Row(i).saveMember, Project().role2);
}

TEST_F(CastTest, TheGradeFollowsTheTotal) {
  MovieProjectCast::GenreSkillMatrix w{};
  // The other weights stay 0, so the fives in the remaining skills add nothing and an actor is
  // worth exactly skill 0.
  w[static_cast<size_t>(MovieGenre::COMEDY)][0] = 1;  // skill 0 counts one point per unit
  auto actor = [](float skill0) {
    auto m = std::make_shared<CrewMember>();
    m->headSprite = 0;
    m->skills = {skill0, 5, 5, 5, 5, 5};
    return m;
  };
  auto director = [](MovieGenre genre, float skill) {
    auto m = std::make_shared<CrewMember>();
    m->headSprite = 0;
    m->skills.assign(9, 0);
    m->skills[static_cast<size_t>(genre)] = skill;
    return m;
  };
  struct Case {
    float lead, second;
    MovieGenre directorGenre;
    int total;
    const char* grade;
  };
  // A director with 1.0 in the movie's genre adds 84: 285 + 286 + 84 = 655, the first A, while one
  // point less gives a B. 595 and 594 mark the edge between E and F in the same way.
  const Case cases[] = {
      {285, 286, MovieGenre::COMEDY, 655, "A"},
      {285, 285, MovieGenre::COMEDY, 654, "B"},
      {280, 281, MovieGenre::COMEDY, 645, "B"},
      {270, 270, MovieGenre::COMEDY, 624, "D"},
      {260, 261, MovieGenre::COMEDY, 605, "D"},
      {255, 256, MovieGenre::COMEDY, 595, "E"},
      {285, 225, MovieGenre::COMEDY, 594, "F"},
      // Not the movie's genre: the director adds nothing.
      {285, 286, MovieGenre::HORROR, 571, "F"},
  };
  MovieProjectData& p = Project();
  p.movie->genre = MovieGenre::COMEDY;
  for (const Case& c : cases) {
    p.role1 = actor(c.lead);
    p.role2 = actor(c.second);
    p.director = director(c.directorGenre, 1.0f);
    const std::optional<int> total = MovieProjectCast::CastTotal(p, w, Rules());
    ASSERT_TRUE(total);
    EXPECT_EQ(*total, c.total);
    EXPECT_EQ(MovieProjectCast::GradeOf(*total, Rules()), c.grade) << c.total;
  }
  // No total without a genre or a generated member in every role.
  p.movie->genre = MovieGenre::NONE;
  EXPECT_FALSE(MovieProjectCast::CastTotal(p, w, Rules()));
  p.movie->genre = MovieGenre::COMEDY;
  p.director->headSprite = -1;
  EXPECT_FALSE(MovieProjectCast::CastTotal(p, w, Rules()));
  p.director = nullptr;
  EXPECT_FALSE(MovieProjectCast::CastTotal(p, w, Rules()));
  // A damaged director with fewer skills than genres counts 0 for the missing ones.
  p.director = director(MovieGenre::COMEDY, 1.0f);
  p.director->skills.resize(3);
  p.movie->genre = MovieGenre::HORROR;
  // The expected 0 is an actual total, different from the empty result above. The Horror weights
  // are 0 here, and the director has no skill at index 8.
  EXPECT_EQ(MovieProjectCast::CastTotal(p, w, Rules()), 0);
}

TEST_F(CastTest, TheAuthoredWeightsMakeTheGenreMatter) {
  const auto& w = Screen().genreSkillMatrix;
  // Every skill counts; an even actor (all 1.0) with a director of the genre grades C.
  for (int g = 0; g < kGenreCount; ++g) {
    float sum = 0;
    for (float weight : w[static_cast<size_t>(g)]) {
      EXPECT_GT(weight, 0);
      sum += weight;
    }
    // Two even actors give twice the weight sum and the director adds 84. As 624 is a D and 645 a
    // B, the sum cut to an integer has to lie between 271 and 280. Keep to that range when
    // changing weights.
    EXPECT_EQ(MovieProjectCast::GradeOf(2 * static_cast<int>(sum) + 84, Rules()), "C") << g;
    EXPECT_EQ(MovieProjectCast::GradeOf(2 * static_cast<int>(sum), Rules()), "F") << g;
  }
  EXPECT_THROW(MovieProjectCast::LoadGenreFit("Genre~A\nCOMEDY~1~2~3~4~5~6\n", "fit"), TableError)
      << "eight genres missing";
  EXPECT_THROW(MovieProjectCast::LoadGenreFit("h\nCOMEDY~1~2~x~4~5~6\n", "fit"), TableError);
}

TEST_F(CastTest, RowsShowSkillsSalaryAndPortrait) {
  OpenCast();
  // The row is refilled by hand with three different members, so these checks also show that
  // nothing of the previous member stays behind.
  FillCrewMemberItem& row = Row(0);
  CrewPtr actor = std::make_shared<CrewMember>();
  actor->headSprite = 1;
  actor->hairSprite = 1;
  actor->faceSprite = 6;  // a beard
  // Pure red hair and pure green skin make it clear from a single channel which colour a part was
  // given.
  actor->hairColor = {255, 0, 0};
  actor->skinColor = {0, 255, 0};
  actor->skills = {1.0f, 1.5f, 0.5f, 1.2f, 0.8f, 2.0f};
  actor->salary = 8'600;
  actor->crewName = "Kofi Lind";
  row.FillMember(actor);
  EXPECT_EQ(TextOf(row.memberName), "Kofi Lind");
  // A new company has factor 0.9, so 1.0 shows as 18 and 1.5 as 27.
  EXPECT_EQ(TextOf(row.memberSkills[0]), "Versatility: 18\nCharisma: 27\nFitness: 9");
  EXPECT_EQ(TextOf(row.memberSkills[1]), "Acting: 22\nLooks: 14\nHumor: 36");
  EXPECT_EQ(TextOf(row.memberCost), "Salary:\n8,600$");
  EXPECT_FALSE(row.directorContainer->ActiveSelf());
  // A bar is full at a skill of 2.0, so 1.5 fills three quarters.
  EXPECT_FLOAT_EQ(row.skillBars[1]->Find("fill")->image->fillAmount, 0.75f);
  EXPECT_FLOAT_EQ(row.skillBars[5]->Find("fill")->image->fillAmount, 1.0f);
  const FillCrewPortrait& face = row.portrait;
  EXPECT_EQ(face.headImage->image->tint.g, 1.0f) << "skin colour";
  EXPECT_EQ(face.headImage->image->tint.r, 0.0f);
  EXPECT_EQ(face.faceImage->image->tint.r, 1.0f) << "a beard takes the hair colour";
  EXPECT_EQ(face.faceImage->image->tint.g, 0.0f);
  EXPECT_FALSE(face.hairImage->image->sprite.empty());
  const Color own = face.backgroundImage->image->tint;

  CrewPtr director = std::make_shared<CrewMember>();
  director->headSprite = 0;
  director->skills.assign(9, 0);
  director->skills[1] = 1.5f;
  director->skills[8] = 1.0f;  // the third genre was emptied
  director->salary = 12'300;
  // Set before the row is filled, because the background depends on whether the member is in the
  // project's cast.
  Project().director = director;
  row.FillMember(director);
  EXPECT_TRUE(row.directorContainer->ActiveSelf());
  EXPECT_EQ(TextOf(row.memberSkills[0]), "");
  // Only genres above 0 take a slot, in index order: 1, then 8. With two of them left, the third
  // slot is hidden.
  EXPECT_EQ(row.genreImages[0]->image->sprite, Data().genreIcons[1]);
  EXPECT_EQ(TextOf(row.directorGenres[0]), ": 27");
  EXPECT_EQ(row.genreImages[1]->image->sprite, Data().genreIcons[8]);
  EXPECT_EQ(TextOf(row.directorGenres[1]), ": 18");
  EXPECT_FALSE(row.genreImages[2]->ActiveSelf());
  EXPECT_EQ(TextOf(row.memberCost), "Salary:\n12,300$");
  EXPECT_EQ(face.backgroundImage->image->tint.g, 0.98f) << "in the cast: light blue";

  // A blank member empties the portrait, and the background gets its own colour back.
  row.FillMember(std::make_shared<CrewMember>());
  EXPECT_EQ(face.headImage->image->tint.a, 0.0f);
  EXPECT_EQ(face.faceImage->image->tint.a, 0.0f);
  EXPECT_EQ(face.backgroundImage->image->tint.g, own.g);
}

TEST_F(CastTest, SalariesReachTheBudgetAndTheOverview) {
  Project().movie->genre = MovieGenre::ACTION;
  OpenCast();
  TapRow(0);
  ASSERT_TRUE(Input::Tap(Tab(1)));
  Frame();
  // Candidate 0 now holds role 1 and is not listed, so the same row gives a different actor.
  TapRow(0);
  ASSERT_TRUE(Input::Tap(Tab(2)));
  Frame();
  TapRow(0);
  const MovieProjectData& p = Project();
  ASSERT_TRUE(p.role1 && p.role2 && p.director);
  EXPECT_NE(p.role1, p.role2);
  // Widening the first salary makes the whole addition run in 64 bits.
  const int64_t salaries = int64_t{p.role1->salary} + p.role2->salary + p.director->salary;
  EXPECT_EQ(CastSalaries(p), salaries);
  Open(PanelType::PROJECTBUDGET);
  EXPECT_EQ(TextOf(Production().budget->budgetNumbers[0]), FormatMoney(salaries));
  Open(PanelType::PROJECTOVERVIEW);
  EXPECT_TRUE(Production().overview->finished[2]->ActiveSelf());
  // No budget item was chosen on the way, so the total consists of the salaries alone.
  EXPECT_EQ(Production().overview->CalculateTotalBudget(), salaries);
}

}  // namespace
}  // namespace kt::testing
