/*
 * Checks how money moves through the game: the company level from its revenue, the reputation
 * factor, the price of licensing steps abroad, and ChangeMoney with what it sets off. Tests on the
 * fixture run a started DataManager on fake services, so one ChangeMoney call can be followed into
 * the news queue, the top bar, the analytics events and the save file. The others call the data
 * classes directly or with a bare World. Curve tests use a fixed reference curve where exact
 * numbers matter and the shipped tables where a rule must hold for the game, and the tuned tables
 * show that the numbers come from the tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/game_data.h"
#include "state/game_ports.h"

namespace kt {
namespace {

// The level curve the rules were written for; the shipped table may be tuned away from it.
const LevelCurve kReferenceCurve{
    {{0, 3000, 0, 0.8f, 1}, {25000, 20000, 2, 0.8f, 4}, {200000, 50000, 2, 0.8f, 7}}};

// The tables are read on the first call and shared by the tests from then on, so a test that wants
// other numbers has to change a copy.
const ContentTables& Tables() {
  static const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  return tables;
}

// The arguments of one QueueNews call, in the same order, because the queue below fills it by
// position.
struct News {
  std::string title, text;
  int bonus;
  bool crystal;
};

// Keeps the news in the order it was queued, which the tests on several levels rely on. Premieres
// and ceremonies are dropped.
class RecordingQueue : public EventQueue {
 public:
  void QueueNews(const std::string& title, const std::string& content, int bonus,
                 bool crystal) override {
    news.push_back({title, content, bonus, crystal});
  }
  void QueueMoviePremiere(MoviePtr) override {}
  void QueueAwardCeremony(int) override {}
  std::vector<News> news;
};

class CountingDisplay : public MoneyDisplay {
 public:
  void UpdateDisplay() override { ++updates; }
  void HoldBack(int64_t) override {}
  void ShowSpent(int64_t amount) override { spent.push_back(amount); }
  int updates = 0;
  std::vector<int64_t> spent;
};

// The fakes, the engine and the two recorders are declared before the manager that uses them, so
// they are destroyed after it even if TearDown has not reset it.
struct MoneyFixture : ::testing::Test {
  FakeServiceSet fakes;
  Engine engine;
  RecordingQueue queue;
  CountingDisplay display;
  std::unique_ptr<DataManager> dm;
  PlayerData* player = nullptr;

  // The order matters: the service instance is set before the manager is built, and the recorders
  // are attached before Start, so the whole start already runs against them.
  void SetUp() override {
    Services::Instance = &fakes.services;
    dm = std::make_unique<DataManager>(engine, fakes.services, Tables(), DataManager::Hooks{});
    dm->world.events = &queue;
    dm->world.moneyDisplay = &display;
    dm->Start();  // a first start: a new game, loaded, nothing written yet
    // The start gets 0.2 seconds of engine time to finish loading. The player is fetched only
    // after DataLoaded holds.
    headless::RunSeconds(engine, 0.2);
    ASSERT_TRUE(dm->DataLoaded());
    // A plain pointer into the manager's data, valid only as long as the manager keeps that
    // player.
    player = dm->data->player.get();
  }
  void TearDown() override {
    // The manager goes first, while the service instance is still set. Clearing the instance
    // afterwards keeps it from pointing at fakes that die with the fixture.
    dm.reset();
    Services::Instance = nullptr;
  }
  // Returns the levels reported to analytics, as text and in order, and checks on the way that
  // each such event carries one parameter named newlevel.
  std::vector<std::string> LevelEvents() const {
    std::vector<std::string> out;
    for (auto& e : fakes.analytics.events) {
      if (e.name != "levelup") continue;
      EXPECT_EQ(e.params.size(), 1u);
      EXPECT_EQ(e.params[0].first, "newlevel");
      out.push_back(e.params[0].second);
    }
    return out;
  }
};

// ---- company level and reputation

TEST(CompanyLevel, FollowsTheCurveThroughItsSamplePoints) {
  struct Case {
    int64_t revenue;
    float precise;
    int32_t level;
  };
  // A band gives (revenue / step + shift) ^ exponent + base, and the level is that value cut to a
  // whole number. At 110,000 the second band gives (5.5 + 2) ^ 0.8 + 4 = 9.01, so level 9. A band
  // starts just above its own limit: 25,000 still uses the first and 25,001 the second.
  const Case cases[] = {
      {0, 1.0f, 1},          {3'000, 2.0f, 2},      {25'000, 6.45f, 6},      {25'001, 6.57f, 6},
      {200'000, 11.30f, 11}, {200'001, 11.19f, 11}, {1'000'000, 18.86f, 18}, {110'000, 9.01f, 9},
      {275'000, 12.01f, 12},
  };
  for (const Case& c : cases) {
    CompanyData company;
    company.allTimeRevenue = c.revenue;
    // The expected values are rounded to two decimals, which the tolerance of 0.006 allows for.
    EXPECT_NEAR(company.GetPreciseLevel(kReferenceCurve), c.precise, 0.006f) << c.revenue;
    EXPECT_EQ(company.GetLevel(kReferenceCurve), c.level) << c.revenue;
  }
}

TEST(CompanyLevel, TheShippedCurveNeverFallsAsRevenueGrows) {
  const LevelCurve& curve = Tables().game.level;
  std::vector<int64_t> revenues;
  // Steps of 1 % give about 3,000 samples up to 1e13. The two dollars on either side of each band
  // limit are added because a fall would show where one formula hands over to the next.
  for (double r = 1; r < 1e13; r *= 1.01) revenues.push_back(static_cast<int64_t>(r));
  for (const LevelBand& b : curve.bands)
    for (int64_t d = -2; d <= 2; ++d) revenues.push_back(static_cast<int64_t>(b.from) + d);
  // The band samples were appended at the end. Without sorting, the loop would compare a level
  // with that of a larger revenue.
  std::sort(revenues.begin(), revenues.end());
  CompanyData company;
  int32_t last = 1;
  for (int64_t r : revenues) {
    company.allTimeRevenue = r;
    const int32_t level = company.GetLevel(curve);
    ASSERT_GE(level, last) << "the level falls at " << r << "$";
    last = level;
  }
  EXPECT_GT(last, 100);
}

TEST(CompanyLevel, ExactlyTwoAtThreeThousand) {
  CompanyData company;
  company.allTimeRevenue = 2'999;
  EXPECT_EQ(company.GetLevel(kReferenceCurve), 1);
  company.allTimeRevenue = 3'000;
  // Compared exactly, since 3,000 / 3,000 is 1, any power of 1 is 1, and the base adds 1.
  EXPECT_EQ(company.GetPreciseLevel(kReferenceCurve), 2.0f);
}

TEST(ReputationFactor, IsPointNineForANewCompanyAndAboutOnePointSixNineAtOneHundred) {
  const ReputationConfig& shipped = Tables().game.reputation;
  CompanyData company;
  EXPECT_EQ(company.GetReputationFactor(shipped), 0.9f);
  company.reputation = 100;
  EXPECT_NEAR(company.GetReputationFactor(shipped), 1.6943f, 1e-4f);
}

TEST(TunedTables, TheReputationFactorFollowsTheTable) {
  CompanyData company;
  company.reputation = 16;
  // In order the fields are exponent, factor and base. A reputation of 0 leaves only the base,
  // which is why the new company above can be compared with 0.9 exactly.
  const ReputationConfig square{0.5f, 0.25f, 2.0f};  // 16 ^ 0.5 x 0.25 + 2
  EXPECT_FLOAT_EQ(company.GetReputationFactor(square), 3.0f);
  company.reputation = 0;
  EXPECT_FLOAT_EQ(company.GetReputationFactor(square), 2.0f);
}

// ---- licensing steps abroad

struct UpgradeCostFixture : ::testing::Test {
  CountryConfig countries{Tables().countries};
  std::shared_ptr<SalesData> sales = SalesData::New();
};

TEST_F(UpgradeCostFixture, StartsAtTwentyFiveThousandAndRisesInThousands) {
  for (int i = 0; i < CountryConfig::kCountries; ++i)
    EXPECT_EQ(sales->GetUpgradeCost(i, countries.config), 25'000) << i;
  // Canada: 50,000 $ to unlock, 10 % a step. Steps bought = round(boni / 0.1).
  struct Case {
    float boni;
    int64_t price;
  };
  // The result is rounded to the nearest thousand, up for 26.53 and down for 48.16. The step count
  // is rounded too, because a bonus such as 0.3 is not exact as a float and cutting it could lose
  // a step.
  const Case cases[] = {
      {0.1f, 27'000},  // (500 x 1)^1.18 = 1,530 -> 26.53 thousand
      {0.3f, 31'000},  // (500 x 3)^1.18 = 5,595 -> 30.59
      {1.0f, 48'000},  // (500 x 10)^1.18 = 23,162 -> 48.16
  };
  for (const Case& c : cases) {
    sales->countryBoni[0] = c.boni;
    EXPECT_EQ(sales->GetUpgradeCost(0, countries.config), c.price) << c.boni;
  }
}

TEST_F(UpgradeCostFixture, AnUnknownCountryIsAnError) {
  EXPECT_THROW(sales->GetUpgradeCost(-1, countries.config), std::out_of_range);
  EXPECT_THROW(sales->GetUpgradeCost(CountryConfig::kCountries, countries.config),
               std::out_of_range);
}

// ---- ChangeMoney

TEST_F(MoneyFixture, SpendingNeverCountsAsRevenueAndMayGoBelowZero) {
  // One dollar short of level 2, so any part of the spending counted as revenue would raise the
  // level and queue news.
  player->company->allTimeRevenue = 2'999;
  // The second argument lets a gain count as revenue; the third asks for saving and a top bar
  // update. A negative amount stays out of the revenue even with the second one set.
  player->ChangeMoney(-25'000, true, false, dm->world);
  EXPECT_EQ(player->Money(), 20'000 - 25'000);
  EXPECT_EQ(player->company->allTimeRevenue, 2'999);
  EXPECT_TRUE(queue.news.empty());
  EXPECT_TRUE(LevelEvents().empty());
}

TEST_F(MoneyFixture, IncomeThatIsNotRevenueNeverChangesTheLevel) {
  player->ChangeMoney(5'000'000, false, false, dm->world);
  EXPECT_EQ(player->Money(), 5'020'000);
  EXPECT_EQ(player->company->allTimeRevenue, 0);
  EXPECT_EQ(player->company->GetLevel(Tables().game.level), 1);
  EXPECT_TRUE(queue.news.empty());
  EXPECT_TRUE(LevelEvents().empty());
}

TEST_F(MoneyFixture, ReachingThreeThousandAnnouncesLevelTwoOnce) {
  player->company->companyName = "Wrenmere Pictures";
  player->ChangeMoney(2'000, true, false, dm->world);
  EXPECT_TRUE(queue.news.empty());
  player->ChangeMoney(1'000, true, false, dm->world);
  ASSERT_EQ(queue.news.size(), 1u);
  EXPECT_EQ(queue.news[0].title, "Movie Company on the Rise!");
  EXPECT_EQ(queue.news[0].text,
            "Wrenmere Pictures is so successful, it reached a whole new level: 2");
  EXPECT_EQ(queue.news[0].bonus, 11'000);
  EXPECT_TRUE(queue.news[0].crystal);
  EXPECT_EQ(LevelEvents(), std::vector<std::string>{"2"});
  EXPECT_EQ(player->Money(), 23'000) << "the bonus is paid when the news is shown, not here";

  player->ChangeMoney(100, true, false, dm->world);
  EXPECT_EQ(queue.news.size(), 1u) << "a level is announced once";
}

TEST_F(MoneyFixture, OneIncomeOverSeveralLevelsAnnouncesEachInOrder) {
  player->company->companyName = "Acme Pictures";
  player->company->allTimeRevenue = 110'000;             // level 9
  player->ChangeMoney(165'000, true, false, dm->world);  // 275,000: level 12
  ASSERT_EQ(queue.news.size(), 3u);
  EXPECT_EQ(queue.news[0].text, "Acme Pictures is so successful, it reached a whole new level: 10");
  EXPECT_EQ(queue.news[0].bonus, 19'000);
  EXPECT_TRUE(queue.news[0].crystal);
  EXPECT_EQ(queue.news[1].text, "Acme Pictures is so successful, it reached a whole new level: 11");
  EXPECT_EQ(queue.news[1].bonus, 20'000);
  EXPECT_FALSE(queue.news[1].crystal);
  EXPECT_EQ(queue.news[2].text, "Acme Pictures is so successful, it reached a whole new level: 12");
  EXPECT_EQ(queue.news[2].bonus, 21'200);
  EXPECT_FALSE(queue.news[2].crystal);
  EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"10", "11", "12"}));
}

// The smallest all-time revenue that gives `level` on the shipped curve.
int64_t RevenueForLevel(int32_t level) {
  // A binary search for the first revenue that reaches the level. It needs a curve that never
  // falls, which the test on the shipped curve checks. The result cannot exceed 2 ^ 40, so the
  // level asked for has to be reached by then.
  int64_t lo = 0, hi = int64_t{1} << 40;
  CompanyData company;
  while (lo < hi) {
    company.allTimeRevenue = lo + (hi - lo) / 2;
    if (company.GetLevel(Tables().game.level) >= level)
      hi = company.allTimeRevenue;
    else
      lo = company.allTimeRevenue + 1;
  }
  return lo;
}

TEST_F(MoneyFixture, BonusesAndCrystalsAlongTheWholeCurve) {
  player->company->companyName = "Wrenmere Pictures";
  player->ChangeMoney(RevenueForLevel(103), true, false, dm->world);  // level 1 -> 103
  // Levels 2 to 103 make 102 entries, and the entry at index i announces level i + 2. That is why
  // the checks below subtract 2 from the level.
  ASSERT_EQ(queue.news.size(), 102u);
  std::set<int> crystals;
  for (size_t i = 0; i < queue.news.size(); ++i) {
    const int level = static_cast<int>(i) + 2;
    EXPECT_EQ(queue.news[i].text,
              "Wrenmere Pictures is so successful, it reached a whole new level: " +
                  std::to_string(level));
    if (queue.news[i].crystal) crystals.insert(level);
  }
  EXPECT_EQ(crystals, (std::set<int>{2, 10, 20, 50, 100}));
  // Up to level 11 the bonus is 1,000 x level + 9,000, so level 11 gives 20,000. From level 12 it
  // is 100 x level + 20,000, so level 103 gives 30,300.
  EXPECT_EQ(queue.news[2 - 2].bonus, 11'000);
  EXPECT_EQ(queue.news[11 - 2].bonus, 20'000);
  EXPECT_EQ(queue.news[12 - 2].bonus, 21'200);
  EXPECT_EQ(queue.news[30 - 2].bonus, 23'000);
  EXPECT_EQ(queue.news[103 - 2].bonus, 30'300);
  EXPECT_EQ(LevelEvents().size(), 102u);
  EXPECT_EQ(LevelEvents().back(), "103");
}

TEST_F(MoneyFixture, SavingAndTheTopBarOnlyWhenAsked) {
  const int writesBefore = fakes.data.writeCount;
  player->ChangeMoney(500, true, false, dm->world);
  EXPECT_EQ(fakes.data.writeCount, writesBefore);
  EXPECT_EQ(display.updates, 0);
  EXPECT_FALSE(fakes.data.Exists("/save.bin"));

  player->ChangeMoney(-300, true, true, dm->world);
  EXPECT_EQ(display.updates, 1);
  EXPECT_EQ(fakes.data.writeCount, writesBefore + 2) << "save and backup";
  EXPECT_TRUE(fakes.data.Exists("/save.bin"));
  EXPECT_EQ(player->Money(), 20'200);
}

TEST(ChangeMoneyAlone, WorksWithoutTheScreensAndServices) {
  Services none;
  World world(Tables(), none);
  auto player = PlayerData::New();
  // Both flags are set and 3,000 reaches level 2, so the call passes the points where it would
  // announce, save and update the top bar, with nothing attached to any of them.
  player->ChangeMoney(3'000, true, true, world);
  EXPECT_EQ(player->Money(), 23'000);
  EXPECT_EQ(player->company->GetLevel(Tables().game.level), 2);
}

TEST(ChangeMoneyAlone, TheBalanceAndTheRevenueSaturateInsteadOfWrapping) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // The sum can leave the range in two places: when the change is added to the stored value, and
  // when the offset is added on reading. The stored value stops at kMin, so the lowest balance is
  // kMin + kMoneyOffset.
  struct Case {
    const char* what;
    int64_t stored;  // the saved value, balance minus the offset
    int64_t delta;
    int64_t balance;
  } cases[] = {
      {"a stored value near the top reads as the largest balance", kMax - 5, 0, kMax},
      {"income at the top stays at the top", kMax - kMoneyOffset - 10, 1'000, kMax},
      {"income past the top of the stored value", kMax, kMax, kMax},
      {"spending past the bottom stops at the lowest balance", kMin + 10, -1'000,
       kMin + kMoneyOffset},
      {"spending from the lowest balance", kMin, kMin, kMin + kMoneyOffset},
      {"an ordinary change", 20'000 - kMoneyOffset, -500, 19'500},
  };
  Services none;
  World world(Tables(), none);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto player = PlayerData::New();
    player->money = c.stored;
    player->ChangeMoney(c.delta, false, false, world);
    EXPECT_EQ(player->Money(), c.balance);
  }
  auto player = PlayerData::New();
  player->company->allTimeRevenue = kMax - 1;
  player->ChangeMoney(1'000'000, true, false, world);
  EXPECT_EQ(player->company->allTimeRevenue, kMax);
  EXPECT_GT(player->company->GetLevel(Tables().game.level), 1'000'000)
      << "a level far up, not a wrapped one";
}

// The level-up rewards and the step price abroad read the tables, not numbers of their own.
TEST(TunedTables, LevelUpRewardsFollowTheTable) {
  ContentTables tuned = Tables();
  // In order: the last level of the first bonus rule, its factor and addend, the factor and addend
  // after that, the listed crystal levels, and the multiple that also gives a crystal.
  tuned.game.levelUp = {3, 10, 5, 1, 7, {4}, 5};
  Services none;
  World world(tuned, none);
  RecordingQueue queue;
  world.events = &queue;
  auto player = PlayerData::New();
  player->ChangeMoney(17'000, true, false, world);  // levels 2 to 5
  // The four expected rewards belong to levels 2 to 5. If the shipped curve is tuned so that
  // 17,000 gives another level, the test stops here.
  ASSERT_EQ(player->company->GetLevel(Tables().game.level), 5);
  ASSERT_EQ(queue.news.size(), 4u);
  const int bonus[] = {25, 35, 11, 12};  // 10 x level + 5 up to level 3, then level + 7
  const bool crystal[] = {false, false, true, true};  // level 4 by the list, 5 as a multiple
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(queue.news[i].bonus, bonus[i]) << i;
    EXPECT_EQ(queue.news[i].crystal, crystal[i]) << i;
  }
}

TEST(TunedTables, TheStepPriceFollowsTheCountryTable) {
  std::vector<CountryItem> countries = Tables().countries;
  // In order: the share of the unlock price per step, the exponent, the base price, and the unit
  // to round to. With no step bought only the base of 1,000 is left.
  countries[0].stepPrice = {0.02f, 1.0f, 1'000.0f, 100};
  auto sales = SalesData::New();
  EXPECT_EQ(sales->GetUpgradeCost(0, countries), 1'000);
  sales->countryBoni[0] = countries[0].salePercBonus * 3;
  // (unlock price 50,000 x 0.02 x 3 steps) ^ 1 + 1,000 = 4,000, in whole hundreds.
  ASSERT_EQ(countries[0].unlockPrice, 50'000);
  EXPECT_EQ(sales->GetUpgradeCost(0, countries), 4'000);
}

TEST(CompanyLevel, SaturatesAtBothEnds) {
  CompanyData c;
  c.allTimeRevenue = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(c.GetLevel(kReferenceCurve), std::numeric_limits<int32_t>::max());
  // A negative number has no real power of 0.8, so the revenue has to be raised to zero before the
  // curve is used.
  c.allTimeRevenue = -5'000;
  EXPECT_EQ(c.GetLevel(kReferenceCurve), 1) << "a damaged negative revenue counts as none";
}

}  // namespace
}  // namespace kt
