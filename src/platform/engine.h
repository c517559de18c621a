#pragma once
// One frame of the game, independent of the backend. Each frame, in this order:
//   1. input     queued pointer, wheel and text events go to the scene graph (taps, drags)
//   2. updates   Update() of every component, in the order they were added
//   3. routines  scheduled routines and delayed calls that are due
//   4. late      LateUpdate() of every component, then animators advance and scroll views are
//                clamped to their content
//   5. render    the backend draws the tree (nothing headless)
//   6. end       routines waiting for the end of the frame
// An exception escaping steps 1 to 4 or 6 is caught here and handed to `onException`; the game
// keeps running.
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace kt {

// A piece of game logic that runs every frame.
class Component {
 public:
  virtual ~Component() = default;
  virtual void Update(float /*dt*/) {}
  virtual void LateUpdate(float /*dt*/) {}
};

class Engine {
 public:
  static Engine* Instance;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  UiObject& Root() { return *root_; }
  Scheduler& Routines() { return scheduler_; }
  Input& Pointer() { return input_; }

  // Components run in the order added, until the handle is dropped (also from inside an update).
  // The handle may outlive the engine.
  [[nodiscard]] Subscription AddComponent(Component& c);
  size_t ComponentCount() const;

  // Steps 1 to 4. The backend renders, then calls EndFrame.
  void BeginFrame(float dt);
  void EndFrame();
  // A whole frame without rendering.
  void Frame(float dt) {
    BeginFrame(dt);
    EndFrame();
  }

  // The app's pause and resume (focus lost, minimised, sent to the background; and back).
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  std::function<void(bool paused)> onPause;

  // Gets every exception that escapes a frame's work: message and a trace of where it was caught.
  std::function<void(const std::string& message, const std::string& trace)> onException;

  float DeltaTime() const { return dt_; }
  double Time() const { return scheduler_.Time(); }
  uint64_t FrameCount() const { return scheduler_.FrameCount(); }

 private:
  void Guard(const char* phase, const std::function<void()>& fn);

  std::unique_ptr<UiObject> root_;
  Scheduler scheduler_;
  Input input_;
  struct Registry {
    std::vector<Component*> components;  // null: removed, swept after the frame
  };
  std::shared_ptr<Registry> registry_ = std::make_shared<Registry>();
  float dt_ = 0;
  bool paused_ = false;
};

}  // namespace kt
