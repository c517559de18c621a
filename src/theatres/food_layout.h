#pragma once
// The authored snack market (BUYFOOD): the storage line with its enlargement, the wholesale
// block, the list of food rows, and the two pop-ups over the panel.
#include <vector>

#include "platform/ui.h"
#include "state/text_table.h"
#include "theatres/buy_food.h"

namespace kt {

inline constexpr float kFoodRowWidth = 972;
inline constexpr float kFoodRowHeight = 250;

// Fills the panel's content and adds the pop-ups to the panel; returns the objects BuyFood uses.
// `marketConfig`: the wholesale market's price, on its unlock button.
BuyFoodObjects BuildFoodScreen(const TextTable& texts, const std::vector<UiObject*>& allPanels,
                               const FoodMarketConfig& marketConfig);

// The row template "FillFoodItem" under `parent`, inactive.
UiObject& BuildFoodItem(const TextTable& texts, UiObject& parent);

}  // namespace kt
