#pragma once
// The world without the screens: the tables, the engine's frame clock and routines, the data
// manager with the run's game, the movie catalogue and the game clock with its hourly steps.
// The game builds its screens over one; kinotrove-sim and the tests of the clock run it alone.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/services.h"
#include "sim/time_manager.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/movie_data_base.h"

namespace kt {

class GameWorld {
 public:
  // What a test may change in the tables before the world uses them.
  using Tuning = std::function<void(ContentTables&)>;

  // Reads the tables from `contentDir` (a broken table throws TableError naming it).
  explicit GameWorld(Services& services, const std::string& contentDir = KT_CONTENT_DIR,
                     const Tuning& tune = {});
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // Runs the data manager's start procedure over the next frames: load or create the game,
  // read the catalogues, start the clock.
  void Start();

  Engine& GetEngine() { return engine_; }
  Services& GetServices() { return services_; }
  const ContentTables& Tables() const { return tables_; }
  DataManager& Data() { return *dataManager_; }
  World& GetWorld() { return dataManager_->world; }
  TimeManager& Clock() { return *timeManager_; }
  MovieDataBase& Catalogue() { return *movieDataBase_; }

 private:
  // Keeps Services::Instance pointing at this world's services while it lives (the platform's
  // backends reach their services through it).
  struct ServicesScope {
    Services* previous;
    explicit ServicesScope(Services& s) : previous(Services::Instance) { Services::Instance = &s; }
    ~ServicesScope() { Services::Instance = previous; }
  };

  void RegisterHourlySteps();

  Services& services_;
  ServicesScope servicesScope_;
  ContentTables tables_;
  Engine engine_;
  std::unique_ptr<MovieDataBase> movieDataBase_;
  std::unique_ptr<TimeManager> timeManager_;
  std::unique_ptr<DataManager> dataManager_;
  Subscription dataManagerUpdates_;
  Subscription clockUpdates_;
};

}  // namespace kt
