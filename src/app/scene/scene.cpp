#include "app/scene/scene.h"

namespace kt {

Scene::Scene(Services& services, const std::string& contentDir,
             const std::vector<ModuleEntry>& modules, const GameWorld::Tuning& tune)
    : world_(services, contentDir, tune),
      context_(world_.GetEngine(), services, world_.Tables(), world_.Data(), world_.Clock(),
               world_.Catalogue()) {
  for (const ModuleEntry& entry : modules) modules_.push_back(entry.build(context_));
  world_.Start();
}

Scene::~Scene() {
  // The last module first: each may hold on to what the ones before it provided.
  while (!modules_.empty()) modules_.pop_back();
}

}  // namespace kt
