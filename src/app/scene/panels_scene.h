#pragma once
// The authored frame of the panels: the top bar over the tower, the 28 full-screen panels (each
// with its title and close control; their screens fill the "content" child) and the door overlay.
#include <vector>

#include "platform/ui.h"

namespace kt {

struct TopBarObjects {
  UiObject* bar = nullptr;
  UiObject* moneyDisplay = nullptr;
  UiObject* timeDisplay = nullptr;
  UiObject* dateDisplay = nullptr;
  UiObject* shopButton = nullptr;  // opens the shop
};

struct PanelObjects {
  std::vector<UiObject*> allPanels;     // by PanelType
  std::vector<UiObject*> closeButtons;  // "CloseActivePanel" of each panel, same order
  UiObject* invisibleInputField = nullptr;
};

inline constexpr float kTopBarHeight = 150;

TopBarObjects BuildTopBar(UiObject& root);
PanelObjects BuildPanels(UiObject& root);
UiObject& BuildDoorOverlay(UiObject& root);

}  // namespace kt
