#pragma once
// The real window loop: a resizable portrait window, SDL input turned into canvas events, the
// engine's frames paced to the target rate, and the app's pause and resume from window focus,
// minimising and the system's background events.
#include <SDL.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/sdl/renderer.h"

namespace kt::sdl {

class SdlDevice;

// Which SDL renderer draws the window. AUTO takes the accelerated one unless it is OpenGL drawn
// in software (a desktop without a GPU driver), where SDL's own software renderer with a
// shared-memory present draws the same pixels for a fraction of the CPU and memory.
enum class RendererChoice { AUTO, ACCELERATED, SOFTWARE };

// Whether an OpenGL renderer string names a rasteriser that runs on the CPU.
bool IsSoftwareGl(std::string_view glRenderer);

// One frame of the loop: when it began (seconds of the monotonic clock), how long its work took
// (events, logic, drawing and present, not the wait after it), and whether it drew.
struct FrameRecord {
  double start = 0;
  double seconds = 0;
  bool drawn = false;
};

class SdlApp {
 public:
  struct Options {
    int width = 540;
    int height = 960;
    std::string title = "Kinotrove";
    RendererChoice renderer = RendererChoice::AUTO;  // SDL_RENDER_DRIVER, when set, wins
    SdlDevice* device = nullptr;  // gets the window; its target frame rate paces the loop
    int framesLimit = 0;          // > 0: quit after that many frames (smoke runs)
    // Called after every frame with what it did, for a log of the start and of idle drawing.
    std::function<void(const FrameRecord&)> onFrame;
  };

  SdlApp() = default;
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // Runs until the window closes. Returns 0, or 1 when no window could be made.
  int Run(Engine& engine, const Options& options);

  // The same loop in pieces, for a host that calls one frame at a time (a browser's animation
  // callback). Open makes the window (false, logged, when it cannot); Step runs one frame and
  // returns false once the window was closed; Close pauses the game (it saves) and closes the
  // window.
  bool Open(Engine& engine, const Options& options);
  bool Step();
  void Close();
  // The app's pause (true) or resume; repeats of the same are ignored.
  void DeliverPause(bool paused);

  SDL_Window* Window() const { return window_; }
  Renderer* Drawer() const { return drawer_.get(); }

  // Turns one SDL event into canvas input for `engine` (pointer, wheel, text). Used by the
  // loop; public so the mapping can be checked without a window.
  void Translate(const SDL_Event& e, Engine& engine);
  // Window pixels per event coordinate (high-DPI windows report events in points).
  void SetPointerScale(float sx, float sy) {
    pointerScaleX_ = sx;
    pointerScaleY_ = sy;
  }
  void SetMapping(const CanvasMapping& map) { map_ = map; }

  // Frames drawn and presented so far. A frame whose scene would draw the same pixels as the
  // last drawn one is neither drawn nor presented: the window keeps showing it.
  int DrawnFrames() const { return drawnFrames_; }
  // Of those, the frames that drew only the part that changed (a software renderer's window
  // keeps the pixels of the frame before).
  int PartialFrames() const { return partialFrames_; }

 private:
  bool CreateRenderer(RendererChoice choice);
  static int Watch(void* self, SDL_Event* e);
  void Lifecycle(const SDL_Event& e);
  Vec2 ToCanvas(float windowX, float windowY) const;
  void UpdateTextInput();
  void Shutdown();
  int TargetFps() const;

  Engine* engine_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> drawer_;
  CanvasMapping map_ = CanvasMapping::Fit(540, 960);
  float pointerScaleX_ = 1, pointerScaleY_ = 1;
  bool pausedDelivered_ = false;
  bool minimised_ = false;
  bool hidden_ = false;
  Options options_;
  Uint64 frequency_ = 1;
  Uint64 last_ = 0;
  bool first_ = true;
  bool textInput_ = false;
  bool mouseDown_ = false;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
  bool watching_ = false;
  int drawnFrames_ = 0;
  int partialFrames_ = 0;
  bool keepsPixels_ = false;  // the renderer draws into the window's surface, kept between frames
  bool lastCaret_ = false;
  bool drawNext_ = true;  // the window's pixels may be stale: draw even an unchanged scene
  uint64_t lastSignature_ = 0;
  // Frame work and a pause from the system's thread (phones) never overlap.
  std::recursive_mutex frameLock_;
};

}  // namespace kt::sdl
