// Frames on an offscreen software renderer at 540 x 960: the real home scene (drawing and
// logic timed apart, and the time to the first drawn frame), and a synthetic scene of 500
// objects (input, component updates, routines, animation, rendering, end of frame).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/scene.h"
#include "platform/engine.h"
#include "platform/fake_services.h"
#include "platform/sdl/renderer.h"
#include "shell/panel_manager.h"
#include "state/config_tables.h"
#include "tower/tower_module.h"

namespace {

class Spinner : public kt::Component {
 public:
  explicit Spinner(kt::UiObject& o) : obj_(o) {}
  void Update(float dt) override { obj_.rect.rotation += 90 * dt; }

 private:
  kt::UiObject& obj_;
};

kt::Routine Blink(kt::UiObject& o) {
  for (;;) {
    o.SetActive(!o.ActiveSelf());
    co_await kt::WaitSeconds{0.2f};
  }
}

// 500 objects: a scroll view of 120 rows, each with an image, a label and a button.
void BuildScene(kt::Engine& engine, std::vector<std::unique_ptr<Spinner>>& spinners) {
  // The scene's taps and updates; a new scene's replace the last one's.
  static std::vector<kt::Subscription> taps;
  taps.clear();
  kt::UiObject& root = engine.Root();
  root.AddChild("sky").Stretch().Sprite("sky/day");
  kt::UiObject& view = root.AddChild("list").Stretch(0, 0, 0, 150);
  view.Sprite("ui/white", {1, 1, 1, 0});
  kt::UiObject& content = view.AddChild("content");
  content.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120 * 210.0f}};
  view.GetScroll().content = &content;
  for (int i = 0; i < 120; ++i) {
    kt::UiObject& row = content.AddChild("row" + std::to_string(i))
                            .At({0.5f, 1}, {0, -210.0f * i - 10}, {1000, 200});
    row.Sprite("ui/row");
    row.AddChild("icon")
        .At({0, 0.5f}, {20, 0}, {128, 128})
        .Sprite("genre/" + std::to_string(i % 9));
    row.AddChild("title")
        .At({0, 0.5f}, {170, 30}, {560, 60})
        .Label("Movie number " + std::to_string(i), 40);
    taps.push_back(
        row.AddChild("buy").At({1, 0.5f}, {-20, 0}, {240, 110}).Sprite("ui/button").OnTap([] {}));
  }
  kt::UiObject& bar =
      root.AddChild("topbar").At({0.5f, 1}, {0, 0}, {1080, 150}).Sprite("ui/topbar");
  bar.AddChild("money").Stretch().Label("<b>20,000$</b> <size=30>9:05<b>am</b></size>", 48);
  for (int i = 0; i < 16; ++i) {
    kt::UiObject& s =
        root.AddChild("spin" + std::to_string(i)).At({0, 0}, {60.0f + 60 * i, 60}, {50, 50});
    s.Sprite("ui/star");
    spinners.push_back(std::make_unique<Spinner>(s));
    taps.push_back(engine.AddComponent(*spinners.back()));
    engine.Routines().Start(Blink(s), &s);
  }
}

void BM_Frame500Objects(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_Init(SDL_INIT_VIDEO);
  IMG_Init(0);
  TTF_Init();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    kt::Engine engine;
    std::vector<std::unique_ptr<Spinner>> spinners;
    BuildScene(engine, spinners);
    kt::sdl::Renderer renderer(sdl);
    // Warm the sprite and text caches, as a running game has them.
    for (int i = 0; i < 3; ++i) renderer.Draw(engine.Root(), 540, 960);
    for (auto _ : state) {
      engine.BeginFrame(1.0f / 30);
      renderer.Draw(engine.Root(), 540, 960);
      engine.EndFrame();
    }
    state.counters["objects"] = 500;
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}
BENCHMARK(BM_Frame500Objects)->Unit(benchmark::kMillisecond);

void BM_FrameLogicOnly(benchmark::State& state) {
  kt::Engine engine;
  std::vector<std::unique_ptr<Spinner>> spinners;
  BuildScene(engine, spinners);
  for (auto _ : state) engine.Frame(1.0f / 30);
}
BENCHMARK(BM_FrameLogicOnly)->Unit(benchmark::kMicrosecond);

// --- the real home scene ---

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrameSeconds = 1.0f / 30;
constexpr int kMaxStartFrames = 30 * 120;  // the start of a new game ends well within this

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// An offscreen software renderer the size of the default window.
struct Offscreen {
  Offscreen() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(0);
    TTF_Init();
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  ~Offscreen() {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
};

// One frame as the window loop runs it; the fake wall clock moves with the frames.
struct FrameTimes {
  double logic = 0;
  double draw = 0;
};
FrameTimes RunFrame(kt::FakeServiceSet& fakes, kt::Engine& engine, kt::sdl::Renderer& renderer) {
  FrameTimes t;
  fakes.clock.Advance(kFrameSeconds);
  Clock::time_point t0 = Clock::now();
  engine.BeginFrame(kFrameSeconds);
  t.logic = Since(t0);
  t0 = Clock::now();
  renderer.Draw(engine.Root(), kWidth, kHeight);
  SDL_RenderFlush(renderer.Sdl());
  t.draw = Since(t0);
  t0 = Clock::now();
  engine.EndFrame();
  t.logic += Since(t0);
  return t;
}

bool LoadingShown(kt::UiObject& root) {
  kt::UiObject* panel = root.Find("loadingPanel");
  return panel && panel->ActiveSelf();
}

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

void Report(benchmark::State& state, const char* name, const std::vector<double>& seconds) {
  double sum = 0;
  for (double s : seconds) sum += s;
  double n = seconds.empty() ? 1 : static_cast<double>(seconds.size());
  state.counters[std::string(name) + "_ms"] = sum / n * 1e3;
  state.counters[std::string(name) + "_p99_ms"] = Percentile(seconds, 0.99) * 1e3;
  state.counters[std::string(name) + "_max_ms"] = Percentile(seconds, 1.0) * 1e3;
}

// Runs frames until the loading panel has gone; the frames it took, or -1 (and the benchmark
// skipped) when it never goes.
int FramesUntilLoaded(benchmark::State& state, kt::FakeServiceSet& fakes, kt::Scene& scene,
                      kt::sdl::Renderer& renderer) {
  int frames = 0;
  while (LoadingShown(scene.Root()) && frames < kMaxStartFrames) {
    RunFrame(fakes, scene.GetEngine(), renderer);
    ++frames;
  }
  if (!LoadingShown(scene.Root())) return frames;
  state.SkipWithError("the loading panel never went");
  return -1;
}

// Each iteration one frame; reports the split of logic and drawing.
void SteadyFrames(benchmark::State& state, kt::FakeServiceSet& fakes, kt::Engine& engine,
                  kt::sdl::Renderer& renderer) {
  std::vector<double> logic, draw;
  for (auto _ : state) {
    FrameTimes t = RunFrame(fakes, engine, renderer);
    logic.push_back(t.logic);
    draw.push_back(t.draw);
  }
  Report(state, "draw", draw);
  Report(state, "logic", logic);
}

// Steady frames of the home screen of a new game, once the loading panel has gone; each
// iteration is one frame (logic and drawing), the counters split it.
void BM_HomeSceneFrame(benchmark::State& state) {
  Offscreen off;
  if (!off.sdl) {
    state.SkipWithError("no software renderer");
    return;
  }
  {
    kt::FakeServiceSet fakes;
    kt::Scene scene(fakes.services);
    kt::Engine& engine = scene.GetEngine();
    kt::sdl::Renderer renderer(off.sdl);
    const int frames = FramesUntilLoaded(state, fakes, scene, renderer);
    if (frames < 0) return;
    for (int i = 0; i < 30; ++i) RunFrame(fakes, engine, renderer);  // caches warm, as in play
    SteadyFrames(state, fakes, engine, renderer);
    state.counters["start_frames"] = frames;
  }
}
BENCHMARK(BM_HomeSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same home screen at its busiest: as many visitors as the entrance lets in by day, the
// elevator serving them, and a dozen drops lying untapped in the tower.
void BM_HomeSceneVisitorsFrame(benchmark::State& state) {
  Offscreen off;
  if (!off.sdl) {
    state.SkipWithError("no software renderer");
    return;
  }
  {
    kt::FakeServiceSet fakes;
    kt::Scene scene(fakes.services);
    kt::Engine& engine = scene.GetEngine();
    kt::sdl::Renderer renderer(off.sdl);
    const int frames = FramesUntilLoaded(state, fakes, scene, renderer);
    if (frames < 0) return;
    kt::TowerModule& tower = scene.Get<kt::TowerModule>();
    const int most = scene.Tables().tower.visitors.maxSpawn;
    // Let them in faster than the entrance would, then let them spread through the tower.
    for (int i = 0; i < 30 * 60 && tower.entrance->spawnCount < most; ++i) {
      if (i % 15 == 0) tower.entrance->Tick();
      RunFrame(fakes, engine, renderer);
    }
    for (int i = 0; i < 12; ++i)
      tower.moneyDrops->Create(*tower.home.visitors, {60.0f * static_cast<float>(i % 10), 0}, 100);
    for (int i = 0; i < 30 * 20; ++i) RunFrame(fakes, engine, renderer);
    std::vector<double> logic, draw;
    for (auto _ : state) {
      FrameTimes t = RunFrame(fakes, engine, renderer);
      logic.push_back(t.logic);
      draw.push_back(t.draw);
      // Keep the tower full: whoever leaves is replaced, as the entrance does by day.
      if (tower.entrance->spawnCount < most) tower.entrance->Tick();
    }
    Report(state, "draw", draw);
    Report(state, "logic", logic);
    state.counters["visitors"] = tower.entrance->spawnCount;
    state.counters["drops"] = static_cast<double>(tower.moneyDrops->drops.size());
  }
}
BENCHMARK(BM_HomeSceneVisitorsFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A panel open over the home screen of a new game (the office, with a list and a graph):
// what the frame draws of the tower beneath its card, and what a steady frame costs.
void BM_PanelOverHomeFrame(benchmark::State& state) {
  Offscreen off;
  if (!off.sdl) {
    state.SkipWithError("no software renderer");
    return;
  }
  {
    kt::FakeServiceSet fakes;
    kt::Scene scene(fakes.services);
    kt::Engine& engine = scene.GetEngine();
    kt::sdl::Renderer renderer(off.sdl);
    if (FramesUntilLoaded(state, fakes, scene, renderer) < 0) return;
    scene.Panels().ShowPanelInstant(static_cast<int>(kt::PanelType::OFFICE));
    for (int i = 0; i < 30; ++i) RunFrame(fakes, engine, renderer);
    SteadyFrames(state, fakes, engine, renderer);
    state.counters["images"] = renderer.LastStats().images;
    state.counters["occluded"] = renderer.LastStats().occluded;
  }
}
BENCHMARK(BM_PanelOverHomeFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The first opening of each panel the home screen opens, one after the other in a fresh
// scene, each animated as a tap opens it: the longest frame of the openings (logic and
// drawing), and how many SVGs they rasterised. Arg 1: the home screen had a second of frames
// with nothing to draw first, which the window spends readying hidden art (WarmHidden).
void BM_PanelFirstOpen(benchmark::State& state) {
  Offscreen off;
  if (!off.sdl) {
    state.SkipWithError("no software renderer");
    return;
  }
  std::vector<double> longest;
  int rasterised = 0;
  for (auto _ : state) {
    state.PauseTiming();
    kt::FakeServiceSet fakes;
    kt::Scene scene(fakes.services);
    kt::sdl::Renderer renderer(off.sdl);
    if (FramesUntilLoaded(state, fakes, scene, renderer) < 0) return;
    for (int i = 0; i < 30; ++i) {
      RunFrame(fakes, scene.GetEngine(), renderer);
      if (state.range(0) == 1)
        renderer.WarmHidden(scene.Root(), kWidth, kHeight, 1000.0 * kFrameSeconds / 4);
    }
    const int before = renderer.Sprites().Rasterised();
    state.ResumeTiming();
    double worst = 0;
    for (int panel = 0; panel < kt::kPanelCount; ++panel) {
      scene.Panels().ShowPanel(panel);
      for (int f = 0; f < 30; ++f) {
        FrameTimes t = RunFrame(fakes, scene.GetEngine(), renderer);
        worst = std::max(worst, t.logic + t.draw);
      }
      scene.Panels().CloseActivePanel();
      for (int f = 0; f < 15; ++f) RunFrame(fakes, scene.GetEngine(), renderer);
    }
    longest.push_back(worst);
    rasterised = renderer.Sprites().Rasterised() - before;
  }
  Report(state, "longest_open_frame", longest);
  state.counters["svgs_rasterised"] = rasterised;
}
BENCHMARK(BM_PanelFirstOpen)
    ->ArgName("warmed")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// From building the scene to the first frame drawn, with cold sprite and text caches (the
// process's own start, SDL and fontconfig, is not in it). Each iteration is a fresh start.
void BM_HomeSceneFirstFrame(benchmark::State& state) {
  Offscreen off;
  if (!off.sdl) {
    state.SkipWithError("no software renderer");
    return;
  }
  std::vector<double> build, draw, total, reveal;
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    kt::FakeServiceSet fakes;
    kt::Scene scene(fakes.services);
    kt::sdl::Renderer renderer(off.sdl);
    build.push_back(Since(t0));
    FrameTimes t = RunFrame(fakes, scene.GetEngine(), renderer);
    draw.push_back(t.draw);
    total.push_back(Since(t0));
    state.counters["first_frame_svgs"] = renderer.Sprites().Rasterised();
    // Not timed as a start: the frames up to the first one without the loading panel, of
    // which the longest is reported (the tower's sprites are first drawn then).
    state.PauseTiming();
    double longest = 0;
    for (int i = 0; i < kMaxStartFrames && LoadingShown(scene.Root()); ++i) {
      FrameTimes f = RunFrame(fakes, scene.GetEngine(), renderer);
      longest = std::max(longest, f.draw + f.logic);
    }
    FrameTimes f = RunFrame(fakes, scene.GetEngine(), renderer);
    reveal.push_back(std::max(longest, f.draw + f.logic));
    state.ResumeTiming();
  }
  Report(state, "build", build);
  Report(state, "first_draw", draw);
  Report(state, "first_frame", total);
  Report(state, "longest_start_frame", reveal);
}
BENCHMARK(BM_HomeSceneFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
