/*
 * Takes the movie project's overview screen through a whole production: the steps of a plan, the
 * start that charges the budget, the countdown, the cancellation and the release. The fixture
 * fills the current project with a finished plan, and the tests then spoil one part of it or start
 * it, by a tap or by a direct call. Player, current project and owned movies are the shared state:
 * a start writes the cost, the release time and the movie ID there, and a cancellation or a
 * release puts a new project in place of the old one.
 */
#include "production/movie_project_overview.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/format.h"
#include "production/movie_project_ongoing.h"
#include "production_fixture.h"
#include "shell/security_question_popup.h"
#include "state/config_tables.h"
#include "state/movie_ids.h"

namespace kt::testing {
namespace {

struct OverviewTest : ProductionFixture {
  MovieProjectOverview& Screen() { return *Production().overview; }
  Button& Start() { return *Screen().startProjectBtn->button; }
  std::string Caption() { return TextOf(Screen().startProjectBtn->Find("label")); }
  std::string Hint() { return TextOf(Screen().panel->FindDescendant("startHint")); }
  // Every step done: 8,600 + 8,600 + 6,300 of cast, 10,000 + 5,000 + 3,000 of budget.
  static constexpr int kTotal = 41'500;
  // Writes every field that the undo cases below spoil, with new crew members each time, so a
  // second call restores a complete plan. It leaves the money alone.
  void Prepare() {
    MovieProjectData& p = Project();
    p.movie->movieTitle = "Harbour Lights";
    p.movie->genre = MovieGenre::DRAMA;
    p.scriptRating = "B";
    p.role1 = Member(8'600);
    p.role2 = Member(8'600);
    p.director = Member(6'300);
    // A pick of -1 counts as not chosen, as the costumes case shows; the dollars of the total come
    // from budgetNumbers.
    p.budgets = {0, 5, 10};
    p.budgetNumbers = {10'000, 5'000, 3'000};
  }
};

TEST_F(OverviewTest, EachStepIsMarkedWhenDone) {
  Prepare();
  struct Case {
    const char* what;
    std::function<void(MovieProjectData&)> undo;
    // The one step that must lose its mark: title and genre belong to step 0, the script to 1, the
    // cast to 2, the budgets to 3.
    int step;
  };
  const Case cases[] = {
      {"default title", [](MovieProjectData& p) { p.movie->movieTitle = "Movie Title"; }, 0},
      {"no genre", [](MovieProjectData& p) { p.movie->genre = MovieGenre::NONE; }, 0},
      {"no script", [](MovieProjectData& p) { p.scriptRating = ""; }, 1},
      {"no director", [](MovieProjectData& p) { p.director = nullptr; }, 2},
      {"blank actor", [](MovieProjectData& p) { p.role2->headSprite = -1; }, 2},
      {"no costumes", [](MovieProjectData& p) { p.budgets[2] = -1; }, 3},
  };
  // Far above the 41,500 needed, so only the missing step can keep the button disabled.
  SetMoney(1'000'000);
  for (const Case& c : cases) {
    // Repairs what the case before undid; without it the gaps would pile up and more than one step
    // would be unmarked.
    Prepare();
    c.undo(Project());
    Screen().OnShown();
    for (int step = 0; step < kProjectSteps; ++step)
      EXPECT_EQ(Screen().finished[static_cast<size_t>(step)]->ActiveSelf(), step != c.step)
          << c.what << " step " << step;
    EXPECT_FALSE(Start().enabled) << c.what;
    // An incomplete plan shows no sum, and the hint does not complain about money.
    EXPECT_EQ(Caption(), "??? $") << c.what;
    EXPECT_EQ(Hint(), "The budget is paid when the production starts.") << c.what;
  }
}

TEST_F(OverviewTest, StartIsEnabledFromExactlyTheTotal) {
  Prepare();
  EXPECT_EQ(Screen().CalculateTotalBudget(), kTotal);
  Open(PanelType::PROJECTOVERVIEW);
  // One dollar decides: 41,500 enables the button, 41,499 does not. The first pair names the type
  // that the bare braces after it are converted to.
  for (auto [money, enabled] : {std::pair{kTotal, true}, {kTotal - 1, false}, {0, false}}) {
    SetMoney(money);
    // SetMoney changes only the player's field, so the screen is shown again to judge the new
    // amount.
    Screen().OnShown();
    EXPECT_EQ(Start().enabled, enabled) << money;
    EXPECT_EQ(Input::Tappable(*Screen().startProjectBtn), enabled);
    EXPECT_EQ(Caption(), "41,500$");
    EXPECT_EQ(Hint(), enabled ? "The budget is paid when the production starts."
                              : "Not enough money for this production.")
        << money;
  }
}

TEST_F(OverviewTest, ProductionTimeFollowsTheBudget) {
  // By the formula in the last check, 25,000 to the power 0.7 is about 1,198, and 1,300 more make
  // 2,498 hours, just within the tolerance.
  EXPECT_NEAR(ProductionHours(100'000, 1, scene->Tables().game.production), 2497, 1);
  EXPECT_NEAR(ProductionHours(1'000'000, 1, scene->Tables().game.production), 7306, 1);
  // 8,640 hours are 12 months of 30 days, the calendar the countdown also reads in.
  EXPECT_GT(ProductionHours(1'340'000, 1, scene->Tables().game.production), 8640) << "over a year";
  // The factor scales the whole sum, the constant 1,300 included, and rounding comes last: 2,498.3
  // x 0.9 gives 2,248.
  EXPECT_EQ(ProductionHours(100'000, 0.9f, scene->Tables().game.production),
            RoundToInt((static_cast<float>(std::pow(25000.0, 0.7)) + 1300) * 0.9f));
}

TEST_F(OverviewTest, StartingChargesFixesTheReleaseAndOwnsTheMovie) {
  Prepare();
  SetMoney(50'000);
  // The movie's ID is built from this counter, hence the + 3 expected below.
  Player().countMovieProjectID = 3;
  Open(PanelType::PROJECTOVERVIEW);
  // Keeps the pointer itself, so the check on boughtMovies can tell the project's own record from
  // a copy.
  const MoviePtr movie = Project().movie;
  const int64_t now = Game().time;
  const int64_t revenue = Player().company->allTimeRevenue;
  const int saves = Saves();
  ASSERT_TRUE(Input::Tap(*Screen().startProjectBtn));
  Frame();

  EXPECT_EQ(Player().Money(), 50'000 - kTotal);
  EXPECT_EQ(Player().company->allTimeRevenue, revenue) << "a payment is no revenue";
  EXPECT_GT(Saves(), saves);
  EXPECT_EQ(Project().finalBudget, kTotal);
  EXPECT_EQ(movie->ID, kFirstProductionID + 3);
  EXPECT_EQ(Player().boughtMovies.back(), movie) << "the project's own record, at the end";
  // The length is not one fixed number: the factor may lie anywhere from 0.9 to 1.0, so both ends
  // serve as bounds.
  const int64_t hours = movie->releaseTime - now;
  EXPECT_GE(hours, ProductionHours(kTotal, 0.9f, scene->Tables().game.production));
  EXPECT_LE(hours, ProductionHours(kTotal, 1.0f, scene->Tables().game.production));
  EXPECT_EQ(OpenPanel(), PanelType::PROJECTONGOING);
  EXPECT_TRUE(scene->Panels().BackStack().empty()) << "Back does not lead to the plan started";

  // The overview hands over while the production runs, in its own place.
  Open(PanelType::PROJECTOVERVIEW);
  Frame();
  EXPECT_EQ(OpenPanel(), PanelType::PROJECTONGOING);
  EXPECT_TRUE(scene->Panels().BackStack().empty());
  EXPECT_EQ(TextOf(Production().ongoing->movieTitle), "Harbour Lights");
  // A second start would charge twice.
  Screen().StartMovieProject();
  EXPECT_EQ(Player().Money(), 50'000 - kTotal);
}

// Owned movies are found and removed by ID, so a production sharing the ID of a release would make
// either call reach the wrong record.
TEST_F(OverviewTest, TheMovieTakesNoIDOfTheCatalogueOrTheClassics) {
  // The first production of a company that owns release 1000, and a classic on the market.
  const std::vector<MovieData>& releases = scene->Catalogue().allMovies;
  ASSERT_GE(releases.size(), 1000u);
  auto release = std::make_shared<MovieData>(releases[999]);
  ASSERT_EQ(release->ID, 1000);
  Player().boughtMovies.Add(release);
  Prepare();
  SetMoney(50'000);
  Open(PanelType::PROJECTOVERVIEW);
  Screen().StartMovieProject();
  const MoviePtr movie = Project().movie;
  // ASSERT stops at the first clash, and the message names the release concerned.
  for (const MovieData& m : releases) ASSERT_NE(movie->ID, m.ID) << m.movieTitle.str();
  EXPECT_GE(movie->ID, kFirstProductionID) << "above every classic the market can hand out";
  EXPECT_EQ(Player().GetBoughtMovieByID(movie->ID), movie);
  EXPECT_EQ(Player().GetBoughtMovieByID(1000), release) << "each ID finds its own movie";

  // Deleting the release keeps the production.
  Player().RemoveMovieByID(1000, World());
  EXPECT_EQ(Player().GetBoughtMovieByID(movie->ID), movie);
  EXPECT_FALSE(Player().HasBoughtMovieID(1000));
}

TEST_F(OverviewTest, TheCountdownReadsInYearsMonthsAndDays) {
  Prepare();
  Project().movie->releaseTime = 1;
  Open(PanelType::PROJECTONGOING);
  // Leftover hours are dropped: 30 is one day and 6 hours, 750 is 720 + 30, and 9,390 is 8,640 +
  // 720 + 30.
  for (auto [left, text] : {std::pair<int64_t, const char*>{30, "in 1 day(s)"},
                            {750, "in 1 month(s) 1 day(s)"},
                            {9'390, "in 1 year(s) 1 month(s) 1 day(s)"}}) {
    // Set from the current game time in each round, so hours that pass between rounds do not shift
    // the text.
    Project().movie->releaseTime = static_cast<int32_t>(Game().time + left);
    Frame();  // kept current while the screen is open
    EXPECT_EQ(TextOf(Production().ongoing->movieReleaseLeft), text);
  }
}

TEST_F(OverviewTest, CancellingRefundsFourFifthsAndStartsANewProject) {
  Prepare();
  SetMoney(2'000'000);
  Open(PanelType::PROJECTOVERVIEW);
  Screen().StartMovieProject();
  // Copied as a number, because Project() gives the new project once this one is cancelled.
  const int32_t id = Project().movie->ID;
  // Four fifths of this are 800,000.8, paid as 800,001: the refund is rounded, not cut off.
  Project().finalBudget = 1'000'001;
  // Read after the start, so the 41,500 already paid stays out of the comparison.
  const int64_t money = Player().Money();
  ASSERT_TRUE(
      Input::Tap(*scene->Root().Find("panels/PROJECTONGOING/frame/content/CancelMovieProduction")));
  SecurityQuestionPopup& popup = scene->Get<SecurityQuestionPopup>();
  ASSERT_TRUE(popup.Asking());
  popup.ButtonPressed(false);
  EXPECT_EQ(Player().Money(), money) << "no keeps the production";
  EXPECT_TRUE(Player().HasBoughtMovieID(id));

  // The no has answered the first question, so the cancellation is asked for again before the yes.
  Screen().CancelMovieProduction();
  popup.ButtonPressed(true);
  EXPECT_EQ(Player().Money(), money + 800'001);
  EXPECT_FALSE(Player().HasBoughtMovieID(id));
  EXPECT_EQ(Project().movie->releaseTime, 0);
  EXPECT_EQ(Project().movie->movieTitle.str(), "Movie Title");
  EXPECT_EQ(Project().ID, Player().countMovieProjectID);
  EXPECT_EQ(OpenPanel(), PanelType::PROJECTOVERVIEW);

  // The next production gets the same movie ID: the project counter did not move.
  Prepare();
  Open(PanelType::PROJECTOVERVIEW);
  Screen().StartMovieProject();
  EXPECT_EQ(Project().movie->ID, id);
}

TEST_F(OverviewTest, ARefundIsNoRevenueAndBuysNoLevel) {
  // A new company at level 1 starts a big production and cancels it at once.
  Prepare();
  const LevelCurve& curve = scene->Tables().game.level;
  ASSERT_EQ(Player().company->GetLevel(curve), 1);
  SetMoney(250'000);
  Open(PanelType::PROJECTOVERVIEW);
  Screen().StartMovieProject();
  // Raised so that the refund is large: four fifths of 208,300 are 166,640, while the real cost of
  // 41,500 would return only 33,200.
  Project().finalBudget = 208'300;
  const int64_t money = Player().Money();
  // Leaves only the news that the cancellation itself brings to be counted.
  events.news.clear();
  Screen().ExecuteCancellation(true);
  EXPECT_EQ(Player().Money(), money + 166'640) << "the refund is paid";
  EXPECT_EQ(Player().company->allTimeRevenue, 0) << "but it is no income";
  EXPECT_EQ(Player().company->GetLevel(curve), 1);
  EXPECT_TRUE(events.news.empty()) << events.news.size() << " level-ups queued";
}

// This plan was not started, so nothing was paid and its movie is not among the owned ones. The
// cancellation must change neither, yet still replace the plan with a fresh one.
TEST_F(OverviewTest, CancellingAPlanTakesNoOwnedMovie) {
  const size_t owned = Player().boughtMovies.size();
  const int64_t money = Player().Money();
  Project().movie->movieTitle = "Abandoned";
  Screen().ExecuteCancellation(true);
  EXPECT_EQ(Player().boughtMovies.size(), owned);
  EXPECT_EQ(Player().Money(), money);
  EXPECT_EQ(Project().movie->movieTitle.str(), "Movie Title");
}

TEST_F(OverviewTest, AtTheReleaseTheMovieIsArchivedRatedAndPremiered) {
  Prepare();
  SetMoney(100'000);
  Open(PanelType::PROJECTOVERVIEW);
  Screen().StartMovieProject();
  // Project and movie are both held here, because the release moves the project to the archive and
  // puts another one into currentProject.
  const ProjectPtr made = Player().currentProject;
  const MoviePtr movie = made->movie;
  // The release falls inside one catch-up pass of many hours.
  Game().time = movie->releaseTime - 3;
  // The release comes three game hours into the pass, so the hours after it run with the project
  // already archived.
  PassAfterSeconds(3600);
  ASSERT_EQ(Player().movieProjectArchive.size(), 1u);
  EXPECT_EQ(Player().movieProjectArchive[0], made);
  EXPECT_NE(Player().currentProject, made);
  EXPECT_GE(movie->rating, 0);
  EXPECT_GT(movie->grossing, 0);
  ASSERT_EQ(events.premieres.size(), 1u);
  EXPECT_EQ(events.premieres[0], movie);
  EXPECT_EQ(Player().GetBoughtMovieByID(movie->ID), movie);
  // The progress screen, still open, gives way to the next project's overview.
  Frame();
  Frame();
  EXPECT_EQ(OpenPanel(), PanelType::PROJECTOVERVIEW);
}

}  // namespace
}  // namespace kt::testing
