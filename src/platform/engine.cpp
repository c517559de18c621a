/*
 * Runs a frame's work in a fixed order and keeps an exception in one part from stopping the rest.
 * BeginFrame passes each step through Guard, and EndFrame then runs the routines that waited.
 * Component pointers sit in a shared registry that handles reach through a weak link, so dropping
 * a handle after the engine is gone does nothing.
 */
#include "platform/engine.h"

#include <algorithm>
#include <stdexcept>

namespace kt {

Engine* Engine::Instance = nullptr;

Engine::Engine() : root_(std::make_unique<UiObject>("Canvas")) {
  Instance = this;
  scheduler_.onError = [this](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      if (onException) onException(ex.what(), "in a routine");
    } catch (...) {
      if (onException) onException("unknown exception", "in a routine");
    }
  };
}

// Members are destroyed in reverse order of declaration, so without the reset scheduler_ would go
// before root_.
Engine::~Engine() {
  // The tree goes first so that objects can still reach the scheduler while they are freed.
  root_.reset();
  if (Instance == this) Instance = nullptr;
}

Subscription Engine::AddComponent(Component& c) {
  registry_->components.push_back(&c);
  std::weak_ptr<Registry> weak = registry_;
  Component* added = &c;
  // Nulls the slot instead of erasing it, so the indices in BeginFrame's loops stay valid when a
  // handle is dropped during an update.
  return Subscription([weak, added] {
    if (auto r = weak.lock())
      std::replace(r->components.begin(), r->components.end(), added,
                   static_cast<Component*>(nullptr));
  });
}

size_t Engine::ComponentCount() const {
  return static_cast<size_t>(std::count_if(registry_->components.begin(),
                                           registry_->components.end(),
                                           [](const Component* c) { return c != nullptr; }));
}

void Engine::Guard(const char* phase, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    if (onException) onException(e.what(), std::string("during ") + phase);
  } catch (...) {
    if (onException) onException("unknown exception", std::string("during ") + phase);
  }
}

void Engine::BeginFrame(float dt) {
  dt_ = dt;
  scheduler_.BeginFrame(dt);
  Guard("input", [&] { input_.Process(*root_, scheduler_.Time()); });
  // Indices, not iterators: a component may add or remove another while updating.
  std::vector<Component*>& list = registry_->components;
  // The size is read again on each pass, so a component added during an update is itself updated
  // in this frame.
  for (size_t i = 0; i < list.size(); ++i)
    if (Component* c = list[i]) Guard("update", [&] { c->Update(dt); });
  Guard("routines", [&] { scheduler_.Tick(); });
  for (size_t i = 0; i < list.size(); ++i)
    if (Component* c = list[i]) Guard("late update", [&] { c->LateUpdate(dt); });
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  Guard("animation and scroll views", [&] { UpdateAnimationsAndScrollViews(*root_, dt); });
}

void Engine::EndFrame() {
  Guard("end of frame", [&] { scheduler_.EndFrame(); });
}

void Engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  // Set before the callback, so Paused() already gives the new state inside onPause.
  paused_ = paused;
  if (onPause) Guard("pause", [&] { onPause(paused); });
}

}  // namespace kt
