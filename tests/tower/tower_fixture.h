#pragma once
// A started new game on fake services with the real authored tower, and a finger that presses,
// drags and lifts through the input layer as a player's would.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "../shell/guide_over.h"
#include "../support/started_scene.h"
#include "platform/input.h"
#include "shell/security_question_popup.h"
#include "shell/tutorial.h"
#include "theatres/manage_theatre.h"
#include "tower/door.h"
#include "tower/floor.h"
#include "tower/theatre_room.h"
#include "tower/tower_module.h"

namespace kt::testing {

struct TowerFixture : StartedScene {
  // The tower's doors open every family's screens.
  const std::vector<ModuleEntry>& Modules() override { return GameModules(); }
  void SetUp() override {
    StartedScene::SetUp();
    EndGuide(*scene);
  }

  const HomeScene& Home() { return scene->Get<TowerModule>().home; }
  UiObject& Tower() { return *Home().tower; }

  UiObject& Get(const std::string& path) {
    UiObject* o = Home().towerContent->Find(path);
    if (!o) throw std::runtime_error("no tower object " + path);
    return *o;
  }
  // "floor5/MANAGEMOVIES" and the like: the first object of that name in the tower.
  UiObject& Named(const std::string& name) {
    UiObject* o = Home().towerContent->FindDescendant(name);
    if (!o) throw std::runtime_error("no tower object named " + name);
    return *o;
  }

  // Scrolls the tower so that `o` sits in the middle of the screen, as far as it can go.
  void ScrollIntoView(UiObject& o) {
    ScrollBy(Tower(), kCanvasHeight / 2 - o.CanvasRect().Center().y);
  }

  void Press(Vec2 p) {
    scene->GetEngine().Pointer().Queue(InputEvent::Down(p));
    Frames(1);
  }
  void MoveTo(Vec2 p) {
    scene->GetEngine().Pointer().Queue(InputEvent::Move(p));
    Frames(1);
  }
  void Lift(Vec2 p) {
    scene->GetEngine().Pointer().Queue(InputEvent::Up(p));
    Frames(1);
  }
  // A finger tap on the middle of `o`, after bringing it into view; fails when something
  // else would take the finger.
  void TapOn(UiObject& o) {
    ScrollIntoView(o);
    Vec2 at = o.CanvasRect().Center();
    ASSERT_EQ(Input::TapTarget(Input::HitTest(scene->Root(), at)), &o) << o.Path() << " is covered";
    Press(at);
    Lift(at);
  }
  // Runs frames until the panel transition is over.
  void Settle() { Frames(40); }
};

}  // namespace kt::testing
