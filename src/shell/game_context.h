#pragma once
// What the game's modules share, and the module itself. One GameContext per run carries the
// world (game state, tables, services, clock, catalogue) and the engine; a module builds its
// layout, creates its components with what they use passed in, wires its taps and registers
// its updates and hourly steps, all in its one entry point. A module may publish a part for the
// modules after it (Provide) and find what the ones before it published (Get).
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "platform/engine.h"
#include "platform/services.h"
#include "sim/time_manager.h"
#include "state/data_manager.h"
#include "state/movie_data_base.h"
#include "state/world.h"

namespace kt {

struct ContentTables;

class GameContext {
 public:
  GameContext(Engine& e, Services& s, const ContentTables& t, DataManager& d, TimeManager& c,
              MovieDataBase& m)
      : engine(e), services(s), tables(t), data(d), world(d.world), clock(c), catalogue(m) {}
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  UiObject& Root() const { return engine.Root(); }
  Scheduler& Routines() const { return engine.Routines(); }

  // Publishes `part` for the modules built after this one; it must outlive them.
  template <class T>
  void Provide(T& part) {
    parts_[std::type_index(typeid(T))] = &part;
  }
  // What an earlier module published, or null.
  template <class T>
  T* Find() const {
    auto it = parts_.find(std::type_index(typeid(T)));
    return it == parts_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // What an earlier module published; a logic_error naming the type when none did.
  template <class T>
  T& Get() const {
    if (T* part = Find<T>()) return *part;
    throw std::logic_error(std::string("no module provides ") + typeid(T).name());
  }
  void Withdraw(const std::type_index& type) { parts_.erase(type); }

  Engine& engine;
  Services& services;
  const ContentTables& tables;
  DataManager& data;
  World& world;
  TimeManager& clock;
  MovieDataBase& catalogue;

 private:
  std::map<std::type_index, void*> parts_;
};

// A module owns what its entry point built; destroying it undoes its registrations.
class Module {
 public:
  virtual ~Module() = default;
};

using ModuleBuilder = std::unique_ptr<Module> (*)(GameContext& context);

struct ModuleEntry {
  const char* name;
  ModuleBuilder build;
};

// Sets a port of the World while it lives, and clears it again when it goes.
template <class T>
class PortBinding {
 public:
  PortBinding(T*& slot, T& value) : slot_(slot), value_(&value) { slot_ = value_; }
  ~PortBinding() {
    if (slot_ == value_) slot_ = nullptr;
  }
  PortBinding(const PortBinding&) = delete;
  PortBinding& operator=(const PortBinding&) = delete;

 private:
  T*& slot_;
  T* value_;
};

}  // namespace kt
