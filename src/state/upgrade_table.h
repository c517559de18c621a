#pragma once
// Theatre upgrades and modernization (upgrades.json).
#include <cstdint>
#include <string>
#include <vector>

namespace kt {

struct UpgradeConfigItem {
  enum class UpgradeType : int32_t { SEATS = 0, SCREEN = 1, LOBBY = 2, PROJECTOR = 3 };

  int32_t index = 0;  // stored in a theatre's boughtUpgrades; unique
  std::string itemName;
  std::string iconName;      // sprite "upgrades/" + iconName
  int32_t unlockLevel = 0;   // theatre level
  int32_t upgradePrice = 0;  // dollars
  float upgradeAmount = 0;   // seats added, or added to the ticket or food multiplier
  UpgradeType upgradeType = UpgradeType::SEATS;
};

// Modernizing a grown theatre. The n-th modernization costs
// ((n * costPerLevel) ^ costExponent + costBase) dollars, rounded to whole costUnits.
struct ModernizationConfig {
  int32_t unlockLevel = 0;  // theatre level from which a theatre can be modernized
  float costPerLevel = 0;
  float costExponent = 0;
  float costBase = 0;    // dollars, the first modernization
  int32_t costUnit = 0;  // dollars
};

struct UpgradeConfig {
  std::vector<UpgradeConfigItem> upgradeItems;  // each kind's chain in list order
  ModernizationConfig modernization;
};

}  // namespace kt
