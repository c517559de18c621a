#pragma once
// One money pack row of the shop: the dollars it grants (on a sale row the doubled amount over
// the normal one), and the buy button labelled with the store's price.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/event.h"
#include "platform/ui.h"

namespace kt {

class FillIAPItem {
 public:
  static constexpr const char* kDollar = "dollarDisplay";
  static constexpr const char* kNonEvent = "nonEventPrice";
  static constexpr const char* kBuy = "getIAPBtn";

  using Buy = std::function<void(const std::string& productID)>;
  FillIAPItem(UiObject& row, Buy buy);

  void Fill(int64_t dollarAmount, const std::string& price, const std::string& productID,
            bool isEvent);
  void BuyProduct();

  UiObject* dollarDisplay;
  UiObject* nonEventPrice;  // only on sale rows
  UiObject* getIAPBtn;
  std::string saveProductID;

 private:
  Buy buy_;
  Subscription tap_;
};

}  // namespace kt
