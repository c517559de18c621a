/*
 * Checks the remaining-time text and the three boosts of the time machine screen: low, paid with
 * game money; high, bought through the store; ultra, granted by level rewards. Each boost is held
 * on the player as one end stamp in ticks, and the screen derives its texts and bars from that
 * stamp and the clock. After a change made outside the screen, a test calls Refresh or lets frames
 * pass before it reads the screen again.
 */
#include "shop/time_machine.h"

#include <gtest/gtest.h>

#include "shop_fixture.h"
#include "sim/time_manager.h"
#include "state/config_tables.h"
#include "state/world_rules.h"

namespace kt {
namespace {

constexpr PanelType kTM = PanelType::TIMEMACHINE;
constexpr int64_t kHour = 3600 * kTicksPerSecond;

// A larger unit takes over only once its length is exceeded: 86400 is still 24h0m and 86401 is
// 1d0h. Two units are written and the rest is cut, so 259199, one second short of three days,
// reads 2d23h.
TEST(GetTimeStringTest, WritesDaysHoursMinutesOrSecondsByTheTimeLeft) {
  const struct {
    int seconds;
    const char* text;
  } cases[] = {
      {86400, "24h0m"}, {86401, "1d0h"},   {3600, "60m0s"},  {3601, "1h0m"},  {59, "0m59s"},
      {0, "0m0s"},      {259199, "2d23h"}, {259200, "3d0h"}, {5400, "1h30m"}, {345600, "4d0h"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetTimeString(c.seconds), c.text) << c.seconds;
}

struct TimeMachineTest : testing::ShopFixture {
  TimeMachine& Screen() { return *Shop().timeMachine; }
  UiObject& LowButton() { return *Screen().ui.lowPriceBtn; }
  UiObject& HighButton() { return *Screen().ui.highPriceBtn; }
};

TEST_F(TimeMachineTest, TheLowBoostCostsItsPriceAndRunsThreeDays) {
  // Exactly the price, so the purchase must go through and leave zero.
  SetMoney(20000);
  Open(kTM);
  EXPECT_TRUE(Screen().ui.lowPriceDisplays[0]->ActiveSelf());
  EXPECT_FALSE(Screen().ui.lowPriceDisplays[1]->ActiveSelf());
  EXPECT_EQ(TextOf(kTM, "low/lowOffer/lowPrice"), "20,000$");
  const int64_t bought = Now();
  ASSERT_TRUE(Tap(LowButton()));
  EXPECT_EQ(Player().Money(), 0);
  EXPECT_EQ(Player().timeMachineStampLow, bought + 72 * kHour);
  EXPECT_EQ(Saved()->player->timeMachineStampLow, bought + 72 * kHour);
  // The running display replaces the offer, so it cannot be bought twice.
  EXPECT_FALSE(Screen().ui.lowPriceDisplays[0]->ActiveSelf());
  EXPECT_EQ(Screen().ui.lowTimeLeft->GetText().text, "Active for: 3d0h");
  EXPECT_FLOAT_EQ(Screen().ui.lowTimeLeftBar->GetImage().fillAmount, 1);
  EXPECT_FALSE(Tap(LowButton()));
  // An hour later, seen on the open screen.
  fakes.clock.Advance(3600);
  // No Refresh here: the open screen has to catch up by itself within these frames. 71 of 72 hours
  // remain, which is 2d23h and a bar of 71/72.
  Frames(31);
  EXPECT_EQ(Screen().ui.lowTimeLeft->GetText().text, "Active for: 2d23h");
  EXPECT_NEAR(Screen().ui.lowTimeLeftBar->GetImage().fillAmount, 71.0f / 72, 1e-5);
  // At its end the offer is back.
  fakes.clock.Advance(71 * 3600);
  Frames(31);
  EXPECT_TRUE(Screen().ui.lowPriceDisplays[0]->ActiveSelf());
}

TEST_F(TimeMachineTest, TheLowBoostNeedsTheWholePrice) {
  SetMoney(19999);
  Open(kTM);
  EXPECT_FALSE(LowButton().GetButton().enabled);
  Screen().ActivateLow();  // reached past the disabled button, it still buys nothing
  EXPECT_EQ(Player().Money(), 19999);
  EXPECT_EQ(Player().timeMachineStampLow, 0);
}

TEST_F(TimeMachineTest, TheHighBoostIsBoughtInTheStoreAndRestartsOnEveryPurchase) {
  Open(kTM);
  EXPECT_EQ(TextOf(kTM, "high/highOffer/highPriceBtn/label"), "4.00 EUR");
  ASSERT_TRUE(Tap(HighButton()));
  ASSERT_EQ(fakes.store.purchases, std::vector<std::string>{"timemachine_google"});
  EXPECT_EQ(Player().timeMachineStampHigh, Now() + 96 * kHour);
  EXPECT_EQ(Saved()->player->timeMachineStampHigh, Now() + 96 * kHour);
  EXPECT_TRUE(Screen().ui.highPriceDisplays[1]->ActiveSelf());
  EXPECT_EQ(Screen().ui.highTimeLeft->GetText().text, "Active for: 4d0h");
  EXPECT_EQ(fakes.analytics.events.back().name, "shop_item");
  EXPECT_EQ(fakes.analytics.events.back().params, (EventParams{{"type", "timemachine_high"}}));
  // A second purchase ten hours on ends 96 hours after it, not after the first.
  fakes.clock.Advance(36000);
  Shop().iapManager->PurchaseProduct("timemachine_google");
  // Stacking would give 86 + 96 = 182 hours from now instead.
  EXPECT_EQ(Player().timeMachineStampHigh, Now() + 96 * kHour);
}

TEST_F(TimeMachineTest, AFailedStorePurchaseChangesNothingAndSaysSo) {
  fakes.store.outcome = FakeStore::Outcome::FAIL;
  Open(kTM);
  ASSERT_TRUE(Tap(HighButton()));
  EXPECT_EQ(Player().timeMachineStampHigh, 0);
  EXPECT_EQ(Screen().ui.message->GetText().text, "Purchase failed: declined");
  Panels().CloseActivePanel();
  Frames(30);
  // The message belongs to one opening; the next starts empty.
  Open(kTM);
  EXPECT_EQ(Screen().ui.message->GetText().text, "");
}

TEST_F(TimeMachineTest, AHighBoostTheStoreDoesNotListCannotBeBought) {
  fakes.store.prices.erase("timemachine_google");
  Open(kTM);
  EXPECT_EQ(TextOf(kTM, "high/highOffer/highPriceBtn/label"), "n/a");
  EXPECT_FALSE(HighButton().GetButton().enabled);
}

TEST_F(TimeMachineTest, UltraRewardsStackAndAllBoostsAddUp) {
  Open(kTM);
  EXPECT_EQ(Screen().ui.ultraTimeLeft->GetText().text, "Inactive");
  EXPECT_FLOAT_EQ(Screen().ui.ultraTimeLeftBar->GetImage().fillAmount, 0);
  PayLevelReward(Data().world, 0, true);
  PayLevelReward(Data().world, 0, true);
  // Unlike the high boost, a reward given while one runs adds its 72 hours to the end: 72 + 72 =
  // 144, or 6d0h.
  EXPECT_EQ(Player().timeMachineStampUltra, Now() + 144 * kHour);
  Screen().Refresh();
  EXPECT_EQ(Screen().ui.ultraTimeLeft->GetText().text, "Active for: 6d0h");
  EXPECT_FLOAT_EQ(Screen().ui.ultraTimeLeftBar->GetImage().fillAmount, 1);

  SetMoney(20000);
  // Tap takes only an enabled button, and the screen must see the new money first to enable it.
  Screen().Refresh();
  ASSERT_TRUE(Tap(LowButton()));
  Shop().iapManager->PurchaseProduct("timemachine_google");
  // The boosts now end 72, 96 and 144 hours ahead, so all three count. The factor is worked out
  // from the tables and the player's stamps, not from the screen.
  EXPECT_EQ(TimeManager::TimeFactorAt(scene->Tables().game, Player(), Now()), 108);
}

}  // namespace
}  // namespace kt
