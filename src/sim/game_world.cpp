/*
 * Builds the world that runs without screens and wires its parts together. The constructor loads
 * the tables, creates the catalogue, data manager and clock, and registers the hourly steps, but
 * no game exists until Start has run over later frames. From then on the engine updates the data
 * manager and then the clock, whose passes run the steps in the order given here.
 */
#include "sim/game_world.h"

#include "sim/hourly_world.h"
#include "state/config_tables.h"
#include "state/movie_ids.h"
#include "state/world_rules.h"

namespace kt {

GameWorld::GameWorld(Services& services, const std::string& contentDir, const Tuning& tune)
    : services_(services), servicesScope_(services), tables_(LoadContentTables(contentDir)) {
  // Runs before the catalogue, data manager and clock are built, so they see the changed tables.
  if (tune) tune(tables_);
  engine_.onException = [this](const std::string& message, const std::string& trace) {
    if (services_.log) services_.log->Exception(message, trace);
  };
  movieDataBase_ = std::make_unique<MovieDataBase>(contentDir);

  DataManager::Hooks hooks;
  // The hooks use members through this because the clock does not exist yet; they must not be
  // called before the constructor has finished.
  hooks.initDataBase = [this] {
    movieDataBase_->InitDataBase();
    // With the catalogue read, a loaded game's productions can be told apart from its releases.
    if (GamePtr& game = dataManager_->data)
      for (const RenumberedProduction& r : RenumberClashingProductions(*game, *movieDataBase_))
        if (services_.log) services_.log->Warning(DescribeRenumbering(r));
  };
  hooks.startEventCalculation = [this] { timeManager_->StartEventCalculation(); };
  dataManager_ = std::make_unique<DataManager>(engine_, services_, tables_, std::move(hooks));
  timeManager_ = std::make_unique<TimeManager>(engine_, dataManager_->world,
                                               TimeManager::ReadSalesTable(contentDir));
  RegisterHourlySteps();

  // The data manager first: the clock's pass reads the game it loads.
  dataManagerUpdates_ = engine_.AddComponent(*dataManager_);
  clockUpdates_ = engine_.AddComponent(*timeManager_);
  engine_.onPause = [this](bool paused) { dataManager_->OnApplicationPause(paused); };
}

// The handler reaches the data manager, which is destroyed before the engine, so it is removed
// first.
GameWorld::~GameWorld() { engine_.onPause = nullptr; }

void GameWorld::Start() { dataManager_->Start(); }

void GameWorld::RegisterHourlySteps() {
  TimeManager& clock = *timeManager_;
  // A plain pointer is enough: the catalogue is declared before the clock and so outlives the
  // steps that hold it.
  const MovieDataBase* catalogue = movieDataBase_.get();
  // The release first: a production released inside a catch-up plays and sells in the hours
  // after its release, with its real rating.
  clock.AddHourlyStep("production", Immediate([](ClockPass& p) { UpdateMovieProject(p.world); }));
  clock.AddHourlyStep("plannedMovies",
                      Immediate([](ClockPass& p) { UpdatePlannedMovies(p.world.Game()); }));
  clock.AddHourlyStep("market", Immediate([catalogue](ClockPass& p) {
                        UpdateMovieAvailability(p.world, catalogue);
                      }));
  clock.AddHourlyStep("marketing", Immediate([](ClockPass& p) { CheckMarketing(p.world); }));
  clock.AddHourlyStep("shows", [](ClockPass& p) { return CalculateShows(p); });
  clock.AddHourlyStep("ads", Immediate([](ClockPass& p) { UpdateAds(p.world); }));
  // Refers to the clock instead of copying salesPerc, because the curve is filled only in
  // StartEventCalculation, after this registration.
  clock.AddHourlyStep("sales",
                      [&clock](ClockPass& p) { return CalculateSales(p, clock.salesPerc); });
  clock.AddHourlyStep("press",
                      Immediate([](ClockPass& p) { CheckRandomEvents(p.world, p.timeFactor); }));
  clock.AddHourlyStep("releases", Immediate([](ClockPass& p) {
                        // The span excludes its first hour: a pass of 5 hours from 100 announces
                        // 101 to 105 and the next starts after 105, so no release is announced
                        // twice.
                        AnnounceReleases(p.world, p.startTime, SaturatingAdd(p.startTime, p.hours));
                      }));
}

}  // namespace kt
