/*
 * Plays shows in a small game world and checks the seat fill, the money from tickets, snacks and
 * ads, and how the daily statistics move on. The base fixture builds the world around its own copy
 * of the content tables; the food and ad fixtures call its SetUp first and then adjust that copy
 * or the player. Some cases call one calculation directly, others run StartShow, which books all
 * the income of a show and, in slot 4, also ends the day. Expected numbers start from 100 seats,
 * 20,000 in money and inflation 1 unless a case changes them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/fake_services.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/game_data.h"
#include "state/world_rules.h"

namespace kt {
namespace {

// Loaded on the first call and then shared by the tests of this program, so it stays const; a case
// that needs other values changes the fixture's copy instead.
const ContentTables& Tables() {
  static const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  return tables;
}

// One game year in units of the game's time: inflation is still 1 at 8639 and steps up at 8640.
constexpr int64_t kYear = 8640;
constexpr int32_t kMovieID = 900;

// A game with one theatre (100 seats, prices 4, 4, 6, 8, 7) and one movie that has just been
// released, so its hype is exactly its hypeFactor.
struct ShowFixture : ::testing::Test {
  FakeServiceSet fakes;
  ContentTables tables = Tables();  // a copy the cases may change
  // Members are built in the order they are declared, and this one is built from tables and fakes,
  // so it has to stand below both. Changes made to tables later still reach the calculations run
  // on the world.
  World world{tables, fakes.services};
  PlayerData* player = nullptr;
  TheatrePtr theatre;
  MoviePtr movie;

  void SetUp() override {
    Services::Instance = &fakes.services;
    world.game = GameData::New(0);
    // Set before AddMovie, which takes the release time from it. It also lies inside the first
    // year, so inflation is 1.
    world.game->time = 10;
    player = world.game->player.get();
    std::vector<int32_t> targets;
    for (auto& item : tables.food.foodItems) targets.push_back(item.centSellTargetPrice);
    player->food->InitFoodData(targets, tables.food.market.startBelowTargetCents);
    theatre = player->theatres[0];
    movie = AddMovie(kMovieID, MovieGenre::HORROR, 30, 0.5f);
  }
  // The global pointer refers to a member of this fixture, so it is cleared before that member is
  // destroyed.
  void TearDown() override { Services::Instance = nullptr; }
  // The player's list and the returned pointer share one movie, so a case can change its genre or
  // hype afterwards and the next show sees it.
  MoviePtr AddMovie(int32_t id, MovieGenre genre, int32_t rating, float hype) {
    auto m = std::make_shared<MovieData>();
    m->ID = id;
    m->genre = genre;
    m->rating = rating;
    m->hypeFactor = hype;
    m->releaseTime = static_cast<int32_t>(world.game->time);
    player->boughtMovies.Add(m);
    return m;
  }
  TheatrePtr AddTheatre(int32_t id, int32_t shownMovie) {
    auto t = TheatreData::New(id, "T" + std::to_string(id));
    t->shownMovieID = shownMovie;
    player->theatres.Add(t);
    return t;
  }
  // The ticket price equal to the slot's reference price at inflation 1.
  void ReferencePrices() { theatre->ticketPrices = {6, 6, 8, 10, 9}; }
};

// ---- inflation and theatre level

TEST(Inflation, RisesBySevenPercentEachGameYear) {
  struct Case {
    int64_t time;
    float inflation;
  };
  // Only whole years count, and the rise is linear, not compound: one unit short of three years
  // still gives 1 + 2 x 0.07 = 1.14, and ten years give 1.7.
  const Case cases[] = {{0, 1.0f},          {kYear - 1, 1.0f},      {kYear, 1.07f},
                        {2 * kYear, 1.14f}, {3 * kYear - 1, 1.14f}, {10 * kYear, 1.7f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(InflationAt(c.time, Tables().game.inflation), c.inflation) << c.time;
  // A tuned table: 10 % a year, none.
  EXPECT_FLOAT_EQ(InflationAt(3 * kYear, InflationConfig{0.1f}), 1.3f);
  EXPECT_FLOAT_EQ(InflationAt(30 * kYear, InflationConfig{0.0f}), 1.0f);
}

TEST(TheatreLevel, StartsAtOneAndModernizingMakesItHarder) {
  TheatreData t;
  EXPECT_EQ(t.GetPreciseLevel(), 1.0f);
  EXPECT_EQ(t.GetLevel(), 1);
  t.totalRevenue = 100'000;  // 100000^0.95 / 2000 = 28.12
  // The level is one plus the revenue part, cut to a whole number: 1 + 28.12 gives 29. Each
  // modernization shrinks the revenue part, so the same revenue is worth only 19 and then 15.
  const int32_t levels[] = {29, 19, 15};
  for (int mod = 0; mod < 3; ++mod) {
    t.modLevel = mod;
    EXPECT_EQ(t.GetLevel(), levels[mod]) << mod;
  }
  t.modLevel = 0;
  // The border to level 10 lies near 30,150, so this revenue falls just above it and the next one
  // just below.
  t.totalRevenue = 30'200;  // about ((10 - 1) x 2000)^(1 / 0.95)
  EXPECT_EQ(t.GetLevel(), 10);
  t.totalRevenue = 29'900;
  EXPECT_EQ(t.GetLevel(), 9);
}

// ---- seat fill

TEST_F(ShowFixture, AtTheReferencePriceOnlyGenreHypeAndShareCount) {
  ReferencePrices();
  struct Case {
    MovieGenre genre;
    int slot;
    float fill;  // at hype 0.5
  };
  // At the reference price the price part is 1 and the fill is (1 + genre bonus) x 0.5. Horror in
  // slot 4 has a bonus of 0.2 and gives 0.6, while in slot 0 it has none and gives 0.5. NONE and a
  // number outside the named genres get no bonus.
  const Case cases[] = {
      {MovieGenre::HORROR, 0, 0.5f},          {MovieGenre::HORROR, 4, 0.6f},
      {MovieGenre::COMEDY, 0, 0.525f},        {MovieGenre::COMEDY, 4, 0.5f},
      {MovieGenre::WESTERN, 4, 0.51f},        {MovieGenre::ROMANCE, 2, 0.53335f},
      {MovieGenre::ACTION, 3, 0.56f},         {MovieGenre::DRAMA, 1, 0.525f},
      {MovieGenre::DRAMA, 2, 0.54f},          {MovieGenre::THRILLER, 4, 0.56f},
      {MovieGenre::SCIFI, 3, 0.55f},          {MovieGenre::SCIFI, 4, 0.55f},
      {MovieGenre::FANTASY, 3, 0.585f},       {MovieGenre::FANTASY, 0, 0.5f},
      {static_cast<MovieGenre>(12), 4, 0.5f}, {MovieGenre::NONE, 3, 0.5f},
  };
  for (const Case& c : cases) {
    movie->genre = c.genre;
    EXPECT_NEAR(theatre->CalculateSeatFill(c.slot, *movie, *world.game, tables), c.fill, 1e-6f)
        << "genre " << static_cast<int>(c.genre) << " slot " << c.slot;
  }
}

TEST_F(ShowFixture, TheRatingMovesTheAcceptedPriceAtItsBoundaries) {
  ReferencePrices();  // slot 0: 6 $, so the base is ((a + 16) / 16)^3.35
  struct Case {
    int32_t rating;
    int bonus;
  };
  const Case cases[] = {{0, -2}, {14, -2}, {15, -1}, {24, -1}, {25, 0},
                        {34, 0}, {35, 1},  {49, 1},  {50, 2},  {99, 2}};
  for (const Case& c : cases) {
    movie->rating = c.rating;
    // A rating of 24 accepts one dollar less: (15 / 16)^3.35 = 0.806, so the fill is 0.403. From
    // 35 on the cap decides, since (17 / 16)^3.35 = 1.23 is already above 1.1 and the fill is
    // 0.55. Horror adds nothing in slot 0, so the price part stands alone.
    const double base = std::min(1.1, std::pow((c.bonus + 16.0) / 16.0, 3.35));
    EXPECT_NEAR(theatre->CalculateSeatFill(0, *movie, *world.game, tables), base * 0.5, 1e-5)
        << c.rating;
  }
}

TEST_F(ShowFixture, ACheapTicketIsCappedBeforeTheGenreBonusAndTheFillNeverPassesOne) {
  theatre->ticketPrices = {1, 1, 1, 1, 1};
  movie->genre = MovieGenre::HORROR;
  movie->hypeFactor = 0.5f;
  // The cap applies to the price part only, and the horror bonus of slot 4 comes on top: (1.1 +
  // 0.2) x 0.5 = 0.65. Capping the sum would give 0.55, the value slot 0 has without a bonus.
  EXPECT_NEAR(theatre->CalculateSeatFill(4, *movie, *world.game, tables), (1.1f + 0.2f) * 0.5f,
              1e-6f);
  EXPECT_NEAR(theatre->CalculateSeatFill(0, *movie, *world.game, tables), 1.1f * 0.5f, 1e-6f);
  movie->hypeFactor = 1.0f;
  // Here the product would be 1.3 x 1.0, so the result is held at exactly 1 and can be compared
  // without a tolerance.
  EXPECT_EQ(theatre->CalculateSeatFill(4, *movie, *world.game, tables), 1.0f);
  movie->hypeFactor = 3.0f;
  EXPECT_EQ(theatre->CalculateSeatFill(0, *movie, *world.game, tables), 1.0f);
}

TEST_F(ShowFixture, InflationRaisesTheAcceptedPrice) {
  // Slot 3 asks 12 against an accepted 10 x 1.14 = 11.4. Being slightly too dear keeps the fill
  // near 0.91, below the price cap, where the effect of inflation can be seen.
  theatre->ticketPrices = {6, 6, 8, 12, 9};
  movie->hypeFactor = 1.0f;
  world.game->time = 2 * kYear + 20;  // 1992: inflation 1.14
  // Released anew at the later time, because the hype equals hypeFactor only for a movie that has
  // just come out.
  movie->releaseTime = static_cast<int32_t>(world.game->time);
  // ((10 x 1.14 + 10) / 22)^3.35
  EXPECT_NEAR(theatre->CalculateSeatFill(3, *movie, *world.game, tables),
              std::pow(21.4 / 22.0, 3.35), 1e-5);
}

TEST_F(ShowFixture, TheSameMovieInSeveralTheatresSplitsItsAudience) {
  ReferencePrices();
  theatre->shownMovieID = kMovieID;
  AddTheatre(7, 555);  // another movie: never counted
  // Indexed by the number of theatres showing the movie, this one included. Two still fill fully,
  // three get 0.8 each, so 0.5 becomes 0.4, and from five on the factor stays at 0.1.
  const float factors[] = {1.0f, 1.0f, 0.8f, 0.4f, 0.1f, 0.1f};
  for (int k = 1; k <= 6; ++k) {
    if (k > 1) AddTheatre(10 + k, kMovieID);
    EXPECT_NEAR(theatre->CalculateSeatFill(0, *movie, *world.game, tables), 0.5f * factors[k - 1],
                1e-6f)
        << k << " theatres";
  }
}

// ---- a whole show

TEST_F(ShowFixture, AShowBooksTicketsIntoTheBalanceTheMovieAndTheStatistics) {
  ReferencePrices();
  theatre->shownMovieID = kMovieID;  // fill 0.5: 50 seats at 6 $
  // With no snacks to sell, the tickets are the only income, and 300 can be checked in each total:
  // 20,000 + 300 = 20,300.
  player->food->foodAvailable.assign(player->food->foodAvailable.size(), 0);
  theatre->StartShow(0, world);
  EXPECT_FLOAT_EQ(theatre->lastFill, 0.5f);
  EXPECT_FLOAT_EQ(theatre->stats.fillHistory(0, 0), 0.5f);
  EXPECT_EQ(theatre->stats.ticketRevenueHistory[0], 300);
  EXPECT_EQ(theatre->stats.ticketsSold[0], 50);
  EXPECT_EQ(theatre->totalRevenue, 300);
  EXPECT_EQ(movie->revenueMade, 300);
  EXPECT_EQ(player->Money(), 20'300);
  EXPECT_EQ(player->company->allTimeRevenue, 300);
  EXPECT_EQ(theatre->stats.ticketRevenueHistory[1], 0) << "no roll-over before the 23:00 show";
}

TEST_F(ShowFixture, ScreenProjectorAndModernizationRaiseTheTicketMoney) {
  ReferencePrices();
  theatre->shownMovieID = kMovieID;
  // The screen and projector bonuses add up to a factor of 1.2, and the first modernization then
  // multiplies by 1.1. The lobby's share belongs to the snack money and leaves the tickets alone.
  theatre->boughtUpgrades = {0, 6, 11, 16};  // seats, screen +0.1, lobby, projector +0.1
  theatre->modLevel = 1;
  theatre->StartShow(0, world);
  // floor(1.2 x 300 x 1.1)
  EXPECT_EQ(theatre->stats.ticketRevenueHistory[0], 396);
  EXPECT_EQ(movie->revenueMade, 396);
  EXPECT_EQ(theatre->stats.ticketsSold[0], 50) << "upgrades raise money, not spectators";
}

TEST_F(ShowFixture, SeatsAreRoundedHalfToEven) {
  ReferencePrices();
  theatre->shownMovieID = kMovieID;
  // 0.625 is exact in binary, so the seat counts below land exactly on a half. Rounding halves up
  // would sell 3 of 2.5, and rounding them down 7 of 7.5; only half to even gives 2, 8 and 62.
  movie->hypeFactor = 0.625f;
  struct Case {
    int32_t nrSeats;
    int32_t sold;
  };
  const Case cases[] = {{4, 2}, {12, 8}, {100, 62}};  // 2.5, 7.5, 62.5
  for (const Case& c : cases) {
    theatre->nrSeats = c.nrSeats;
    theatre->stats = Statistics::Empty();
    theatre->StartShow(1, world);
    EXPECT_EQ(theatre->stats.ticketsSold[0], c.sold) << c.nrSeats;
  }
}

TEST_F(ShowFixture, AMovieInTwoTheatresEarnsFromBoth) {
  ReferencePrices();
  theatre->shownMovieID = kMovieID;
  TheatrePtr second = AddTheatre(3, kMovieID);
  // ReferencePrices sets the first theatre only, so the second needs the same prices by hand to
  // earn its own 300. Two theatres do not yet reduce each other's audience.
  second->ticketPrices = {6, 6, 8, 10, 9};
  theatre->StartShow(0, world);
  second->StartShow(0, world);
  EXPECT_EQ(movie->revenueMade, 600);
}

TEST_F(ShowFixture, AnEmptyScreenRecordsNoFillAndStillEndsTheDay) {
  theatre->shownMovieID = -1;
  // Values left from earlier in the day show what the empty show touches: 0.7 in its own slot
  // becomes 0, 0.3 in another slot stays and is copied to day 1, and the 500 of ticket money moves
  // to day 1.
  theatre->stats.fillHistory(4, 0) = 0.7f;
  theatre->stats.fillHistory(2, 0) = 0.3f;
  theatre->stats.ticketRevenueHistory[0] = 500;
  theatre->StartShow(4, world);
  EXPECT_EQ(theatre->stats.fillHistory(4, 0), 0.0f);
  EXPECT_EQ(theatre->stats.fillHistory(4, 1), 0.0f);
  EXPECT_FLOAT_EQ(theatre->stats.fillHistory(2, 0), 0.3f)
      << "the fill keeps the finished day in column 0";
  EXPECT_FLOAT_EQ(theatre->stats.fillHistory(2, 1), 0.3f);
  EXPECT_EQ(theatre->stats.ticketRevenueHistory[0], 0);
  EXPECT_EQ(theatre->stats.ticketRevenueHistory[1], 500);
  EXPECT_EQ(player->Money(), 20'000);
  EXPECT_EQ(theatre->totalRevenue, 0);
}

TEST_F(ShowFixture, AMovieNoLongerOwnedPlaysLikeAnEmptyScreen) {
  // No bought movie has this id, so the lookup finds nothing; the show then records a fill of 0
  // over the old 0.9 and books no money instead of failing.
  theatre->shownMovieID = 4242;
  theatre->stats.fillHistory(1, 0) = 0.9f;
  theatre->StartShow(1, world);
  EXPECT_EQ(theatre->stats.fillHistory(1, 0), 0.0f);
  EXPECT_EQ(player->Money(), 20'000);
}

// What the player is told after a catch-up: the World counts every show by how it went.
TEST_F(ShowFixture, TheWorldCountsEachShowByHowItWent) {
  struct Case {
    const char* what;
    int32_t shownMovie;
    float hype;
    int32_t stock;  // of every snack
    ShowTally counted;
  };
  // The four counts are played, empty, withoutSnacks and dark. A missing snack counts only when
  // someone came to buy it, so an empty stand without an audience adds to empty alone. A show
  // without a movie is dark and not played.
  const Case cases[] = {
      {"an audience and snacks", kMovieID, 0.5f, 100, {1, 0, 0, 0}},
      {"an audience and an empty stand", kMovieID, 0.5f, 0, {1, 0, 1, 0}},
      {"no one came", kMovieID, 0.0f, 100, {1, 1, 0, 0}},
      {"no one came to an empty stand", kMovieID, 0.0f, 0, {1, 1, 0, 0}},
      {"no movie on", -1, 0.5f, 100, {0, 0, 0, 1}},
      {"a movie no longer owned", 4242, 0.5f, 100, {0, 0, 0, 1}},
  };
  ReferencePrices();
  for (const Case& c : cases) {
    world.shows = ShowTally{};
    theatre->shownMovieID = c.shownMovie;
    movie->hypeFactor = c.hype;
    // Refilled for each case, because the shows before it sell from the same stock.
    player->food->foodAvailable.assign(player->food->foodAvailable.size(), c.stock);
    theatre->StartShow(0, world);
    EXPECT_EQ(world.shows.played, c.counted.played) << c.what;
    EXPECT_EQ(world.shows.empty, c.counted.empty) << c.what;
    EXPECT_EQ(world.shows.withoutSnacks, c.counted.withoutSnacks) << c.what;
    EXPECT_EQ(world.shows.dark, c.counted.dark) << c.what;
  }
}

TEST_F(ShowFixture, TheLastShowMovesEveryHistoryOnByOneDay) {
  ReferencePrices();
  theatre->shownMovieID = kMovieID;  // slot 4, horror: fill (1 + 0.2) x 0.5 = 0.6
  Statistics& s = theatre->stats;
  // Index 0 is the running day and 29 the oldest kept. Moving on shifts 28 to 29 and overwrites
  // the 999, then clears day 0 for the new day.
  s.ticketRevenueHistory[28] = 777;
  s.ticketRevenueHistory[29] = 999;
  s.foodRevenueHistory[0] = 11;
  s.adRevenueHistory[0] = 12;
  s.foodItemsSold[0] = 13;
  s.ticketsSold[5] = 14;
  s.fillHistory(1, 0) = 0.25f;
  s.fillHistory(3, 28) = 0.75f;
  theatre->StartShow(4, world);
  EXPECT_EQ(s.ticketRevenueHistory[1], 60 * 9) << "yesterday's tickets";
  EXPECT_EQ(s.ticketRevenueHistory[0], 0);
  EXPECT_EQ(s.ticketRevenueHistory[29], 777) << "the oldest day drops out";
  EXPECT_EQ(s.ticketsSold[1], 60);
  EXPECT_EQ(s.ticketsSold[0], 0);
  EXPECT_EQ(s.ticketsSold[6], 14);
  EXPECT_EQ(s.foodRevenueHistory[0], 0);
  EXPECT_EQ(s.adRevenueHistory[1], 12);
  EXPECT_EQ(s.adRevenueHistory[0], 0);
  EXPECT_EQ(s.foodItemsSold[0], 0);
  // Unlike the money and ticket counts, the fill is not cleared: column 0 keeps the finished day's
  // value until the slot plays again, and column 1 receives a copy.
  EXPECT_FLOAT_EQ(s.fillHistory(4, 0), 0.6f);
  EXPECT_FLOAT_EQ(s.fillHistory(4, 1), 0.6f);
  EXPECT_FLOAT_EQ(s.fillHistory(1, 1), 0.25f);
  EXPECT_FLOAT_EQ(s.fillHistory(3, 29), 0.75f);
}

TEST_F(ShowFixture, AnUnknownSlotIsAnError) {
  // Valid slots run from 0 to 4, so these two calls go one step past each end.
  EXPECT_THROW(theatre->StartShow(5, world), std::out_of_range);
  EXPECT_THROW(theatre->CalculateSeatFill(-1, *movie, *world.game, tables), std::out_of_range);
}

// ---- food

struct FoodFixture : ShowFixture {
  void SetUp() override {
    // Runs first because it creates the game and the player changed below. It also sets up the
    // stock for the shipped items, which the lists below replace with one entry for each of the
    // four items here.
    ShowFixture::SetUp();
    // Popcorn and soda at level 1, a level-3 item, then one at level 1 again: the loop must stop
    // at the locked one.
    tables.food.foodItems = {
        {0, "Popcorn", 80, 350, 0.35f, "popcorn", 1},
        {1, "Soda", 50, 250, 0.4f, "soda", 1},
        {2, "Candy", 60, 300, 0.2f, "candy", 3},
        {3, "Late", 60, 300, 0.2f, "late", 1},
    };
    player->food->foodAvailable = {100, 100, 100, 100};
    player->food->foodSellingPrice = {350, 250, 300, 300};  // at the target: full demand
  }
};

TEST_F(FoodFixture, SpectatorsBuyUpToTheirShareAndStopAtTheFirstLockedItem) {
  theatre->CalculateFood(100, world);
  // Of 100 spectators, 35 buy popcorn and 40 buy soda. Candy needs level 3 and ends the loop, so
  // the last item stays at 100 even though its own level is reached.
  EXPECT_EQ(player->food->foodAvailable, (std::vector<int32_t>{65, 60, 100, 100}));
  EXPECT_EQ(theatre->stats.foodItemsSold[0], 75);
  // 35 x 3.50 = 122.5 -> 122 (half to even); 40 x 2.50 = 100
  EXPECT_EQ(theatre->stats.foodRevenueHistory[0], 222);
  EXPECT_EQ(theatre->totalRevenue, 222);
  EXPECT_EQ(player->Money(), 20'222);
  EXPECT_EQ(player->company->allTimeRevenue, 222);
}

TEST_F(FoodFixture, AHigherCompanyLevelOpensTheNextItems) {
  // At this level candy is open, and the loop also gets to the item behind it. Each of the two
  // loses 0.2 x 100 = 20.
  player->company->allTimeRevenue = 8'000;  // level 3.2
  theatre->CalculateFood(100, world);
  EXPECT_EQ(player->food->foodAvailable, (std::vector<int32_t>{65, 60, 80, 80}));
}

TEST_F(FoodFixture, ASmallStockSellsOutExactly) {
  // The demand of 35 is cut to the 7 in stock, and soda with nothing left sells nothing; the stock
  // never drops below zero.
  player->food->foodAvailable = {7, 0, 100, 100};
  theatre->CalculateFood(100, world);
  EXPECT_EQ(player->food->foodAvailable[0], 0);
  EXPECT_EQ(player->food->foodAvailable[1], 0);
  EXPECT_EQ(theatre->stats.foodItemsSold[0], 7);
  EXPECT_EQ(theatre->stats.foodRevenueHistory[0], 24);  // 7 x 3.50 = 24.5 -> 24
}

TEST_F(FoodFixture, PriceAgainstTheTargetSetsTheDemand) {
  struct Case {
    int32_t popcornPrice;
    int32_t sold;
  };
  // Cheap: capped at 1.1 and then at the item's share, so never more than 35 of 100.
  // Dear: (360 / 710)^3.35 = 0.103 -> floor(0.103 x 0.35 x 100) = 3.
  const Case cases[] = {{0, 35}, {350, 35}, {700, 3}};
  for (const Case& c : cases) {
    player->food->foodAvailable = {100, 0, 0, 0};
    // At 700 against a target of 350 the demand is ((350 + 10) / (700 + 10))^3.35. The added 10
    // cents keep the division defined at a price of 0, where the cap and the item's share hold
    // sales at 35.
    player->food->foodSellingPrice[0] = c.popcornPrice;
    theatre->CalculateFood(100, world);
    EXPECT_EQ(100 - player->food->foodAvailable[0], c.sold) << c.popcornPrice;
  }
}

TEST_F(FoodFixture, TheLobbyRaisesTheFoodMoney) {
  // If the screen's 0.1 were added as well, the factor 1.25 would give 277 instead of 255.
  theatre->boughtUpgrades = {11, 6};  // lobby +0.15; a screen does not count here
  theatre->CalculateFood(100, world);
  EXPECT_EQ(theatre->stats.foodRevenueHistory[0], 255);  // floor(1.15 x 222)
  EXPECT_EQ(player->Money(), 20'255);
}

// ---- ads

struct AdFixture : ShowFixture {
  AdPtr ad;
  void SetUp() override {
    ShowFixture::SetUp();
    ad = std::make_shared<AdData>();
    ad->ID = 31;
    ad->revPerShowing = 120;
    ad->minSeats = 60;
    ad->companyID = 0;  // favourites: romance and drama
    player->ads.Add(ad);
    theatre->shownAdID = 31;
    theatre->shownMovieID = kMovieID;
  }
};

TEST_F(AdFixture, TooFewSpectatorsPayNothingAndRecordNothing) {
  // One spectator short of the minimum pays nothing; exactly 60 pays the full 120. As the first
  // call leaves the totals at zero, the later checks see a single payment.
  theatre->CalculateAds(59, world);
  EXPECT_EQ(theatre->stats.adRevenueHistory[0], 0);
  EXPECT_EQ(theatre->totalRevenue, 0);
  EXPECT_EQ(player->Money(), 20'000);
  theatre->CalculateAds(60, world);
  EXPECT_EQ(theatre->stats.adRevenueHistory[0], 120);
  EXPECT_EQ(theatre->totalRevenue, 120);
  EXPECT_EQ(player->Money(), 20'120);
  EXPECT_EQ(player->company->allTimeRevenue, 120);
}

TEST_F(AdFixture, AnOfferWithoutMinimumPaysEvenForAnEmptyShow) {
  ad->minSeats = 0;
  theatre->CalculateAds(0, world);
  EXPECT_EQ(theatre->stats.adRevenueHistory[0], 120);
}

TEST_F(AdFixture, AFavouriteGenreAddsTheBonusOnce) {
  // Both favourites name the movie's genre, so a bonus given per match would pay twice; the last
  // case below expects it once. Only the fixture's copy of the table changes.
  tables.advertisers.companyItems[1].favGenre1 = 8;  // horror twice
  tables.advertisers.companyItems[1].favGenre2 = 8;
  struct Case {
    int32_t company;
    MovieGenre genre;
    int32_t pay;
  };
  // Read from the table, so tuning the bonus there does not break the expected pay.
  const int32_t bonus = tables.game.adGenreBonus;
  const Case cases[] = {
      {0, MovieGenre::ROMANCE, 120 + bonus},
      {0, MovieGenre::DRAMA, 120 + bonus},
      {0, MovieGenre::COMEDY, 120},
      {1, MovieGenre::HORROR, 120 + bonus},
  };
  for (const Case& c : cases) {
    ad->companyID = c.company;
    movie->genre = c.genre;
    theatre->stats = Statistics::Empty();
    theatre->CalculateAds(100, world);
    EXPECT_EQ(theatre->stats.adRevenueHistory[0], c.pay)
        << c.company << "/" << static_cast<int>(c.genre);
  }
}

TEST_F(AdFixture, NoOfferOrAnExpiredOfferPaysNothing) {
  theatre->shownAdID = -1;
  theatre->CalculateAds(100, world);
  // This id belongs to no ad in the player's list, so it pays nothing, just like -1 for no ad.
  theatre->shownAdID = 99;
  theatre->CalculateAds(100, world);
  EXPECT_EQ(theatre->stats.adRevenueHistory[0], 0);
  EXPECT_EQ(player->Money(), 20'000);
}

TEST_F(AdFixture, AShowPaysTicketsFoodAndTheAdTogether) {
  ReferencePrices();
  // A fill of 0.5 brings exactly 50 spectators, too few for the fixture's minimum of 60, so the
  // minimum is lowered for the ad to pay.
  ad->minSeats = 50;
  player->food->foodAvailable.assign(player->food->foodAvailable.size(), 0);
  player->food->foodAvailable[0] = 10;
  theatre->StartShow(0, world);  // 50 seats
  // Taken from the statistics because it depends on the shipped snack prices; the checks below
  // need only the sum, 300 for tickets plus this plus 120 for the ad.
  const int32_t food = theatre->stats.foodRevenueHistory[0];
  EXPECT_GT(food, 0);
  EXPECT_EQ(theatre->stats.adRevenueHistory[0], 120);
  EXPECT_EQ(theatre->totalRevenue, 300 + food + 120);
  EXPECT_EQ(player->Money(), 20'000 + 300 + food + 120);
  EXPECT_EQ(player->company->allTimeRevenue, 300 + food + 120);
}

}  // namespace
}  // namespace kt
