#include "platform/sdl/sdl_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "platform/engine.h"
#include "platform/sdl/sdl_services.h"

namespace kt::sdl {
namespace {

// Runs a script of actions, one per frame, from inside the engine's updates.
class FrameScript : public Component {
 public:
  std::map<int, std::function<void()>> at;
  int frame = 0;
  void Update(float) override {
    auto it = at.find(frame++);
    if (it != at.end()) it->second();
  }
};

void PushWindowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  SDL_PushEvent(&e);
}

void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

TEST(SdlApp, RunsTheWindowLoopWithPauseResumeTapsAndClose) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);  // no window pops up on a developer's desktop
  Engine engine;
  std::vector<bool> pauses;
  engine.onPause = [&](bool p) { pauses.push_back(p); };
  int taps = 0;
  Subscription tap =
      engine.Root().AddChild("button").Stretch().Sprite("", {1, 0, 0, 1}).OnTap([&] { ++taps; });
  SdlDevice device("test");
  FrameScript script;
  bool textWanted = false, textActive = false;
  std::string submitted;
  int backs = 0;
  Subscription back = engine.Pointer().onBack.Subscribe([&] { ++backs; });
  script.at[1] = [] {
    PushMouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    PushMouse(SDL_MOUSEBUTTONUP, 270, 480);
    // What SDL makes up from a touch is not a second tap.
    PushMouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID);
    PushMouse(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID);
  };
  script.at[3] = [&] {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // handled at once, in the watch
    EXPECT_EQ(pauses, std::vector<bool>{true});
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already paused: not again
  };
  script.at[5] = [] { PushWindowEvent(SDL_WINDOWEVENT_RESTORED); };
  script.at[6] = [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); };
  script.at[7] = [&] {
    // Away from the first tap: a quick tap where that one went would be taken for its repeat.
    UiObject& field = engine.Root().AddChild("field").At({0.5f, 0.25f}, {0, 0}, {400, 120});
    field.GetInput().onEndEdit = [&](const std::string& t) { submitted = t; };
    PushMouse(SDL_MOUSEBUTTONDOWN, 270, 720);
    PushMouse(SDL_MOUSEBUTTONUP, 270, 720);
  };
  script.at[9] = [&] {
    textWanted = engine.Pointer().TextInputWanted();
    textActive = SDL_IsTextInputActive();
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "Hi", sizeof typed.text.text);
    SDL_PushEvent(&typed);
    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&enter);
  };
  script.at[10] = [] {
    // Back: Escape on a desktop, the phone's back button; a held key does not repeat it.
    for (auto [scancode, sym, repeat] : {std::tuple{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0},
                                         std::tuple{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 1},
                                         std::tuple{SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, 0}}) {
      SDL_Event key{};
      key.type = SDL_KEYDOWN;
      key.key.keysym.scancode = scancode;
      key.key.keysym.sym = sym;
      key.key.repeat = static_cast<Uint8>(repeat);
      SDL_PushEvent(&key);
    }
  };
  script.at[11] = [&] {
    EXPECT_FALSE(SDL_IsTextInputActive());  // the field was finished
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  };
  Subscription scriptUpdates = engine.AddComponent(script);
  SdlApp app;
  SdlApp::Options options;
  options.device = &device;
  options.framesLimit = 100;  // the quit comes long before
  options.renderer = RendererChoice::SOFTWARE;
  ASSERT_EQ(app.Run(engine, options), 0);
  scriptUpdates.Reset();
  EXPECT_LT(script.frame, 20);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false, true}));  // lost, back, closed
  EXPECT_TRUE(engine.Paused());
  EXPECT_TRUE(textWanted);
  EXPECT_TRUE(textActive);
  EXPECT_EQ(submitted, "Hi");
  EXPECT_EQ(backs, 2);
}

// A browser runs the loop one frame per call and reports a hidden tab as a hidden window: that is
// the background, handled at once, inside the event, because the page may be gone right after.
TEST(SdlApp, RunsOneFrameAtATimeWithAHiddenWindowAsTheBackground) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Engine engine;
  std::vector<bool> pauses;
  engine.onPause = [&](bool p) { pauses.push_back(p); };
  SdlDevice device("test");
  SdlApp app;
  SdlApp::Options options;
  options.device = &device;
  options.renderer = RendererChoice::SOFTWARE;
  ASSERT_TRUE(app.Open(engine, options));
  PushWindowEvent(SDL_WINDOWEVENT_SHOWN);  // shown for the first time: nothing to resume
  EXPECT_TRUE(app.Step());
  EXPECT_TRUE(pauses.empty());
  PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
  EXPECT_EQ(pauses, std::vector<bool>{true});
  PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);  // already away: not again
  PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_TRUE(app.Step());
  EXPECT_EQ(engine.FrameCount(), 2u);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(app.Step());
  app.Close();  // a pause first, so the game saves
  EXPECT_EQ(pauses, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(app.Window(), nullptr);
}

// The window shows the last drawn frame until the scene changes: an idle scene is drawn once,
// a scene where something moves is drawn every frame, and a window event draws it again. A
// visitor walking wholly under an opaque card (a panel over the tower) or out of sight below
// the canvas changes nothing that shows; one walking out from under the card does. Once the
// whole picture is drawn, a change is drawn only where it is. Each frame is reported with
// whether it was drawn.
TEST(SdlApp, DrawsAFrameOnlyWhenTheSceneChanged) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  struct Case {
    const char* name;
    std::function<void(UiObject& walker, int frame)> each;
    int drawn;
    int partial;  // of those, drawn only where the picture changed
  };
  constexpr int kFrames = 20;
  const Case cases[] = {
      {"idle", [](UiObject&, int) {}, 1, 0},
      {"a visitor walks", [](UiObject& w, int) { w.rect.anchoredPosition.x += 3; }, kFrames,
       kFrames - 1},
      {"the clock ticks now and then",
       [](UiObject& w, int f) { w.GetText().text = std::to_string(f / 8); }, 3, 2},
      {"the window is exposed",
       [](UiObject&, int f) {
         if (f == 10) PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
       },
       2, 0},
      {"a visitor walks under the card",
       [](UiObject& w, int f) {
         w.rect.anchoredPosition = {700.0f + 3 * f, 300};
       },
       1, 0},
      {"a visitor walks below the canvas",
       [](UiObject& w, int f) {
         w.rect.anchoredPosition = {10.0f + 3 * f, -400};
       },
       1, 0},
      // Under the card for the first 10 frames, then its left edge is past the card's.
      {"a visitor walks out from under the card",
       [](UiObject& w, int f) {
         w.rect.anchoredPosition = {f < 10 ? 600.0f + f : 400.0f + f, 300};
       },
       kFrames - 10 + 1, kFrames - 11},
  };
  for (const Case& c : cases) {
    Engine engine;
    UiObject& sky = engine.Root().AddChild("sky").Stretch().Sprite("", {0.1f, 0.1f, 0.3f, 1});
    UiObject& walker = sky.AddChild("walker").At({0, 0}, {10, 10}, {80, 160});
    walker.Sprite("", {1, 0.8f, 0.2f, 1});
    // The right half of the canvas, over the sky.
    engine.Root().AddChild("card").At({1, 0}, {0, 0}, {540, 1920}).Sprite("", {1, 1, 1, 1});
    SdlDevice device("test");
    device.SetTargetFrameRate(240);
    FrameScript script;
    for (int f = 0; f < kFrames; ++f) script.at[f] = [&, f] { c.each(walker, f); };
    Subscription updates = engine.AddComponent(script);
    SdlApp app;
    SdlApp::Options options;
    options.device = &device;
    options.framesLimit = kFrames;
    options.renderer = RendererChoice::SOFTWARE;
    std::vector<FrameRecord> records;
    options.onFrame = [&records](const FrameRecord& r) { records.push_back(r); };
    ASSERT_EQ(app.Run(engine, options), 0) << c.name;
    EXPECT_EQ(app.DrawnFrames(), c.drawn) << c.name;
    EXPECT_EQ(app.PartialFrames(), c.partial) << c.name;
    ASSERT_EQ(records.size(), static_cast<size_t>(kFrames)) << c.name;
    int drawn = 0;
    for (size_t i = 0; i < records.size(); ++i) {
      drawn += records[i].drawn ? 1 : 0;
      EXPECT_GE(records[i].seconds, 0) << c.name;
      if (i > 0) {
        EXPECT_GT(records[i].start, records[i - 1].start) << c.name;
      }
    }
    EXPECT_EQ(drawn, c.drawn) << c.name;
  }
}

TEST(RendererChoice, OpenGlOnTheCpuIsRecognised) {
  struct Case {
    const char* glRenderer;
    bool cpu;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"Gallium 0.4 on softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa DRI swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSoftwareGl(c.glRenderer), c.cpu) << c.glRenderer;
}

}  // namespace
}  // namespace kt::sdl
