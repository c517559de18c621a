#include "commands/production_commands.h"

#include "commands_fixture.h"
#include "platform/format.h"

namespace kt {
namespace {

struct ProductionCommands : testing::CommandsFixture {
  MovieProjectData& Project() { return *Player().currentProject; }
  CrewPtr Crew(int32_t salary) {
    auto c = std::make_shared<CrewMember>();
    c->headSprite = 1;
    c->salary = salary;
    return c;
  }
  // Every step done: a cast of 30,000 $ and budgets of 70,000 $.
  void Prepare() {
    MovieProjectData& p = Project();
    p.movie->movieTitle = "Night Shift";
    p.movie->genre = MovieGenre::HORROR;
    p.scriptRating = "B";
    p.role1 = Crew(10'000);
    p.role2 = Crew(15'000);
    p.director = Crew(5'000);
    p.budgets = {0, 1, 2};
    p.budgetNumbers = {20'000, 20'000, 30'000};
  }
};

TEST_F(ProductionCommands, AProjectStartsOnlyWithEveryStepDoneAndTheMoney) {
  Prepare();
  EXPECT_EQ(ProjectTotalBudget(Project()), 100'000);
  struct Case {
    const char* name;
    void (*undo)(MovieProjectData&);
    int64_t money;
    const char* reason;
  } cases[] = {
      {"ready", nullptr, 100'000, ""},
      {"a dollar short", nullptr, 99'999, "Not enough money for this production."},
      {"no title", [](MovieProjectData& p) { p.movie->movieTitle = kDefaultMovieTitle; }, 100'000,
       "Every step of the project has to be done first."},
      {"no script", [](MovieProjectData& p) { p.scriptRating = ""; }, 100'000,
       "Every step of the project has to be done first."},
      {"no director", [](MovieProjectData& p) { p.director = nullptr; }, 100'000,
       "Every step of the project has to be done first."},
      {"a budget open", [](MovieProjectData& p) { p.budgets[1] = -1; }, 100'000,
       "Every step of the project has to be done first."},
      {"started", [](MovieProjectData& p) { p.movie->releaseTime = 5; }, 100'000,
       "The production has already started."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Prepare();
    if (c.undo) c.undo(Project());
    SetMoney(c.money);
    EXPECT_EQ(CheckStartProduction(world).reason, c.reason);
    EXPECT_EQ(DoStartProduction(world).done, *c.reason == '\0');
  }
}

TEST_F(ProductionCommands, StartingDrawsTheTimeOwnsTheMovieAndPays) {
  Prepare();
  SetMoney(250'000);
  world.Game().time = 1000;
  fakes.random.PushFloat(0.95f);
  const size_t owned = Player().boughtMovies.size();
  const CommandResult r = DoStartProduction(world);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.paid, 100'000);
  EXPECT_EQ(Money(), 150'000);
  EXPECT_EQ(Project().finalBudget, 100'000);
  EXPECT_EQ(Project().movie->releaseTime, 1000 + ProductionHours(100'000, 0.95f));
  EXPECT_EQ(Player().boughtMovies.size(), owned + 1);
  EXPECT_TRUE(Player().HasBoughtMovieID(Project().movie->ID));
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(DoStartProduction(world)) << "charged twice";
  EXPECT_EQ(Money(), 150'000);
}

TEST_F(ProductionCommands, CancellingGivesBackItsShareOnlyOnceStarted) {
  // Still in planning: a fresh project, nothing paid back, no movie removed.
  Prepare();
  SetMoney(0);
  const size_t owned = Player().boughtMovies.size();
  ASSERT_TRUE(DoCancelProduction(world));
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(Player().boughtMovies.size(), owned);
  EXPECT_EQ(Project().movie->movieTitle.str(), kDefaultMovieTitle);

  Prepare();
  SetMoney(100'000);
  ASSERT_TRUE(DoStartProduction(world));
  const int32_t id = Project().movie->ID;
  const int64_t levelRevenue = Player().company->allTimeRevenue;
  const CommandResult r = DoCancelProduction(world);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.paid, -80'000);
  EXPECT_EQ(Money(), 80'000);
  EXPECT_FALSE(Player().HasBoughtMovieID(id));
  EXPECT_EQ(Player().company->allTimeRevenue, levelRevenue) << "a refund is no income";
  EXPECT_EQ(Project().movie->releaseTime, 0);
}

}  // namespace
}  // namespace kt
