/*
 * Exercises the in-app purchase shop from its pure sale and countdown functions up to the open
 * screen tapped by a player. The screen tests run on the fake services in `fakes`: a test arranges
 * the sale stamp, the store or the random draw, opens the panel, and reads the outcome from
 * labels, money, the saved game and analytics. Arranging comes first because opening builds the
 * rows, schedules a sale and tries a failed store again. Stamps are in ticks, while the fake clock
 * is advanced in seconds.
 */
#include "shop/iap_shop.h"

#include <gtest/gtest.h>

#include "shop/my_iap_manager.h"
#include "shop_fixture.h"
#include "state/config_tables.h"

namespace kt {
namespace {

constexpr PanelType kShop = PanelType::IAPSHOP;
constexpr int64_t kSecond = kTicksPerSecond;
constexpr int64_t kHour = 3600 * kSecond;

// The sale runs from one second after the stamp, inclusive, to a full day after it, exclusive.
// Whole seconds since the stamp come off the length, so one tick short of a second still leaves
// 86400 and is inactive, while an hour before the stamp leaves 90000.
TEST(SaleTest, RunsFromOneSecondAfterItsStampForADay) {
  ShopConfig shop;
  shop.saleLengthSeconds = 86400;
  const int64_t stamp = 1'000'000 * kSecond;
  const struct {
    int64_t since;
    bool active;
    int64_t left;
  } cases[] = {
      {-kHour, false, 86400 + 3600}, {0, false, 86400},          {kSecond - 1, false, 86400},
      {kSecond, true, 86399},        {86399 * kSecond, true, 1}, {86400 * kSecond, false, 0},
  };
  for (const auto& c : cases) {
    const SaleState s = SaleAt(shop, stamp, stamp + c.since);
    EXPECT_EQ(s.active, c.active) << c.since;
    EXPECT_EQ(s.secondsLeft, c.left) << c.since;
  }
}

// The hour form starts only above 3600 seconds, so exactly one hour reads 60m0s. Above it the
// seconds are cut, not rounded: 18727 seconds is 5h12m with 7 seconds dropped.
TEST(SaleTest, CountdownShowsHoursAndMinutesOverAnHour) {
  EXPECT_EQ(SaleCountdownText(3601), "Only 1h0m left!");
  EXPECT_EQ(SaleCountdownText(3600), "Only 60m0s left!");
  EXPECT_EQ(SaleCountdownText(5 * 3600 + 12 * 60 + 7), "Only 5h12m left!");
  EXPECT_EQ(SaleCountdownText(59), "Only 0m59s left!");
}

struct IAPShopTest : testing::ShopFixture {
  IAPShop& Screen() { return *Shop().iapShop; }
  MyIAPManager& Manager() { return *Shop().iapManager; }
  UiObject& Row(int i) { return Get(kShop, "itemList/itemContainer/row" + std::to_string(i)); }
  std::string RowText(int i, const char* part) {
    return Row(i).FindDescendant(part)->GetText().text;
  }
  UiObject& BuyButton(int i) { return *Row(i).FindDescendant(FillIAPItem::kBuy); }
  void StartSale() { Game().nextPaymentEvent = Now() - 2 * kHour; }
  // The smallest all-time revenue of `level`.
  void SetLevel(int32_t level) {
    // Bisects on revenue, which works only while the level never falls as revenue grows. Each
    // probe is written into the company because GetLevel reads it from there.
    int64_t lo = 0, hi = int64_t{1} << 60;
    CompanyData& company = *Player().company;
    while (lo < hi) {
      const int64_t mid = lo + (hi - lo) / 2;
      company.allTimeRevenue = mid;
      if (company.GetLevel(scene->Tables().game.level) >= level)
        hi = mid;
      else
        lo = mid + 1;
    }
    // The last probe may have been one too low, with lo then moved to mid + 1, so the result is
    // written once more.
    company.allTimeRevenue = lo;
    // The search finds the first revenue at or above the level; this catches a level that is
    // jumped over or out of reach. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    ASSERT_EQ(company.GetLevel(scene->Tables().game.level), level);
  }
};

TEST_F(IAPShopTest, ShowsTheFivePacksWithTheirAmountsAndPrices) {
  Open(kShop);
  ASSERT_EQ(Screen().created.size(), 5u);
  const char* amounts[] = {"50,000$", "131,000$", "288,000$", "625,000$", "1,750,000$"};
  const char* prices[] = {"2.00 EUR", "5.00 EUR", "10.00 EUR", "20.00 EUR", "50.00 EUR"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(RowText(i, FillIAPItem::kDollar), amounts[i]);
    EXPECT_EQ(BuyButton(i).Find("label")->GetText().text, prices[i]);
    EXPECT_TRUE(BuyButton(i).GetButton().enabled);
  }
  EXPECT_FALSE(Screen().ui.eventHeader->ActiveSelf());
  EXPECT_EQ(Screen().ui.storeStatus->GetText().text, "");
}

TEST_F(IAPShopTest, PacksGrowWithTheCompanyLevel) {
  SetLevel(10);
  EXPECT_EQ(Manager().GetDollarAmountByProductID("2euro_google"), 91'000);
  EXPECT_EQ(Manager().GetDollarAmountByProductID("timemachine_google"), 0);
  EXPECT_EQ(Manager().GetDollarAmountByProductID("nothing"), 0);
}

// Worked through in single precision one step at a time: the level's power times 5000, times
// 0.001, plus 45. The late levels below are those where that order and one factor of 5 round to
// different thousands.
TEST_F(IAPShopTest, PackAmountsFollowTheSinglePrecisionStepsOfTheFormula) {
  // At level 1 the power is 1 whatever the exponent: 5000 times 0.001 is 5, plus 45 is 50, hence
  // 50,000. Do not derive one pack from another's rounded amount: 35 times the small pack at level
  // 2982 would be 380,520,000, not 380,511,000.
  const struct {
    int32_t level;
    const char* product;
    int64_t dollars;
  } cases[] = {
      {1, "2euro_google", 50'000},        {1, "50euro_google", 1'750'000},
      {257, "50euro_google", 37'598'000}, {500, "20euro_google", 24'935'000},
      {720, "5euro_google", 7'382'000},   {1411, "10euro_google", 30'611'000},
      {1984, "5euro_google", 19'338'000}, {2982, "50euro_google", 380'511'000},
      {2982, "2euro_google", 10'872'000},
  };
  for (const auto& c : cases) {
    SetLevel(c.level);
    EXPECT_EQ(Manager().GetDollarAmountByProductID(c.product), c.dollars)
        << "level " << c.level << ", " << c.product;
  }
}

TEST_F(IAPShopTest, APackPaysItsAmountOnceAndIsNotCompanyRevenue) {
  Open(kShop);
  const int64_t before = Player().Money();
  const int64_t revenue = Player().company->allTimeRevenue;
  ASSERT_TRUE(Tap(BuyButton(0)));
  EXPECT_EQ(Player().Money(), before + 50'000);
  // The company level is read from this revenue and pack amounts grow with the level, so counting
  // a purchase here would make later packs larger.
  EXPECT_EQ(Player().company->allTimeRevenue, revenue);
  EXPECT_EQ(Saved()->player->Money(), before + 50'000);
  EXPECT_EQ(fakes.analytics.events.back().params, (EventParams{{"type", "2euro_google"}}));
  EXPECT_EQ(Screen().ui.storeStatus->GetText().text, "+50,000$");
}

TEST_F(IAPShopTest, TheFirstOpeningSchedulesTheFirstSaleTwelveHoursAhead) {
  ASSERT_EQ(Game().nextPaymentEvent, 0);
  Open(kShop);
  EXPECT_EQ(Game().nextPaymentEvent, Now() + 12 * kHour);
  // Opening again before it starts changes nothing.
  Panels().CloseActivePanel();
  Frames(30);
  fakes.clock.Advance(3600);
  Open(kShop);
  EXPECT_EQ(Game().nextPaymentEvent, Now() - kHour + 12 * kHour);
}

TEST_F(IAPShopTest, DuringTheSalePacksPayDoubleAndTheMarkerGoesOnceSeen) {
  StartSale();
  Game().paymentEventSeen = false;
  Open(kShop);
  ASSERT_EQ(Screen().createdEvent.size(), 5u);
  EXPECT_EQ(Screen().created.size(), 0u);
  EXPECT_TRUE(Screen().ui.eventHeader->ActiveSelf());
  EXPECT_EQ(Screen().ui.timeLeftDisplay->GetText().text, "Only 22h0m left!");
  EXPECT_EQ(RowText(0, FillIAPItem::kDollar), "100,000$");
  EXPECT_EQ(RowText(0, FillIAPItem::kNonEvent), "50,000$");
  EXPECT_TRUE(Game().paymentEventSeen);
  EXPECT_TRUE(Saved()->paymentEventSeen);

  const int64_t before = Player().Money();
  ASSERT_TRUE(Tap(BuyButton(1)));
  EXPECT_EQ(Player().Money(), before + 262'000);
  EXPECT_EQ(fakes.analytics.events.back().params, (EventParams{{"type", "5euro_google_event"}}));

  // A second after the sale ended the rows still show it, but the purchase pays once.
  fakes.clock.Advance(22 * 3600 + 1);
  // Two hours had passed before the opening, so 22 more and a second put the clock just beyond the
  // day, and the frame lets the screen notice.
  Frames(1);
  EXPECT_FALSE(Screen().eventActive);
  const int64_t later = Player().Money();
  ASSERT_TRUE(Tap(BuyButton(0)));
  // The row offered 100,000, yet the sale is judged again at the moment of purchase, for the
  // payout and the reported id alike.
  EXPECT_EQ(Player().Money(), later + 50'000);
  EXPECT_EQ(fakes.analytics.events.back().params, (EventParams{{"type", "2euro_google"}}));
}

TEST_F(IAPShopTest, AfterASaleTheNextOpeningSchedulesTheNextInFiveToTwentyDays) {
  Game().nextPaymentEvent = Now() - 25 * kHour;
  Game().paymentEventSeen = true;
  // 432,000 seconds is 5 days of 86,400, the short end of the range. Queue it before Open, which
  // makes the draw.
  fakes.random.PushInt(432'000);
  Open(kShop);
  EXPECT_EQ(Game().nextPaymentEvent, Now() + 432'000 * kSecond);
  EXPECT_FALSE(Game().paymentEventSeen);
  EXPECT_EQ(Saved()->nextPaymentEvent, Now() + 432'000 * kSecond);
  EXPECT_FALSE(Screen().ui.eventHeader->ActiveSelf());
}

TEST_F(IAPShopTest, AProductTheStoreDoesNotListShowsNaOnADisabledButton) {
  fakes.store.prices.erase("20euro_google");
  Open(kShop);
  EXPECT_EQ(BuyButton(3).Find("label")->GetText().text, "n/a");
  EXPECT_FALSE(BuyButton(3).GetButton().enabled);
  EXPECT_TRUE(BuyButton(2).GetButton().enabled);
}

TEST_F(IAPShopTest, ACancelledPurchasePaysNothingAndSaysSo) {
  fakes.store.outcome = FakeStore::Outcome::FAIL;
  fakes.store.failReason = "cancelled";
  Open(kShop);
  const int64_t before = Player().Money();
  ASSERT_TRUE(Tap(BuyButton(0)));
  EXPECT_EQ(Player().Money(), before);
  EXPECT_EQ(Screen().ui.storeStatus->GetText().text, "Purchase cancelled.");
}

struct FailedStoreTest : IAPShopTest {
  // The failure has to be in place while the scene starts, because the shop first starts the store
  // then and a test body would come too late for that attempt.
  void Prepare() override { fakes.store.initializeFailure = "no network"; }
};

TEST_F(FailedStoreTest, AStoreThatDidNotStartSellsNothingAndIsTriedAgainOnOpening) {
  Open(kShop);
  EXPECT_EQ(Screen().ui.storeStatus->GetText().text, "The store could not be started: no network");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(BuyButton(i).Find("label")->GetText().text, "n/a");
    EXPECT_FALSE(BuyButton(i).GetButton().enabled);
  }
  // Goes past the disabled button to show that the manager itself refuses: no request reaches the
  // store.
  Manager().PurchaseProduct("2euro_google");
  EXPECT_TRUE(fakes.store.purchases.empty());
  EXPECT_EQ(Screen().ui.storeStatus->GetText().text, "The store is not available right now.");

  // The network is back: the next opening starts the store and sells.
  fakes.store.initializeFailure.reset();
  Panels().CloseActivePanel();
  Frames(30);
  Open(kShop);
  EXPECT_EQ(Screen().ui.storeStatus->GetText().text, "");
  EXPECT_EQ(BuyButton(0).Find("label")->GetText().text, "2.00 EUR");
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

// A phone store answers its start later; until then it is not ready and has not failed.
struct PendingStoreTest : testing::ShopFixture {};

// Not ready without a failure is a third state. Its button looks the same as after a failed start,
// so only the status text tells the player which it is.
TEST_F(PendingStoreTest, BeforeTheStoreAnswersTheShopSaysSoAndSellsNothing) {
  fakes.store.ready = false;  // started, no answer yet
  Panels().ShowPanelInstant(static_cast<int>(PanelType::IAPSHOP));
  Frames(1);
  IAPShop& shop = *Shop().iapShop;
  EXPECT_EQ(shop.ui.storeStatus->GetText().text, "Connecting to the store...");
  UiObject& buy = *shop.ui.itemContainer->Find("row0")->FindDescendant(FillIAPItem::kBuy);
  EXPECT_EQ(buy.Find("label")->GetText().text, "n/a");
  EXPECT_FALSE(buy.GetButton().enabled);
}

}  // namespace
}  // namespace kt
