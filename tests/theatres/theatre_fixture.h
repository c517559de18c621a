/*
 * Loads the theatre modules into the started scene and gives the theatre tests short ways to reach
 * panels, texts and buttons by path.
 */
#pragma once
// A started new game on fake services, with the theatre screens of the real scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/modules.h"
#include "../support/started_scene.h"
#include "shell/security_question_popup.h"
#include "shell/tutorial.h"
#include "theatres/manage_theatre.h"
#include "tower/tower_module.h"

namespace kt::testing {

struct TheatreFixture : StartedScene {
  const std::vector<ModuleEntry>& Modules() override {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::vector<ModuleEntry> modules = WithGuide(TheatreFamily());
    return modules;
  }
  ManageTheatre& Screen() { return scene->Get<ManageTheatre>(); }

  UiObject& Panel(PanelType t) { return *Panels().allPanels[static_cast<size_t>(t)]; }
  UiObject& Get(PanelType t, const std::string& path) {
    UiObject* o = Panel(t).Find("frame/content/" + path);
    // A wrong path fails with its name instead of a null dereference.
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }
  std::string TextOf(PanelType t, const std::string& path) { return Get(t, path).GetText().text; }
  bool Enabled(PanelType t, const std::string& path) { return Get(t, path).GetButton().enabled; }
};

}  // namespace kt::testing
