#include "shell/tutorial.h"

namespace kt {

Tutorial* Tutorial::Instance = nullptr;

Tutorial::Tutorial() { Instance = this; }

Tutorial::~Tutorial() {
  if (Instance == this) Instance = nullptr;
}

void Tutorial::OnPanelOpened(int panelID) { openedPanels.push_back(panelID); }

}  // namespace kt
