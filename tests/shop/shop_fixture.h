#pragma once
// A started new game on fake services, with the store's prices set before the shop starts it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/modules.h"
#include "../support/started_scene.h"
#include "shop/shop_module.h"

namespace kt::testing {

struct ShopFixture : StartedScene {
  const std::vector<ModuleEntry>& Modules() override {
    static const std::vector<ModuleEntry> modules = WithGuide(ShopFamily());
    return modules;
  }
  void SetUp() override {
    fakes.store.prices = {{"2euro_google", "2.00 EUR"},   {"5euro_google", "5.00 EUR"},
                          {"10euro_google", "10.00 EUR"}, {"20euro_google", "20.00 EUR"},
                          {"50euro_google", "50.00 EUR"}, {"timemachine_google", "4.00 EUR"}};
    StartedScene::SetUp();
  }

  ShopModule& Shop() { return scene->Get<ShopModule>(); }
  int64_t Now() { return fakes.clock.ticks; }

  UiObject& Panel(PanelType t) { return *Panels().allPanels[static_cast<size_t>(t)]; }
  UiObject& Get(PanelType t, const std::string& path) {
    UiObject* o = Panel(t).Find("frame/content/" + path);
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }
  std::string TextOf(PanelType t, const std::string& path) { return Get(t, path).GetText().text; }
  // A tap as the player makes it: only an enabled, shown button takes it.
  bool Tap(UiObject& o) {
    if (!o.ActiveInHierarchy() || !o.GetButton().enabled) return false;
    o.GetButton().onClick.Raise();
    Frames(1);
    return true;
  }
  void Open(PanelType t) {
    Panels().ShowPanelInstant(static_cast<int>(t));
    Frames(1);
  }
};

}  // namespace kt::testing
