// kinotrove in a browser page: the same scene and the SDL window loop, run one frame per
// animation callback of the page, with the browser's services (web/page.js is the page's side).
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "app/app_services.h"
#include "app/scene/scene.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/real_services.h"
#include "platform/sdl/canvas_mapping.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_services.h"
#include "platform/web/browser_services.h"

namespace {

// The window's facts, with the safe area the page reports (a phone's notch and rounded corners).
class BrowserDevice : public kt::Device {
 public:
  explicit BrowserDevice(kt::sdl::SdlDevice& window) : window_(window) {}
  std::string Version() override { return window_.Version(); }
  kt::Vec2 ScreenSize() override { return window_.ScreenSize(); }
  kt::Rect SafeArea() override {
    const kt::Vec2 size = ScreenSize();
    int cssW = 0, cssH = 0;
    if (window_sdl) SDL_GetWindowSize(window_sdl, &cssW, &cssH);
    const float scale = cssW > 0 ? size.x / static_cast<float>(cssW) : 1;
    const kt::web::Insets in = kt::web::SafeAreaInsets();
    const float x = in.left * scale, y = in.bottom * scale;
    return {x, y, std::max(0.0f, size.x - x - in.right * scale),
            std::max(0.0f, size.y - y - in.top * scale)};
  }
  void SetNeverSleep(bool never) override { window_.SetNeverSleep(never); }
  bool NeverSleep() override { return window_.NeverSleep(); }
  void SetTargetFrameRate(int fps) override { window_.SetTargetFrameRate(fps); }
  int TargetFrameRate() override { return window_.TargetFrameRate(); }

  SDL_Window* window_sdl = nullptr;

 private:
  kt::sdl::SdlDevice& window_;
};

struct WebGame {
  std::unique_ptr<kt::SystemWallClock> clock;
  std::unique_ptr<kt::SeededRandom> random;
  std::unique_ptr<kt::SeededRandom> showRandom;
  std::unique_ptr<kt::StreamLog> log;
  std::unique_ptr<kt::web::LocalStoragePreferences> prefs;
  std::unique_ptr<kt::web::LocalStorageDataDirectory> data;
  std::unique_ptr<kt::web::ConsoleAnalytics> analytics;
  std::unique_ptr<kt::web::BrowserClipboard> clipboard;
  std::unique_ptr<kt::web::BrowserLinkOpener> links;
  std::unique_ptr<kt::sdl::SdlDevice> window;
  std::unique_ptr<BrowserDevice> device;
  std::unique_ptr<kt::sdl::SdlAudio> audio;
  std::unique_ptr<kt::web::BrowserNotifications> notifications;
  std::unique_ptr<kt::SandboxStore> store;
  kt::Services services;
  std::unique_ptr<kt::Scene> scene;
  kt::sdl::SdlApp app;
  bool textInput = false;
  double nextFrameMs = 0;  // when the next game frame is due, on the page's clock
};

WebGame* game = nullptr;

// How early a frame may run: less than one frame of a 120 Hz display, so that 60 and 120 Hz
// displays run every second and fourth of their frames, and a browser whose frames come late
// and unevenly still averages the target rate.
constexpr double kFrameSlackMs = 7;

void Frame() {
  WebGame& g = *game;
  // The page's animation frames come at the display's rate (60, 90, 120 a second, or whatever
  // a busy browser manages); the game runs at its target rate among them.
  const double now = emscripten_get_now();
  const double frameMs = 1000.0 / std::clamp(g.window->TargetFrameRate(), 1, 240);
  if (now < g.nextFrameMs - kFrameSlackMs) return;
  g.nextFrameMs = now - g.nextFrameMs > frameMs ? now + frameMs : g.nextFrameMs + frameMs;
  kt::Input& input = g.scene->GetEngine().Pointer();
  for (const kt::web::TextEdit& e : kt::web::TakeTextEdits()) {
    if (!input.TextInputWanted()) continue;
    switch (e.kind) {
      case kt::web::TextEdit::Kind::TYPED:
        input.Queue(kt::InputEvent::Typed(e.text));
        break;
      case kt::web::TextEdit::Kind::BACKSPACE:
        input.Queue({kt::InputEvent::Kind::TEXT_BACKSPACE, {}, 0, ""});
        break;
      case kt::web::TextEdit::Kind::SUBMIT:
        input.Queue({kt::InputEvent::Kind::TEXT_SUBMIT, {}, 0, ""});
        break;
    }
  }
  if (!g.app.Step()) {
    emscripten_cancel_main_loop();
    g.app.Close();
    return;
  }
  // The field is seeded with the text being edited, so the keyboard's delete key has something
  // to delete.
  const bool wanted = input.TextInputWanted();
  if (wanted != g.textInput) {
    g.textInput = wanted;
    const kt::UiObject* field = input.Focused();
    kt::web::SetTextInput(wanted, field && field->input ? field->input->text : "");
  }
}

// The page's automation (the browser tests) asks where an object is, to tap it there with a real
// finger, and what it shows. The object is found as the automation scripts name it; the answer is
// JSON: {"found": false} or {"x", "y" (its middle in CSS pixels), "reachable" (a finger there
// reaches it), "object" (the object as the headless dump writes it)}.
std::string Locate(const std::string& path) {
  if (!game || !game->scene || !game->app.Window()) return R"({"found":false})";
  kt::UiObject& root = game->scene->GetEngine().Root();
  kt::UiObject* target = nullptr;
  for (kt::UiObject* o : kt::headless::FindByPath(root, path)) {
    if (!o->ActiveInHierarchy()) continue;
    if (!target) target = o;
    if (kt::Input::TapTarget(o)) {
      target = o;
      break;
    }
  }
  if (!target) return R"({"found":false})";
  int outW = 0, outH = 0, cssW = 0, cssH = 0;
  SDL_Renderer* renderer = SDL_GetRenderer(game->app.Window());
  if (renderer) SDL_GetRendererOutputSize(renderer, &outW, &outH);
  SDL_GetWindowSize(game->app.Window(), &cssW, &cssH);
  const float scale = cssW > 0 && outW > 0 ? static_cast<float>(outW) / cssW : 1;
  const kt::Vec2 center = target->CanvasRect().Center();
  const kt::Vec2 pixel = kt::sdl::CanvasMapping::Fit(outW, outH).CanvasToPixel(center);
  kt::UiObject* button = kt::Input::TapTarget(target);
  const bool reachable =
      !button || kt::Input::TapTarget(kt::Input::HitTest(root, center)) == button;
  return "{\"found\":true,\"x\":" + std::to_string(pixel.x / scale) +
         ",\"y\":" + std::to_string(pixel.y / scale) +
         ",\"reachable\":" + (reachable ? "true" : "false") +
         ",\"object\":" + kt::headless::DumpJson(*target) + "}";
}

}  // namespace

// Frames run and frames drawn so far, for measuring the frame rate.
extern "C" EMSCRIPTEN_KEEPALIVE double KtWebFrames(int drawn) {
  if (!game || !game->scene) return 0;
  return drawn ? game->app.DrawnFrames()
               : static_cast<double>(game->scene->GetEngine().FrameCount());
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* KtWebLocate(const char* path) {
  static std::string answer;
  answer = Locate(path ? path : "");
  return answer.c_str();
}

int main() {
  game = new WebGame();  // lives as long as the page
  WebGame& g = *game;
  g.clock = std::make_unique<kt::SystemWallClock>();
  g.random = std::make_unique<kt::SeededRandom>(kt::SeededRandom::EntropySeed());
  g.showRandom = std::make_unique<kt::SeededRandom>(g.random->Seed() + 1);
  g.log = std::make_unique<kt::StreamLog>();
  g.prefs = std::make_unique<kt::web::LocalStoragePreferences>(g.log.get());
  g.data = std::make_unique<kt::web::LocalStorageDataDirectory>();
  g.analytics = std::make_unique<kt::web::ConsoleAnalytics>(*g.clock);
  g.clipboard = std::make_unique<kt::web::BrowserClipboard>();
  g.links = std::make_unique<kt::web::BrowserLinkOpener>(
      [](const std::string& url) { return kt::sdl::SdlLinkOpener::Allowed(url); });
  g.window = std::make_unique<kt::sdl::SdlDevice>(kt::kGameVersion);
  g.device = std::make_unique<BrowserDevice>(*g.window);
  g.audio = std::make_unique<kt::sdl::SdlAudio>();
  g.notifications = std::make_unique<kt::web::BrowserNotifications>(*g.clock);
  // Its question is the game's own dialog, drawn in the canvas like on every other platform.
  g.store = std::make_unique<kt::SandboxStore>(kt::SandboxPrices());

  kt::Services& s = g.services;
  s.clock = g.clock.get();
  s.random = g.random.get();
  s.showRandom = g.showRandom.get();
  s.prefs = g.prefs.get();
  s.data = g.data.get();
  s.analytics = g.analytics.get();
  s.log = g.log.get();
  s.clipboard = g.clipboard.get();
  s.links = g.links.get();
  s.device = g.device.get();
  s.audio = g.audio.get();
  s.notifications = g.notifications.get();
  s.store = g.store.get();

  try {
    g.scene = std::make_unique<kt::Scene>(s);
  } catch (const std::exception& e) {
    std::cerr << "kinotrove: " << e.what() << "\n";
    return 1;
  }
  kt::sdl::SdlApp::Options options;
  options.device = g.window.get();
  if (!g.app.Open(g.scene->GetEngine(), options)) return 1;
  g.device->window_sdl = g.app.Window();
  // The page hidden, or closed while shown: the pause saves at once, inside the browser's event.
  kt::web::WatchVisibility([](bool hidden) { game->app.DeliverPause(hidden); });
  emscripten_set_main_loop(Frame, 0, false);
  EM_ASM({
    if (window.KinotrovePage) window.KinotrovePage.started();
  });
  return 0;
}
