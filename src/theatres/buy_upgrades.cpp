/*
 * Runs the upgrade shop for whichever theatre ManageTheatre calls current, asking for it anew in
 * each step and not keeping it. Showing the screen runs Prepare, which leaves the list empty until
 * a tab calls ShowUpgrades with its kind. A row's callback leads to UpgradeBought, which runs the
 * buy command and then queues a rebuild of the same kind, so the next link of the chain can open.
 */
#include "theatres/buy_upgrades.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "commands/theatre_commands.h"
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
  // Checked once here because Prepare and ShowUpgrades use these objects without a null test.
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

// A rebuild queued by UpgradeBought captures this and must not run after destruction.
BuyUpgrades::~BuyUpgrades() { routines_.StopAll(this); }

void BuyUpgrades::Prepare() {
  allItems.Clear();
  shownType = -1;
  // No tab has index -1, so none is marked as chosen.
  PaintTabs(Tabs(ui_.kindTabs), -1);
  ui_.chooseHint->Show();
  const TheatrePtr theatre = manageTheatre_.GetCurrentTheatre();
  if (!theatre) return;
  ui_.theatreNameText->GetText().text = theatre->theatreName.str();
  ui_.levelText->GetText().text = dataManager_.world.tables.texts.Format(
      "upgrades.level", {std::to_string(theatre->GetLevel())});
}

void BuyUpgrades::ShowUpgrades(int upgradeType) {
  // The list is emptied before the tests, so a missing theatre or a kind out of range leaves no
  // rows from an earlier choice.
  allItems.Clear();
  const TheatrePtr theatre = manageTheatre_.GetCurrentTheatre();
  if (!theatre || upgradeType < 0 || upgradeType >= kUpgradeKinds) return;
  shownType = upgradeType;
  PaintTabs(Tabs(ui_.kindTabs), upgradeType);
  ui_.chooseHint->Hide();
  const int level = theatre->GetLevel();
  // The first upgrade of a chain has none before it, so it counts as open. If only the first of
  // three is bought, the rows receive true, true and false.
  bool previousBought = true;
  for (const UpgradeConfigItem& item : dataManager_.world.tables.upgrades.upgradeItems) {
    // Other kinds are skipped before previousBought is touched, so they can stand between the
    // links of a chain in the table. The links themselves must be in buying order there.
    if (static_cast<int>(item.upgradeType) != upgradeType) continue;
    allItems.Add(dataManager_, manageTheatre_)
        .Fill(
            level, item, [this](const UpgradeConfigItem& i) { UpgradeBought(i); }, previousBought);
    previousBought = HasUpgrade(*theatre, item.index);
  }
}

bool BuyUpgrades::CanBuy(const UpgradeConfigItem& item) const {
  const TheatrePtr theatre = manageTheatre_.GetCurrentTheatre();
  return theatre && CheckBuyUpgrade(dataManager_.world, theatre->ID, item.index).ok;
}

void BuyUpgrades::UpgradeBought(const UpgradeConfigItem& toBuy) {
  // The rows are the guard; the command keeps a second tap before the list is rebuilt from
  // buying the same upgrade twice.
  const TheatrePtr theatre = manageTheatre_.GetCurrentTheatre();
  if (!theatre || !DoBuyUpgrade(dataManager_.world, theatre->ID, toBuy.index)) return;
  // The seat label belongs to another screen, which this shop's rebuild doesn't reach, so it is
  // updated here from the new seat count.
  if (toBuy.upgradeType == UpgradeConfigItem::UpgradeType::SEATS)
    theatreSeatsText_.GetText().text =
        dataManager_.world.tables.texts.Format("theatre.seats", {std::to_string(theatre->nrSeats)});
  // The tap came from a row of the list: rebuild it once the tap is over.
  const int kind = static_cast<int>(toBuy.upgradeType);
  // The kind is captured by value because toBuy is only a reference and may be gone once the rows
  // are cleared.
  routines_.Later([this, kind] { ShowUpgrades(kind); }, this);
}

void BuyUpgrades::BackToTheatre() {
  if (const TheatrePtr theatre = manageTheatre_.GetCurrentTheatre())
    manageTheatre_.ShowTheatre(theatre->ID, true);
}

}  // namespace kt
