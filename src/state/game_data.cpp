/*
 * Builds the records of a new game and answers questions about them: a movie's rating and hype,
 * free snack storage, the record with a given ID. GameData::New heads the chain: it creates the
 * player, which creates food, company, sales, the start theatre, the first project and the start
 * movies. Snack arrays stay empty until InitFoodData receives the target prices. The lookups by ID
 * skip null entries and return the shared record itself, or null, so a change made through the
 * result changes the game.
 */
#include "state/game_data.h"

#include <cmath>

#include "state/movie_ids.h"
#include "state/world.h"

namespace kt {

namespace {

// New-game defaults of the records.
constexpr int64_t kStartBalance = 20'000;
constexpr int32_t kStartTicketPrices[kShowSlots] = {4, 4, 6, 8, 7};
constexpr int32_t kStartStorageCapacity = 250;
// Until a new game draws one from the company names table.
constexpr const char* kStartCompanyName = "Kinotrove Pictures";
constexpr const char* kStartTheatreName = "The Grandeur";
constexpr int64_t kStartGameTime = 9;  // 09:00 on 1 Jan 1990
constexpr int32_t kProjectCandidates = 20;
constexpr int32_t kStartMovieRating = 10;

// Rating and hype curve constants.
constexpr float kRatingExponent = 0.7f;
constexpr float kRatingDivisor = 2005935.0f;
// Floor and range add up to 1, so the decaying part of the hype starts close to 1 and levels out
// at 0.2.
constexpr float kHypeFloor = 0.2f;
constexpr float kHypeRange = 0.8f;
constexpr float kHypeSlope = 0.215f;
constexpr float kHypeRatingWeight = 8.0f;
constexpr float kHypeBaseDays = 3.0f;
constexpr float kHypeBonusDays = 50.0f;

struct StartMovie {
  int32_t id;
  const char* title;
  int64_t grossing;
  int32_t releaseTime;
  MovieGenre genre;
};
// Release times are game hours: 0, 48 and 240 put the releases on days 0, 2 and 10, so the three
// movies don't lose their hype together.
constexpr StartMovie kStartMovies[] = {
    {555, "Ski Course", 450'000, 0, MovieGenre::COMEDY},
    {557, "Feral Tulip", 460'000, 48, MovieGenre::ROMANCE},
    {556, "Rottenface: Florida Chainsaw Slaughtering III", 500'000, 240, MovieGenre::HORROR},
};

}  // namespace

// ---------------------------------------------------------------- MovieData

void MovieData::CalculateRating() {
  // The exponent below 1 flattens high grosses: 1,000,000,000 gives 99, while 500,000 gives 0
  // because the cast drops the fraction. Nothing caps the result at 100.
  float powered = static_cast<float>(
      std::pow(static_cast<double>(grossing), static_cast<double>(kRatingExponent)));
  rating = static_cast<int32_t>(powered / kRatingDivisor * 100.0f);
  hypeFactor = 1;
}

float MovieData::GetHype(int64_t now) const {
  // Whole days since release, rounded down, so an unreleased movie has a negative count and takes
  // the early return with its full hypeFactor. From day 1 on hypeFactor no longer counts and the
  // curve below takes over.
  float d = std::floor(static_cast<float>(now - releaseTime) / 24.0f);
  if (d <= 0) return hypeFactor + hypeBonus;
  float r = static_cast<float>(rating) / 100.0f;
  float s = static_cast<float>(std::sqrt(static_cast<double>(r)));
  // The exponent is 0 at the middle of the fall, and a better rating moves that day back. Rating
  // 25 gives 8 x 0.5 + 3 = 7, so hype passes 0.6 at about 7 / 0.215, or 32.6 days.
  float exponent = kHypeSlope * d - (kHypeRatingWeight * s + kHypeBaseDays);
  float e = static_cast<float>(std::exp(static_cast<double>(exponent)));
  float h = kHypeRange / (e + 1.0f) + kHypeFloor;
  // The bonus still counts on day 50 and is gone from day 51.
  return d <= kHypeBonusDays ? h + hypeBonus : h;
}

// ---------------------------------------------------------------- records with defaults

Statistics Statistics::Empty() {
  Statistics s;
  s.fillHistory = Array2D<float>(kShowSlots, kHistoryDays);
  s.ticketRevenueHistory.assign(kHistoryDays, 0);
  s.foodRevenueHistory.assign(kHistoryDays, 0);
  s.adRevenueHistory.assign(kHistoryDays, 0);
  s.ticketsSold.assign(kHistoryDays, 0);
  s.foodItemsSold.assign(kHistoryDays, 0);
  return s;
}

std::shared_ptr<TheatreData> TheatreData::New(int32_t id, std::string name) {
  auto t = std::make_shared<TheatreData>();
  t->ID = id;
  t->nrSeats = kStartTheatreSeats;
  // -1 means no movie, the same value RemoveMovieByID writes; the field's own default of 0 would
  // read as an ID.
  t->shownMovieID = -1;
  t->plannedMovieID = -1;
  t->ticketPrices.assign(std::begin(kStartTicketPrices), std::end(kStartTicketPrices));
  t->stats = Statistics::Empty();
  t->theatreName = std::move(name);
  t->shownAdID = -1;
  return t;
}

void FoodData::InitFoodData(const std::vector<int32_t>& sellTargetCents, int32_t belowTargetCents) {
  // Replaces whatever stock there was with zeros; storageCapacity is left alone. A target of 300
  // cents with 50 below gives a price of 250.
  foodAvailable.assign(sellTargetCents.size(), 0);
  foodSellingPrice.resize(sellTargetCents.size());
  for (size_t i = 0; i < sellTargetCents.size(); ++i)
    foodSellingPrice[i] = sellTargetCents[i] - belowTargetCents;
}

int32_t FoodData::GetAllFoodCount() const {
  int32_t sum = 0;
  for (int32_t n : foodAvailable) sum += n;
  return sum;
}

// Negative when more is stored than the capacity allows.
int32_t FoodData::GetFreeCapacity() const { return storageCapacity - GetAllFoodCount(); }

std::shared_ptr<FoodData> FoodData::New() {
  auto f = std::make_shared<FoodData>();
  f->storageCapacity = kStartStorageCapacity;
  return f;
}

std::shared_ptr<CompanyData> CompanyData::New() {
  auto c = std::make_shared<CompanyData>();
  c->companyName = kStartCompanyName;
  return c;
}

std::shared_ptr<SalesData> SalesData::New() {
  auto s = std::make_shared<SalesData>();
  // Bonuses cover the foreign countries only, while the revenue history has one row more, for the
  // home market at row 0.
  s->countryBoni.assign(kForeignCountries, 0.0f);
  s->countryRevenueHistory = Array2D<int32_t>(kMarkets, kHistoryDays);
  return s;
}

std::string ScriptWithoutEditMark(const std::string& text) {
  const std::string mark = kScriptEditMarkUp;
  const std::string end = kScriptEditEnd;
  // Only the first mark and the first end after it are removed, and the word between them stays. A
  // mark without an end leaves the text as it is.
  const size_t at = text.find(mark);
  if (at == std::string::npos) return text;
  const size_t close = text.find(end, at + mark.size());
  if (close == std::string::npos) return text;
  return text.substr(0, at) + text.substr(at + mark.size(), close - at - mark.size()) +
         text.substr(close + end.size());
}

ProjectPtr NewMovieProject(int32_t id) {
  auto p = std::make_shared<MovieProjectData>();
  p->ID = id;
  p->movie = std::make_shared<MovieData>();
  p->movie->movieTitle = kDefaultMovieTitle;
  // Set explicitly, as a plain MovieData starts as COMEDY.
  p->movie->genre = MovieGenre::NONE;
  p->movie->rating = -1;
  p->movie->hypeFactor = 1;
  p->movie->playerMovie = true;
  p->script.assign(kScriptWords, 0);
  for (int i = 0; i < kProjectCandidates; ++i) {
    // Each place gets its own blank record, so filling one candidate doesn't alter another.
    p->actorCandidates.Add(std::make_shared<CrewMember>());
    p->directorCandidates.Add(std::make_shared<CrewMember>());
  }
  p->budgets.assign(kBudgetCategories, -1);
  p->budgetNumbers.assign(kBudgetCategories, 0);
  p->wonAwards.assign(kAwardCategories, false);
  return p;
}

// ---------------------------------------------------------------- PlayerData

std::shared_ptr<PlayerData> PlayerData::New() {
  auto p = std::make_shared<PlayerData>();
  p->food = FoodData::New();
  p->company = CompanyData::New();
  p->sales = SalesData::New();
  p->theatres.Add(TheatreData::New(0, kStartTheatreName));
  // Money() adds the offset back, so this reads as 20,000.
  p->money = kStartBalance - kMoneyOffset;
  p->currentProject = NewMovieProject(p->countMovieProjectID);
  p->GenerateStartMovies();
  return p;
}

void PlayerData::GenerateStartMovies() {
  for (const StartMovie& s : kStartMovies) {
    auto m = std::make_shared<MovieData>();
    m->ID = s.id;
    m->movieTitle = s.title;
    m->grossing = s.grossing;
    m->releaseTime = s.releaseTime;
    m->genre = s.genre;
    // Fixed rather than calculated: CalculateRating would give 0 for grosses this small.
    m->rating = kStartMovieRating;
    m->hypeFactor = 1;
    boughtMovies.Add(std::move(m));
  }
}

TheatrePtr PlayerData::GetTheatreByID(int32_t id) const {
  for (auto& t : theatres)
    if (t && t->ID == id) return t;
  return nullptr;
}

bool PlayerData::ownsTheatre(int32_t theatreID) const {
  return GetTheatreByID(theatreID) != nullptr;
}

MoviePtr PlayerData::GetBoughtMovieByID(int32_t id) const {
  for (auto& m : boughtMovies)
    if (m && m->ID == id) return m;
  return nullptr;
}

bool PlayerData::HasBoughtMovieID(int32_t id) const { return GetBoughtMovieByID(id) != nullptr; }

AdPtr PlayerData::GetAdByID(int32_t id) const {
  for (auto& a : ads)
    if (a && a->ID == id) return a;
  return nullptr;
}

ProjectPtr PlayerData::GetMovieProjectByMovieID(int32_t movieID) const {
  // Searches the archive alone, by the movie's ID and not the project's; currentProject is never
  // found here.
  for (auto& p : movieProjectArchive)
    if (p && p->movie && p->movie->ID == movieID) return p;
  return nullptr;
}

void PlayerData::RemoveMovieByID(int32_t id, World& world) {
  // Runs from the end so that the newest of several entries with this ID goes. The test comes
  // before the decrement because the index is unsigned and would wrap below 0.
  for (size_t i = boughtMovies.size(); i-- > 0;) {
    if (!boughtMovies[i] || boughtMovies[i]->ID != id) continue;
    // Theatres refer to movies by ID, so both references are cleared, even if an older entry with
    // the same ID remains.
    for (auto& t : theatres) {
      if (!t) continue;
      if (t->shownMovieID == id) t->shownMovieID = -1;
      if (t->plannedMovieID == id) t->plannedMovieID = -1;
    }
    boughtMovies.RemoveAt(i);
    break;
  }
  world.Save();
}

// ---------------------------------------------------------------- GameData

std::shared_ptr<GameData> GameData::New(int64_t nowTicks) {
  auto g = std::make_shared<GameData>();
  g->player = PlayerData::New();
  g->time = kStartGameTime;
  g->lastUpdate = nowTicks;
  g->lastHypeEvent = nowTicks;
  g->highestClassicID = kFirstClassicID;
  // The list starts empty and needs one entry per panel before flags can be read by index.
  for (int i = 0; i < kTutorialPanelFlags; ++i) g->tutorial.panelTutorialShown.Add(false);
  return g;
}

}  // namespace kt
