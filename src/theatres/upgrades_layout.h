#pragma once
// The authored upgrade shop (THEATREUPGRADE) and modernization screen (MODERNIZE) of the current
// theatre.
#include <vector>

#include "platform/ui.h"
#include "theatres/buy_upgrades.h"
#include "theatres/modernize_theatre.h"

namespace kt {

inline constexpr float kUpgradeRowWidth = 972;
inline constexpr float kUpgradeRowHeight = 210;

struct UpgradeScreenObjects {
  BuyUpgradesObjects shop;
  ModernizeTheatreObjects modernize;
};

UpgradeScreenObjects BuildUpgradeScreens(const std::vector<UiObject*>& allPanels);

// The row template "FillUpgradeItem" under `parent`, inactive.
UiObject& BuildUpgradeItem(UiObject& parent);

}  // namespace kt
