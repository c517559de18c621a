/*
 * Starts a whole scene on fake services for each test and runs frames until the new game is ready.
 * The helpers then reach game data, panels and labels through that scene, so a test can change a
 * value, run frames and read the result from the screen or the save.
 */
#pragma once
// A started new game on fake services, with the theatre screens of the real scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/scene/scene.h"
#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "shell/security_question_popup.h"
#include "shell/tutorial.h"
#include "state/save_format.h"
#include "theatres/manage_theatre.h"
#include "tower/tower_module.h"

namespace kt::testing {

struct TheatreFixture : ::testing::Test {
  // The scene is built on these services, so they are declared first and destroyed last.
  FakeServiceSet fakes;
  std::unique_ptr<Scene> scene;

  void SetUp() override {
    scene = std::make_unique<Scene>(fakes.services);
    int frames = 0;
    while (!(Data().DataLoaded() && scene->Clock().PassesFinished() >= 2 &&
             !scene->Clock().Calculating())) {
      // Stops a start that never finishes; a failure here also keeps the test body from running.
      ASSERT_LT(frames++, 2000) << "the new game did not start";
      headless::RunFrames(scene->GetEngine(), 1);
    }
  }

  DataManager& Data() { return scene->Data(); }
  GameData& Game() { return *Data().data; }
  PlayerData& Player() { return *Game().player; }
  ManageTheatre& Screen() { return scene->Get<ManageTheatre>(); }
  PanelManager& Panels() { return scene->Panels(); }

  UiObject& Panel(PanelType t) { return *Panels().allPanels[static_cast<size_t>(t)]; }
  // Paths start below the panel's frame/content. A wrong path throws, which fails the test with
  // the path's name instead of dereferencing null.
  UiObject& Get(PanelType t, const std::string& path) {
    UiObject* o = Panel(t).Find("frame/content/" + path);
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }
  std::string TextOf(PanelType t, const std::string& path) { return Get(t, path).GetText().text; }
  bool Enabled(PanelType t, const std::string& path) { return Get(t, path).GetButton().enabled; }

  // The field holds the amount shifted by kMoneyOffset, so Money() gives back the dollars passed
  // in.
  void SetMoney(int64_t dollars) { Player().money = dollars - kMoneyOffset; }
  // The game as the save file has it now.
  GamePtr Saved() { return DecodeSave(fakes.data.files.at("save.bin")); }
  void Frames(int n) { headless::RunFrames(scene->GetEngine(), n); }
};

}  // namespace kt::testing
