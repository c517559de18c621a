/*
 * Shows the current theatre's modernization state and carries the modernization out after a
 * confirmation. Each time the panel is shown, Fill takes the theatre from ManageTheatre and
 * derives the texts, the price and the button state from it. A tap runs StartModernization, whose
 * question leads to Modernize only on a yes, and that fills the screen again. BackToTheatre
 * returns to the management screen.
 */
#include "theatres/modernize_theatre.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "commands/theatre_commands.h"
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

const ModernizationConfig& ModernizeTheatre::Config() const {
  return dataManager_.world.tables.upgrades.modernization;
}

void ModernizeTheatre::Fill() {
  myTheatre = manageTheatre_.GetCurrentTheatre();
  // Without a current theatre the texts and the button keep their earlier state.
  if (!myTheatre) return;
  const TheatreData& t = *myTheatre;
  ui_.titleText->GetText().text = t.theatreName.str();
  // Game hour 0 stands for "not modernized yet" and is not turned into a date.
  ui_.lastModernizationText->GetText().text =
      t.lastModernization == 0 ? "never" : DateOf(t.lastModernization);
  // The bonus grows linearly with the number of modernizations: at modLevel 3 and a ticket bonus
  // of 0.1 each, 3 * 0.1 * 100 shows as "+30%". Rounding removes the float error.
  const float bonus = static_cast<float>(t.modLevel) *
                      dataManager_.world.tables.shows.modernizationTicketBonus * 100.0f;
  ui_.bonusText->GetText().text = "+" + std::to_string(RoundToInt(bonus)) + "%";
  const int32_t level = t.GetLevel();
  ui_.levelText->GetText().text =
      dataManager_.world.tables.texts.Format("modernize.level", {std::to_string(level)});
  const CommandCheck check = CheckModernize(dataManager_.world, t.ID);
  if (UiObject* label = ui_.modernizeButton->Find("label"))
    label->GetText().text = FormatMoney(ModernizationCost(t.modLevel, Config()));
  ui_.modernizeButton->GetButton().enabled = check.ok;
  // The level alone picks the visible group, and reaching unlockLevel exactly is enough. A grown
  // theatre whose check fails for another reason, such as too little money, still shows its price,
  // on a disabled button.
  const bool grown = level >= Config().unlockLevel;
  levelLockedItems[0]->SetActive(grown);
  levelLockedItems[1]->SetActive(!grown);
}

bool ModernizeTheatre::CanModernize() const {
  return myTheatre && CheckModernize(dataManager_.world, myTheatre->ID).ok;
}

void ModernizeTheatre::StartModernization() {
  // The button (shown and enabled only for a grown theatre the player can pay for) is the guard.
  if (!ui_.modernizeButton->GetButton().enabled || !ui_.modernizeButton->ActiveInHierarchy() ||
      !CanModernize())
    return;
  std::weak_ptr<bool> alive = alive_;
  AskQuestion(
      dialog_,
      dataManager_.world.tables.texts.Format("modernize.question", {myTheatre->theatreName.str()}),
      [this, alive](bool yes) {
        // The weak pointer expires together with the screen, so it is tested before `this` is
        // used; a no changes nothing.
        if (yes && !alive.expired()) Modernize();
      });
}

void ModernizeTheatre::Modernize() {
  if (!myTheatre || !DoModernize(dataManager_.world, myTheatre->ID)) return;
  // Modernizing changes the next price, the bonus and the level, so the screen may switch to the
  // locked group here.
  Fill();
}

void ModernizeTheatre::BackToTheatre() {
  if (const TheatrePtr theatre = manageTheatre_.GetCurrentTheatre())
    manageTheatre_.ShowTheatre(theatre->ID, true);
}

}  // namespace kt
