#pragma once
// The shop (IAPSHOP): one row per money pack, the sale header with its countdown, and a line
// that says what the store is doing (not ready, failed to start, the last purchase).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/ui.h"
#include "shell/screen_list.h"
#include "shop/fill_iap_item.h"

namespace kt {

class DataManager;
class MyIAPManager;
class TimeManager;

struct IAPShopObjects {
  UiObject* panel = nullptr;
  UiObject* itemContainer = nullptr;
  const UiObject* itemTemplate = nullptr;
  const UiObject* eventItemTemplate = nullptr;
  UiObject* eventHeader = nullptr;
  UiObject* timeLeftDisplay = nullptr;
  UiObject* storeStatus = nullptr;
};

class IAPShop : public ShownWatcher {
 public:
  IAPShop(DataManager& dataManager, TimeManager& clock, MyIAPManager& manager,
          const IAPShopObjects& objects);
  IAPShop(const IAPShop&) = delete;
  IAPShop& operator=(const IAPShop&) = delete;

  void OnShown() override { UpdateShop(); }
  void Update(float dt) override;
  void UpdateShop();
  // Offer state now: eventSecondsLeft, eventActive and the countdown.
  void CheckEvent();
  void ShowStatus(const std::string& text);

  std::vector<std::string> productIDs;
  ItemList<FillIAPItem> created;
  ItemList<FillIAPItem> createdEvent;
  bool eventActive = false;
  int64_t eventSecondsLeft = 0;
  IAPShopObjects ui;

 private:
  DataManager& dataManager_;
  TimeManager& clock_;
  MyIAPManager& manager_;
};

}  // namespace kt
