/*
 * Checks the money, time and date texts of the bar, with the engine, data manager and clock wired
 * by hand instead of by the shell. Money changes reach the bar through the world's moneyDisplay
 * pointer and the data-loaded event, while the time is refreshed by engine frames. The fixture
 * therefore has to bind the bar in both places and undo this before the bar is destroyed.
 */
#include "shell/top_bar.h"

#include <gtest/gtest.h>

#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "state/config_tables.h"

namespace kt {
namespace {

// Hours 0 and 12 both read 12, told apart by am and pm; from 13 on, 12 is taken off. Minutes are
// padded to two digits and hours are not, as in 9:05.
TEST(TopBarTime, TwelveHourClockWithItsMarkUp) {
  struct Case {
    int hour, minute;
    const char* text;
  };
  for (Case c : {Case{0, 5, "12:05<size=12><b>am"}, Case{11, 59, "11:59<size=12><b>am"},
                 Case{12, 0, "12:00<size=12><b>pm"}, Case{13, 7, "1:07<size=12><b>pm"},
                 Case{23, 30, "11:30<size=12><b>pm"}, Case{9, 5, "9:05<size=12><b>am"}}) {
    EXPECT_EQ(TopBar::TimeText(c.hour, c.minute), c.text) << c.hour;
  }
}

struct TopBarFixture : ::testing::Test {
  FakeServiceSet fakes;
  Engine engine;
  std::unique_ptr<DataManager> dm;
  std::unique_ptr<TimeManager> clock;
  std::unique_ptr<TopBar> bar;
  // Keeps the bar in the engine's updates for as long as it is held.
  Subscription barUpdates;
  UiObject& money = engine.Root().AddChild("moneyDisplay");
  UiObject& time = engine.Root().AddChild("timeDisplay");
  UiObject& date = engine.Root().AddChild("dateDisplay");

  void SetUp() override {
    Services::Instance = &fakes.services;
    // Loaded once for all tests of the fixture, and static so that it outlives each data manager
    // built on it.
    static const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
    dm = std::make_unique<DataManager>(engine, fakes.services, tables, DataManager::Hooks{});
    dm->data = GameData::New(fakes.clock.NowTicks());
    clock = std::make_unique<TimeManager>(engine, dm->world,
                                          TimeManager::ReadSalesTable(KT_CONTENT_DIR));
    bar = std::make_unique<TopBar>(*dm, *clock, money, time, date);
    barUpdates = engine.AddComponent(*bar);
    dm->world.moneyDisplay = bar.get();  // what the shell binds
  }
  void TearDown() override {
    // Updates stop and the world's pointer is cleared before the bar goes, so neither can reach a
    // destroyed bar. Each step may run twice, since one test has already done them itself.
    barUpdates.Reset();
    dm->world.moneyDisplay = nullptr;
    bar.reset();
    Services::Instance = nullptr;
  }
};

TEST_F(TopBarFixture, ANewGameReadsNineOClockOnTheFirstDay) {
  engine.Frame(headless::kFrameSeconds);
  EXPECT_EQ(time.text->text, "9:00<size=12><b>am");
  EXPECT_EQ(date.text->text, "1. Jan 1990");
}

TEST_F(TopBarFixture, TimeRefreshesEveryHalfSecond) {
  // The first frame sets the text to 9:00. The hour then changes behind the bar's back: 13 frames
  // are too few for the next refresh, 16 are enough.
  engine.Frame(headless::kFrameSeconds);
  dm->data->time += 5;  // 14:00
  headless::RunFrames(engine, 13);
  EXPECT_EQ(time.text->text, "9:00<size=12><b>am");
  headless::RunFrames(engine, 3);
  EXPECT_EQ(time.text->text, "2:00<size=12><b>pm");
}

TEST_F(TopBarFixture, MoneyFollowsDataLoadedAndChangeMoney) {
  dm->onDataLoaded.Raise();
  EXPECT_EQ(money.text->text, "20,000$");
  dm->data->player->ChangeMoney(1'230'000, false, true, dm->world);
  EXPECT_EQ(money.text->text, "1,250,000$");
  barUpdates.Reset();
  dm->world.moneyDisplay = nullptr;
  bar.reset();
  // The bar listened to this event too, so its end must also have ended that subscription.
  EXPECT_NO_THROW(dm->onDataLoaded.Raise());
}

TEST_F(TopBarFixture, APurchaseShowsWhatItCostUnderTheBalanceAndPurchasesTogetherAddUp) {
  UiObject& spent = engine.Root().AddChild("spentDisplay").Label("");
  spent.Hide();
  bar->spentDisplay = &spent;
  int chimes = 0;
  bar->onSpent = [&] { ++chimes; };
  dm->onDataLoaded.Raise();
  dm->data->player->ChangeMoney(5'000, false, true, dm->world);  // income: no badge
  EXPECT_FALSE(spent.ActiveSelf());
  dm->data->player->ChangeMoney(-1'200, true, true, dm->world);
  ASSERT_TRUE(spent.ActiveSelf());
  EXPECT_EQ(spent.text->text, "-1,200$");
  headless::RunSeconds(engine, 0.5);
  // Made while the badge still shows, so the costs add up: 1,200 + 300 = 1,500. The chime still
  // sounds for each purchase.
  dm->data->player->ChangeMoney(-300, true, true, dm->world);
  EXPECT_EQ(spent.text->text, "-1,500$") << "one badge while it shows";
  EXPECT_EQ(chimes, 2);
  headless::RunSeconds(engine, TopBar::kSpentSeconds + 0.1);
  EXPECT_FALSE(spent.ActiveSelf());
  dm->data->player->ChangeMoney(-50, true, true, dm->world);
  EXPECT_EQ(spent.text->text, "-50$") << "a later purchase starts afresh";
}

}  // namespace
}  // namespace kt
