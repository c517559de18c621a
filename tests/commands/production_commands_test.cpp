/*
 * Follows a movie project from planning through its start to cancellation. Prepare fills in a
 * complete project that costs 100,000 $, and the cases then undo one step, change the money or
 * start it. A start draws the production time, sets the release time, takes the budget and adds
 * the movie to the owned ones. A release time of 0 marks a project still in planning, which
 * decides whether cancelling pays anything back. The last case sets genre, title and budget items
 * one at a time through their own commands.
 */
#include "commands/production_commands.h"

#include "commands_fixture.h"
#include "platform/format.h"

namespace kt {
namespace {

// Project() looks up the current project on each call, which matters because cancelling puts a
// fresh one in its place.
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
    // An entry is the position of the chosen item, with -1 for a category still open. The costs
    // are written directly, so the total of 70,000 does not depend on the shipped budget items.
    p.budgets = {0, 1, 2};
    p.budgetNumbers = {20'000, 20'000, 30'000};
  }
};

TEST_F(ProductionCommands, AProjectStartsOnlyWithEveryStepDoneAndTheMoney) {
  Prepare();
  EXPECT_EQ(ProjectTotalBudget(Project()), 100'000);
  struct Case {
    const char* name;
    // Takes back one step of the prepared project; null leaves it complete. The lambdas capture
    // nothing, which lets them convert to a plain function pointer.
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
    // Has to come after Prepare, which would otherwise fill the missing title, script, director or
    // budget in again.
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
  // Queues the next random number, so the production time can be worked out below from the same
  // 0.95.
  fakes.random.PushFloat(0.95f);
  const size_t owned = Player().boughtMovies.size();
  const CommandResult r = DoStartProduction(world);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.paid, 100'000);
  EXPECT_EQ(Money(), 150'000);
  EXPECT_EQ(Project().finalBudget, 100'000);
  // The hours are counted from the current time, 1000, and not from the start of the game.
  EXPECT_EQ(Project().movie->releaseTime,
            1000 + ProductionHours(100'000, 0.95f, world.tables.game.production));
  EXPECT_EQ(Player().boughtMovies.size(), owned + 1);
  EXPECT_TRUE(Player().HasBoughtMovieID(Project().movie->ID));
  EXPECT_EQ(saves, 1);
  // The release time is now set, so the project counts as started; 150,000 would have paid for a
  // second start.
  EXPECT_FALSE(DoStartProduction(world)) << "charged twice";
  EXPECT_EQ(Money(), 150'000);
}

TEST_F(ProductionCommands, CancellingGivesBackItsShareOnlyOnceStarted) {
  // Still in planning: a fresh project, nothing paid back, no movie removed.
  Prepare();
  // With an empty account a wrongly paid refund would show at once.
  SetMoney(0);
  const size_t owned = Player().boughtMovies.size();
  ASSERT_TRUE(DoCancelProduction(world));
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(Player().boughtMovies.size(), owned);
  // The default title instead of "Night Shift" shows that a fresh project has replaced the
  // prepared one.
  EXPECT_EQ(Project().movie->movieTitle.str(), kDefaultMovieTitle);

  // The fresh project is blank, so its steps have to be filled in again before it can start.
  Prepare();
  SetMoney(100'000);
  ASSERT_TRUE(DoStartProduction(world));
  // Read before cancelling, since Project() returns a different project afterwards.
  const int32_t id = Project().movie->ID;
  const int64_t levelRevenue = Player().company->allTimeRevenue;
  const CommandResult r = DoCancelProduction(world);
  ASSERT_TRUE(r);
  // A negative amount is money given back: 80 % of the 100,000 paid. The start had used up the
  // whole account, so 80,000 is also the new balance.
  EXPECT_EQ(r.paid, -80'000);
  EXPECT_EQ(Money(), 80'000);
  EXPECT_FALSE(Player().HasBoughtMovieID(id));
  EXPECT_EQ(Player().company->allTimeRevenue, levelRevenue) << "a refund is no income";
  EXPECT_EQ(Project().movie->releaseTime, 0);
}

TEST_F(ProductionCommands, TheStepsSetTheGenreTheTitleAndABudgetTheReputationAllows) {
  ASSERT_TRUE(DoSetProjectGenre(world, 3));
  EXPECT_EQ(Project().movie->genre, static_cast<MovieGenre>(3));
  EXPECT_FALSE(DoSetProjectGenre(world, -1));
  // Genres run from 0 to kGenreCount - 1, so the count itself is the first value out of range.
  EXPECT_FALSE(DoSetProjectGenre(world, kGenreCount));
  // An empty title is accepted and stored as it is.
  ASSERT_TRUE(DoSetProjectTitle(world, ""));
  EXPECT_EQ(Project().movie->movieTitle.str(), "");

  // Changes the fixture's own copy of the tables, so other cases keep the shipped requirement.
  // Reputation 39 is then one too low for item 6.
  tables.budgetItems.at(6).repRequirement = 40;  // special effects, the second item
  Player().company->reputation = 39;
  struct Case {
    // A position counts through the whole item table and not within its category: category 1
    // covers 5 to 9, so 4 and 10 exist but belong to its neighbours.
    int category;
    int32_t position;
    const char* reason;
  } cases[] = {
      {1, 5, ""},
      {1, 6, "The company's reputation is too low for it."},
      {1, 4, "No such budget item."},   // category 0's
      {1, 10, "No such budget item."},  // category 2's
      {3, 15, "No such budget item."},
      {-1, 0, "No such budget item."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.category << " " << c.position);
    EXPECT_EQ(CheckChooseBudget(world, c.category, c.position).reason, c.reason);
    EXPECT_EQ(DoChooseBudget(world, c.category, c.position).done, *c.reason == '\0');
  }
  // The refused rows after the first one have not touched the choice of item 5.
  EXPECT_EQ(Project().budgets.at(1), 5);
  EXPECT_EQ(Project().budgetNumbers.at(1), tables.budgetItems[5].itemCost);
  Player().company->reputation = 40;
  ASSERT_TRUE(DoChooseBudget(world, 1, 6));
  EXPECT_EQ(Project().budgetNumbers.at(1), tables.budgetItems[6].itemCost);
  // Genre, title, item 5 and item 6 were saved once each; the refusals added nothing.
  EXPECT_EQ(saves, 4);
}

}  // namespace
}  // namespace kt
