#pragma once
// One food item of the snack market: icon, name, stock, selling price with its arrows, the
// estimated sale at that price, and the buy button. An item locked by the company level shows
// the lock, its level, and takes no taps. The screen decides what a tap means.
#include <functional>

#include "platform/event.h"
#include "platform/ui.h"
#include "state/food_table.h"

namespace kt {

class DataManager;

class FillFoodItem {
 public:
  enum class FoodActionType { BUYFOOD = 0, INCPRICE = 1, DECPRICE = 2 };
  using FoodSelectAction = std::function<void(const FoodConfigItem&, FoodActionType)>;

  // The names of the row's objects, as the authored template has them.
  static constexpr const char* kIcon = "foodIcon";
  static constexpr const char* kName = "itemName";
  static constexpr const char* kStock = "stockText";
  static constexpr const char* kPrice = "priceText";
  static constexpr const char* kSold = "soldText";
  static constexpr const char* kUnlock = "unlockText";
  static constexpr const char* kBuyButton = "BuyMore";
  static constexpr const char* kIncButton = "IncPrice";
  static constexpr const char* kDecButton = "DecPrice";

  // Finds its parts under `row` (a copy of the template) and binds the three buttons.
  FillFoodItem(UiObject& row, const DataManager& data);
  FillFoodItem(const FillFoodItem&) = delete;
  FillFoodItem& operator=(const FillFoodItem&) = delete;

  void FillItem(const FoodConfigItem& itemConfig, int32_t inStock, FoodSelectAction callback);
  void BuyMore() { Report(FoodActionType::BUYFOOD); }
  void IncPrice() { Report(FoodActionType::INCPRICE); }
  void DecPrice() { Report(FoodActionType::DECPRICE); }

  FoodConfigItem saveItem;
  FoodSelectAction saveAction;
  UiObject* foodIcon;
  UiObject* itemName;
  UiObject* stockText;
  UiObject* priceText;
  UiObject* soldText;
  UiObject* unlockText;
  UiObject* buyButton;
  UiObject* incButton;
  UiObject* decButton;

 private:
  void Report(FoodActionType type);

  const DataManager& data_;
  Subscription taps_[3];
};

}  // namespace kt
