// Writes real saves as the fuzzers' starting corpus: `kt_save_seeds DIR` fills DIR/bytes with
// save streams (for the save and NRBF readers) and DIR/text with the same saves as the Base64
// text the game writes (for the text reader and the Base64 decoder). Generated at run time so
// the repository holds no binary blobs; every seed is checked to load back unchanged.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "save_round_trip.h"

namespace {

using namespace kt;

constexpr int64_t kSeedTicks = 638'500'000'000'000'000;  // a fixed real-time stamp

CrewPtr Crew(const std::string& name, int32_t n) {
  auto c = std::make_shared<CrewMember>();
  c->crewName = name;
  c->headSprite = n % 7;
  c->hairSprite = n % 5;
  c->faceSprite = n % 3;
  c->hairColor = {static_cast<uint8_t>(40 * n), 20, 200};
  c->skinColor = {230, static_cast<uint8_t>(180 + n), 150};
  for (size_t i = 0; i < c->skills.size(); ++i)
    c->skills[i] = 0.125f * static_cast<float>((n + static_cast<int32_t>(i)) % 9);
  c->salary = 1500 + 250 * n;
  c->male = n % 2 == 0;
  return c;
}

MoviePtr Movie(int32_t id, const std::string& title, MovieGenre genre) {
  auto m = std::make_shared<MovieData>();
  m->ID = id;
  m->movieTitle = title;
  m->movieYear = 1950 + id % 40;
  m->grossing = 1'000'000LL * (id % 97 + 1);
  m->genre = genre;
  m->releaseTime = 24 * (id % 60);
  m->CalculateRating();
  m->hypeBonus = 0.05f * static_cast<float>(id % 4);
  m->moviePrice = 5000 + id;
  m->revenueMade = 300 * (id % 11);
  m->marketing = {id % 3, 24LL * id, 0.25f};
  return m;
}

// A production with its whole cast picked from its candidates, so the cast is shared with them.
ProjectPtr Production(int32_t id, int32_t movieID) {
  ProjectPtr p = NewMovieProject(id);
  for (size_t i = 0; i < p->actorCandidates.size(); ++i)
    p->actorCandidates.Set(
        i, Crew("Actor " + std::to_string(id) + "-" + std::to_string(i), static_cast<int32_t>(i)));
  for (size_t i = 0; i < p->directorCandidates.size(); ++i)
    p->directorCandidates.Set(i, Crew("Director " + std::to_string(id) + "-" + std::to_string(i),
                                      static_cast<int32_t>(i) + 3));
  p->role1 = p->actorCandidates[2];
  p->role2 = p->actorCandidates[7];
  p->director = p->directorCandidates[4];
  p->movie->ID = movieID;
  p->movie->movieTitle =
      "Lantern Coast \xE2\x80\x93 Part " + std::to_string(id);  // non-ASCII on purpose
  p->movie->genre = MovieGenre::THRILLER;
  p->movie->grossing = 12'000'000;
  p->movie->CalculateRating();
  p->script = {3, 1, 4, 1, 5};
  p->scriptRating = "A";
  p->fullScriptText = "A lighthouse keeper finds a map.";
  p->crewFitRating = "B";
  p->budgets = {2, 1, 0};
  p->budgetNumbers = {50'000, 20'000, 5'000};
  p->qualityFactor = 0.8125f;
  p->finalBudget = 75'000;
  p->totalLicensingFees = 1200;
  p->allTimeLicensingFees = 9'000'000'000LL;
  p->wonAwards[1] = true;
  p->wonAwards[5] = true;
  return p;
}

GamePtr RichGame() {
  GamePtr g = GameData::New(kSeedTicks);
  PlayerData& p = *g->player;
  g->time = 24 * 400 + 13;
  g->highestAdID = 12;
  g->classicIndex = 3;
  g->highestClassicID += 3;
  g->tutorial.baseTutorialIndex = 9;
  for (size_t i = 0; i < g->tutorial.panelTutorialShown.size(); i += 3)
    g->tutorial.panelTutorialShown.Set(i, true);
  g->nextPaymentEvent = 24 * 401;
  g->paymentEventSeen = true;

  p.money += 1'234'567;
  const char* names[] = {"Lux", "Orpheum", "Palais", "Roxy"};
  for (int32_t t = 1; t <= 4; ++t) p.theatres.Add(TheatreData::New(t, names[t - 1]));
  for (const TheatrePtr& t : p.theatres) {
    t->nrSeats = 100 + 40 * t->ID;
    t->shownMovieID = 555;
    t->plannedMovieID = t->ID % 2 ? 557 : -1;
    t->shownAdID = t->ID % 3;
    for (int32_t u = 0; u < 2 + t->ID; ++u) t->boughtUpgrades.Add(u * 2 + t->ID);
    for (int32_t s = 0; s < kShowSlots; ++s)
      for (int32_t d = 0; d < kHistoryDays; ++d)
        t->stats.fillHistory(s, d) = static_cast<float>((s * 7 + d + t->ID) % 16) / 16.0f;
    for (int32_t d = 0; d < kHistoryDays; ++d) {
      t->stats.ticketRevenueHistory[d] = 1000 + d * t->ID;
      t->stats.foodRevenueHistory[d] = 200 + d;
      t->stats.adRevenueHistory[d] = 50 * (d % 4);
      t->stats.ticketsSold[d] = 90 + d;
      t->stats.foodItemsSold[d] = 30 + d % 7;
    }
    t->totalRevenue = 4'000'000LL * t->ID;
    t->lastFill = 0.75f;
    t->lastModernization = 24 * 100 + t->ID;
    t->modLevel = t->ID % 3;
  }

  for (int32_t i = 0; i < 6; ++i) {
    auto ad = std::make_shared<AdData>();
    ad->ID = i + 7;
    ad->endTime = g->time + 24 * (i + 1);
    ad->revPerShowing = 20 + i;
    ad->minSeats = 100 + 20 * i;
    ad->companyID = i;
    p.ads.Add(ad);
  }

  // A released production: its movie is a bought movie too, written once and shared.
  ProjectPtr released = Production(1, 2001);
  p.boughtMovies.Add(released->movie);
  p.movieProjectArchive.Add(released);
  p.movieProjectArchive.Add(Production(2, 2002));
  p.boughtMovies.Add(p.movieProjectArchive[1]->movie);
  // The production in progress: part of the cast chosen, texts not yet written.
  p.currentProject = NewMovieProject(3);
  p.currentProject->role1 = p.currentProject->actorCandidates[0];
  p.currentProject->role1->crewName = "Mira Stahl";
  p.countMovieProjectID = 3;

  p.archivedMovies.Add(Movie(700, "Dust Orchard", MovieGenre::WESTERN));
  p.archivedMovies.Add(Movie(701, "", MovieGenre::DRAMA));

  p.food->InitFoodData({250, 180, 400, 320}, 30);
  p.food->foodAvailable = {40, 0, 17, 3};
  p.food->storageCapacity = 500;
  p.unlockedMarket = true;
  p.company->companyName = "Northlight Pictures";
  p.company->allTimeRevenue = 88'000'000;
  p.company->reputation = 47;
  p.company->logoID = 5;
  for (int32_t c = 0; c < kForeignCountries; ++c)
    p.sales->countryBoni[c] = 0.01f * static_cast<float>(c + 1);
  for (int32_t m = 0; m < kMarkets; ++m)
    for (int32_t d = 0; d < kHistoryDays; ++d) p.sales->countryRevenueHistory(m, d) = 1000 * m + d;
  p.awardCount = 2;
  p.timeMachineStampLow = kSeedTicks - 1;
  p.timeMachineStampHigh = kSeedTicks - 2;
  p.timeMachineStampUltra = kSeedTicks - 3;

  // Offers: many came and went, so the list keeps a large capacity with more than 256 empty
  // slots behind the ones left.
  const MovieGenre genres[] = {MovieGenre::COMEDY, MovieGenre::ROMANCE, MovieGenre::SCIFI,
                               MovieGenre::HORROR};
  for (int32_t i = 0; i < 300; ++i)
    g->availableMovies.Add(Movie(3000 + i, "Offer " + std::to_string(i), genres[i % 4]));
  g->availableMovies.RemoveAll([](const MoviePtr& m) { return m->ID >= 3012; });
  for (int32_t i = 0; i < 3; ++i) {
    MoviePtr classic = Movie(10001 + i, "Classic " + std::to_string(i), MovieGenre::FANTASY);
    classic->isClassic = true;
    g->availableClassics.Add(classic);
  }
  return g;
}

void WriteFile(const std::filesystem::path& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n  writes seed saves into DIR/bytes and DIR/text\n",
                 argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir / "bytes");
    std::filesystem::create_directories(dir / "text");
    const std::pair<const char*, GamePtr> games[] = {{"new_game", GameData::New(kSeedTicks)},
                                                     {"rich_game", RichGame()}};
    for (const auto& [name, game] : games) {
      fuzz::CheckRoundTrip(*game);
      // The byte seeds end at MessageEnd: the zeros up to the buffer's capacity, nearly half of a
      // save, are ignored by the reader, and mutating them only slows the fuzzer down. The text
      // seeds are the save files exactly as the game writes them.
      std::vector<uint8_t> bytes = SerializeGame(*game);
      while (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
      WriteFile(dir / "bytes" / (std::string(name) + ".nrbf"),
                std::string(bytes.begin(), bytes.end()));
      WriteFile(dir / "text" / (std::string(name) + ".txt"), EncodeSave(*game));
      std::printf("%s: %zu bytes\n", name, bytes.size());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kt_save_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
