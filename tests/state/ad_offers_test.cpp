/*
 * Checks how CreateAd turns a scripted series of random draws into an advertising offer with
 * minimum seats, pay, advertiser and end time. The fixture installs a recording random source
 * behind the global service pointer, and cases queue draws, call CreateAd and compare fields or
 * requested ranges. The queue must follow the order of drawing, or a value meant for one property
 * is read as another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/fake_services.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/game_data.h"

namespace kt {
namespace {

// Loaded once, on the first call; the fixture copies the result, so a case that edits its tables
// leaves the others alone.
const ContentTables& Tables() {
  static const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  return tables;
}

struct OfferFixture : ::testing::Test {
  FakeServiceSet fakes;
  RecordingRandom random;
  ContentTables tables = Tables();  // a copy the cases may change
  // Must stay below fakes and tables, since members are initialised in declaration order and this
  // one takes both. Some cases edit tables later and expect CreateAd to see the change through
  // world.
  World world{tables, fakes.services};
  AdData ad;

  void SetUp() override {
    fakes.services.random = &random;
    Services::Instance = &fakes.services;
    world.game = GameData::New(0);
    world.game->time = 30;
  }
  // The pointer leads into this fixture, which is destroyed after each test, so it is reset before
  // it can dangle.
  void TearDown() override { Services::Instance = nullptr; }
  void Draws(std::initializer_list<int> values) {
    random.ints.assign(values.begin(), values.end());
  }
};

TEST_F(OfferFixture, TheNineClassesPayByAudienceAndDuration) {
  struct Case {
    std::vector<int> draws;  // audience class [, n], duration class, days, advertiser
    int32_t minSeats;
    int32_t pay;
  };
  const Case cases[] = {
      {{0, 2, 17, 0}, 0, 120},      {{0, 1, 7, 0}, 0, 130},         {{0, 0, 3, 0}, 0, 140},
      {{1, 30, 2, 29, 0}, 30, 140}, {{1, 69, 1, 15, 0}, 60, 150},   {{1, 45, 0, 5, 0}, 40, 160},
      {{2, 70, 2, 20, 0}, 70, 180}, {{2, 149, 1, 10, 0}, 140, 190}, {{2, 100, 0, 4, 0}, 100, 200},
  };
  for (const Case& c : cases) {
    random.ints.assign(c.draws.begin(), c.draws.end());
    ad.CreateAd(7, world);
    // A leftover value would mean a skipped draw: audience class 0 takes four, the others five.
    EXPECT_TRUE(random.ints.empty());
    EXPECT_EQ(ad.minSeats, c.minSeats) << c.draws[0] << "/" << c.draws[1];
    EXPECT_EQ(ad.revPerShowing, c.pay) << c.draws[0] << "/" << c.draws[1];
  }
}

TEST_F(OfferFixture, DrawsInTheStatedOrderAndRanges) {
  Draws({1, 55, 1, 9, 16});
  ad.CreateAd(42, world);
  const std::vector<std::pair<int, int>> expected = {{0, 3}, {30, 70}, {0, 3}, {7, 16}, {0, 17}};
  EXPECT_EQ(random.ranges, expected);
  EXPECT_EQ(ad.ID, 42);
  EXPECT_EQ(ad.minSeats, 50);
  EXPECT_EQ(ad.companyID, 16);

  // Ranges pile up across calls, so those of the previous offer must go before the next
  // comparison.
  random.ranges.clear();
  Draws({2, 149, 2, 29, 0});
  ad.CreateAd(43, world);
  const std::vector<std::pair<int, int>> large = {{0, 3}, {70, 150}, {0, 3}, {17, 30}, {0, 17}};
  EXPECT_EQ(random.ranges, large);

  random.ranges.clear();
  Draws({0, 0, 5, 3});
  ad.CreateAd(44, world);
  const std::vector<std::pair<int, int>> none = {{0, 3}, {0, 3}, {3, 6}, {0, 17}};
  EXPECT_EQ(random.ranges, none) << "no audience draw for an offer without minimum";
}

TEST_F(OfferFixture, TheAdvertiserIsDrawnOverTheWholeTable) {
  tables.advertisers.companyItems.resize(3);
  Draws({0, 2, 17, 2});
  ad.CreateAd(1, world);
  EXPECT_EQ(random.ranges.back(), (std::pair<int, int>{0, 3}));
  EXPECT_EQ(ad.companyID, 2);
}

TEST_F(OfferFixture, AnOfferEndsAtADayBoundary) {
  struct Case {
    int64_t now;
    int days;
    int64_t end;
  };
  const Case cases[] = {
      {30, 3, 120},  // the coming day starts at 48
      {48, 3, 120},  // exactly on a boundary: counted from this day
      {0, 5, 120},  {47, 17, 48 + 17 * 24}, {49, 29, 72 + 29 * 24},
  };
  for (const Case& c : cases) {
    world.game->time = c.now;
    // The duration class has to fit the scripted days: 17 and more belong to class 2, the short
    // ones here to class 0.
    Draws({0, c.days >= 17 ? 2 : 0, c.days, 0});
    ad.CreateAd(1, world);
    EXPECT_EQ(ad.endTime, c.end) << c.now << " + " << c.days;
  }
}

TEST_F(OfferFixture, PayFollowsInflation) {
  world.game->time = 2 * 8640 + 5;  // 1992: 1.14
  struct Case {
    std::vector<int> draws;
    int32_t pay;
  };
  // The fraction is cut before the last factor of 10: 13.68 becomes 13 and pays 130, not 136.
  const Case cases[] = {
      {{0, 2, 17, 0}, 130},     // floor(1.0 x 1.14 x 12) = 13
      {{2, 70, 0, 3, 0}, 230},  // floor(1.7 x 1.14 x 12) = 23
  };
  for (const Case& c : cases) {
    random.ints.assign(c.draws.begin(), c.draws.end());
    ad.CreateAd(1, world);
    EXPECT_EQ(ad.revPerShowing, c.pay);
  }
}

// The offer reads its ranges, steps and pay from the table, not from numbers of its own.
TEST_F(OfferFixture, ARetunedTableChangesRangesAndPay) {
  AdOfferConfig& k = tables.game.adOffers;
  k.anyAudienceFactor = 2.0f;
  // Lower bound, upper bound, factor. Audience and duration factors are added: 3.0 + 0.5 gives the
  // 3.5 of the first offer, 2.0 + 0.5 the 2.5 of the second.
  k.largeAudience = {200, 400, 3.0f};
  k.seatStep = 25;
  k.longDays = {40, 50, 0.5f};
  k.basePay = 10;
  k.payStep = 5;
  Draws({2, 260, 2, 45, 0});
  ad.CreateAd(1, world);
  EXPECT_EQ(random.ranges,
            (std::vector<std::pair<int, int>>{{0, 3}, {200, 400}, {0, 3}, {40, 50}, {0, 17}}));
  EXPECT_EQ(ad.minSeats, 250) << "260 rounded down to whole steps of 25";
  EXPECT_EQ(ad.revPerShowing, 175) << "floor(3.5 x 1 x 10) x 5";

  Draws({0, 2, 41, 0});
  ad.CreateAd(2, world);
  EXPECT_EQ(ad.minSeats, 0);
  EXPECT_EQ(ad.revPerShowing, 125) << "floor(2.5 x 1 x 10) x 5";
}

}  // namespace
}  // namespace kt
