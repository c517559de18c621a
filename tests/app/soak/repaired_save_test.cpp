// A save holding values no game writes, loaded by the real world and played for a few game days
// under the invariant checks, as kinotrove-sim --check plays it.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "app/soak/invariants.h"
#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "sim/game_world.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/money_tally.h"
#include "state/save_format.h"

namespace kt {
namespace {

// 3600 real seconds divided by 45 game hours gives 80 seconds for each.
constexpr int kSecondsPerGameHour = 80;  // 45 game hours to a real hour, no boost running

// Runs frames until the clock has finished a pass after `before`; false if it never does.
bool PassAfter(GameWorld& world, int64_t before) {
  for (int frame = 0; frame < 20'000; ++frame) {
    // A higher count alone is not enough, as the clock may already be in another pass, and the
    // game would then be checked halfway through it.
    if (world.Clock().PassesFinished() > before && !world.Clock().Calculating()) return true;
    headless::RunFrames(world.GetEngine(), 1);
  }
  return false;
}

TEST(RepairedSave, PlaysGameDaysWithoutBreakingAnInvariant) {
  FakeServiceSet fakes;
  const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const int32_t intMax = std::numeric_limits<int32_t>::max();

  // Uses the fake clock's own ticks, so the save and the world that loads it start from the same
  // moment.
  GamePtr g = GameData::New(fakes.clock.ticks);
  std::vector<int32_t> targets;
  for (const FoodConfigItem& item : tables.food.foodItems)
    targets.push_back(item.centSellTargetPrice);
  // One target price for each food item, in the order of the table.
  g->player->food->InitFoodData(targets, tables.food.market.startBelowTargetCents);
  g->tutorial.baseTutorialIndex = -1;
  PlayerData& p = *g->player;
  // Neither this movie ID nor the two given to the second theatre belongs to a movie the player
  // owns.
  p.theatres[0]->shownMovieID = 555;
  p.theatres[0]->modLevel = intMax;
  auto second = TheatreData::New(tables.theatres.at(0).theatreID, "Second");
  second->nrSeats = tables.theatres.at(0).nrSeats;
  second->shownMovieID = 9999;
  second->plannedMovieID = 1000;
  p.theatres.Add(second);
  p.awardCount = intMax;
  // NaN and both infinities are spread over movies and a candidate, so the loader meets non-finite
  // values in different kinds of object.
  p.boughtMovies[0]->marketing.marketingBonus = nan;
  p.boughtMovies[1]->hypeFactor = nan;
  p.boughtMovies[2]->hypeBonus = -inf;
  p.currentProject->actorCandidates[0]->skills[2] = inf;
  // The preference and the save file must both be in place before the world starts, since that is
  // when they are read.
  fakes.prefs.SetInt(DataManager::kStartedPreference, 1);
  fakes.data.WriteAllText(DataManager::kSaveFile, EncodeSave(*g));

  GameWorld world(fakes.services);
  MoneyTally tally;
  // Attached before Start, so money that moves during the first pass is booked as well.
  world.GetWorld().ledger = &tally;
  InvariantChecker checker(tally, world.Tables().game.level);
  world.Start();
  ASSERT_TRUE(PassAfter(world, 0));
  ASSERT_TRUE(world.Data().DataLoaded());
  // Bound only once the data is known to be loaded, and used for all the days after.
  GameData& game = *world.Data().data;
  // Begins after the first pass, so the repaired values are part of the starting point and are not
  // taken for changes.
  checker.Begin(game);
  std::optional<Broken> broken = checker.Check(game);
  ASSERT_EQ(broken, std::nullopt) << broken->invariant << ": " << broken->detail;

  const int64_t startMoney = game.player->Money();
  for (int day = 1; day <= 3; ++day) {
    // A game day is 24 * 80 = 1920 seconds on the fake clock.
    fakes.clock.Advance(24.0 * kSecondsPerGameHour);
    // The count is read before any frame runs, so the wait ends only with a pass made after the
    // advance.
    ASSERT_TRUE(PassAfter(world, world.Clock().PassesFinished())) << "day " << day;
    broken = checker.Check(game);
    ASSERT_EQ(broken, std::nullopt)
        << "day " << day << ": " << broken->invariant << ": " << broken->detail;
  }
  EXPECT_GE(game.time, 9 + 3 * 24);
  EXPECT_GT(game.player->Money(), startMoney) << "the shows of a modernized theatre pay";
  // The oversized level is brought down to the table's highest one, whereas the award count below
  // goes back to 0.
  EXPECT_EQ(game.player->theatres[0]->modLevel, tables.saves.maxModLevel);
  EXPECT_EQ(game.player->awardCount, 0);
}

}  // namespace
}  // namespace kt
