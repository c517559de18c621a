#include "theatres/buy_upgrades.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "state/config_tables.h"
#include "state/data_manager.h"
#include "theatres/manage_theatre.h"
#include "theatres/tab_group.h"

namespace kt {

namespace {

std::vector<UiObject*> Tabs(const std::array<UiObject*, kUpgradeKinds>& tabs) {
  return {tabs.begin(), tabs.end()};
}
}  // namespace

bool HasUpgrade(const TheatreData& theatre, int32_t index) {
  return std::find(theatre.boughtUpgrades.begin(), theatre.boughtUpgrades.end(), index) !=
         theatre.boughtUpgrades.end();
}

BuyUpgrades::BuyUpgrades(DataManager& dataManager, ManageTheatre& manageTheatre,
                         Scheduler& routines, UiObject& theatreSeatsText,
                         const BuyUpgradesObjects& objects)
    : ShownWatcher(Required(objects.panel, "panel")),
      allItems(Required(objects.itemContainer, "item list"),
               Required(objects.rowTemplate, "row template")),
      dataManager_(dataManager),
      manageTheatre_(manageTheatre),
      routines_(routines),
      theatreSeatsText_(theatreSeatsText),
      ui_(objects) {
  Required(ui_.theatreNameText, "name label");
  Required(ui_.levelText, "level label");
  Required(ui_.chooseHint, "hint");
  for (int kind = 0; kind < kUpgradeKinds; ++kind)
    taps_.push_back(
        Required(ui_.kindTabs[static_cast<size_t>(kind)], "kind tab").OnTap([this, kind] {
          ShowUpgrades(kind);
        }));
  taps_.push_back(Required(ui_.backButton, "back button").OnTap([this] { BackToTheatre(); }));
}

BuyUpgrades::~BuyUpgrades() { routines_.StopAll(this); }

void BuyUpgrades::Prepare() {
  allItems.Clear();
  shownType = -1;
  PaintTabs(Tabs(ui_.kindTabs), -1);
  ui_.chooseHint->Show();
  const TheatrePtr theatre = manageTheatre_.GetCurrentTheatre();
  if (!theatre) return;
  ui_.theatreNameText->GetText().text = theatre->theatreName.str();
  ui_.levelText->GetText().text =
      "Theatre level:\n<size=56><b>" + std::to_string(theatre->GetLevel());
}

void BuyUpgrades::ShowUpgrades(int upgradeType) {
  allItems.Clear();
  const TheatrePtr theatre = manageTheatre_.GetCurrentTheatre();
  if (!theatre || upgradeType < 0 || upgradeType >= kUpgradeKinds) return;
  shownType = upgradeType;
  PaintTabs(Tabs(ui_.kindTabs), upgradeType);
  ui_.chooseHint->Hide();
  const int level = theatre->GetLevel();
  bool previousBought = true;
  for (const UpgradeConfigItem& item : dataManager_.world.tables.upgrades.upgradeItems) {
    if (static_cast<int>(item.upgradeType) != upgradeType) continue;
    allItems.Add(dataManager_, manageTheatre_)
        .Fill(
            level, item, [this](const UpgradeConfigItem& i) { UpgradeBought(i); }, previousBought);
    previousBought = HasUpgrade(*theatre, item.index);
  }
}

bool BuyUpgrades::CanBuy(const UpgradeConfigItem& item) const {
  const TheatrePtr theatre = manageTheatre_.GetCurrentTheatre();
  if (!theatre || HasUpgrade(*theatre, item.index)) return false;
  if (theatre->GetLevel() < item.unlockLevel) return false;
  if (dataManager_.data->player->Money() < item.upgradePrice) return false;
  const UpgradeConfigItem* previous = nullptr;
  for (const UpgradeConfigItem& u : dataManager_.world.tables.upgrades.upgradeItems) {
    if (u.index == item.index) break;
    if (u.upgradeType == item.upgradeType) previous = &u;
  }
  return !previous || HasUpgrade(*theatre, previous->index);
}

void BuyUpgrades::UpgradeBought(const UpgradeConfigItem& toBuy) {
  // The rows are the guard; this keeps a second tap before the list is rebuilt from buying the
  // same upgrade twice.
  if (!CanBuy(toBuy)) return;
  const TheatrePtr theatre = manageTheatre_.GetCurrentTheatre();
  theatre->boughtUpgrades.Add(toBuy.index);
  if (toBuy.upgradeType == UpgradeConfigItem::UpgradeType::SEATS) {
    theatre->nrSeats += static_cast<int32_t>(toBuy.upgradeAmount);
    theatreSeatsText_.GetText().text = "Seats: " + std::to_string(theatre->nrSeats);
  }
  PlayerData& player = *dataManager_.data->player;
  player.ChangeMoney(-static_cast<int64_t>(toBuy.upgradePrice), true, true, dataManager_.world);
  // The tap came from a row of the list: rebuild it once the tap is over.
  const int kind = static_cast<int>(toBuy.upgradeType);
  routines_.Later([this, kind] { ShowUpgrades(kind); }, this);
}

void BuyUpgrades::BackToTheatre() {
  if (const TheatrePtr theatre = manageTheatre_.GetCurrentTheatre())
    manageTheatre_.ShowTheatre(theatre->ID, true);
}

}  // namespace kt
