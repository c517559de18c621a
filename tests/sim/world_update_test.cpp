// The hourly world around the shows: market offers and classics, planned movies, ads, press
// events, the release of a production, licensing sales at 06:00 and the shows' hour walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/format.h"
#include "sim_fixture.h"
#include "state/movie_data_base.h"
#include "state/save_format.h"

namespace kt::testing {
namespace {

// Rating 40 at this gross: a new release costs 64,000 $ x the drawn factor in 1990.
constexpr int64_t kRating40Gross = 272'500'000;

struct WorldFixture : ClockFixture {
  WorldFixture() { StartGame(); }

  // A catalogue of its own in place of the shipped one, for the duration of a test.
  std::unique_ptr<MovieDataBase> catalogue;
  void UseCatalogue(const std::string& movies, const std::string& classics) {
    catalogue = std::make_unique<MovieDataBase>("Title~Gross~Year~Genre~Day\n" + movies,
                                                "Title~Gross~Genre\n" + classics);
    catalogue->InitDataBase();
  }
  ~WorldFixture() override { catalogue.reset(); }
  // The test's own catalogue when it has one, else the shipped one.
  const MovieDataBase* Catalogue() { return catalogue ? catalogue.get() : &scene->Catalogue(); }

  MoviePtr Bought(int32_t id, int64_t releaseTime) {
    auto m = std::make_shared<MovieData>();
    m->ID = id;
    m->movieTitle = "Owned " + std::to_string(id);
    m->releaseTime = static_cast<int32_t>(releaseTime);
    m->rating = 30;
    m->hypeFactor = 1;
    Player().boughtMovies.Add(m);
    return m;
  }
};

TEST_F(WorldFixture, NewReleasesAreOfferedBetweenOneHourAndNinetyDaysBeforeRelease) {
  struct Case {
    int64_t time;
    int day;  // release day of 1990: hour day x 24
    bool offered;
  } cases[] = {
      {239, 10, false},   // release at time + 1
      {239, 11, true},    // 25 hours ahead
      {241, 11, true},    // 23 hours ahead: dropped and offered again in the same pass
      {240, 10, false},   // released now
      {240, 99, true},    // 2,136 hours ahead
      {240, 100, false},  // 2,160 hours ahead
  };
  for (const Case& c : cases) {
    UseCatalogue("A~" + std::to_string(kRating40Gross) + "~1990~DRAMA~" + std::to_string(c.day),
                 "C~1000~COMEDY");
    Game().time = c.time;
    Game().availableMovies.Clear();
    fakes.random.PushFloat(1.1f);
    UpdateMovieAvailability(World(), Catalogue());
    ASSERT_EQ(Game().availableMovies.size(), c.offered ? 1u : 0u) << c.time << " day " << c.day;
    if (c.offered) {
      const MovieData& offer = *Game().availableMovies[0];
      ASSERT_EQ(offer.rating, 40);
      EXPECT_EQ(offer.moviePrice, 70'400);
      EXPECT_EQ(offer.ID, 1);
      EXPECT_EQ(catalogue->allMovies[0].moviePrice, 0);  // the catalogue keeps its template
    }
    fakes.random.floats.clear();
  }
}

TEST_F(WorldFixture, OffersSkipOwnedAndOfferedMoviesAndStopPastNextYear) {
  std::string g = std::to_string(kRating40Gross);
  UseCatalogue("Owned~" + g + "~1990~DRAMA~50\nOffered~" + g + "~1990~DRAMA~51\nFresh~" + g +
                   "~1990~DRAMA~52\nFar~" + g + "~1992~DRAMA~0",
               "C~1000~COMEDY");
  Game().time = 1000;
  Bought(1, 1200);
  Game().availableMovies.Clear();
  auto offered = std::make_shared<MovieData>(catalogue->allMovies[1]);
  offered->moviePrice = 5;
  Game().availableMovies.Add(offered);
  fakes.random.PushFloat(0.95f);
  UpdateMovieAvailability(World(), Catalogue());
  ASSERT_EQ(Game().availableMovies.size(), 2u);
  EXPECT_EQ(Game().availableMovies[0]->moviePrice, 5);  // untouched
  EXPECT_EQ(Game().availableMovies[1]->movieTitle, "Fresh");
  EXPECT_EQ(Game().availableMovies[1]->moviePrice, 60'800);
}

TEST_F(WorldFixture, ANewGamesMarketOffersAMovieOutNowThatTheCompanyCanAfford) {
  // The shipped tables and catalogue, as a player's first look at the market finds them.
  int outNow = 0;
  for (const MoviePtr& m : Game().availableMovies)
    if (m->releaseTime <= Game().time && m->moviePrice <= Player().Money()) ++outNow;
  EXPECT_EQ(outNow, 1) << "at " << Game().time;
}

TEST_F(WorldFixture, TheOpeningOfferIsTheBestRecentReleaseWithinItsPriceForTheFirstDaysOnly) {
  // Rating 5 and 7 at these grosses; the rating 40 one costs too much, the 1988 one is too old.
  UseCatalogue("Old cheap~23386000~1988~DRAMA~300\nBig~" + std::to_string(kRating40Gross) +
                   "~1989~DRAMA~330\nSmall~14091000~1989~COMEDY~200\nRecent~23386000~1989~"
                   "ROMANCE~300\nComing~14091000~1990~DRAMA~50",
               "C~1000~COMEDY");
  auto opening = [&]() -> MoviePtr {
    for (const MoviePtr& m : Game().availableMovies)
      if (m->releaseTime <= Game().time) return m;
    return nullptr;
  };
  Game().availableMovies.Clear();
  Game().time = 9;
  fakes.random.PushFloat(1.0f);
  UpdateMovieAvailability(World(), Catalogue());
  MoviePtr first = opening();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->movieTitle, "Recent");
  EXPECT_EQ(first->releaseTime, 0) << "out from the first day, as fresh as a new release";
  EXPECT_GT(first->moviePrice, 0);
  EXPECT_LE(first->moviePrice, World().tables.game.market.openingOfferMaxPrice);
  ASSERT_EQ(Game().availableMovies.size(), 2u) << "and the coming release as before";

  // Still offered, once, through the first days; gone after them, and not offered again.
  Game().time = World().tables.game.market.openingOfferHours - 1;
  UpdateMovieAvailability(World(), Catalogue());
  EXPECT_TRUE(opening());
  EXPECT_EQ(Game().availableMovies.size(), 2u);
  Game().time = World().tables.game.market.openingOfferHours;
  UpdateMovieAvailability(World(), Catalogue());
  EXPECT_FALSE(opening());

  // Bought, it is not offered a second time.
  Game().time = 9;
  Game().availableMovies.Clear();
  Bought(first->ID, first->releaseTime);
  fakes.random.PushFloat(1.0f);
  UpdateMovieAvailability(World(), Catalogue());
  EXPECT_FALSE(opening());
  fakes.random.floats.clear();
}

TEST_F(WorldFixture, EachBoughtMovieReleasedInThePassHasItsNews) {
  Player().boughtMovies.Clear();  // the starting movies have releases of their own
  Bought(901, 100);
  Bought(902, 200);
  MoviePtr own = Bought(903, 150);
  own->playerMovie = true;  // the company's own: its premiere tells
  events.news.clear();
  AnnounceReleases(World(), 99, 150);
  ASSERT_EQ(events.news.size(), 1u);
  EXPECT_EQ(events.news[0].title, "Out now: Owned 901");
  AnnounceReleases(World(), 150, 250);
  ASSERT_EQ(events.news.size(), 2u);
  EXPECT_EQ(events.news[1].title, "Out now: Owned 902");
  AnnounceReleases(World(), 250, 400);
  EXPECT_EQ(events.news.size(), 2u) << "nothing released then";
}

TEST_F(WorldFixture, FiveClassicsStaggeredFromAnEmptyList) {
  UseCatalogue("A~1000~2000~DRAMA~0", "C0~" + std::to_string(kRating40Gross) + "~COMEDY\nC1~" +
                                          std::to_string(kRating40Gross) +
                                          "~DRAMA\nC2~1000~COMEDY");
  Game().time = 5000;
  Game().availableClassics.Clear();
  Game().classicIndex = 0;
  Game().highestClassicID = 10'000;
  for (int gap : {48, 119, 100, 60}) fakes.random.PushInt(gap);
  fakes.random.PushFloat(1.1f);
  UpdateMovieAvailability(World(), Catalogue());

  const auto& list = Game().availableClassics;
  ASSERT_EQ(list.size(), 5u);
  const int32_t ends[] = {5072, 5120, 5239, 5339, 5399};
  const char* titles[] = {"C1", "C2", "C0", "C1", "C2"};  // the pool starts at its second entry
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(list[i]->releaseTime, ends[i]) << i;
    EXPECT_EQ(list[i]->ID, 10'000 + static_cast<int32_t>(i)) << i;
    EXPECT_EQ(list[i]->movieTitle, titles[i]) << i;
    EXPECT_TRUE(list[i]->isClassic);
  }
  EXPECT_EQ(list[0]->moviePrice, 79'200);  // 1.1 x 40 x 1,800
  EXPECT_EQ(Game().highestClassicID, 10'005);
  EXPECT_NE(list[1].get(), list[4].get());  // a classic handed out again is a new record

  // Nothing expired: no classic is drawn.
  const int32_t index = Game().classicIndex;
  fakes.random.PushInt(77);
  UpdateMovieAvailability(World(), Catalogue());
  EXPECT_EQ(Game().classicIndex, index);
  EXPECT_EQ(fakes.random.ints.size(), 1u);

  // The first ends within a day: it goes and one more is appended after the last.
  Game().time = 5072 - 23;
  fakes.random.ints.clear();
  fakes.random.PushInt(50);
  UpdateMovieAvailability(World(), Catalogue());
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0]->releaseTime, 5120);
  EXPECT_EQ(list[4]->releaseTime, 5449);
  EXPECT_EQ(list[4]->ID, 10'005);
}

TEST_F(WorldFixture, PlannedMovieStartsOnlyOnceItsReleaseHasPassed) {
  TheatreData& t = *Player().theatres[0];
  Bought(900, 2000);
  t.shownMovieID = 555;
  t.plannedMovieID = 900;
  Game().time = 2000;
  UpdatePlannedMovies(Game());
  EXPECT_EQ(t.shownMovieID, 555);
  EXPECT_EQ(t.plannedMovieID, 900);
  Game().time = 2001;
  UpdatePlannedMovies(Game());
  EXPECT_EQ(t.shownMovieID, 900);
  EXPECT_EQ(t.plannedMovieID, -1);
}

TEST_F(WorldFixture, ExpiredAdsAreReplacedWithConsecutiveIDs) {
  auto& ads = Player().ads;
  ASSERT_EQ(ads.size(), 5u);
  const int32_t next = Game().highestAdID;
  Game().time = ads[0]->endTime + 100;
  for (size_t i = 0; i < ads.size(); ++i)
    if (i != 1 && i != 3) ads[i]->endTime = Game().time + 500;  // only two run out
  const int32_t expired1 = ads[1]->ID, expired3 = ads[3]->ID;
  ads[1]->endTime = Game().time - 1;
  ads[3]->endTime = Game().time - 1;
  Player().theatres[0]->shownAdID = expired3;
  UpdateAds(World());
  ASSERT_EQ(ads.size(), 5u);
  EXPECT_EQ(Player().theatres[0]->shownAdID, -1);
  EXPECT_EQ(Player().GetAdByID(expired1), nullptr);
  EXPECT_EQ(ads[3]->ID, next);
  EXPECT_EQ(ads[4]->ID, next + 1);
  EXPECT_EQ(Game().highestAdID, next + 2);
}

TEST_F(WorldFixture, MarketingEndsOnceWithItsBonus) {
  MoviePtr m = Bought(901, 5000);
  m->marketing.marketingType = 0;
  m->marketing.marketingEndDate = Game().time;
  const float bonus = scene->Tables().campaigns.at(0).campaignBonus;
  fakes.random.PushFloat(1.1f);
  CheckMarketing(World());
  EXPECT_FLOAT_EQ(m->hypeBonus, bonus * 1.1f);
  EXPECT_EQ(m->marketing.marketingEndDate, 0);
  CheckMarketing(World());
  EXPECT_FLOAT_EQ(m->hypeBonus, bonus * 1.1f);
}

TEST_F(WorldFixture, PressEventsNeedOffersAndComeEveryFewRealHours) {
  // A backlog shorter than the mean interval would never let an event through.
  ContentTables tuned = scene->Tables();
  tuned.game.maxTimeCalculationSteps = 240;
  kt::World world(tuned, fakes.services);
  world.game = Data().data;
  world.events = &events;
  world.save = [this] { Data().SaveState(); };
  const int64_t now = fakes.clock.ticks;
  const int64_t interval = tuned.game.hoursMeanHypeEvent * 3600 * kTicksPerSecond;
  Game().availableMovies.Clear();
  Game().lastHypeEvent = now - 10 * interval;
  const std::string saved = *fakes.data.ReadAllText("/save.bin");
  CheckRandomEvents(world, Clock().timeFactor);
  EXPECT_EQ(Game().lastHypeEvent, now - 10 * interval);
  EXPECT_TRUE(events.news.empty());
  EXPECT_EQ(*fakes.data.ReadAllText("/save.bin"), saved);  // nothing saved either

  auto offer = std::make_shared<MovieData>();
  offer->movieTitle = "Soon";
  offer->releaseTime = static_cast<int32_t>(Game().time) + 500;
  Game().availableMovies.Add(offer);
  Game().lastHypeEvent = now - interval - 1;
  for (uint64_t k = 1; k <= 3; ++k)
    fakes.random.PushKey({0, k});  // the shuffle keeps the offer first
  fakes.random.PushInt(0);         // the offer
  fakes.random.PushInt(29);        // bad press
  fakes.random.PushInt(-18);       // 30 minutes early next time
  fakes.random.PushFloat(0.05f);
  CheckRandomEvents(world, Clock().timeFactor);
  ASSERT_EQ(events.news.size(), 1u);
  EXPECT_EQ(events.news[0].title, "Test audiences not impressed!");
  EXPECT_EQ(events.news[0].content,
            "Soon failed to impress. Fans are sceptical of the movie's quality.");
  EXPECT_FLOAT_EQ(offer->hypeBonus, -0.05f);
  EXPECT_EQ(Game().lastHypeEvent, now - 1 - 1800 * kTicksPerSecond);

  // The backlog after a long absence is limited to the cap's real time.
  Game().lastHypeEvent = 0;
  events.news.clear();
  CheckRandomEvents(world, Clock().timeFactor);
  const int64_t backlog =
      tuned.game.maxTimeCalculationSteps * 3600 * kTicksPerSecond / Clock().timeFactor;
  EXPECT_GE(Game().lastHypeEvent, now - backlog);
  EXPECT_LE(static_cast<int64_t>(events.news.size()), backlog / interval + 1);
}

// The market, the press and the campaigns read their numbers from the table.
TEST_F(WorldFixture, ARetunedTableChangesClassicsPressAndCampaigns) {
  UseCatalogue("A~1000~2000~DRAMA~0", "C0~" + std::to_string(kRating40Gross) + "~COMEDY\nC1~" +
                                          std::to_string(kRating40Gross) + "~DRAMA");
  ContentTables tuned = scene->Tables();
  MarketConfig& market = tuned.game.market;
  market.classicOffers = 2;
  market.firstClassicHours = 10;
  market.classicGapMinHours = 5;
  market.classicGapEndHours = 6;  // always 5
  market.classicPricePerRating = 100;
  market.priceLow = market.priceHigh = 1.0f;
  PressConfig& press = tuned.game.press;
  press.badPercent = 0;
  press.goodLow = press.goodHigh = 0.5f;
  press.jitterMin = 2;
  press.jitterEnd = 3;  // always 2 steps late
  press.jitterStepSeconds = 60;
  press.campaignBonusLow = press.campaignBonusHigh = 2.0f;
  tuned.game.maxTimeCalculationSteps = 240;
  kt::World world(tuned, fakes.services);
  world.game = Data().data;
  world.events = &events;

  Game().time = 5000;
  Game().availableClassics.Clear();
  Game().classicIndex = 0;
  UpdateMovieAvailability(world, Catalogue());
  const auto& list = Game().availableClassics;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->releaseTime, 5010);
  EXPECT_EQ(list[1]->releaseTime, 5015);
  EXPECT_EQ(list[0]->moviePrice, 4'000);  // 1.0 x 40 x 100

  auto offer = std::make_shared<MovieData>();
  offer->movieTitle = "Soon";
  offer->releaseTime = static_cast<int32_t>(Game().time) + 500;
  Game().availableMovies.Clear();
  Game().availableMovies.Add(offer);
  const int64_t now = fakes.clock.ticks;
  const int64_t interval = tuned.game.hoursMeanHypeEvent * 3600 * kTicksPerSecond;
  Game().lastHypeEvent = now - interval - 1;
  for (uint64_t k = 1; k <= 3; ++k) fakes.random.PushKey({0, k});
  fakes.random.PushInt(0);   // the offer
  fakes.random.PushInt(99);  // good press: no draw is below 0
  CheckRandomEvents(world, Clock().timeFactor);
  ASSERT_EQ(events.news.size(), 1u);
  EXPECT_EQ(events.news[0].title, "Positive press response!");
  EXPECT_FLOAT_EQ(offer->hypeBonus, 0.5f);
  EXPECT_EQ(Game().lastHypeEvent, now - 1 + 120 * kTicksPerSecond);

  MoviePtr m = Bought(902, 5000);
  m->marketing.marketingType = 0;
  m->marketing.marketingEndDate = Game().time;
  CheckMarketing(world);
  EXPECT_FLOAT_EQ(m->hypeBonus, tuned.campaigns.at(0).campaignBonus * 2.0f);
}

TEST_F(WorldFixture, PressEventsComeAtEverySpeedTheBoostsMake) {
  // The shipped tuning, a few real hours of play in passes two minutes apart at each speed.
  const GameConfig& c = Data().world.tables.game;
  const int32_t base = TimeManager::kBaseTimeFactor;
  const int32_t factors[] = {base,
                             base + c.timeBoostLow,
                             base + c.timeBoostHigh,
                             base + c.timeBoostLow + c.timeBoostHigh,
                             base + c.timeBoostHigh + c.timeBoostUltra,
                             static_cast<int32_t>(FastestTimeFactor(c))};
  EXPECT_EQ(factors[5], 108);
  auto offer = std::make_shared<MovieData>();
  offer->movieTitle = "Soon";
  offer->releaseTime = static_cast<int32_t>(Game().time) + 500;
  // The shipped tables, without the save each check makes.
  kt::World world(scene->Tables(), fakes.services);
  world.game = Data().data;
  world.events = &events;
  for (int32_t f : factors) {
    SCOPED_TRACE(f);
    Game().availableMovies.Clear();
    Game().availableMovies.Add(offer);
    Game().lastHypeEvent = fakes.clock.ticks;
    events.news.clear();
    const int hours = 4;
    for (int minute = 0; minute < hours * 60; minute += 2) {
      fakes.clock.Advance(120);
      CheckRandomEvents(world, f);
    }
    // About one an hour; before the retune the high and ultra boosts let none through.
    EXPECT_GE(events.news.size(), static_cast<size_t>(hours / c.hoursMeanHypeEvent - 1));
    EXPECT_LE(events.news.size(), static_cast<size_t>(2 * hours / c.hoursMeanHypeEvent + 1));
  }
}

TEST_F(WorldFixture, LicensingSalesAtSixOverThreeDays) {
  ProjectPtr p = NewMovieProject(7);
  p->movie->ID = 1000;
  p->totalLicensingFees = 100'000;
  Player().movieProjectArchive.Add(p);
  Player().sales->countryBoni[0] = 0.3f;
  // Start the pass at midnight; the movie is released then, so its three days are 0, 1, 2.
  Game().time = 24 * 40;
  p->movie->releaseTime = static_cast<int32_t>(Game().time);
  const int64_t money = Player().Money();
  PassAfterSeconds(72 * 80);
  ASSERT_EQ(Game().time, 24 * 40 + 72);

  // Each day once, the latest in column 0; the columns past the three days stay empty.
  const auto& h = Player().sales->countryRevenueHistory;
  const int32_t home[] = {6059, 6508, 6990, 0};
  const int32_t licensed[] = {1818, 1952, 2097, 0};
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(h(0, d), home[d]) << "home, column " << d;
    EXPECT_EQ(h(1, d), licensed[d]) << "licensed country, column " << d;
    EXPECT_EQ(h(2, d), 0) << "a country without a licence sells nothing, column " << d;
  }
  EXPECT_EQ(h(0, 0) + h(0, 1) + h(0, 2) + h(1, 0) + h(1, 1) + h(1, 2), 25'424)
      << "the graph adds up to what was paid";
  EXPECT_EQ(p->allTimeLicensingFees, 25'424);
  EXPECT_EQ(Player().Money() - money, 25'424);
}

TEST_F(WorldFixture, ReleasedProductionIsArchivedAndItsPremiereQueued) {
  ProjectPtr p = Player().currentProject;
  p->movie->ID = 1000;
  p->movie->movieTitle = "Our Movie";
  p->movie->genre = MovieGenre::DRAMA;
  p->budgets = {0, 0, 0};
  p->qualityFactor = 0.5f;
  Player().boughtMovies.Add(p->movie);
  p->movie->releaseTime = static_cast<int32_t>(Game().time) + 1;
  p->role1 = p->actorCandidates[3];
  p->role1->crewName = "Ann Lead";
  p->director = p->directorCandidates[0];
  p->director->crewName = "Dan Chair";
  const int32_t count = Player().countMovieProjectID;
  PassAfterSeconds(80);
  for (const auto& line : fakes.log.lines)
    if (line.type == LogType::EXCEPTION) ADD_FAILURE() << line.message;
  ASSERT_EQ(Player().movieProjectArchive.size(), 1u);
  EXPECT_EQ(Player().movieProjectArchive[0], p);
  ASSERT_EQ(events.premieres.size(), 1u);
  EXPECT_EQ(events.premieres[0], p->movie);
  EXPECT_EQ(Player().countMovieProjectID, count + 1);
  EXPECT_EQ(Player().currentProject->ID, count + 1);
  EXPECT_NE(Player().currentProject, p);
  // The archive keeps the cast, not the pools it was cast from, in the game and in the save.
  EXPECT_TRUE(p->actorCandidates.empty());
  EXPECT_TRUE(p->directorCandidates.empty());
  EXPECT_EQ(Player().currentProject->actorCandidates.size(), 20u) << "the next one casts anew";
  GamePtr saved = DecodeSave(*fakes.data.ReadAllText("/save.bin"));
  ASSERT_EQ(saved->player->movieProjectArchive.size(), 1u);
  const MovieProjectData& kept = *saved->player->movieProjectArchive[0];
  EXPECT_TRUE(kept.actorCandidates.empty());
  ASSERT_TRUE(kept.role1 && kept.director);
  EXPECT_EQ(kept.role1->crewName.str(), "Ann Lead");
  EXPECT_EQ(kept.director->crewName.str(), "Dan Chair");

  PassAfterSeconds(80);  // one release only
  EXPECT_EQ(events.premieres.size(), 1u);
}

// The company's production, filmed and waiting for its release at `releaseTime`.
ProjectPtr ProductionDue(PlayerData& player, int64_t releaseTime, MovieGenre genre) {
  ProjectPtr p = player.currentProject;
  p->movie->ID = 1000;
  p->movie->movieTitle = "Our Movie";
  p->movie->genre = genre;
  p->movie->releaseTime = static_cast<int32_t>(releaseTime);
  p->finalBudget = 2'000'000;
  player.boughtMovies.Add(p->movie);
  return p;
}

void ExpectNoNaNInShows(const PlayerData& player, const char* where) {
  for (const TheatrePtr& t : player.theatres) {
    EXPECT_FALSE(std::isnan(t->lastFill)) << where;
    for (int s = 0; s < kShowSlots; ++s)
      for (int d = 0; d < kHistoryDays; ++d)
        EXPECT_FALSE(std::isnan(t->stats.fillHistory(s, d))) << where << " " << s << " " << d;
  }
}

// The 06:00s of (from, to]: the sales days of a production released at `from`, up to `to`.
int64_t SalesDaysSince(int64_t from, int64_t to) {
  int64_t days = 0;
  for (int64_t t = from + 1; t <= to; ++t)
    if (TimeManager::GetSpecificTime(t).hour == 6) ++days;
  return days;
}

// A licensing curve without the trickle after it, so a run's fees are exactly its curve days.
struct LicensingCurveFixture : ClockFixture {
  LicensingCurveFixture() {
    tune = [](ContentTables& t) { t.game.licensing.tricklePercent = 0; };
    StartGame();
  }
};

TEST_F(LicensingCurveFixture, EveryCurveDayIsBookedOnceWhereverThePassesFallAroundTheRelease) {
  struct Case {
    const char* name;
    int64_t releaseHour;  // hours after the first pass starts
    int64_t firstPass;    // game hours of the pass the release falls in
    int64_t laterPasses;  // game hours of each pass after it
  } cases[] = {
      {"released at 09:00 inside a catch-up", 33, 120, 1},
      {"released at 06:00 inside a catch-up", 30, 120, 1},
      {"released at 05:00 inside a catch-up, then catch-ups", 29, 120, 120},
      {"an hour a pass", 9, 24, 1},
      {"a day a pass", 5, 24, 24},
      {"seven hours a pass", 6, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player().movieProjectArchive.Clear();
    Player().boughtMovies.RemoveAll([](const MoviePtr& m) { return m->ID == 1000; });
    Game().time = 24 * 40;
    const int64_t release = Game().time + c.releaseHour;
    ProjectPtr p = ProductionDue(Player(), release, MovieGenre::DRAMA);
    PassAfterSeconds(c.firstPass * 80);
    ASSERT_EQ(Player().movieProjectArchive.size(), 1u);
    ASSERT_EQ(Player().movieProjectArchive[0], p);
    const float fees = static_cast<float>(p->totalLicensingFees);
    ASSERT_GT(fees, 0);
    const auto& curve = Clock().salesPerc;
    const int64_t curveDays = Data().world.tables.game.licensing.lastCurveDay + 1;
    // What the first `days` sales days pay: each day of the curve once, in order.
    auto paid = [&](int64_t days) {
      int64_t sum = 0;
      for (int64_t x = 0; x < std::min(days, curveDays); ++x)
        sum += RoundToInt(curve[static_cast<size_t>(x)] * fees);
      return sum;
    };
    EXPECT_EQ(p->allTimeLicensingFees, paid(SalesDaysSince(release, Game().time)))
        << "the pass of the release books the days after it";
    while (Game().time < release + 24 * (curveDays + 2)) {
      PassAfterSeconds(c.laterPasses * 80);
      const int64_t want = paid(SalesDaysSince(release, Game().time));
      if (p->allTimeLicensingFees != want) {
        ADD_FAILURE() << "at game hour " << Game().time << ", " << c.laterPasses
                      << " hours a pass: booked " << p->allTimeLicensingFees << ", the curve's "
                      << want;
        break;
      }
    }
    EXPECT_EQ(p->allTimeLicensingFees, paid(curveDays));
    Player().currentProject = NewMovieProject(Player().countMovieProjectID);
  }
}

TEST_F(WorldFixture, AProductionPlaysWithItsRealRatingFromTheFirstShowAfterItsRelease) {
  // Planned in the theatre; released early in a catch-up that runs on for two days of shows.
  Game().time = 24 * 40;
  ProjectPtr p = ProductionDue(Player(), Game().time + 2, MovieGenre::DRAMA);
  TheatreData& t = *Player().theatres[0];
  t.plannedMovieID = p->movie->ID;
  PassAfterSeconds(48 * 80);
  ASSERT_EQ(Game().time, 24 * 40 + 48);

  EXPECT_GE(p->movie->rating, 0) << "rated before the shows";
  EXPECT_EQ(t.shownMovieID, p->movie->ID);
  EXPECT_GT(t.lastFill, 0.0f) << "it sold seats with its rating";
  ExpectNoNaNInShows(Player(), "in the game");
  GamePtr saved = DecodeSave(*fakes.data.ReadAllText("/save.bin"));
  ExpectNoNaNInShows(*saved->player, "in the save");
  ASSERT_EQ(events.premieres.size(), 1u);
  ASSERT_EQ(Player().movieProjectArchive.size(), 1u);
  EXPECT_EQ(Player().movieProjectArchive[0], p);
  const int32_t rating = p->movie->rating;
  PassAfterSeconds(80);
  EXPECT_EQ(p->movie->rating, rating) << "rated once";
}

TEST_F(WorldFixture, AProductionThatCannotBeReleasedIsReportedOnceAndLeftAsItIs) {
  // A damaged save: the production has no genre, and it is already on the screen.
  ProjectPtr p = ProductionDue(Player(), Game().time + 1, MovieGenre::NONE);
  TheatreData& t = *Player().theatres[0];
  t.shownMovieID = p->movie->ID;
  const int32_t count = Player().countMovieProjectID;
  const std::string noGenre = "the project has no genre";
  for (int64_t seconds : {80, 48 * 80, 80, 80}) {
    const int64_t saves = Data().SavesWritten();
    const int64_t t0 = Game().time;
    PassAfterSeconds(seconds);
    EXPECT_GT(Game().time, t0) << "the clock goes on";
    EXPECT_EQ(Data().SavesWritten(), saves + 1) << "the pass saved";
    EXPECT_FALSE(LoadingPanel().ActiveSelf());
  }
  int reports = 0;
  for (const auto& line : fakes.log.lines)
    if (line.type == LogType::EXCEPTION && line.message.find(noGenre) != std::string::npos)
      ++reports;
  EXPECT_EQ(reports, 1);

  EXPECT_EQ(Player().currentProject, p);
  EXPECT_TRUE(Player().movieProjectArchive.empty());
  EXPECT_TRUE(events.premieres.empty());
  EXPECT_EQ(Player().countMovieProjectID, count);
  EXPECT_EQ(p->movie->rating, -1);
  EXPECT_EQ(p->totalLicensingFees, 0);
  // Unrated, it waits off the screen instead of playing without a rating.
  EXPECT_EQ(t.shownMovieID, -1);
  EXPECT_EQ(t.plannedMovieID, p->movie->ID);
  ExpectNoNaNInShows(Player(), "in the game");
  ExpectNoNaNInShows(*DecodeSave(*fakes.data.ReadAllText("/save.bin"))->player, "in the save");
}

TEST_F(WorldFixture, ShowsRunAtTheFiveShowHoursAndRollTheDayOver) {
  TheatreData& t = *Player().theatres[0];
  t.shownMovieID = -1;
  for (int s = 0; s < kShowSlots; ++s) t.stats.fillHistory(s, 0) = 0.5f;
  t.stats.ticketRevenueHistory[0] = 7;
  // Two days from midnight: every slot played, two roll-overs.
  Engine& engine = scene->GetEngine();
  // A frame spent at every look: the walk yields after each show hour it visits.
  ClockPass pass{World(),
                 48,
                 24 * 50,
                 Clock().timeFactor,
                 [this](const PassProgress& p) { Clock().onProgress.Raise(p); },
                 [] { return true; }};
  RoutineId id = engine.Routines().Start(CalculateShows(pass), &Clock());
  int frames = 0;
  while (engine.Routines().IsRunning(id) && frames < 100) {
    headless::RunFrames(engine, 1);
    ++frames;
  }
  for (int s = 0; s < kShowSlots; ++s) EXPECT_EQ(t.stats.fillHistory(s, 0), 0.0f) << s;
  EXPECT_EQ(t.stats.ticketRevenueHistory[2], 7);
  EXPECT_EQ(t.stats.ticketRevenueHistory[1], 0);
  EXPECT_TRUE(LoadingPanel().ActiveSelf());  // the pass hides it, not the shows
  EXPECT_GE(frames, 15);
}

TEST_F(WorldFixture, AttentionMarkersFollowTheCompany) {
  constexpr size_t kFood = 0, kAd = 1, kFirstTheatre = 2, kSale = 8;

  TheatreData& t = *Player().theatres[0];
  for (int32_t& n : Player().food->foodAvailable) n = 10;
  t.shownMovieID = 555;
  t.shownAdID = Player().ads[0]->ID;
  Player().ads[0]->endTime = Game().time;
  Game().paymentEventSeen = false;
  Game().nextPaymentEvent = fakes.clock.ticks - 2 * kTicksPerSecond;
  AttentionMarkers on = ComputeAttentionMarkers(World());
  EXPECT_FALSE(on[kFood]);
  EXPECT_FALSE(on[kAd]);
  EXPECT_FALSE(on[kFirstTheatre]);
  EXPECT_TRUE(on[kSale]);

  Player().food->foodAvailable[0] = 0;
  Player().ads[0]->endTime = Game().time - 1;
  t.shownMovieID = 4242;  // not among the bought movies
  Game().nextPaymentEvent = fakes.clock.ticks - 86'400 * kTicksPerSecond;
  AttentionMarkers seen{};
  Subscription shown = Clock().onMarkers.Subscribe([&](const AttentionMarkers& m) { seen = m; });
  Clock().CheckNotifications();  // what the tower is told
  EXPECT_TRUE(seen[kFood]);
  EXPECT_TRUE(seen[kAd]);
  EXPECT_TRUE(seen[kFirstTheatre]);
  EXPECT_FALSE(seen[kSale]);
  EXPECT_FALSE(seen[kFirstTheatre + 1]) << "no second theatre";
}

}  // namespace
}  // namespace kt::testing
