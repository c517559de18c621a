#include "theatres/modernize_theatre.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/format.h"
#include "shell/security_question_popup.h"
#include "sim/time_manager.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "theatres/manage_theatre.h"

namespace kt {

namespace {

std::string DateOf(int64_t gameHour) {
  const ScaledTime t = TimeManager::GetSpecificTime(gameHour);
  return std::to_string(t.day) + ". " + TimeManager::GetMonthString(t.month) + " " +
         std::to_string(t.year);
}
}  // namespace

ModernizeTheatre::ModernizeTheatre(DataManager& dataManager, ManageTheatre& manageTheatre,
                                   const ModernizeTheatreObjects& objects,
                                   SecurityQuestionPopup* dialog)
    : ShownWatcher(Required(objects.panel, "panel")),
      levelLockedItems(objects.levelLockedItems),
      dataManager_(dataManager),
      manageTheatre_(manageTheatre),
      ui_(objects),
      dialog_(dialog) {
  Required(ui_.titleText, "title");
  Required(ui_.lastModernizationText, "last modernization label");
  Required(ui_.bonusText, "bonus label");
  Required(ui_.levelText, "level label");
  Required(levelLockedItems[0], "modernization group");
  Required(levelLockedItems[1], "locked group");
  taps_.push_back(
      Required(ui_.modernizeButton, "modernize button").OnTap([this] { StartModernization(); }));
  taps_.push_back(Required(ui_.backButton, "back button").OnTap([this] { BackToTheatre(); }));
}

ModernizeTheatre::~ModernizeTheatre() { *alive_ = false; }

int64_t ModernizeTheatre::modUpgradeCost(int currentLevel, const ModernizationConfig& config) {
  // The price grows with the number of modernizations, in whole cost units.
  const float scaled = static_cast<float>(currentLevel) * config.costPerLevel;
  const float grown = static_cast<float>(
      std::pow(static_cast<double>(scaled), static_cast<double>(config.costExponent)));
  const float unitInverse = 1.0f / static_cast<float>(config.costUnit);
  return RoundToInt64(RoundHalfEven((grown + config.costBase) * unitInverse)) * config.costUnit;
}

const ModernizationConfig& ModernizeTheatre::Config() const {
  return dataManager_.world.tables.upgrades.modernization;
}

void ModernizeTheatre::Fill() {
  myTheatre = manageTheatre_.GetCurrentTheatre();
  if (!myTheatre) return;
  const TheatreData& t = *myTheatre;
  ui_.titleText->GetText().text = t.theatreName.str();
  ui_.lastModernizationText->GetText().text =
      t.lastModernization == 0 ? "never" : DateOf(t.lastModernization);
  const float bonus = static_cast<float>(t.modLevel) *
                      dataManager_.world.tables.shows.modernizationTicketBonus * 100.0f;
  ui_.bonusText->GetText().text = "+" + std::to_string(RoundToInt(bonus)) + "%";
  const int32_t level = t.GetLevel();
  ui_.levelText->GetText().text = "Theatre Level: " + std::to_string(level);
  const int64_t cost = modUpgradeCost(t.modLevel, Config());
  if (UiObject* label = ui_.modernizeButton->Find("label"))
    label->GetText().text = FormatMoney(cost);
  ui_.modernizeButton->GetButton().enabled = dataManager_.data->player->Money() >= cost;
  const bool grown = level >= Config().unlockLevel;
  levelLockedItems[0]->SetActive(grown);
  levelLockedItems[1]->SetActive(!grown);
}

bool ModernizeTheatre::CanModernize() const {
  return myTheatre && myTheatre->GetLevel() >= Config().unlockLevel &&
         dataManager_.data->player->Money() >= modUpgradeCost(myTheatre->modLevel, Config());
}

void ModernizeTheatre::StartModernization() {
  // The button (shown and enabled only for a grown theatre the player can pay for) is the guard.
  if (!ui_.modernizeButton->GetButton().enabled || !ui_.modernizeButton->ActiveInHierarchy() ||
      !CanModernize())
    return;
  std::weak_ptr<bool> alive = alive_;
  AskQuestion(dialog_,
              "Modernize " + myTheatre->theatreName.str() +
                  "?\nIts upgrades, extra seats and level start again.",
              [this, alive](bool yes) {
                if (yes && !alive.expired()) Modernize();
              });
}

void ModernizeTheatre::Modernize() {
  if (!CanModernize()) return;
  TheatreData& t = *myTheatre;
  const int64_t cost = modUpgradeCost(t.modLevel, Config());
  ++t.modLevel;
  t.lastModernization = dataManager_.data->time;
  // Back to the seats the theatre was built with; one this version has no row for loses only the
  // seats its upgrades added.
  if (std::optional<TheatreConfigItem> row =
          FindTheatreConfig(dataManager_.world.tables.theatres, t.ID)) {
    t.nrSeats = row->nrSeats;
  } else {
    for (const UpgradeConfigItem& u : dataManager_.world.tables.upgrades.upgradeItems)
      if (u.upgradeType == UpgradeConfigItem::UpgradeType::SEATS &&
          std::find(t.boughtUpgrades.begin(), t.boughtUpgrades.end(), u.index) !=
              t.boughtUpgrades.end())
        t.nrSeats -= static_cast<int32_t>(u.upgradeAmount);
  }
  t.boughtUpgrades.Clear();
  t.totalRevenue = 0;
  dataManager_.data->player->ChangeMoney(-cost, true, true, dataManager_.world);
  Fill();
}

void ModernizeTheatre::BackToTheatre() {
  if (const TheatrePtr theatre = manageTheatre_.GetCurrentTheatre())
    manageTheatre_.ShowTheatre(theatre->ID, true);
}

}  // namespace kt
