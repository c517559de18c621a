// The money tally: the World's own, which counts from the World's start for the game's screens,
// and one a tool attaches as the ledger; both hear every change through ChangeMoney.
#include "state/money_tally.h"

#include <gtest/gtest.h>

#include "platform/fake_services.h"
#include "state/config_tables.h"
#include "state/game_data.h"
#include "state/world.h"

namespace kt {
namespace {

const ContentTables& Tables() {
  static const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  return tables;
}

TEST(MoneyTally, CountsIncomeByKindSpendingAndTheNetSum) {
  FakeServiceSet fakes;
  World world{Tables(), fakes.services};
  world.game = GameData::New(0);
  MoneyTally attached;
  world.ledger = &attached;
  PlayerData& player = *world.game->player;
  player.ChangeMoney(120, true, false, world, MoneyKind::TICKETS);
  player.ChangeMoney(30, true, false, world, MoneyKind::FOOD);
  player.ChangeMoney(5000, false, false, world, MoneyKind::AWARDS);
  player.ChangeMoney(700, false, false, world);  // a level bonus, a refund ...
  player.ChangeMoney(-400, true, false, world);
  for (const MoneyTally* tally :
       {static_cast<const MoneyTally*>(&world.tally), static_cast<const MoneyTally*>(&attached)}) {
    EXPECT_EQ(tally->Income(MoneyKind::TICKETS), 120);
    EXPECT_EQ(tally->Income(MoneyKind::FOOD), 30);
    EXPECT_EQ(tally->Income(MoneyKind::ADS), 0);
    EXPECT_EQ(tally->Income(MoneyKind::AWARDS), 5000);
    EXPECT_EQ(tally->Income(MoneyKind::OTHER), 700);
    EXPECT_EQ(tally->Spending(), -400);
    int64_t net = 0;
    EXPECT_TRUE(tally->Net(net));
    EXPECT_EQ(net, 5450);
    EXPECT_EQ(tally->Changes(), 5);
  }
  EXPECT_EQ(player.Money(), 20000 + 5450);
}

TEST(MoneyTally, TheWorldsOwnCountsWithNoToolAttached) {
  FakeServiceSet fakes;
  World world{Tables(), fakes.services};
  world.game = GameData::New(0);
  world.game->player->ChangeMoney(250, true, false, world, MoneyKind::LICENSING);
  EXPECT_EQ(world.tally.Income(MoneyKind::LICENSING), 250);
  EXPECT_EQ(world.tally.Changes(), 1);
}

}  // namespace
}  // namespace kt
