#pragma once
// The running game: the world (tables, engine, data manager, clock, catalogue) and, over it, the
// modules of the game in their order (app/scene/modules.cpp). The app builds one; each test
// builds a fresh one with fake services (and, if it likes, only the modules it needs), so no
// state leaks between them.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/services.h"
#include "shell/game_context.h"
#include "shell/panel_manager.h"
#include "sim/game_world.h"
#include "state/config_tables.h"

namespace kt {

// The game's modules, in the order they are built: each may use what those before it provide.
const std::vector<ModuleEntry>& GameModules();

class Scene {
 public:
  // Reads the tables from `contentDir` (a broken table throws TableError naming it), builds the
  // modules and starts the game: the data manager's start procedure runs over the next frames.
  explicit Scene(Services& services, const std::string& contentDir = KT_CONTENT_DIR,
                 const std::vector<ModuleEntry>& modules = GameModules(),
                 const GameWorld::Tuning& tune = {});
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& GetEngine() { return world_.GetEngine(); }
  UiObject& Root() { return world_.GetEngine().Root(); }
  const ContentTables& Tables() const { return world_.Tables(); }
  DataManager& Data() { return world_.Data(); }
  TimeManager& Clock() { return world_.Clock(); }
  MovieDataBase& Catalogue() { return world_.Catalogue(); }
  GameContext& Context() { return context_; }

  // What a module provided (PanelManager, ManageTheatre, ...), or a module itself by its type.
  template <class T>
  T& Get() {
    if constexpr (std::is_base_of_v<Module, T>) {
      for (auto& m : modules_)
        if (auto* found = dynamic_cast<T*>(m.get())) return *found;
      throw std::logic_error(std::string("no such module: ") + typeid(T).name());
    } else {
      return context_.Get<T>();
    }
  }
  PanelManager& Panels() { return Get<PanelManager>(); }

 private:
  GameWorld world_;
  GameContext context_;
  std::vector<std::unique_ptr<Module>> modules_;
};

}  // namespace kt
