/*
 * Ties the named parts of one shop row to a product: Fill writes the amounts and the price, and a
 * tap hands the remembered product id to the buy callback. Until Fill has run the id is empty and
 * a tap does nothing.
 */
#include "shop/fill_iap_item.h"

#include <stdexcept>

#include "platform/format.h"
#include "shop/my_iap_manager.h"

namespace kt {

FillIAPItem::FillIAPItem(UiObject& row, Buy buy)
    : dollarDisplay(row.FindDescendant(kDollar)),
      nonEventPrice(row.FindDescendant(kNonEvent)),
      getIAPBtn(row.FindDescendant(kBuy)),
      buy_(std::move(buy)) {
  if (!dollarDisplay || !getIAPBtn) throw std::invalid_argument("shop row: missing parts");
  // The handler keeps `this`, so the object must stay at its address while the subscription lives.
  tap_ = getIAPBtn->OnTap([this] { BuyProduct(); });
}

void FillIAPItem::Fill(int64_t dollarAmount, const std::string& price, const std::string& productID,
                       bool isEvent) {
  // For a pack of 50,000 a sale row shows 100,000 here and 50,000 as the normal amount.
  dollarDisplay->GetText().text = FormatMoney(isEvent ? 2 * dollarAmount : dollarAmount);
  if (nonEventPrice) {
    nonEventPrice->SetActive(isEvent);
    nonEventPrice->GetText().text = FormatMoney(dollarAmount);
  }
  if (UiObject* label = getIAPBtn->Find("label")) label->GetText().text = price;
  // A row without a store price cannot be bought; BuyProduct tests the same flag.
  getIAPBtn->GetButton().enabled = price != MyIAPManager::kNotAvailable;
  saveProductID = productID;
}

void FillIAPItem::BuyProduct() {
  if (!getIAPBtn->GetButton().enabled || saveProductID.empty()) return;
  buy_(saveProductID);
}

}  // namespace kt
