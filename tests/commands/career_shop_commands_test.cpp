/*
 * Runs the career and shop commands directly on a small world, without any screen. A Check
 * function gives the reason for a refusal, and its Do partner makes the change when the rules
 * allow it. The cases sit on the limits: exactly the price or one dollar less, the hour or tick at
 * which something opens or ends. Clock, random numbers and save count come from the fixture, so
 * times can be worked out exactly and saves counted.
 */
#include "commands/career_commands.h"
#include "commands/company_commands.h"
#include "commands/shop_commands.h"
#include "commands_fixture.h"
#include "state/world_rules.h"

namespace kt {
namespace {

using CareerCommands = testing::CommandsFixture;
using ShopCommands = testing::CommandsFixture;

TEST_F(CareerCommands, ACampaignNeedsAnOwnedMovieAnOpenKindNoRunningOneAndTheMoney) {
  // Round prices and durations make the results easy to work out, and four entries make 4 the
  // first index with no campaign behind it.
  tables.campaigns = {{"Posters", 1000, 48, 0.1f},
                      {"Radio", 2000, 48, 0.2f},
                      {"TV", 3000, 48, 0.3f},
                      {"Internet", 4000, 96, 0.5f}};
  tables.game.internetUnlockTime = 500;
  auto movie = Offer(70, 0, 900);
  Player().boughtMovies.Add(movie);
  struct Case {
    const char* name;
    int32_t movie;
    int which;
    int64_t time, money, runningUntil;
    const char* reason;
  } cases[] = {
      {"posters", 70, 0, 100, 1000, 0, ""},
      {"short", 70, 1, 100, 1999, 0, kNotEnoughMoney},
      {"internet too early", 70, kInternetCampaign, 499, 10'000, 0,
       "Internet campaigns are not available yet."},
      {"internet open", 70, kInternetCampaign, 500, 10'000, 0, ""},
      {"one running", 70, 0, 100, 10'000, 101, "A campaign for this movie is already running."},
      {"one ended", 70, 0, 100, 10'000, 100, ""},
      {"not owned", 71, 0, 100, 10'000, 0, "This movie is not owned."},
      {"no such kind", 70, 4, 100, 10'000, 0, "No such campaign."},
  };
  // The limits: Internet opens at hour 500 but not at 499, and at hour 100 a campaign ending at
  // 101 still blocks while one ending at 100 is over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.Game().time = c.time;
    SetMoney(c.money);
    // An accepted case leaves its campaign on the shared movie, which would block the following
    // ones.
    movie->marketing = {};
    movie->marketing.marketingEndDate = c.runningUntil;
    EXPECT_EQ(CheckStartCampaign(world, c.movie, c.which).reason, c.reason);
    const bool ok = *c.reason == '\0';
    // The command has to refuse on its own whatever the check refuses, since a caller may skip the
    // check.
    EXPECT_EQ(DoStartCampaign(world, c.movie, c.which).done, ok);
    if (!ok) continue;
    const MarketingItem& kind = tables.campaigns[static_cast<size_t>(c.which)];
    EXPECT_EQ(Money(), c.money - kind.campaignCost);
    EXPECT_EQ(movie->marketing.marketingType, c.which);
    // For the first case this is 100 + 48 = 148, with 1000 - 1000 = 0 dollars left.
    EXPECT_EQ(movie->marketing.marketingEndDate, c.time + kind.campaignDuration);
    EXPECT_FLOAT_EQ(movie->marketing.marketingBonus, kind.campaignBonus);
  }
}

TEST_F(CareerCommands, ACountryIsUnlockedThenUpgradedStepByStep) {
  ASSERT_FALSE(tables.countries.empty());
  CountryItem& country = tables.countries[0];
  country.unlockLevel = 1;
  const int64_t unlock = country.unlockPrice;
  SetMoney(unlock - 1);
  EXPECT_EQ(CheckBuyCountryStep(world, 0).reason, "You need 1$ more.");
  SetMoney(unlock);
  ASSERT_TRUE(DoBuyCountryStep(world, 0));
  EXPECT_FLOAT_EQ(Player().sales->countryBoni[0], country.salePercBonus);
  EXPECT_EQ(Money(), 0);
  const int64_t upgrade = CountryStepCost(world, 0);
  EXPECT_EQ(upgrade, Player().sales->GetUpgradeCost(0, tables.countries));
  SetMoney(upgrade);
  ASSERT_TRUE(DoBuyCountryStep(world, 0));
  EXPECT_FLOAT_EQ(Player().sales->countryBoni[0], 2 * country.salePercBonus);
  EXPECT_EQ(Money(), 0);

  // With plenty of money the level is the reason that remains. The country already has two steps
  // by now, so the level limits upgrades as well as the unlock.
  country.unlockLevel = 1000;
  SetMoney(1'000'000'000);
  EXPECT_EQ(CheckBuyCountryStep(world, 0).reason, "The company's level is too low.");
  // Indexes on both sides of the table are refused with a reason.
  EXPECT_EQ(CheckBuyCountryStep(world, -1).reason, "No such country.");
  EXPECT_EQ(CheckBuyCountryStep(world, 99).reason, "No such country.");
}

TEST_F(CareerCommands, TheCompanyKeepsAnyNameButABlankOneAndCyclesItsLogos) {
  const std::string before = Player().company->companyName.str();
  for (const char* blank : {"", " ", "\t \n"}) {
    EXPECT_EQ(CheckRenameCompany(world, blank).reason, "The name cannot be blank.");
    EXPECT_FALSE(DoRenameCompany(world, blank));
  }
  EXPECT_EQ(Player().company->companyName.str(), before);
  // Spaces around a name are kept, not trimmed; a name made of blanks alone is refused.
  ASSERT_TRUE(DoRenameCompany(world, " Wren Pictures "));
  EXPECT_EQ(Player().company->companyName.str(), " Wren Pictures ");

  const int32_t logos = static_cast<int32_t>(tables.advertisers.companyItems.size());
  // The cases below use logos - 2 as a valid index, which needs at least two logos.
  ASSERT_GT(logos, 1);
  // The last logo wraps to 0. An index outside the table also goes to 0, whether negative or too
  // large, where plain modulo arithmetic could give another value.
  struct Case {
    int32_t from, to;
  } cases[] = {{0, 1}, {logos - 2, logos - 1}, {logos - 1, 0}, {-5, 0}, {logos + 3, 0}};
  for (const Case& c : cases) {
    Player().company->logoID = c.from;
    ASSERT_TRUE(DoSwitchLogo(world));
    EXPECT_EQ(Player().company->logoID, c.to) << c.from;
  }
}

TEST_F(ShopCommands, TheLowBoostRunsFromNowAndIsNotBoughtWhileItRuns) {
  const ShopConfig& shop = tables.shop;
  const int64_t now = fakes.clock.NowTicks();
  SetMoney(shop.lowBoostPrice - 1);
  EXPECT_EQ(CheckLowBoost(world).reason, kNotEnoughMoney);
  SetMoney(shop.lowBoostPrice);
  ASSERT_TRUE(DoLowBoost(world));
  // The stamp is the tick at which the boost ends, not the one at which it began.
  EXPECT_EQ(Player().timeMachineStampLow, now + int64_t{shop.lowBoostSeconds} * kTicksPerSecond);
  EXPECT_EQ(Money(), 0);
  SetMoney(shop.lowBoostPrice);
  EXPECT_EQ(CheckLowBoost(world).reason, "The boost is already running.");
  // At the end tick itself the boost is over and can be bought again.
  fakes.clock.SetTicks(Player().timeMachineStampLow);
  EXPECT_TRUE(CheckLowBoost(world));
}

TEST_F(ShopCommands, APurchaseGrantsItsPackDoubledDuringTheSaleOrTheHighBoost) {
  const ShopConfig& shop = tables.shop;
  ASSERT_FALSE(shop.moneyPacks.empty());
  const std::string pack = shop.moneyPacks[0].productID;
  const int64_t amount = MoneyPackDollars(world, pack);
  ASSERT_GT(amount, 0);
  SetMoney(0);
  const int64_t now = fakes.clock.NowTicks();
  world.Game().nextPaymentEvent = now + kTicksPerSecond;  // the sale starts later
  PurchaseGranted g = DoGrantPurchase(world, pack);
  ASSERT_TRUE(g.result);
  EXPECT_FALSE(g.doubled);
  EXPECT_EQ(Money(), amount);
  // The company's level is worked out from all-time revenue, so bought money must not raise it.
  EXPECT_EQ(Player().company->allTimeRevenue, 0) << "bought money is no revenue";

  world.Game().nextPaymentEvent = now - 2 * kTicksPerSecond;  // the sale runs
  g = DoGrantPurchase(world, pack);
  EXPECT_TRUE(g.doubled);
  // The first pack gave the amount once and the second twice, which makes three.
  EXPECT_EQ(Money(), 3 * amount);

  g = DoGrantPurchase(world, "not.ours");
  EXPECT_FALSE(g.result);
  EXPECT_EQ(Money(), 3 * amount);

  // A high boost with 1,000,000 seconds left. The purchase replaces the stamp with now plus the
  // full length, so the old rest is not added.
  Player().timeMachineStampHigh = now + 1000 * kTicksPerSecond * 1000LL;
  g = DoGrantPurchase(world, shop.timeMachineProductID);
  ASSERT_TRUE(g.result);
  EXPECT_TRUE(g.highBoost);
  EXPECT_EQ(Player().timeMachineStampHigh, now + int64_t{shop.highBoostSeconds} * kTicksPerSecond)
      << "restarted, not stacked";
  // One save for each of the three granted purchases; the unknown product causes none.
  EXPECT_EQ(saves, 3);
}

TEST_F(ShopCommands, TheSaleIsScheduledFirstAfterADelayThenAfterAGapAndSeenOnce) {
  ShopConfig& shop = tables.shop;
  shop.saleFirstDelaySeconds = 100;
  shop.saleLengthSeconds = 50;
  shop.saleMinGapSeconds = 300;
  shop.saleMaxGapSeconds = 400;
  const int64_t t0 = fakes.clock.NowTicks();
  GameData& g = world.Game();
  // Zero stands for no sale scheduled yet, which selects the first delay and not the random gap.
  g.nextPaymentEvent = 0;
  EXPECT_FALSE(ScheduleSale(world));
  EXPECT_EQ(g.nextPaymentEvent, t0 + 100 * kTicksPerSecond);
  EXPECT_EQ(saves, 0) << "the first schedule waits for the next save";
  EXPECT_FALSE(MarkSaleSeen(world)) << "not running yet";

  fakes.clock.SetTicks(t0 + 110 * kTicksPerSecond);  // the sale runs
  EXPECT_FALSE(ScheduleSale(world));
  EXPECT_TRUE(MarkSaleSeen(world));
  EXPECT_TRUE(g.paymentEventSeen);
  EXPECT_FALSE(MarkSaleSeen(world)) << "seen once";
  EXPECT_EQ(saves, 1);

  // The sale covers seconds 100 up to but not including 150, so this is the first moment at which
  // a new one can be scheduled.
  const int64_t ended = t0 + 150 * kTicksPerSecond;  // 50 s after its start: over
  fakes.clock.SetTicks(ended);
  // Supplies the random gap, a value between the 300 and 400 seconds set above. It counts from
  // now, so the next sale starts 150 + 321 = 471 seconds after t0.
  fakes.random.PushInt(321);
  EXPECT_TRUE(ScheduleSale(world));
  EXPECT_EQ(g.nextPaymentEvent, ended + 321 * kTicksPerSecond);
  EXPECT_FALSE(g.paymentEventSeen);
  EXPECT_EQ(saves, 2);
}

TEST_F(ShopCommands, AMoneyDropIsRevenueAndNeedsAGame) {
  SetMoney(10);
  ASSERT_TRUE(DoCollectMoneyDrop(world, 25));
  EXPECT_EQ(Money(), 35);
  EXPECT_EQ(Player().company->allTimeRevenue, 25);
  // Without a game there is nobody to pay, so the command has to refuse before it touches the
  // player.
  world.game = nullptr;
  EXPECT_FALSE(DoCollectMoneyDrop(world, 25));
}

}  // namespace
}  // namespace kt
