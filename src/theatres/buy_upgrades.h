#pragma once
// The upgrade shop of the current theatre (THEATREUPGRADE): four kinds of upgrade (seats,
// screen, lobby, projector), each a chain bought in order, unlocked by the theatre's level.
#include <array>
#include <cstdint>

#include "commands/theatre_commands.h"
#include "platform/event.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "shell/screen_list.h"
#include "state/game_data.h"
#include "state/upgrade_table.h"
#include "theatres/fill_upgrade_item.h"

namespace kt {

class DataManager;
class ManageTheatre;

inline constexpr int kUpgradeKinds = 4;

struct BuyUpgradesObjects {
  UiObject* panel = nullptr;
  UiObject* theatreNameText = nullptr;
  UiObject* levelText = nullptr;
  std::array<UiObject*, kUpgradeKinds> kindTabs{};  // by UpgradeType
  UiObject* chooseHint = nullptr;                   // shown until a kind is chosen
  UiObject* itemContainer = nullptr;                // the scroll list's content
  const UiObject* rowTemplate = nullptr;
  UiObject* backButton = nullptr;  // "BackToTheatre"
};

class BuyUpgrades : public ShownWatcher {
 public:
  // `theatreSeatsText`: the management screen's seat label, which a seat upgrade updates.
  BuyUpgrades(DataManager& dataManager, ManageTheatre& manageTheatre, Scheduler& routines,
              UiObject& theatreSeatsText, const BuyUpgradesObjects& objects);
  ~BuyUpgrades() override;
  BuyUpgrades(const BuyUpgrades&) = delete;
  BuyUpgrades& operator=(const BuyUpgrades&) = delete;

  void OnShown() override { Prepare(); }
  // Name and level of the current theatre; no rows until a kind is chosen.
  void Prepare();
  void ShowUpgrades(int upgradeType);
  void UpgradeBought(const UpgradeConfigItem& toBuy);
  void BackToTheatre();

  ItemList<FillUpgradeItem> allItems;
  int shownType = -1;  // the kind on show, -1 before one is chosen

 private:
  // Whether the current theatre may buy `item` now: not bought yet, its level reached, the one
  // before it in its chain bought, and the money there.
  bool CanBuy(const UpgradeConfigItem& item) const;

  DataManager& dataManager_;
  ManageTheatre& manageTheatre_;
  Scheduler& routines_;
  UiObject& theatreSeatsText_;
  BuyUpgradesObjects ui_;
  std::vector<Subscription> taps_;
};

// Whether `theatre` has bought the upgrade with `index`.

}  // namespace kt
