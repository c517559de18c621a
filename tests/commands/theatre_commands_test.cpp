/*
 * Checks what a player can do with a theatre: buy it, upgrade it, modernize it, price its shows,
 * rename it and assign movies and ads. SetUp swaps the shipped theatre and upgrade rows for a few
 * small ones, so prices, levels and seat counts can be followed by hand. Commands name a theatre
 * by its ID, and the new game starts with one theatre, ID 0, which Start() returns. A theatre's
 * level is derived from its revenue, so cases raise it through GrowTo before they test a level
 * requirement.
 */
#include "commands/theatre_commands.h"

#include "commands_fixture.h"
#include "state/data_manager.h"

namespace kt {
namespace {

using Type = UpgradeConfigItem::UpgradeType;

struct TheatreCommands : testing::CommandsFixture {
  void SetUp() override {
    CommandsFixture::SetUp();
    // One theatre for sale: ID 7 at 50,000 $ with 140 seats.
    tables.theatres = {{7, 50'000, 140, "The Lantern"}};
    // Two seat upgrades in a chain and a screen upgrade of its own.
    tables.upgrades.upgradeItems = {{10, "Seats I", "s1", 2, 8'000, 20, Type::SEATS},
                                    {11, "Screen I", "c1", 1, 5'000, 0.1f, Type::SCREEN},
                                    {12, "Seats II", "s2", 5, 20'000, 30, Type::SEATS}};
    // Modernizing needs level 3. Its cost is the number of earlier modernizations times 5000,
    // raised to 1.5, plus 190,000, taken to whole 10,000s.
    tables.upgrades.modernization = {3, 5000, 1.5f, 190'000, 10'000};
  }
  TheatreData& Start() { return *Player().theatres[0]; }
};

TEST_F(TheatreCommands, BuyingATheatreNeedsItsRowTheMoneyAndNoSecondCopy) {
  struct Case {
    int32_t id;
    int64_t money;
    const char* reason;
  } cases[] = {
      {7, 50'000, ""},
      {7, 49'999, kNotEnoughMoney},
      {8, 1'000'000, "This theatre is not for sale."},  // a door without a row
      {0, 1'000'000, "This theatre is already owned."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Builds a new game per row, since a purchase in the row before would leave a second theatre
    // and a save behind.
    SetUp();
    SetMoney(c.money);
    const bool ok = *c.reason == '\0';
    EXPECT_EQ(CheckBuyTheatre(world, c.id).reason, c.reason);
    const TheatreBought bought = DoBuyTheatre(world, c.id);
    EXPECT_EQ(bought.result.done, ok);
    EXPECT_EQ(Player().theatres.size(), ok ? 2u : 1u);
    EXPECT_EQ(Money(), ok ? c.money - 50'000 : c.money);
    EXPECT_EQ(saves, ok ? 1 : 0);
    // A refused row has no new theatre to look at.
    if (!ok) continue;
    ASSERT_TRUE(bought.theatre);
    // Seats and name are copied from the table row of ID 7.
    EXPECT_EQ(bought.theatre->nrSeats, 140);
    EXPECT_EQ(bought.theatre->theatreName.str(), "The Lantern");
    EXPECT_FALSE(DoBuyTheatre(world, 7).result) << "bought twice";
  }
}

TEST_F(TheatreCommands, UpgradesFollowTheirChainTheLevelAndTheMoney) {
  // A chain links upgrades of the same type in table order. Item 12 therefore needs item 10,
  // although the screen upgrade 11 stands between them, and item 11 needs nothing before it.
  struct Case {
    const char* name;
    int32_t level;
    std::vector<int32_t> installed;
    int32_t index;
    const char* reason;
  } cases[] = {
      {"first of its chain", 2, {}, 10, ""},
      {"level too low", 1, {}, 10, "The theatre's level is too low."},
      {"previous missing", 5, {}, 12, "The upgrade before it is needed first."},
      {"previous installed", 5, {10}, 12, ""},
      {"another kind's chain", 1, {}, 11, ""},
      {"installed", 5, {10}, 10, "Already installed."},
      {"no such row", 5, {}, 99, "No such upgrade."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Covers the dearest of the three upgrades, 20,000 $, so money does not decide any row.
    SetMoney(100'000);
    // There is no level to set directly; the revenue is raised until GetLevel() reports the wanted
    // one.
    GrowTo(Start(), c.level);
    for (int32_t i : c.installed) Start().boughtUpgrades.Add(i);
    EXPECT_EQ(CheckBuyUpgrade(world, 0, c.index).reason, c.reason);
    EXPECT_EQ(DoBuyUpgrade(world, 0, c.index).done, *c.reason == '\0');
  }
}

TEST_F(TheatreCommands, ASeatUpgradeAddsSeatsAndIsPaidOnce) {
  SetMoney(8'000);
  GrowTo(Start(), 2);
  const int32_t seats = Start().nrSeats;
  ASSERT_TRUE(DoBuyUpgrade(world, 0, 10));
  EXPECT_EQ(Start().nrSeats, seats + 20);
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(saves, 1);
  // Money is plentiful again, so the refusal comes from the upgrade being installed already.
  SetMoney(100'000);
  EXPECT_FALSE(DoBuyUpgrade(world, 0, 10));
  EXPECT_EQ(Money(), 100'000);
  // Short of money for the next one.
  SetMoney(19'999);
  // Level 5 and the installed item 10 meet the other conditions of item 12, leaving the price of
  // 20,000 as the one obstacle.
  GrowTo(Start(), 5);
  EXPECT_EQ(CheckBuyUpgrade(world, 0, 12).reason, kNotEnoughMoney);
  EXPECT_EQ(CheckBuyUpgrade(world, 3, 10).reason, "This theatre is not owned.");
}

TEST_F(TheatreCommands, ModernizingStartsTheTheatreAgainForItsPrice) {
  // The first argument is the theatre's modLevel; at 0 the growing part vanishes and the base of
  // 190,000 remains.
  const int64_t first = ModernizationCost(0, tables.upgrades.modernization);
  EXPECT_EQ(first, 190'000);
  // 1 x 5000 = 5000 ^ 1.5 = 353,553 + 190,000, to whole 10,000s.
  EXPECT_EQ(ModernizationCost(1, tables.upgrades.modernization), 540'000);

  TheatreData& t = Start();
  GrowTo(t, 2);
  // The full price is there, so level 2 against the required 3 is what stops it.
  SetMoney(first);
  EXPECT_EQ(CheckModernize(world, 0).reason, "The theatre's level is too low.");
  GrowTo(t, 3);
  SetMoney(first - 1);
  EXPECT_EQ(CheckModernize(world, 0).reason, kNotEnoughMoney);
  SetMoney(first);
  // Upgrade and seats are entered by hand and have to match, as if item 10 had been bought for its
  // 20 seats.
  t.boughtUpgrades.Add(10);
  t.nrSeats += 20;
  world.Game().time = 4321;
  ASSERT_TRUE(DoModernize(world, 0));
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(t.modLevel, 1);
  EXPECT_EQ(t.lastModernization, 4321);
  // Clearing the revenue is what sends the level back to its start.
  EXPECT_EQ(t.totalRevenue, 0);
  EXPECT_EQ(t.boughtUpgrades.size(), 0u);
  EXPECT_EQ(t.nrSeats, FindTheatreConfig(tables.theatres, 0)->nrSeats);
  EXPECT_EQ(saves, 1);
}

TEST_F(TheatreCommands, ATheatreWithoutARowLosesOnlyItsUpgradesSeats) {
  // ID 42 has no row in the theatre table, so there is no seat count to go back to.
  auto odd = TheatreData::New(42, "Old");
  odd->nrSeats = 200;
  odd->boughtUpgrades.Add(10);
  odd->boughtUpgrades.Add(12);
  Player().theatres.Add(odd);
  GrowTo(*odd, 3);
  SetMoney(1'000'000);
  ASSERT_TRUE(DoModernize(world, 42));
  // The seats are worked back from the upgrades: 200 less 20 for item 10 and 30 for item 12.
  EXPECT_EQ(odd->nrSeats, 150);
}

TEST_F(TheatreCommands, TicketPricesStepByADollarInsideTheBounds) {
  // A bound blocks just the step that leads away from the range. At 31 with a top of 30 the price
  // may still come down, and at 0 with a bottom of 1 it may still go up.
  struct Case {
    int32_t min, max, price;
    bool up, down;
  } cases[] = {
      {1, 30, 15, true, true}, {1, 30, 30, false, true}, {1, 30, 1, true, false},
      {7, 7, 7, false, false}, {1, 30, 31, false, true},  // above the bound, from an old save
      {1, 30, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << " at " << c.price);
    tables.game.minTicketPrice = c.min;
    tables.game.maxTicketPrice = c.max;
    Start().ticketPrices[2] = c.price;
    EXPECT_EQ(CheckChangeTicketPrice(world, 0, 2, true).ok, c.up);
    EXPECT_EQ(CheckChangeTicketPrice(world, 0, 2, false).ok, c.down);
    // The game is not rebuilt between these rows, so saves are compared with the count just before
    // the step.
    const int before = saves;
    EXPECT_EQ(DoChangeTicketPrice(world, 0, 2, true).done, c.up);
    EXPECT_EQ(Start().ticketPrices[2], c.up ? c.price + 1 : c.price);
    EXPECT_EQ(saves, before + (c.up ? 1 : 0));
  }
  EXPECT_EQ(CheckChangeTicketPrice(world, 0, 5, true).reason, "No such show.");
  EXPECT_EQ(CheckChangeTicketPrice(world, 0, -1, true).reason, "No such show.");
}

TEST_F(TheatreCommands, AMovieTapOnATheatreShowsPlansOrTakesItOff) {
  // Movie 60 came out at 50 and can be shown now; movie 61 is due at 200 and can only be planned.
  world.Game().time = 100;
  Player().boughtMovies.Add(Offer(60, 0, 50));   // out
  Player().boughtMovies.Add(Offer(61, 0, 200));  // still to come
  TheatreData& t = Start();
  t.shownMovieID = -1;
  t.plannedMovieID = -1;
  struct Step {
    int32_t movie;
    Assignment what;
    int32_t shown, planned;
  } steps[] = {
      {60, Assignment::SHOWN, 60, -1},
      {61, Assignment::PLANNED, 60, 61},
      {61, Assignment::UNPLANNED, 60, -1},
      {60, Assignment::UNSHOWN, -1, -1},
  };
  // The steps build on each other and must stay in this order: a second tap on a movie takes it
  // off, and the running and the planned movie do not disturb one another.
  for (const Step& s : steps) {
    const MovieAssigned a = DoAssignMovie(world, 0, s.movie);
    ASSERT_TRUE(a.result);
    EXPECT_EQ(a.what, s.what);
    EXPECT_EQ(t.shownMovieID, s.shown);
    EXPECT_EQ(t.plannedMovieID, s.planned);
  }
  EXPECT_EQ(saves, 4);
  EXPECT_EQ(CheckAssignMovie(world, 0, 62).reason, "This movie is not owned.");
  EXPECT_EQ(CheckAssignMovie(world, 5, 60).reason, "This theatre is not owned.");
}

TEST_F(TheatreCommands, RenamingKeepsTheNameAsTypedAndAnAdTogglesOnAndOff) {
  ASSERT_TRUE(DoRenameTheatre(world, 0, ""));
  EXPECT_EQ(Start().theatreName.str(), "");
  // There is no theatre 9; this refusal is missing from the save count at the end.
  EXPECT_FALSE(DoRenameTheatre(world, 9, "Nowhere"));

  auto ad = std::make_shared<AdData>();
  ad->ID = 31;
  Player().ads.Add(ad);
  EXPECT_EQ(CheckToggleAd(world, 0, 32).reason, "No such contract.");
  // The first tap puts the ad up and the same tap again takes it down, back to -1.
  ASSERT_TRUE(DoToggleAd(world, 0, 31));
  EXPECT_EQ(Start().shownAdID, 31);
  ASSERT_TRUE(DoToggleAd(world, 0, 31));
  EXPECT_EQ(Start().shownAdID, -1);
  // One rename and two ad taps.
  EXPECT_EQ(saves, 3);
}

}  // namespace
}  // namespace kt
