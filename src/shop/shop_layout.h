/*
 * Fills two panels that already exist in `allPanels` and returns the pointers their screen classes
 * work with.
 */
#pragma once
// The authored time machine (TIMEMACHINE) and shop (IAPSHOP) screens.
#include <vector>

#include "platform/ui.h"
#include "shop/iap_shop.h"
#include "shop/time_machine.h"
#include "state/game_table.h"
#include "state/shop_table.h"
#include "state/text_table.h"

namespace kt {

// `allPanels` must be ordered by PanelType, whose value is used as the index.
TimeMachineObjects BuildTimeMachineScreen(const TextTable& texts,
                                          const std::vector<UiObject*>& allPanels,
                                          const GameConfig& game, const ShopConfig& shop);
IAPShopObjects BuildShopScreen(const TextTable& texts, const std::vector<UiObject*>& allPanels);

}  // namespace kt
