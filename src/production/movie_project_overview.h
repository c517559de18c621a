#pragma once
// The entry to a production: the four preparation steps with their done marks, the total
// budget on the start button, and starting the production (charge, release time, the movie
// among the owned ones). While a production runs it hands over to the progress screen, where
// the production can also be cancelled for part of its budget back.
#include <array>
#include <string>
#include <vector>

#include "commands/production_commands.h"
#include "platform/event.h"
#include "platform/ui.h"
#include "shell/screen_list.h"
#include "state/game_data.h"

namespace kt {

class DataManager;
class PanelManager;
class SecurityQuestionPopup;

struct MovieProjectOverviewObjects {
  UiObject* panel = nullptr;
  std::array<UiObject*, kProjectSteps> finished{};     // the done marks
  std::array<UiObject*, kProjectSteps> stepButtons{};  // open the step's screen
  UiObject* startProjectBtn = nullptr;                 // its caption is its "label" child
  UiObject* startHint = nullptr;                       // optional: says why the start is shut
};

class MovieProjectOverview : public ShownWatcher {
 public:
  MovieProjectOverview(DataManager& data, PanelManager& panels,
                       const MovieProjectOverviewObjects& objects, SecurityQuestionPopup* dialog);
  MovieProjectOverview(const MovieProjectOverview&) = delete;
  MovieProjectOverview& operator=(const MovieProjectOverview&) = delete;

  void OnShown() override;
  int CalculateTotalBudget() const;
  void StartMovieProject();
  void CancelMovieProduction();
  void ExecuteCancellation(bool doIt);

  std::array<UiObject*, kProjectSteps> finished;
  UiObject* startProjectBtn;

 private:
  MovieProjectData& Project() const;

  DataManager& data_;
  PanelManager& panels_;
  UiObject* startCaption_;
  UiObject* startHint_;
  SecurityQuestionPopup* dialog_;  // null: nothing is cancelled
  std::vector<Subscription> taps_;
};

}  // namespace kt
