/*
 * Checks the state a new company starts with and the rules for food stock, lookups by ID, movie
 * removal, ratings, hype and the saved list. The tests build their own players, movies and lists,
 * so a change made in one does not reach another. The removal tests also need a World and share
 * one built on empty tables and services. Expected numbers are written out by hand, so a change to
 * a start value or a curve has to be made here too.
 */
#include "state/game_data.h"

#include <gtest/gtest.h>

#include "state/config_tables.h"
#include "state/world.h"

namespace kt {
namespace {

// New must copy its argument into both lastUpdate and lastHypeEvent, while the game clock starts
// at 9. An ID of -1 in a theatre means that nothing is shown, planned or advertised.
TEST(NewGame, StartsWithTheCompanyTheatreAndMovies) {
  auto g = GameData::New(123456789);
  const PlayerData& p = *g->player;
  EXPECT_EQ(p.Money(), 20000);
  EXPECT_EQ(p.money, 20000 - kMoneyOffset) << "the stored value is the balance minus the offset";
  EXPECT_EQ(g->time, 9);
  EXPECT_EQ(g->lastUpdate, 123456789);
  EXPECT_EQ(g->lastHypeEvent, 123456789);
  EXPECT_EQ(g->highestClassicID, 10000);
  EXPECT_EQ(g->tutorial.baseTutorialIndex, 0);
  ASSERT_EQ(g->tutorial.panelTutorialShown.size(), 26u);
  for (bool shown : g->tutorial.panelTutorialShown) EXPECT_FALSE(shown);

  ASSERT_EQ(p.theatres.size(), 1u);
  const TheatreData& t = *p.theatres[0];
  EXPECT_EQ(t.ID, 0);
  EXPECT_EQ(t.theatreName, "The Grandeur");
  EXPECT_EQ(t.nrSeats, 100);
  EXPECT_EQ(t.ticketPrices, (std::vector<int32_t>{4, 4, 6, 8, 7}));
  EXPECT_EQ(t.shownMovieID, -1);
  EXPECT_EQ(t.plannedMovieID, -1);
  EXPECT_EQ(t.shownAdID, -1);
  EXPECT_EQ(t.stats.fillHistory.rows, 5);
  EXPECT_EQ(t.stats.fillHistory.cols, 30);
  EXPECT_EQ(t.stats.ticketsSold.size(), 30u);

  ASSERT_EQ(p.boughtMovies.size(), 3u);
  // The start movies stand in order of release hour, 0, 48 and 240, so 557 comes before 556 and
  // the IDs do not rise along the list.
  EXPECT_EQ(p.boughtMovies[0]->ID, 555);
  EXPECT_EQ(p.boughtMovies[1]->ID, 557);
  EXPECT_EQ(p.boughtMovies[2]->ID, 556);
  EXPECT_EQ(p.boughtMovies[2]->movieTitle, "Rottenface: Florida Chainsaw Slaughtering III");
  EXPECT_EQ(p.boughtMovies[1]->releaseTime, 48);
  EXPECT_EQ(p.boughtMovies[2]->genre, MovieGenre::HORROR);
  for (auto& m : p.boughtMovies) {
    EXPECT_EQ(m->rating, 10);
    EXPECT_EQ(m->hypeFactor, 1);
  }
  EXPECT_EQ(p.company->companyName, "Kinotrove Pictures");
  EXPECT_EQ(p.company->allTimeRevenue, 0);
  EXPECT_EQ(p.food->storageCapacity, 250);
  EXPECT_EQ(p.sales->countryBoni, std::vector<float>(6, 0.0f));
  EXPECT_EQ(p.sales->countryRevenueHistory.rows, 7);
  EXPECT_TRUE(p.archivedMovies.empty());
  EXPECT_TRUE(p.ads.empty());
}

// The lists of a fresh project have their full length at once, so entries can be set by index.
// Unset values differ by field: null for the two ratings, -1 for budgets, 0 for the script.
TEST(NewGame, TheProjectHasItsDefaults) {
  auto p = PlayerData::New();
  const MovieProjectData& pr = *p->currentProject;
  EXPECT_EQ(pr.ID, 0);
  EXPECT_EQ(pr.movie->movieTitle, "Movie Title");
  EXPECT_EQ(pr.movie->genre, MovieGenre::NONE);
  EXPECT_EQ(pr.movie->rating, -1);
  EXPECT_TRUE(pr.movie->playerMovie);
  EXPECT_EQ(pr.script, std::vector<int32_t>(5, 0));
  EXPECT_TRUE(pr.scriptRating.IsNull());
  EXPECT_TRUE(pr.crewFitRating.IsNull());
  EXPECT_EQ(pr.actorCandidates.size(), 20u);
  EXPECT_EQ(pr.directorCandidates.size(), 20u);
  EXPECT_EQ(pr.actorCandidates[0]->headSprite, -1);
  EXPECT_EQ(pr.actorCandidates[0]->skills.size(), 6u);
  EXPECT_EQ(pr.role1, nullptr);
  EXPECT_EQ(pr.budgets, std::vector<int32_t>(3, -1));
  EXPECT_EQ(pr.wonAwards, std::vector<bool>(7, false));
}

TEST(Food, CountersAndInit) {
  FoodData f;
  f.storageCapacity = 10;
  // The second argument is taken off each price: 250 - 30 = 220. The stock gets one zero per
  // price, so both lists have the same length.
  f.InitFoodData({250, 180, 400}, 30);
  EXPECT_EQ(f.foodSellingPrice, (std::vector<int32_t>{220, 150, 370}));
  EXPECT_EQ(f.foodAvailable, (std::vector<int32_t>{0, 0, 0}));
  f.foodAvailable = {6, 3, 4};
  EXPECT_EQ(f.GetAllFoodCount(), 13);
  EXPECT_EQ(f.GetFreeCapacity(), -3) << "more stock than room is negative";
}

TEST(Lookups, FindTheFirstMatch) {
  auto p = PlayerData::New();
  auto second = TheatreData::New(4, "Lux");
  p->theatres.Add(second);
  EXPECT_EQ(p->GetTheatreByID(4), second);
  EXPECT_EQ(p->GetTheatreByID(9), nullptr);
  EXPECT_TRUE(p->ownsTheatre(0));
  EXPECT_FALSE(p->ownsTheatre(9));
  EXPECT_EQ(p->GetBoughtMovieByID(557)->movieTitle, "Feral Tulip");
  EXPECT_FALSE(p->HasBoughtMovieID(1));
  auto ad = std::make_shared<AdData>();
  ad->ID = 3;
  p->ads.Add(ad);
  EXPECT_EQ(p->GetAdByID(3), ad);
  EXPECT_EQ(p->GetAdByID(4), nullptr);

  auto project = NewMovieProject(0);
  project->movie->ID = 1000;
  p->movieProjectArchive.Add(project);
  EXPECT_EQ(p->GetMovieProjectByMovieID(1000), project);
  p->currentProject->movie->ID = 1001;
  EXPECT_EQ(p->GetMovieProjectByMovieID(1001), nullptr) << "the current project is not searched";
}

// Removing a movie saves through the world; here nothing is there to save.
World& Unsaved() {
  // Built in this order because the World is made from the other two. Statics are destroyed in
  // reverse, so both outlive it.
  static const ContentTables noTables;
  static Services noServices;
  static World world(noTables, noServices);
  return world;
}

TEST(RemoveMovie, ClearsEveryTheatreReference) {
  auto p = PlayerData::New();
  auto other = TheatreData::New(2, "Other");
  p->theatres.Add(other);
  // One theatre shows the movie and the other has it planned while showing a different one, which
  // covers both fields and a value that must stay.
  p->theatres[0]->shownMovieID = 557;
  other->plannedMovieID = 557;
  other->shownMovieID = 555;
  p->RemoveMovieByID(557, Unsaved());
  EXPECT_FALSE(p->HasBoughtMovieID(557));
  EXPECT_EQ(p->boughtMovies.size(), 2u);
  EXPECT_EQ(p->theatres[0]->shownMovieID, -1);
  EXPECT_EQ(other->plannedMovieID, -1);
  EXPECT_EQ(other->shownMovieID, 555);

  p->RemoveMovieByID(12345, Unsaved());
  EXPECT_EQ(p->boughtMovies.size(), 2u);
  EXPECT_EQ(other->shownMovieID, 555) << "an unknown ID changes no theatre";
}

// The added movie shares ID 555 with the first start movie and stands at the end. Three entries
// remain and the first is still the start movie, so the removal took the later match.
TEST(RemoveMovie, RemovesTheLastOfDuplicateIDs) {
  auto p = PlayerData::New();
  auto dup = std::make_shared<MovieData>();
  dup->ID = 555;
  p->boughtMovies.Add(dup);
  p->RemoveMovieByID(555, Unsaved());
  ASSERT_EQ(p->boughtMovies.size(), 3u);
  EXPECT_EQ(p->boughtMovies[0]->movieTitle, "Ski Course");
}

struct RatingCase {
  int64_t grossing;
  int32_t rating;
};

TEST(Rating, FollowsTheGrossCurve) {
  const RatingCase cases[] = {
      {0, 0}, {100'000'000, 19}, {1'010'000'000, 100}, {450'000, 0}, {5'000'000'000LL, 306}};
  for (auto c : cases) {
    MovieData m;
    m.grossing = c.grossing;
    // Any value other than 1 would do; the check below then shows that CalculateRating resets it.
    m.hypeFactor = 3;
    m.CalculateRating();
    EXPECT_EQ(m.rating, c.rating) << c.grossing;
    EXPECT_EQ(m.hypeFactor, 1);
  }
}

// The release is at hour 240. For the first 24 hours factor and bonus add up to 1.5 + 0.25 = 1.75.
// The bonus stays on top of the falling curve at 50 full days and is gone at 51.
TEST(Hype, ReleaseDayKeepsTheBonusAndDay51DropsIt) {
  MovieData m;
  m.releaseTime = 240;
  m.rating = 25;
  m.hypeFactor = 1.5f;
  m.hypeBonus = 0.25f;
  EXPECT_FLOAT_EQ(m.GetHype(240), 1.75f);
  EXPECT_FLOAT_EQ(m.GetHype(240 + 23), 1.75f) << "still the release day";
  EXPECT_FLOAT_EQ(m.GetHype(0), 1.75f) << "before release";
  float day50 = m.GetHype(240 + 50 * 24);
  float day51 = m.GetHype(240 + 51 * 24);
  // Without the bonus the curve is the plain logistic fall.
  m.hypeBonus = 0;
  EXPECT_FLOAT_EQ(day50, m.GetHype(240 + 50 * 24) + 0.25f);
  EXPECT_FLOAT_EQ(day51, m.GetHype(240 + 51 * 24));
}

// A hype of 0.6 lies halfway between 1 and the floor of 0.2, which the weak movie has reached by
// day 200.
TEST(Hype, ABetterMovieKeepsItsDrawLonger) {
  MovieData weak, strong;
  weak.rating = 0;
  strong.rating = 100;
  // Midpoints at about 14 and 51 days.
  EXPECT_NEAR(weak.GetHype(24 * 14), 0.6f, 0.05f);
  EXPECT_NEAR(strong.GetHype(24 * 51), 0.6f, 0.05f);
  EXPECT_GT(strong.GetHype(24 * 30), weak.GetHype(24 * 30));
  EXPECT_NEAR(weak.GetHype(24 * 200), 0.2f, 1e-4f);
}

TEST(SavedList, GrowsLikeTheStoredFormAndKeepsItsCapacity) {
  List<int32_t> l;
  EXPECT_EQ(l.Capacity(), 0u);
  std::vector<size_t> caps;
  for (int i = 0; i < 9; ++i) {
    l.Add(i);
    caps.push_back(l.Capacity());
  }
  // The first entry makes room for four, and the room doubles when the fifth and the ninth no
  // longer fit. Version counts changes of any kind: nine adds, then RemoveAt and Clear, make 11.
  EXPECT_EQ(caps, (std::vector<size_t>{4, 4, 4, 4, 8, 8, 8, 8, 16}));
  EXPECT_EQ(l.Version(), 9);
  l.RemoveAt(0);
  l.Clear();
  EXPECT_EQ(l.Capacity(), 16u) << "removing never shrinks";
  EXPECT_EQ(l.Version(), 11);
}

}  // namespace
}  // namespace kt
