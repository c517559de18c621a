#include "shell/tutorial.h"

namespace kt {

Tutorial* Tutorial::Instance = nullptr;

Tutorial::Tutorial(World& world) : world_(world) { Instance = this; }

Tutorial::~Tutorial() {
  if (Instance == this) Instance = nullptr;
}

int Tutorial::BaseTutorialIndex() const {
  return world_.game ? world_.game->tutorial.baseTutorialIndex : -1;
}

void Tutorial::HideFinger() {
  if (pointerParent) pointerParent->Hide();
}

void Tutorial::SendStep(const std::string& step) {
  if (world_.services.analytics) world_.services.analytics->Event("tutorial", {{"step", step}});
}

void Tutorial::OnPanelOpened(int panelID) { openedPanels.push_back(panelID); }

void Tutorial::ShowCustomTutorial(const std::string& toShow) { customTexts.push_back(toShow); }

}  // namespace kt
