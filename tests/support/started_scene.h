#pragma once
// A game started on fake services in the real scene: the frames until the data manager has read
// or made the game and the clock has done its first hourly work (a new game's second pass).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scene/scene.h"
#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "shell/panel_manager.h"
#include "state/save_format.h"

namespace kt::testing {

inline bool GameStarted(Scene& scene) {
  return scene.Data().DataLoaded() && scene.Clock().PassesFinished() >= 2 &&
         !scene.Clock().Calculating();
}

// Runs frames until the scene's game has started; a test failure and false after `limit`.
inline bool RunUntilStarted(Scene& scene, int limit = 2000) {
  for (int frames = 0; !GameStarted(scene); ++frames) {
    if (frames >= limit) {
      ADD_FAILURE() << "the game did not start in " << limit << " frames";
      return false;
    }
    headless::RunFrames(scene.GetEngine(), 1);
  }
  return true;
}

// A fixture with the modules it names (GameModules() for the whole game, or a family's from
// modules.h) started on fake services.
struct StartedScene : ::testing::Test {
  FakeServiceSet fakes;
  std::unique_ptr<Scene> scene;
  GameWorld::Tuning tune;  // changes to the tables, set before the scene is built

  virtual const std::vector<ModuleEntry>& Modules() = 0;
  // What a test changes on the services before the game starts.
  virtual void Prepare() {}

  void SetUp() override {
    Prepare();
    StartScene();
  }
  // A fresh scene over the same services and files (a restart), started.
  void StartScene() {
    scene.reset();
    scene = std::make_unique<Scene>(fakes.services, KT_CONTENT_DIR, Modules(), tune);
    ASSERT_TRUE(RunUntilStarted(*scene));
  }

  DataManager& Data() { return scene->Data(); }
  GameData& Game() { return *Data().data; }
  PlayerData& Player() { return *Game().player; }
  PanelManager& Panels() { return scene->Panels(); }
  void Frames(int n) { headless::RunFrames(scene->GetEngine(), n); }
  void SetMoney(int64_t dollars) { Player().money = dollars - kMoneyOffset; }
  // The game as the save file has it now.
  GamePtr Saved() { return DecodeSave(fakes.data.files.at("save.bin")); }
};

}  // namespace kt::testing
