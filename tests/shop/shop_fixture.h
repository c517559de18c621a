#pragma once
// A started new game on fake services, with the store's prices set before the shop starts it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/scene/scene.h"
#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "shop/shop_module.h"
#include "state/save_format.h"

namespace kt::testing {

struct ShopFixture : ::testing::Test {
  FakeServiceSet fakes;
  std::unique_ptr<Scene> scene;

  void SetUp() override {
    fakes.store.prices = {{"2euro_google", "2.00 EUR"},   {"5euro_google", "5.00 EUR"},
                          {"10euro_google", "10.00 EUR"}, {"20euro_google", "20.00 EUR"},
                          {"50euro_google", "50.00 EUR"}, {"timemachine_google", "4.00 EUR"}};
    Prepare();
    Start();
  }
  // What a test changes on the services before the game starts.
  virtual void Prepare() {}
  void Start() {
    scene = std::make_unique<Scene>(fakes.services);
    int frames = 0;
    while (!(Data().DataLoaded() && scene->Clock().PassesFinished() >= 2 &&
             !scene->Clock().Calculating())) {
      ASSERT_LT(frames++, 2000) << "the new game did not start";
      headless::RunFrames(scene->GetEngine(), 1);
    }
  }

  DataManager& Data() { return scene->Data(); }
  GameData& Game() { return *Data().data; }
  PlayerData& Player() { return *Game().player; }
  PanelManager& Panels() { return scene->Panels(); }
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
  void SetMoney(int64_t dollars) { Player().money = dollars - kMoneyOffset; }
  GamePtr Saved() { return DecodeSave(fakes.data.files.at("save.bin")); }
  void Frames(int n) { headless::RunFrames(scene->GetEngine(), n); }
};

}  // namespace kt::testing
