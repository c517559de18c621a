// What the simulator and the soak spend their time on, without the tools around them:
//
// - BM_FastForwardGameDay: the world without screens passing one game day the way
//   `kinotrove-sim --hours` does, a clock pass per game hour run through its frames, each pass
//   saving to memory. The counter `game_hours_per_second` is the simulator's speed.
// - BM_FindTapTarget: the search behind a bot's tap on the full scene, for the path of the
//   first tappable object in the tree (arg 0) and of the last (arg 1): the whole search
//   (FindByPath, then the first match that can be tapped) and the one that stops at that match
//   (FindFirstByPath).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/bot/runner.h"
#include "app/scene/scene.h"
#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "sim/game_world.h"
#include "sim/time_manager.h"
#include "state/data_manager.h"

namespace {

using namespace kt;

constexpr int kHoursPerDay = 24;
constexpr int kMaxFrames = 100'000;  // a pass or a start that takes more is stuck

template <typename Done>
bool RunUntil(Engine& engine, Done done) {
  for (int i = 0; i < kMaxFrames; ++i) {
    if (done()) return true;
    headless::RunFrames(engine, 1);
  }
  return done();
}

void BM_FastForwardGameDay(benchmark::State& state) {
  FakeServiceSet fakes;
  GameWorld world(fakes.services, KT_CONTENT_DIR);
  Engine& engine = world.GetEngine();
  DataManager& data = world.Data();
  TimeManager& clock = world.Clock();
  world.Start();
  if (!RunUntil(engine, [&] {
        return data.DataLoaded() && clock.FirstRunDone() && !clock.Calculating() &&
               clock.PassesFinished() >= 2;
      })) {
    state.SkipWithError("the world did not start");
    return;
  }
  for (auto _ : state) {
    for (int h = 0; h < kHoursPerDay; ++h) {
      const GameData& game = *data.data;
      const int32_t f =
          TimeManager::TimeFactorAt(data.world.tables.game, *game.player, fakes.clock.ticks);
      const int64_t target = game.lastUpdate + bot::SecondsForHours(1, f) * kTicksPerSecond;
      if (fakes.clock.ticks < target) fakes.clock.ticks = target;
      const int64_t before = clock.PassesFinished();
      if (!RunUntil(engine,
                    [&] { return clock.PassesFinished() > before && !clock.Calculating(); })) {
        state.SkipWithError("a clock pass did not finish");
        return;
      }
    }
  }
  state.counters["game_hours_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kHoursPerDay), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FastForwardGameDay)->Unit(benchmark::kMillisecond);

bool Tappable(UiObject& o) { return o.ActiveInHierarchy() && Input::TapTarget(&o) != nullptr; }

void Tappables(UiObject& o, std::vector<UiObject*>& out) {
  if (o.Parent() && Tappable(o)) out.push_back(&o);
  for (const auto& c : o.Children()) Tappables(*c, out);
}

void BM_FindTapTarget(benchmark::State& state) {
  FakeServiceSet fakes;
  Scene scene(fakes.services, KT_CONTENT_DIR);
  headless::RunFrames(scene.GetEngine(), 60);
  std::vector<UiObject*> tappable;
  Tappables(scene.Root(), tappable);
  if (tappable.empty()) {
    state.SkipWithError("nothing on the scene can be tapped");
    return;
  }
  const std::string path = (state.range(0) == 0 ? tappable.front() : tappable.back())->Path();
  const bool whole = state.range(1) == 0;
  UiObject* found = nullptr;
  for (auto _ : state) {
    found = nullptr;
    if (whole) {
      for (UiObject* o : headless::FindByPath(scene.Root(), path)) {
        if (Tappable(*o)) {
          found = o;
          break;
        }
      }
    } else {
      found = headless::FindFirstByPath(scene.Root(), path, Tappable);
    }
    benchmark::DoNotOptimize(found);
  }
  if (!found) state.SkipWithError(("no tappable object at " + path).c_str());
  state.SetLabel(path);
}
BENCHMARK(BM_FindTapTarget)
    ->ArgNames({"last", "stops"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
