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

Engine::~Engine() {
  // The tree goes first so that objects can still reach the scheduler while they are freed.
  root_.reset();
  if (Instance == this) Instance = nullptr;
}

void Engine::AddComponent(Component* c) { components_.push_back(c); }

void Engine::RemoveComponent(Component* c) {
  std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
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
  Guard("input", [&] { input_.Process(*root_); });
  // Indices, not iterators: a component may add another while updating.
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]) Guard("update", [&] { c->Update(dt); });
  Guard("routines", [&] { scheduler_.Tick(); });
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]) Guard("late update", [&] { c->LateUpdate(dt); });
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  Guard("animation", [&] { UpdateAnimations(*root_, dt); });
}

void Engine::EndFrame() {
  Guard("end of frame", [&] { scheduler_.EndFrame(); });
}

void Engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (onPause) Guard("pause", [&] { onPause(paused); });
}

}  // namespace kt
