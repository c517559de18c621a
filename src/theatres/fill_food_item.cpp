/*
 * Fills one food row of the snack market and passes its button taps on. FillItem stores the item
 * and the callback, then writes the labels and sets the buttons by the company level; the three
 * tap methods all go through Report, which hands the stored item and the kind of action to the
 * callback. The row changes neither price nor stock itself, so FillItem must run again for a
 * change to show.
 */
#include "theatres/fill_food_item.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "commands/food_rules.h"
#include "platform/format.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/world_rules.h"

namespace kt {

namespace {
constexpr double kCentsToDollars = 0.01;
const char* const kLockedIcon = "food/locked";
const char* const kIconFolder = "food/";

}  // namespace

FillFoodItem::FillFoodItem(UiObject& row, const DataManager& data)
    : foodIcon(&RequiredPart(row, kIcon)),
      itemName(&RequiredPart(row, kName)),
      stockText(&RequiredPart(row, kStock)),
      priceText(&RequiredPart(row, kPrice)),
      soldText(&RequiredPart(row, kSold)),
      unlockText(&RequiredPart(row, kUnlock)),
      buyButton(&RequiredPart(row, kBuyButton)),
      incButton(&RequiredPart(row, kIncButton)),
      decButton(&RequiredPart(row, kDecButton)),
      data_(data) {
  taps_[0] = buyButton->OnTap([this] { BuyMore(); });
  taps_[1] = incButton->OnTap([this] { IncPrice(); });
  taps_[2] = decButton->OnTap([this] { DecPrice(); });
}

// `itemConfig.index` must be a valid position in the player's price list: at() throws otherwise.
void FillFoodItem::FillItem(const FoodConfigItem& itemConfig, int32_t inStock,
                            FoodSelectAction callback) {
  saveItem = itemConfig;
  saveAction = std::move(callback);
  const GameData& game = *data_.data;
  const PlayerData& player = *game.player;
  const int32_t cents = player.food->foodSellingPrice.at(static_cast<size_t>(itemConfig.index));

  const TextTable& texts = data_.world.tables.texts;
  stockText->GetText().text = texts.Format("food.buy.in_stock", {FormatN0(inStock)});
  itemName->GetText().text = itemConfig.itemName;
  // Prices are stored in whole cents and turned into dollars only for display: 350 becomes 3.50.
  priceText->GetText().text = FormatMoneyCents(static_cast<double>(cents) * kCentsToDollars);

  // Reaching the unlock level is enough: an item of level 5 is open at company level 5 and locked
  // at 4.
  const bool locked =
      player.company->GetLevel(data_.world.tables.game.level) < itemConfig.unlockLevel;
  buyButton->GetButton().enabled = !locked;
  incButton->GetButton().enabled = !locked;
  decButton->GetButton().enabled = !locked;
  unlockText->SetActive(locked);
  // Name, stock and price are already written and stay visible on a locked row. Returning here
  // skips the sale estimate, so the placeholder text remains.
  if (locked) {
    foodIcon->GetImage().sprite = kLockedIcon;
    unlockText->GetText().text =
        texts.Format("food.row.unlock_level", {std::to_string(itemConfig.unlockLevel)});
    soldText->GetText().text = texts.Get("food.row.sold_unknown");
    return;
  }
  foodIcon->GetImage().sprite = kIconFolder + itemConfig.iconName;
  // The estimate takes the price in cents and the inflation at the current game time, so it can
  // change with time even when the price does not.
  const int32_t sold =
      FoodSoldPercent(itemConfig, cents, InflationAt(game.time, data_.world.tables.game.inflation),
                      data_.world.tables.shows);
  soldText->GetText().text = texts.Format("sold_percent", {std::to_string(sold)});
}

void FillFoodItem::Report(FoodActionType type) {
  // Locked rows take no taps even when called directly.
  if (!buyButton->GetButton().enabled) return;
  // The action may rebuild the list and so destroy this row: keep what it needs first.
  FoodSelectAction action = saveAction;
  FoodConfigItem item = saveItem;
  if (action) action(item, type);
}

}  // namespace kt
