#pragma once
// The authored upgrade shop (THEATREUPGRADE) and modernization screen (MODERNIZE) of the current
// theatre.
#include <vector>

#include "platform/ui.h"
#include "state/text_table.h"
#include "state/upgrade_table.h"
#include "theatres/buy_upgrades.h"
#include "theatres/modernize_theatre.h"

namespace kt {

inline constexpr float kUpgradeRowWidth = 972;
inline constexpr float kUpgradeRowHeight = 210;

struct UpgradeScreenObjects {
  BuyUpgradesObjects shop;
  ModernizeTheatreObjects modernize;
};

// `config`: the modernization level on the lock; `ticketBonus`: the lasting bonus each
// modernization adds, as a fraction.
UpgradeScreenObjects BuildUpgradeScreens(const TextTable& texts,
                                         const std::vector<UiObject*>& allPanels,
                                         const ModernizationConfig& config, float ticketBonus);

// The row template "FillUpgradeItem" under `parent`, inactive.
UiObject& BuildUpgradeItem(const TextTable& texts, UiObject& parent);

}  // namespace kt
