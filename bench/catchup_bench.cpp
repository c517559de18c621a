// The catch-up pass after an absence: one clock pass over the cap's hours for a busy company
// (8 theatres showing movies, full food stock, ads running, 20 released productions). Five days
// away the pass covers the cap (120 hours); 2000 shows what a larger cap would cost.
//
// The pass is a routine spread over frames; in the game each of its frames also waits for the
// next vsync. Only the simulation is timed here: the bench starts the pass on the scene's
// scheduler and drives the frame clock itself, measuring the process CPU time inside each
// scheduler tick and frame end (where the routine and the frame's save run) and nothing between
// them. The pass spends its share of a frame by a real monotonic clock, as in the game. The
// counter `frames` is how many frames the pass spans, and `seconds` the time the player watches
// the loading panel at 30 frames a second. The pass's closing save (to memory) is part of the
// work.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "app/scene/scene.h"
#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "sim/time_manager.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/game_data.h"

namespace {

using namespace kt;

constexpr int kTheatres = 8;
constexpr int kProductions = 20;
constexpr int kFoodStock = 5000;

// The frame budget's clock: real time, steady, in wall-clock ticks.
class SteadyClock : public WallClock {
 public:
  int64_t NowTicks() override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * kTicksPerSecond + ts.tv_nsec / 100;
  }
};

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void MakeBusyCompany(DataManager& dm) {
  GameData& g = *dm.data;
  PlayerData& p = *g.player;
  g.time = 24 * 200 + 9;  // mid-1990, the start movies long released
  p.money = 10'000'000 - kMoneyOffset;
  while (p.theatres.size() < static_cast<size_t>(kTheatres)) {
    p.theatres.Add(TheatreData::New(static_cast<int32_t>(p.theatres.size()), "Bench"));
  }
  for (size_t i = 0; i < p.theatres.size(); ++i) {
    auto movie = std::make_shared<MovieData>();
    movie->ID = 100 + static_cast<int32_t>(i);
    movie->movieTitle = "Bench movie";
    movie->grossing = 40'000'000;
    movie->genre = static_cast<MovieGenre>(static_cast<int>(i) % kGenreCount);
    movie->CalculateRating();
    movie->releaseTime = static_cast<int32_t>(g.time) - 48;
    p.boughtMovies.Add(movie);
    p.theatres[i]->shownMovieID = movie->ID;
  }
  for (int i = 0; i < kProductions; ++i) {
    ProjectPtr project = NewMovieProject(1000 + i);
    project->movie->ID = 1000 + i;
    project->movie->releaseTime = static_cast<int32_t>(g.time) - 24 * 3 * i;
    project->totalLicensingFees = 2'000'000;
    p.boughtMovies.Add(project->movie);
    p.movieProjectArchive.Add(project);
  }
  for (size_t k = 0; k < p.sales->countryBoni.size(); ++k)
    p.sales->countryBoni[k] = 0.1f * static_cast<float>(k + 1);
}

// Fills what the pass uses up, so every iteration starts alike.
void Restock(DataManager& dm) {
  GameData& g = *dm.data;
  PlayerData& p = *g.player;
  p.food->storageCapacity = kFoodStock * static_cast<int32_t>(p.food->foodAvailable.size());
  for (int32_t& n : p.food->foodAvailable) n = kFoodStock;
  for (size_t i = 0; i < p.theatres.size() && i < p.ads.size(); ++i) {
    p.ads[i]->endTime = g.time + 24 * 365;
    p.theatres[i]->shownAdID = p.ads[i]->ID;
  }
}

void BM_CatchUpPass(benchmark::State& state) {
  const int hours = static_cast<int>(state.range(0));
  FakeServiceSet fakes;
  Scene scene(fakes.services, KT_CONTENT_DIR, GameModules(),
              [hours](ContentTables& t) { t.game.maxTimeCalculationSteps = hours; });
  Engine& engine = scene.GetEngine();
  DataManager& dm = scene.Data();
  TimeManager& clock = scene.Clock();
  for (int i = 0;
       i < 600 && !(clock.FirstRunDone() && !clock.Calculating() && clock.PassesFinished() >= 2);
       ++i) {
    headless::RunFrames(engine, 1);
  }
  MakeBusyCompany(dm);
  UpdateAds(dm.world);  // the offers the theatres run
  Scheduler& scheduler = engine.Routines();
  SteadyClock frameClock;
  clock.SetFrameClock(&frameClock);

  int64_t frames = 0;
  for (auto _ : state) {
    Restock(dm);
    // Exactly `hours` game hours at the base factor: 80 real seconds each.
    dm.data->lastUpdate = fakes.clock.ticks - static_cast<int64_t>(hours) * 80 * kTicksPerSecond;
    double cpu = 0;
    double t0 = CpuSeconds();
    RoutineId pass = scheduler.Start(clock.UpdateGameTime(), &clock);
    cpu += CpuSeconds() - t0;
    while (scheduler.IsRunning(pass)) {
      scheduler.BeginFrame(headless::kFrameSeconds);
      t0 = CpuSeconds();
      scheduler.Tick();
      scheduler.EndFrame();
      cpu += CpuSeconds() - t0;
      ++frames;
    }
    state.SetIterationTime(cpu);
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["seconds"] = benchmark::Counter(
      static_cast<double>(frames) * headless::kFrameSeconds, benchmark::Counter::kAvgIterations);
  state.counters["hours"] = hours;
}
BENCHMARK(BM_CatchUpPass)->Arg(120)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
