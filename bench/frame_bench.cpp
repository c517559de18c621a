// One frame of a busy scene: input, component updates, routines, animation, rendering on an
// offscreen software renderer, end of frame.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine.h"
#include "platform/sdl/renderer.h"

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
    kt::UiObject& row = content.AddChild("row" + std::to_string(i)).At({0.5f, 1}, {0, -210.0f * i - 10}, {1000, 200});
    row.Sprite("ui/row");
    row.AddChild("icon").At({0, 0.5f}, {20, 0}, {128, 128}).Sprite("genre/" + std::to_string(i % 9));
    row.AddChild("title").At({0, 0.5f}, {170, 30}, {560, 60}).Label("Movie number " + std::to_string(i), 40);
    taps.push_back(row.AddChild("buy").At({1, 0.5f}, {-20, 0}, {240, 110}).Sprite("ui/button").OnTap([] {}));
  }
  kt::UiObject& bar = root.AddChild("topbar").At({0.5f, 1}, {0, 0}, {1080, 150}).Sprite("ui/topbar");
  bar.AddChild("money").Stretch().Label("<b>20,000$</b> <size=30>9:05<b>am</b></size>", 48);
  for (int i = 0; i < 16; ++i) {
    kt::UiObject& s = root.AddChild("spin" + std::to_string(i)).At({0, 0}, {60.0f + 60 * i, 60}, {50, 50});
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

}  // namespace

BENCHMARK_MAIN();
