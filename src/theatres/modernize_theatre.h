#pragma once
// The modernization of the current theatre (MODERNIZE): once the theatre has grown, its upgrades,
// extra seats and level progress are traded for a lasting ticket-revenue bonus; each later level
// then takes longer to reach.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/theatre_commands.h"
#include "platform/event.h"
#include "platform/ui.h"
#include "shell/screen_list.h"
#include "state/game_data.h"
#include "state/upgrade_table.h"

namespace kt {

class DataManager;
class ManageTheatre;
class SecurityQuestionPopup;

struct ModernizeTheatreObjects {
  UiObject* panel = nullptr;
  UiObject* titleText = nullptr;
  UiObject* lastModernizationText = nullptr;
  UiObject* bonusText = nullptr;
  UiObject* levelText = nullptr;
  UiObject* modernizeButton = nullptr;  // "StartModernization", its "label" child the price
  UiObject* backButton = nullptr;       // "BackToTheatre"
  // [0] shown from the modernization level on (it holds the button), [1] below it.
  std::array<UiObject*, 2> levelLockedItems{};
};

class ModernizeTheatre : public ShownWatcher {
 public:
  ModernizeTheatre(DataManager& dataManager, ManageTheatre& manageTheatre,
                   const ModernizeTheatreObjects& objects, SecurityQuestionPopup* dialog);
  ~ModernizeTheatre() override;
  ModernizeTheatre(const ModernizeTheatre&) = delete;
  ModernizeTheatre& operator=(const ModernizeTheatre&) = delete;

  void OnShown() override { Fill(); }
  void Fill();
  // The button: asks for confirmation, then modernizes.
  void StartModernization();
  // The modernization itself, once confirmed.
  void Modernize();
  void BackToTheatre();
  // Dollars for the next modernization of a theatre modernized `currentLevel` times.
  static int64_t modUpgradeCost(int currentLevel, const ModernizationConfig& config) {
    return ModernizationCost(currentLevel, config);
  }

  TheatrePtr myTheatre;
  std::array<UiObject*, 2> levelLockedItems{};

 private:
  bool CanModernize() const;
  const ModernizationConfig& Config() const;

  DataManager& dataManager_;
  ManageTheatre& manageTheatre_;
  ModernizeTheatreObjects ui_;
  std::vector<Subscription> taps_;
  SecurityQuestionPopup* dialog_;  // null: nothing is modernized
  // Cleared when the screen goes, so a late answer of the dialog finds nothing to do.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kt
