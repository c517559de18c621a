/*
 * Plays commands on one world, records the text line each of them logs, and feeds those lines to a
 * second world that started out alike. Both are then encoded as saves and compared byte for byte,
 * so a difference in any saved value shows up. Whatever a test changes without a command is not in
 * the log and has to be done to both worlds. A last test feeds in bad lines and expects an error
 * text and an untouched save.
 */
#include "commands/command_log.h"

#include <memory>
#include <string>
#include <vector>

#include "commands/career_commands.h"
#include "commands/company_commands.h"
#include "commands/food_commands.h"
#include "commands/movie_commands.h"
#include "commands/production_commands.h"
#include "commands/shop_commands.h"
#include "commands/theatre_commands.h"
#include "commands_fixture.h"
#include "state/save_format.h"

namespace kt {
namespace {

// Two games made alike; the first is played through the commands with its log recorded, the
// second only from the log.
struct CommandLogTest : ::testing::Test {
  // A gtest fixture is abstract until TestBody is defined. The empty body lets the fixture be used
  // as a plain member, twice in one test.
  struct Game : testing::CommandsFixture {
    void TestBody() override {}
  };
  Game played, replayed;
  std::vector<std::string> log;

  void SetUp() override {
    // gtest calls SetUp for the outer fixture alone, so the inner ones are called by hand, as
    // TearDown is below. Each game gets its own movies and ad, because a shared object would let
    // the played game change the replayed one.
    for (Game* g : {&played, &replayed}) {
      g->SetUp();
      g->SetMoney(5'000'000);
      g->world.Game().time = 100;
      for (int id : {500, 501}) g->world.Game().availableMovies.Add(g->Offer(id, 1000, 50));
      g->world.Game().availableClassics.Add(g->Offer(900, 3000, 0));
      auto ad = std::make_shared<AdData>();
      ad->ID = 31;
      g->Player().ads.Add(ad);
    }
    // Attached after the setup and to the played game alone, so the log starts with the first
    // command of the test.
    played.world.commandLog = [this](const std::string& line) { log.push_back(line); };
  }
  void TearDown() override {
    played.TearDown();
    replayed.TearDown();
  }
};

TEST_F(CommandLogTest, APlayedGameReplaysFromItsLogToTheSameSaveBytes) {
  World& w = played.world;
  const std::vector<FoodConfigItem>& food = played.tables.food.foodItems;
  ASSERT_TRUE(DoBuyMovie(w, w.Game().availableMovies[1]));
  ASSERT_TRUE(DoBuyClassic(w, w.Game().availableClassics[0]));
  ASSERT_TRUE(DoBuyTheatre(w, 1).result);
  const UpgradeConfigItem& first = played.tables.upgrades.upgradeItems.at(0);
  // Growing the theatre is no command and leaves no line in the log; the replay has to repeat it
  // at the same point.
  played.GrowTo(*played.Player().GetTheatreByID(1), first.unlockLevel);
  ASSERT_TRUE(DoBuyUpgrade(w, 1, first.index));
  ASSERT_TRUE(DoAssignMovie(w, 0, 501).result);
  ASSERT_TRUE(DoChangeTicketPrice(w, 0, 1, true));
  ASSERT_TRUE(DoRenameTheatre(w, 0, "Back\\slash\nand a line"));
  ASSERT_TRUE(DoToggleAd(w, 0, 31));
  ASSERT_TRUE(DoUnlockFoodMarket(w));
  ASSERT_TRUE(DoBuyFood(w, food[0].index, 100));
  ASSERT_TRUE(DoChangeFoodPrice(w, food[1].index, false));
  ASSERT_TRUE(DoWholesale(w, WholesaleCart(w)));
  ASSERT_TRUE(DoEnlargeStorage(w));
  ASSERT_TRUE(DoRenameCompany(w, "  Wren Pictures"));
  ASSERT_TRUE(DoSwitchLogo(w));
  ASSERT_TRUE(DoLowBoost(w));
  ASSERT_TRUE(DoCollectMoneyDrop(w, 250));
  ASSERT_TRUE(DoGrantPurchase(w, played.tables.shop.moneyPacks.at(0).productID).result);
  ASSERT_TRUE(DoDeleteMovie(w, 900));
  // One line for each of the 19 commands above, which also fixes the positions used below.
  ASSERT_EQ(log.size(), 19u);
  EXPECT_EQ(log[0], "buy-movie 501");
  EXPECT_EQ(log[1], "buy-classic 900");
  // A command must stay on one line, so the line break in the name is written as a backslash and
  // an n, and a backslash is doubled to keep the two apart.
  EXPECT_EQ(log[6], "rename-theatre 0 Back\\\\slash\\nand a line");

  // The theatre bought in the log grows only in the played game: the replay gets it the same.
  replayed.world.commandLog = nullptr;
  for (size_t i = 0; i < log.size(); ++i) {
    if (i == 3) replayed.GrowTo(*replayed.Player().GetTheatreByID(1), first.unlockLevel);
    ASSERT_EQ(ExecuteCommandLine(replayed.world, log[i]), "") << log[i];
  }
  EXPECT_EQ(EncodeSave(replayed.world.Game()), EncodeSave(played.world.Game()));
  EXPECT_EQ(replayed.Player().theatres[0]->theatreName.str(), "Back\\slash\nand a line");
}

TEST_F(CommandLogTest, AProductionAndItsDrawReplayAlike) {
  // The project is filled in directly, so both games need the same values, each with crew objects
  // of its own.
  for (Game* g : {&played, &replayed}) {
    MovieProjectData& p = *g->Player().currentProject;
    p.movie->movieTitle = "Night Shift";
    p.movie->genre = MovieGenre::DRAMA;
    p.scriptRating = "A";
    for (CrewPtr* c : {&p.role1, &p.role2, &p.director}) {
      *c = std::make_shared<CrewMember>();
      (*c)->headSprite = 0;
      (*c)->salary = 1000;
    }
    p.budgets = {0, 0, 0};
    p.budgetNumbers = {1, 2, 3};
  }
  ASSERT_TRUE(DoSetProjectGenre(played.world, 2));
  ASSERT_TRUE(DoSetProjectTitle(played.world, "Night\nShift"));
  ASSERT_TRUE(DoChooseBudget(played.world, 2, 10));
  ASSERT_TRUE(DoStartProduction(played.world));
  // The campaign names its movie by this ID, so its line can be replayed just when the second
  // game's project carries the same one.
  const int32_t id = played.Player().currentProject->movie->ID;
  ASSERT_TRUE(DoStartCampaign(played.world, id, 0));
  ASSERT_TRUE(DoCancelProduction(played.world));
  ASSERT_EQ(log.size(), 6u);
  for (const std::string& line : log) ASSERT_EQ(ExecuteCommandLine(replayed.world, line), "");
  EXPECT_EQ(EncodeSave(replayed.world.Game()), EncodeSave(played.world.Game()));
}

// Three kinds of failure: a command that does not exist, arguments of the wrong number, type or
// size, and a well-formed line that the command itself refuses, whose reason is passed on.
// 99999999999 is malformed because it does not fit into 32 bits.
TEST_F(CommandLogTest, ABadLineSaysWhatIsWrongAndChangesNothing) {
  const std::string before = EncodeSave(replayed.world.Game());
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"", "unknown command \"\""},
      {"buy-everything 3", "unknown command \"buy-everything\""},
      {"buy-theatre", "malformed line"},
      {"buy-theatre x", "malformed line"},
      {"buy-theatre 1 2", "malformed line"},
      {"buy-theatre 99999999999", "malformed line"},
      {"ticket-price 0 1 sideways", "malformed line"},
      {"storage now", "malformed line"},
      {"wholesale ten", "malformed line"},
      {"buy-movie 777", "This movie is not owned."},  // no such offer
      {"buy-theatre 0", "This theatre is already owned."},
      {"upgrade 0 99", "No such upgrade."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExecuteCommandLine(replayed.world, c.line), c.error) << c.line;
  // Compared once after the whole list, so neither a malformed line nor a refused command may have
  // left a trace.
  EXPECT_EQ(EncodeSave(replayed.world.Game()), before);
}

}  // namespace
}  // namespace kt
