#pragma once
// A started game on fake services, with recorders behind the screens' ports, and helpers that
// move the wall clock and run frames until a clock pass has finished.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/started_scene.h"
#include "app/scene/scene.h"
#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "shell/loading_screen.h"
#include "shell/shell_module.h"
#include "sim/time_manager.h"
#include "state/data_manager.h"
#include "state/game_ports.h"

namespace kt::testing {

struct RecordedEvents : EventQueue {
  struct News {
    std::string title, content;
  };
  std::vector<News> news;
  std::vector<MoviePtr> premieres;
  std::vector<int> ceremonies;
  void QueueNews(const std::string& t, const std::string& c, int, bool) override {
    news.push_back({t, c});
  }
  void QueueMoviePremiere(MoviePtr m) override { premieres.push_back(std::move(m)); }
  void QueueAwardCeremony(int year) override { ceremonies.push_back(year); }
};

struct CountedProbe : FrameRateProbe {
  int measured = 0;
  void MeasureFPS() override { ++measured; }
};

// A frame clock on which every look takes `step` ticks, so a pass spends its budget of a frame
// after a known number of looks: 0 never spends it, more than the budget spends it at every look.
struct TickingClock : WallClock {
  explicit TickingClock(int64_t stepTicks) : step(stepTicks) {}
  int64_t NowTicks() override { return ticks += step; }
  int64_t ticks = 0;
  int64_t step;
};

struct ClockFixture : ::testing::Test {
  FakeServiceSet fakes;
  RecordedEvents events;
  CountedProbe probe;
  std::unique_ptr<Scene> scene;
  GameWorld::Tuning tune;  // changes to the tables, set before the scene is built

  // The modules the test needs: here the shell only (its loading panel shows the clock's
  // progress); the world and its clock need no screens.
  virtual const std::vector<ModuleEntry>& Modules() {
    static const std::vector<ModuleEntry> shellOnly = {{"shell", BuildShellModule}};
    return shellOnly;
  }

  // The scene with the clock's ports recorded here instead of reaching the screens. The first
  // pass runs frames later, so it already reports here.
  void BuildScene() {
    scene = std::make_unique<Scene>(fakes.services, KT_CONTENT_DIR, Modules(), tune);
    World().events = &events;
    World().frameRateProbe = &probe;
  }

  // Builds the scene and runs frames until the first hourly work is done (a new game's second
  // pass).
  void StartGame() {
    BuildScene();
    RunUntilStarted(*scene, 20'000);
  }

  TimeManager& Clock() { return scene->Clock(); }
  DataManager& Data() { return scene->Data(); }
  GameData& Game() { return *scene->Data().data; }
  PlayerData& Player() { return *Game().player; }
  kt::World& World() { return Data().world; }
  UiObject& LoadingPanel() { return *scene->Get<LoadingScreen>().panel; }
  std::string LoadingText() { return LoadingPanel().FindDescendant("loadingText")->GetText().text; }

  template <typename Done>
  int RunUntil(Done done, int limit = 20'000) {
    int frames = 0;
    while (!done()) {
      if (frames++ > limit) {
        ADD_FAILURE() << "condition not reached in " << limit << " frames";
        break;
      }
      headless::RunFrames(scene->GetEngine(), 1);
    }
    return frames;
  }

  // The next clock pass, after the last one; returns the frames it took.
  int NextPass() {
    int64_t before = Clock().PassesFinished();
    return RunUntil([&] { return Clock().PassesFinished() > before && !Clock().Calculating(); });
  }

  // Real seconds since the last update, then one pass.
  int PassAfterSeconds(int64_t seconds) {
    Game().lastUpdate = fakes.clock.ticks - seconds * kTicksPerSecond;
    return NextPass();
  }
};

}  // namespace kt::testing
