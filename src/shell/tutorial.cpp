#include "shell/tutorial.h"

namespace kt {

Tutorial* Tutorial::Instance = nullptr;

Tutorial::Tutorial() { Instance = this; }

Tutorial::~Tutorial() {
  if (Instance == this) Instance = nullptr;
}

void Tutorial::OnPanelOpened(int panelID) { openedPanels.push_back(panelID); }

void Tutorial::ShowCustomTutorial(const std::string& toShow) { customTexts.push_back(toShow); }

}  // namespace kt
