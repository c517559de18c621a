#include "app/scene/scene.h"

namespace kt {

Scene::Scene(Services& services) : services_(services), previousServices_(Services::Instance) {
  Services::Instance = &services_;
  engine_.onException = [this](const std::string& message, const std::string& trace) {
    if (services_.log) services_.log->Exception(message, trace);
  };
  home_ = BuildHomeScene(engine_.Root());
}

Scene::~Scene() { Services::Instance = previousServices_; }

}  // namespace kt
