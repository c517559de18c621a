// Saving and loading a late-game company: the NRBF stream alone, the save text (stream plus
// Base64), the data manager's two files on a real disk, and loading the text back. Counters
// give the save's size.
//
//   kt_save_bench [--save FILE] [benchmark options]
//   kt_save_bench --write-late-game FILE
//
// --save FILE times a save file (the text of save.bin or backup.bin) instead of the built-in
// late game, so any player's save is measured the same way. --write-late-game writes the built-in
// late game as such a file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../tests/peer/mono_peer.h"
#include "platform/nrbf/reader.h"
#include "platform/real_services.h"
#include "state/data_manager.h"
#include "state/game_data.h"
#include "state/queued_events.h"
#include "state/save_format.h"

namespace {

using namespace kt;

constexpr int64_t kNowTicks = 638'700'000'000'000'000;
constexpr int32_t kTheatres = 8;
constexpr int32_t kOwnedMovies = 300;
constexpr int32_t kArchivedProductions = 40;
constexpr int32_t kUpgradesPerTheatre = 14;

CrewPtr Crew(int32_t project, int32_t n) {
  auto c = std::make_shared<CrewMember>();
  c->crewName = "Crew " + std::to_string(project) + "-" + std::to_string(n);
  c->headSprite = n % 9;
  c->hairSprite = n % 6;
  c->faceSprite = n % 4;
  c->hairColor = {static_cast<uint8_t>(n * 11), 60, 90};
  c->skinColor = {220, static_cast<uint8_t>(150 + n), 130};
  for (size_t i = 0; i < c->skills.size(); ++i)
    c->skills[i] = static_cast<float>((n * 3 + static_cast<int32_t>(i)) % 10) / 10.0f;
  c->salary = 2000 + 100 * n;
  c->male = n % 2 == 1;
  return c;
}

MoviePtr Movie(int32_t id, MovieGenre genre) {
  auto m = std::make_shared<MovieData>();
  m->ID = id;
  m->movieTitle = "Catalogue Title Number " + std::to_string(id);
  m->movieYear = 1930 + id % 60;
  m->grossing = 250'000LL * (id % 400 + 1);
  m->genre = genre;
  m->releaseTime = 24 * (id % 900);
  m->CalculateRating();
  m->moviePrice = 1000 + 37 * (id % 500);
  m->revenueMade = 90 * (id % 1000);
  m->marketing = {id % 4, 24LL * (id % 900), 0.1f};
  return m;
}

MovieGenre GenreOf(int32_t i) { return static_cast<MovieGenre>(i % kGenreCount); }

// Eight theatres with every history full and their upgrades bought, 300 owned movies of which
// 40 are the player's productions (each with 20 actor and 20 director candidates and a cast),
// ads, offers, classics and full country histories.
GamePtr LateGame() {
  GamePtr g = GameData::New(kNowTicks);
  PlayerData& p = *g->player;
  g->time = 24 * 365 * 6 + 20;
  for (size_t i = 0; i < g->tutorial.panelTutorialShown.size(); ++i)
    g->tutorial.panelTutorialShown.Set(i, true);
  g->tutorial.baseTutorialIndex = 40;
  p.money += 987'654'321;

  for (int32_t id = 1; id < kTheatres; ++id)
    p.theatres.Add(TheatreData::New(id, "Theatre " + std::to_string(id)));
  for (const TheatrePtr& t : p.theatres) {
    t->nrSeats = 400 + 50 * t->ID;
    t->shownMovieID = 1000 + t->ID;
    t->plannedMovieID = 1100 + t->ID;
    t->shownAdID = t->ID;
    for (int32_t u = 0; u < kUpgradesPerTheatre; ++u) t->boughtUpgrades.Add(u);
    for (int32_t s = 0; s < kShowSlots; ++s)
      for (int32_t d = 0; d < kHistoryDays; ++d)
        t->stats.fillHistory(s, d) = static_cast<float>((s + d + t->ID) % 20) / 20.0f;
    for (int32_t d = 0; d < kHistoryDays; ++d) {
      t->stats.ticketRevenueHistory[d] = 40'000 + 13 * d;
      t->stats.foodRevenueHistory[d] = 9'000 + 7 * d;
      t->stats.adRevenueHistory[d] = 1'500 + d;
      t->stats.ticketsSold[d] = 3'000 + d;
      t->stats.foodItemsSold[d] = 1'200 + d;
    }
    t->totalRevenue = 120'000'000LL + t->ID;
    t->lastFill = 0.9f;
    t->lastModernization = g->time - 24 * 30;
    t->modLevel = 3;
  }

  for (int32_t i = 0; i < kArchivedProductions; ++i) {
    ProjectPtr pr = NewMovieProject(i);
    for (size_t c = 0; c < pr->actorCandidates.size(); ++c)
      pr->actorCandidates.Set(c, Crew(i, static_cast<int32_t>(c)));
    for (size_t c = 0; c < pr->directorCandidates.size(); ++c)
      pr->directorCandidates.Set(c, Crew(i, 100 + static_cast<int32_t>(c)));
    pr->role1 = pr->actorCandidates[static_cast<size_t>(i % 20)];
    pr->role2 = pr->actorCandidates[static_cast<size_t>((i + 5) % 20)];
    pr->director = pr->directorCandidates[static_cast<size_t>(i % 20)];
    pr->movie->ID = 5000 + i;
    pr->movie->movieTitle = "Own Production " + std::to_string(i);
    pr->movie->genre = GenreOf(i);
    pr->movie->grossing = 30'000'000LL + i;
    pr->movie->CalculateRating();
    pr->script = {i % 7, 2, 4, 6, 8};
    pr->scriptRating = "A";
    pr->fullScriptText = "A long script summary for production " + std::to_string(i) +
                         ", with its twists and turns.";
    pr->crewFitRating = "B";
    pr->budgets = {2, 2, 1};
    pr->budgetNumbers = {400'000, 150'000, 60'000};
    pr->qualityFactor = 0.75f;
    pr->finalBudget = 610'000;
    pr->totalLicensingFees = 25'000;
    pr->allTimeLicensingFees = 4'000'000LL * i;
    pr->wonAwards[static_cast<size_t>(i % kAwardCategories)] = true;
    p.movieProjectArchive.Add(pr);
    p.boughtMovies.Add(pr->movie);  // the same record, written once
  }
  p.countMovieProjectID = kArchivedProductions;
  p.currentProject = NewMovieProject(kArchivedProductions);
  for (int32_t i = static_cast<int32_t>(p.boughtMovies.size()); i < kOwnedMovies; ++i)
    p.boughtMovies.Add(Movie(1000 + i, GenreOf(i)));
  for (int32_t i = 0; i < 60; ++i) p.archivedMovies.Add(Movie(2000 + i, GenreOf(i)));

  for (int32_t i = 0; i < 12; ++i) {
    auto ad = std::make_shared<AdData>();
    ad->ID = i;
    ad->endTime = g->time + 24 * i;
    ad->revPerShowing = 150 + i;
    ad->minSeats = 300 + 10 * i;
    ad->companyID = i % 8;
    p.ads.Add(ad);
  }
  for (int32_t i = 0; i < 40; ++i) g->availableMovies.Add(Movie(7000 + i, GenreOf(i)));
  for (int32_t i = 0; i < 60; ++i) {
    MoviePtr classic = Movie(10001 + i, GenreOf(i));
    classic->isClassic = true;
    g->availableClassics.Add(classic);
  }
  g->highestAdID = 12;
  g->highestClassicID += 60;
  g->classicIndex = 60;

  p.food->InitFoodData({250, 180, 400, 320, 150, 500, 275, 225}, 30);
  p.food->foodAvailable = {400, 350, 300, 250, 200, 150, 100, 50};
  p.food->storageCapacity = 2'000;
  p.unlockedMarket = true;
  p.company->companyName = "Late Game Pictures";
  p.company->allTimeRevenue = 9'000'000'000LL;
  p.company->reputation = 99;
  for (int32_t c = 0; c < kForeignCountries; ++c)
    p.sales->countryBoni[c] = 0.02f * static_cast<float>(c + 1);
  for (int32_t m = 0; m < kMarkets; ++m)
    for (int32_t d = 0; d < kHistoryDays; ++d)
      p.sales->countryRevenueHistory(m, d) = 500'000 + 1'000 * m + d;
  p.awardCount = 25;
  return g;
}

GamePtr& LoadedGame() {
  static GamePtr game;  // from --save FILE
  return game;
}

const GameData& Game() {
  static const GamePtr game = LoadedGame() ? LoadedGame() : LateGame();
  return *game;
}

// save_bytes is the whole buffer the game encodes (the stream and the zeros up to its capacity);
// stream_bytes ends at the stream's last record.
void SizeCounters(benchmark::State& state) {
  const std::vector<uint8_t> bytes = SerializeGame(Game());
  size_t stream = bytes.size();
  while (stream > 0 && bytes[stream - 1] == 0) --stream;
  state.counters["save_bytes"] = static_cast<double>(bytes.size());
  state.counters["stream_bytes"] = static_cast<double>(stream);
  state.counters["base64_chars"] = static_cast<double>(EncodeSave(Game()).size());
}

void BM_SerializeGame(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> out = SerializeGame(Game());
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  SizeCounters(state);
}
BENCHMARK(BM_SerializeGame)->Unit(benchmark::kMillisecond);

// A copy of the game whose clock moves on before each save, so that no save repeats the one
// before (the encoder does not encode the text of a repeated save again).
GameData& MovingGame() {
  static const GamePtr game = DecodeSave(EncodeSave(Game()));
  game->time += 1;
  return *game;
}

void BM_EncodeSave(benchmark::State& state) {
  size_t chars = 0;
  for (auto _ : state) {
    std::string text = EncodeSave(MovingGame());
    chars = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * chars));
  SizeCounters(state);
}
BENCHMARK(BM_EncodeSave)->Unit(benchmark::kMillisecond);

// The same game saved again (a tap that saved, then the frame's end): the stream is written and
// found equal to the last one, and the text is the last one's.
void BM_EncodeSaveUnchanged(benchmark::State& state) {
  size_t chars = EncodeSave(Game()).size();
  for (auto _ : state) {
    std::string text = EncodeSave(Game());
    chars = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * chars));
  SizeCounters(state);
}
BENCHMARK(BM_EncodeSaveUnchanged)->Unit(benchmark::kMillisecond);

// The events file's fingerprint of a save, for a new text and for the same text again.
void BM_SaveFingerprint(benchmark::State& state) {
  const bool repeated = state.range(0) != 0;
  std::string text = EncodeSave(Game());
  uint64_t sum = 0;
  for (auto _ : state) {
    if (!repeated) text[0] = static_cast<char>('A' + (text[0] - 'A' + 1) % 26);
    sum += SaveFingerprint(text);
  }
  benchmark::DoNotOptimize(sum);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SaveFingerprint)->ArgName("repeated")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The data manager's save: the text, then the save file and the backup, each replaced whole in
// a real directory. Arg 1 waits until both are on the disk (the save before going to the
// background).
void BM_SaveData(benchmark::State& state) {
  const auto durability =
      state.range(0) ? DataDirectory::Durability::FLUSHED : DataDirectory::Durability::NORMAL;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kt_save_bench_" + std::to_string(::getpid()));
  {
    DiskDataDirectory data(dir.string());
    for (auto _ : state) {
      std::string text = EncodeSave(MovingGame());
      data.WriteAllText(DataManager::kSaveFile, text, durability);
      data.WriteAllText(DataManager::kBackupFile, text, durability);
    }
  }
  std::filesystem::remove_all(dir);
  SizeCounters(state);
}
BENCHMARK(BM_SaveData)->ArgName("flushed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DecodeSave(benchmark::State& state) {
  const std::string text = EncodeSave(Game());
  for (auto _ : state) {
    GamePtr loaded = DecodeSave(text);
    benchmark::DoNotOptimize(loaded.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  SizeCounters(state);
}
BENCHMARK(BM_DecodeSave)->Unit(benchmark::kMillisecond);

// Loading without the Base64 step, to tell the two costs apart.
void BM_DeserializeGame(benchmark::State& state) {
  const std::vector<uint8_t> bytes = SerializeGame(Game());
  for (auto _ : state) {
    GamePtr loaded = DeserializeGame(bytes);
    benchmark::DoNotOptimize(loaded.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  SizeCounters(state);
}
BENCHMARK(BM_DeserializeGame)->Unit(benchmark::kMillisecond);

// The NRBF layer alone: bytes to a checked graph, before any game record is built.
void BM_ReadStream(benchmark::State& state) {
  const std::vector<uint8_t> bytes = SerializeGame(Game());
  for (auto _ : state) {
    nrbf::Graph graph = nrbf::Read(bytes);
    benchmark::DoNotOptimize(graph.Objects().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadStream)->Unit(benchmark::kMillisecond);

// The reference serializer (the C# peer under Mono) on the same game, timed by the peer itself:
// its milliseconds per save and per load come out as counters beside ours. The peer loads once
// before it times loading but times saving from the first call, so it averages over 50 rounds to
// keep its first, compiling round from weighing on the figure.
void BM_ReferenceSerializer(benchmark::State& state) {
  if (!peer::MonoInstalled()) {
    state.SkipWithError("mono and mcs are not installed");
    return;
  }
  peer::MonoPeer mono;
  mono.Build(std::string(KT_SOURCE_DIR) + "/tests/peer/save_peer.cs", "Kinotrove.exe",
             "kt_save_bench_peer");
  { std::ofstream(mono.dir / "late.txt") << EncodeSave(Game()); }
  double saveMs = 0, loadMs = 0;
  for (auto _ : state) {
    if (!mono.built || mono.Run("bench " + (mono.dir / "late.txt").string() + " 50",
                                mono.dir / "out.txt", mono.dir / "err.txt") != 0) {
      state.SkipWithError("the peer did not build or run");
      break;
    }
    std::ifstream in(mono.dir / "out.txt");
    std::string saveKey, loadKey;
    in >> saveKey >> saveMs >> loadKey >> loadMs;
  }
  state.counters["ref_save_ms"] = saveMs;
  state.counters["ref_load_ms"] = loadMs;
  mono.Remove();
}
BENCHMARK(BM_ReferenceSerializer)->Iterations(1)->Unit(benchmark::kMillisecond);

// Takes "--save FILE" or "--save=FILE" out of the arguments and loads that save; false (with the
// reason on stderr) when it cannot be read.
bool TakeSaveOption(int& argc, char** argv) {
  const char* path = nullptr;
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--save") == 0) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "kt_save_bench: --save needs a file\n");
        return false;
      }
      path = argv[++i];
    } else if (std::strncmp(argv[i], "--save=", 7) == 0) {
      path = argv[i] + 7;
    } else {
      argv[out++] = argv[i];
    }
  }
  argc = out;
  if (path == nullptr) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "kt_save_bench: cannot open %s: %s\n", path, std::strerror(errno));
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    LoadedGame() = DecodeSave(text);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kt_save_bench: %s is not a save the game reads: %s\n", path, e.what());
    return false;
  }
  std::fprintf(stderr, "kt_save_bench: timing %s\n", path);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-late-game") == 0) {
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << EncodeSave(Game());
    out.close();
    if (!out) {
      std::fprintf(stderr, "kt_save_bench: cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  if (!TakeSaveOption(argc, argv)) return 2;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
