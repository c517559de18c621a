#pragma once
// A World over the shipped tables (a copy the cases may tune) with a new game and fake services;
// the save hook counts the saves. No engine, no screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fake_services.h"
#include "state/config_tables.h"
#include "state/game_data.h"
#include "state/world.h"

namespace kt::testing {

inline const ContentTables& ShippedTables() {
  static const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  return tables;
}

struct CommandsFixture : ::testing::Test {
  FakeServiceSet fakes;
  ContentTables tables = ShippedTables();
  World world{tables, fakes.services};
  int saves = 0;

  void SetUp() override {
    Services::Instance = &fakes.services;
    world.game = GameData::New(0);
    saves = 0;
    world.save = [this] { ++saves; };
    std::vector<int32_t> targets;
    for (const FoodConfigItem& item : tables.food.foodItems)
      targets.push_back(item.centSellTargetPrice);
    Player().food->InitFoodData(targets, tables.food.market.startBelowTargetCents);
  }
  void TearDown() override { Services::Instance = nullptr; }

  PlayerData& Player() { return world.Player(); }
  int64_t Money() { return Player().Money(); }
  void SetMoney(int64_t dollars) { Player().money = dollars - kMoneyOffset; }
  // Raises the theatre's revenue until it has reached `level`.
  static void GrowTo(TheatreData& theatre, int32_t level) {
    theatre.totalRevenue = 0;
    for (int64_t step = 1; theatre.GetLevel() < level; step *= 2) theatre.totalRevenue += step;
  }
  MoviePtr Offer(int32_t id, int32_t price, int32_t releaseTime) {
    auto m = std::make_shared<MovieData>();
    m->ID = id;
    m->moviePrice = price;
    m->releaseTime = releaseTime;
    m->movieTitle = "Offer " + std::to_string(id);
    return m;
  }
};

}  // namespace kt::testing
