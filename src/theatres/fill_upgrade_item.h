#pragma once
// One upgrade of the upgrade shop: icon, name, what it does, and its price on the buy button. An
// upgrade the theatre's level does not reach yet shows the lock with that level; one whose
// predecessor in its chain is not bought shows the lock alone; a bought one shows as installed.
#include <functional>

#include "platform/event.h"
#include "platform/ui.h"
#include "state/upgrade_table.h"

namespace kt {

class DataManager;
class ManageTheatre;

class FillUpgradeItem {
 public:
  using UpgradeAction = std::function<void(const UpgradeConfigItem&)>;

  // The names of the row's objects, as the authored template has them.
  static constexpr const char* kIcon = "upgradeIcon";
  static constexpr const char* kLockText = "lockText";
  static constexpr const char* kName = "itemName";
  static constexpr const char* kDescription = "description";
  static constexpr const char* kBuyButton = "BuyUpgrade";
  static constexpr const char* kInstalled = "upgradeInstalled";

  // `theatres` gives the current theatre, whose bought upgrades show as installed.
  FillUpgradeItem(UiObject& row, const DataManager& data, const ManageTheatre& theatres);
  FillUpgradeItem(const FillUpgradeItem&) = delete;
  FillUpgradeItem& operator=(const FillUpgradeItem&) = delete;

  void Fill(int theatreLevel, const UpgradeConfigItem& toFill, UpgradeAction toCall,
            bool prevUpgradeUnlocked);
  // The buy button: hands the item to the screen (only while the button is enabled).
  void BuyUpgrade();

  UpgradeConfigItem saveItem;
  UpgradeAction saveAction;
  UiObject* upgradeIcon;
  UiObject* lockText;
  UiObject* itemName;
  UiObject* description;
  UiObject* buyButton;
  UiObject* upgradeInstalled;

 private:
  const DataManager& data_;
  const ManageTheatre& theatres_;
  Subscription tap_;
};

}  // namespace kt
