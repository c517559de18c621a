#pragma once
// The snack market (BUYFOOD): the food items of the shared storage with their stock and selling
// prices, the buy pop-up for one item, the storage enlargement, and the wholesale market that,
// once unlocked, refills the whole storage in one purchase.
#include <cstdint>
#include <vector>

#include "platform/event.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "shell/screen_list.h"
#include "state/food_table.h"
#include "state/text_table.h"
#include "theatres/fill_food_item.h"

namespace kt {

class DataManager;
class TimeManager;

// The objects of the screen, built by food_layout.
struct BuyFoodObjects {
  UiObject* panel = nullptr;
  UiObject* itemContainer = nullptr;  // the scroll list's content
  const UiObject* rowTemplate = nullptr;
  UiObject* storageText = nullptr;
  UiObject* capacityButton = nullptr;  // "ShowCapacityPopup"
  UiObject* unlockOffer = nullptr;     // shown until the wholesale market is unlocked
  UiObject* unlockButton = nullptr;    // "UnlockMarket"
  UiObject* marketBlock = nullptr;
  UiObject* wholesaleButton = nullptr;  // "BuyWholesale", its "label" child carries the price
  // The buy pop-up of one item.
  UiObject* buyPopup = nullptr;
  UiObject* popupTitle = nullptr;
  UiObject* unitPriceText = nullptr;
  UiObject* popupStockText = nullptr;
  UiObject* capacityLeftText = nullptr;
  UiObject* totalText = nullptr;
  UiObject* amountField = nullptr;  // an input field
  UiObject* plusButton = nullptr;   // "IncreaseNumber"
  UiObject* minusButton = nullptr;  // "DecreaseNumber"
  UiObject* buyButton = nullptr;    // "BuySelectedAmount"
  UiObject* closeBuyButton = nullptr;
  // The storage enlargement pop-up.
  UiObject* capacityPopup = nullptr;
  UiObject* capacityInfo = nullptr;
  UiObject* upgradeButton = nullptr;  // "DoUpgrade", its "label" child carries the price
  UiObject* closeCapacityButton = nullptr;
};

class BuyFood : public ShownWatcher {
 public:
  using FoodActionType = FillFoodItem::FoodActionType;

  BuyFood(DataManager& dataManager, TimeManager& clock, Scheduler& routines,
          const BuyFoodObjects& objects);
  ~BuyFood() override;
  BuyFood(const BuyFood&) = delete;
  BuyFood& operator=(const BuyFood&) = delete;

  // What showing the screen does: the wholesale block, then the list.
  void OnShown() override { Refresh(); }
  void Refresh();
  void ShowFoodItems();
  // After the shows of an hour: an open screen shows the stock they left.
  void ShowSoldStock();
  void FoodAction(const FoodConfigItem& actionItem, FoodActionType actionType);

  void ShowItemBuyPopup(const FoodConfigItem& toShow);
  void CloseItemBuyPopup();
  // The amount field's finished text.
  void InputChanged();
  void IncreaseNumber();
  void DecreaseNumber();
  void CheckMoney();
  void BuySelectedAmount();

  void ChangeFoodPrice(const FoodConfigItem& toChange, bool increase);

  void ShowCapacityPopup();
  int32_t CapacityAddAmount() const;
  int64_t CapacityUpgradePrice() const;
  void DoUpgrade();
  void CloseCapacityPopup();

  void UnlockMarket();
  void CalculateMarketCart();
  void BuyWholesale();

  ItemList<FillFoodItem> allItems;
  std::vector<int32_t> itemsToBuy;
  int64_t itemTotalCost = 0;
  FoodConfigItem saveItem;
  int32_t currentBuyAmount = 0;
  bool blockChange = false;

 private:
  const FoodMarketConfig& Market() const;
  const TextTable& Texts() const;
  void WriteAmount();
  int32_t FreeCapacity() const;
  int32_t StockOf(const FoodConfigItem& item) const;
  float Inflation() const;

  DataManager& dataManager_;
  TimeManager& clock_;
  Scheduler& routines_;
  BuyFoodObjects ui_;
  std::vector<Subscription> taps_;
};

}  // namespace kt
