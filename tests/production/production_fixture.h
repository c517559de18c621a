/*
 * Gives the production tests a started game with short ways to its project, panels and money, and
 * builds crew members with a chosen salary.
 */
#pragma once
// A started new game with every module, and helpers for the production screens.
#include <string>

#include "../sim/sim_fixture.h"
#include "../support/modules.h"
#include "platform/input.h"
#include "production/production_module.h"
#include "shell/panel_manager.h"

namespace kt::testing {

struct ProductionFixture : ClockFixture {
  const std::vector<ModuleEntry>& Modules() override {
    // Built once and kept, since the caller receives a reference.
    static const std::vector<ModuleEntry> modules = WithGuide(ProductionFamily());
    return modules;
  }
  void SetUp() override {
    StartGame();
    Game().tutorial.baseTutorialIndex = -1;
  }

  ProductionModule& Production() { return scene->Get<ProductionModule>(); }
  // Looked up on each call, so a reference taken earlier still means the old project after a
  // cancellation or a release.
  MovieProjectData& Project() { return *Player().currentProject; }
  void Frame() { headless::RunFrames(scene->GetEngine(), 1); }
  // Opens a panel at once; the screen rebuilds in that frame.
  void Open(PanelType type) {
    scene->Panels().ShowPanelInstant(static_cast<int>(type));
    Frame();
  }
  PanelType OpenPanel() { return scene->Panels().openPanel; }
  // The field holds the amount less kMoneyOffset; Money() then reads back the dollars given here.
  void SetMoney(int64_t dollars) { Player().money = dollars - kMoneyOffset; }
  int Saves() const { return fakes.data.writeCount; }
  static CrewPtr Member(int32_t salary) {
    auto m = std::make_shared<CrewMember>();
    // A head of -1 counts as a blank member.
    m->headSprite = 0;
    m->crewName = "Crew " + std::to_string(salary);
    m->salary = salary;
    return m;
  }
};

// Tells a missing label from an empty one.
inline std::string TextOf(const UiObject* o) { return o && o->text ? o->text->text : "<none>"; }

}  // namespace kt::testing
