#pragma once
// The authored frame of the panels: the top bar over the tower, the 28 full-screen panels (each
// with its title and close control; their screens fill the "content" child) and the door overlay.
#include <vector>

#include "platform/ui.h"
#include "state/text_table.h"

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
  // Where no system keyboard shows the text being typed (the desktop), this bar does.
  UiObject* inputPreview = nullptr;      // the bar, shown while the field is being edited
  UiObject* inputPreviewText = nullptr;  // the text so far
  UiObject* inputDone = nullptr;         // finishes the edit, like the keyboard's return key
  UiObject* spentDisplay = nullptr;      // "-X$" under the balance after a purchase
};

inline constexpr float kTopBarHeight = 150;

TopBarObjects BuildTopBar(UiObject& root, const TextTable& texts);
PanelObjects BuildPanels(UiObject& root, const TextTable& texts);
UiObject& BuildDoorOverlay(UiObject& root);

}  // namespace kt
