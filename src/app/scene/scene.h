#pragma once
// The one object that owns the running game: the engine (scene graph, routines, input) and
// every component. The app builds one; each test builds a fresh one with fake services, so no
// state leaks between them.
#include "app/scene/home_scene.h"
#include "platform/engine.h"
#include "platform/services.h"

namespace kt {

class Scene {
 public:
  explicit Scene(Services& services);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& GetEngine() { return engine_; }
  UiObject& Root() { return engine_.Root(); }
  const HomeScene& Home() const { return home_; }

 private:
  Services& services_;
  Services* previousServices_;
  Engine engine_;
  HomeScene home_;
};

}  // namespace kt
