#include "platform/sdl/sdl_app.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <optional>

#include "platform/sdl/sdl_services.h"
#include "platform/services.h"

namespace kt::sdl {

namespace {

// Falls back to SDL's own log, without the trace, while the services or their log do not exist.
void LogError(const std::string& message, const std::string& trace = "") {
  if (Services::Instance && Services::Instance->log)
    Services::Instance->log->Exception(message, trace);
  else
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", message.c_str());
}

constexpr float kMaxFrameSeconds =
    0.25f;  // a stall (a drag of the window, a breakpoint) stays one frame

// Of a frame that draws nothing, what may go to readying art for later: well inside the frame
// even when one big rasterisation runs past it.
constexpr double kIdleWarmMilliseconds = 8;

void LogInfo(const std::string& message) {
  if (Services::Instance && Services::Instance->log)
    Services::Instance->log->Info(message);
  else
    SDL_Log("%s", message.c_str());
}

// The GL_RENDERER string of the renderer's current context, or empty for a renderer that is not
// OpenGL.
std::string GlRendererOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
  if (std::string_view(info.name).substr(0, 6) != "opengl") return "";
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// What the window shows may be gone or stale after these.
bool ShowsAgain(Uint8 windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      return true;
    default:
      return false;
  }
}

// A Linux desktop with no GPU device at all: its OpenGL can only be drawn on the CPU, and finding
// that out by making a context would load the whole software rasteriser for nothing.
bool DesktopWithoutGpu() {
#ifdef __linux__
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::string_view(driver) != "x11" && std::string_view(driver) != "wayland"))
    return false;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return false;
  }
  return true;
#else
  return false;
#endif
}

}  // namespace

bool IsSoftwareGl(std::string_view glRenderer) {
  std::string lower(glRenderer);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (lower.find(cpu) != std::string::npos) return true;
  return false;
}

SdlApp::~SdlApp() { Shutdown(); }

bool SdlApp::CreateRenderer(RendererChoice choice) {
  // An explicit driver in the environment is the player's (or a test's) own choice.
  if (choice == RendererChoice::AUTO && SDL_getenv("SDL_RENDER_DRIVER"))
    choice = RendererChoice::ACCELERATED;
  if (choice == RendererChoice::AUTO && DesktopWithoutGpu()) {
    LogInfo("No GPU device: using the software renderer");
    choice = RendererChoice::SOFTWARE;
  }
  if (choice != RendererChoice::SOFTWARE) {
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (sdl_ && choice == RendererChoice::AUTO) {
      std::string gl = GlRendererOf(sdl_);
      if (IsSoftwareGl(gl)) {
        LogInfo("OpenGL is drawn in software (" + gl + "): using the software renderer");
        SDL_DestroyRenderer(sdl_);
        sdl_ = nullptr;
      }
    }
  }
  if (!sdl_) {
    // Presented through the window system's shared memory, not through a GL texture again.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  return sdl_ != nullptr;
}

// The order matters: first the watch, so no event reaches an object being torn down, then the
// drawer with its textures, then the renderer they belong to, then the window. Each handle is
// cleared, so the destructor's call after the one in Run does nothing.
void SdlApp::Shutdown() {
  if (watching_) SDL_DelEventWatch(&SdlApp::Watch, this);
  watching_ = false;
  drawer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  sdl_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

int SdlApp::Watch(void* self, SDL_Event* e) {
  static_cast<SdlApp*>(self)->Lifecycle(*e);
  // SDL ignores what an event watch returns; the event is still queued.
  return 0;
}

// Passes on changes only: focus lost and then minimised pauses the engine once. The lock makes a
// call from another thread wait for the running frame to end; being recursive, it does not
// deadlock when the watch fires on the thread that holds it.
void SdlApp::DeliverPause(bool paused) {
  std::lock_guard<std::recursive_mutex> lock(frameLock_);
  if (!engine_ || paused == pausedDelivered_) return;
  pausedDelivered_ = paused;
  engine_->SetPaused(paused);
}

// Runs inside the event watch: on phones the system may suspend the app as soon as the event
// has been handed over, so the pause (and the save it triggers) must finish here, not in a
// later frame.
void SdlApp::Lifecycle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_TERMINATING:
      DeliverPause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      DeliverPause(false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          DeliverPause(true);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          DeliverPause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          minimised_ = false;
          DeliverPause(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          DeliverPause(false);
          break;
        // A browser tab hidden or shown again (and a desktop window unmapped) comes as these.
        case SDL_WINDOWEVENT_HIDDEN:
          hidden_ = true;
          DeliverPause(true);
          break;
        case SDL_WINDOWEVENT_SHOWN:
          if (!hidden_) break;
          hidden_ = false;
          DeliverPause(false);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

// Mouse positions come in window units, which differ from pixels on high-DPI screens. With a 540
// wide window and 1080 pixels of output the scale is 2, so x = 100 becomes pixel 200 before it is
// mapped to the canvas.
Vec2 SdlApp::ToCanvas(float windowX, float windowY) const {
  return map_.PixelToCanvas({windowX * pointerScaleX_, windowY * pointerScaleY_});
}

void SdlApp::Translate(const SDL_Event& e, Engine& engine) {
  Input& input = engine.Pointer();
  switch (e.type) {
    // Mouse events SDL makes up from touches are skipped: the finger events carry them.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_)
        break;
      mouseDown_ = true;
      input.Queue(InputEvent::Down(
          ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
      break;
    case SDL_MOUSEMOTION:
      // Movement counts only during a press that was accepted, so there is no hovering.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      input.Queue(InputEvent::Move(
          ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
        break;
      mouseDown_ = false;
      input.Queue(
          InputEvent::Up(ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
      break;
    // SDL gives finger positions as fractions of the window, so they are multiplied by the output
    // size and skip the pointer scale: 0.5 of 1080 pixels is 540.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // One finger drives the pointer; others are ignored until it lifts.
      Vec2 p = map_.PixelToCanvas({e.tfinger.x * map_.pixelW, e.tfinger.y * map_.pixelH});
      if (e.type == SDL_FINGERDOWN) {
        if (fingerDown_ || mouseDown_) break;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        input.Queue(InputEvent::Down(p));
      } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
        if (e.type == SDL_FINGERMOTION) {
          input.Queue(InputEvent::Move(p));
        } else {
          fingerDown_ = false;
          input.Queue(InputEvent::Up(p));
        }
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float notches = e.wheel.preciseY;
      // A flipped wheel reports the opposite sign; negating it gives both kinds of device one
      // direction.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches == 0) break;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      input.Queue(
          InputEvent::Wheel(ToCanvas(static_cast<float>(x), static_cast<float>(y)), notches));
      break;
    }
    case SDL_TEXTINPUT:
      if (input.TextInputWanted()) input.Queue(InputEvent::Typed(e.text.text));
      break;
    case SDL_KEYDOWN:
      // Back: the phone's button, or Escape on a desktop; a held key does not repeat it.
      if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE) {
        if (!e.key.repeat) input.Queue(InputEvent::Back());
        break;
      }
      // Backspace and Enter do not arrive as typed text, so they are taken from the key events.
      // Repeats are let through here, unlike for Back: a held Backspace keeps queuing.
      if (!input.TextInputWanted()) break;
      if (e.key.keysym.sym == SDLK_BACKSPACE) {
        input.Queue({InputEvent::Kind::TEXT_BACKSPACE, {}, 0, ""});
      } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
        input.Queue({InputEvent::Kind::TEXT_SUBMIT, {}, 0, ""});
      }
      break;
    default:
      break;
  }
}

// Acts only when the wish changes, as starting text input can bring up the on-screen keyboard on
// phones. Called after EndFrame, so it sees focus changes made in that frame.
void SdlApp::UpdateTextInput() {
  bool wanted = engine_->Pointer().TextInputWanted();
  if (wanted == textInput_) return;
  textInput_ = wanted;
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

bool SdlApp::Open(Engine& engine, const Options& options) {
  engine_ = &engine;
  options_ = options;
  pausedDelivered_ = engine.Paused();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The back button closes the game's panels and dialogs instead of leaving the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    LogError(std::string("SDL could not start: ") + SDL_GetError());
    engine_ = nullptr;
    return false;
  }
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(options.width, 1), std::max(options.height, 1),
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    LogError(std::string("No window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    engine_ = nullptr;
    return false;
  }
  if (!CreateRenderer(options.renderer)) {
    LogError(std::string("No renderer: ") + SDL_GetError());
    Shutdown();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    engine_ = nullptr;
    return false;
  }
  drawer_ = std::make_unique<Renderer>(sdl_);
  SDL_RendererInfo info;
  keepsPixels_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (options.device) {
    options.device->SetWindow(window_);
    options.device->SetNeverSleep(options.device->NeverSleep());
  }
  SDL_StopTextInput();  // desktop SDL starts with text input on; only a focused field wants it
  textInput_ = false;
  SDL_AddEventWatch(&SdlApp::Watch, this);
  watching_ = true;
  frequency_ = SDL_GetPerformanceFrequency();
  last_ = SDL_GetPerformanceCounter();
  first_ = true;
  return true;
}

bool SdlApp::Step() {
  Engine& engine = *engine_;
  const Uint64 start = SDL_GetPerformanceCounter();
  float dt = first_ ? 1.0f / std::clamp(TargetFps(), 1, 240)
                    : static_cast<float>(static_cast<double>(start - last_) / frequency_);
  dt = std::clamp(dt, 0.0f, kMaxFrameSeconds);
  last_ = start;
  first_ = false;

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      return false;
    } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
      drawer_->DropTextures();
      drawNext_ = true;
    } else {
      if (e.type == SDL_WINDOWEVENT && ShowsAgain(e.window.event)) drawNext_ = true;
      Translate(e, engine);
    }
  }

  std::lock_guard<std::recursive_mutex> lock(frameLock_);
  const int drawnBefore = drawnFrames_;
  int outW = 0, outH = 0, winW = 0, winH = 0;
  SDL_GetRendererOutputSize(sdl_, &outW, &outH);
  SDL_GetWindowSize(window_, &winW, &winH);
  map_ = CanvasMapping::Fit(outW, outH);
  SetPointerScale(winW > 0 ? static_cast<float>(outW) / winW : 1,
                  winH > 0 ? static_cast<float>(outH) / winH : 1);
  if (Services::Instance && Services::Instance->notifications) {
    try {
      Services::Instance->notifications->Poll();
    } catch (const std::exception& ex) {
      LogError(ex.what(), "notifications");
    }
  }
  engine.BeginFrame(dt);
  try {
    if (!minimised_ && outW > 0 && outH > 0) {
      drawer_->caretVisible = (SDL_GetTicks64() / 500) % 2 == 0;
      // The caret blinks only while a field is being typed in.
      bool caret = engine.Pointer().TextInputWanted() && drawer_->caretVisible;
      uint64_t signature = drawer_->Signature(engine.Root(), outW, outH) ^ (caret ? 1u : 0u);
      if (drawNext_ || signature != lastSignature_) {
        // A software renderer draws into the window's own pixels, which keep the last frame:
        // only what changed needs drawing again (a visitor walking, the clock's minutes).
        std::optional<SDL_Rect> damage;
        if (keepsPixels_ && !drawNext_ && caret == lastCaret_) damage = drawer_->Damage();
        drawer_->Draw(engine.Root(), outW, outH, damage ? &*damage : nullptr);
        lastCaret_ = caret;
        if (damage) ++partialFrames_;
        SDL_RenderPresent(sdl_);
        ++drawnFrames_;
        lastSignature_ = signature;
        // A sprite drawn scaled for now, or art still being readied under a cover, wants
        // the next frame too.
        drawNext_ = drawer_->Unsettled();
      } else if (!engine.Paused()) {
        // A frame with nothing to draw readies what panels will show when they open.
        drawer_->WarmHidden(engine.Root(), outW, outH, kIdleWarmMilliseconds);
      }
    }
  } catch (const std::exception& ex) {
    LogError(ex.what(), "render");
  }
  engine.EndFrame();
  UpdateTextInput();
  if (options_.onFrame) {
    const Uint64 end = SDL_GetPerformanceCounter();
    options_.onFrame({static_cast<double>(start) / static_cast<double>(frequency_),
                      static_cast<double>(end - start) / static_cast<double>(frequency_),
                      drawnFrames_ != drawnBefore});
  }
  return true;
}

void SdlApp::Close() {
  if (!engine_) return;
  // Closing is a pause first, so the game saves before the window goes.
  DeliverPause(true);
  Shutdown();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  engine_ = nullptr;
}

int SdlApp::TargetFps() const { return options_.device ? options_.device->TargetFrameRate() : 30; }

int SdlApp::Run(Engine& engine, const Options& options) {
  if (!Open(engine, options)) return 1;
  int frames = 0;
  for (;;) {
    const double target = 1.0 / std::clamp(TargetFps(), 1, 240);
    const Uint64 start = SDL_GetPerformanceCounter();
    if (!Step()) break;
    ++frames;
    if (options.framesLimit > 0 && frames >= options.framesLimit) break;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency_;
    if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000));
  }
  Close();
  return 0;
}

}  // namespace kt::sdl
