#pragma once
// The authored snack market (BUYFOOD): the storage line with its enlargement, the wholesale
// block, the list of food rows, and the two pop-ups over the panel.
#include <vector>

#include "platform/ui.h"
#include "theatres/buy_food.h"

namespace kt {

inline constexpr float kFoodRowWidth = 972;
inline constexpr float kFoodRowHeight = 250;

// Fills the panel's content and adds the pop-ups to the panel; returns the objects BuyFood uses.
BuyFoodObjects BuildFoodScreen(const std::vector<UiObject*>& allPanels);

// The row template "FillFoodItem" under `parent`, inactive.
UiObject& BuildFoodItem(UiObject& parent);

}  // namespace kt
