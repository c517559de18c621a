#pragma once
// The authored frame around every screen: the loading panel, the yes/no dialog and the error
// window. Built over the home scene, in this order from bottom to top.
#include "platform/ui.h"
#include "shell/widgets.h"
#include "state/text_table.h"

namespace kt {

struct LoadingPanelObjects {
  UiObject* panel = nullptr;
  UiObject* text = nullptr;  // progress texts
};

struct DialogObjects {
  UiObject* popupPanel = nullptr;
  UiObject* questionTitle = nullptr;
  UiObject* questionLabel = nullptr;
  UiObject* yes = nullptr;  // the buttons; their "label" children carry the texts
  UiObject* no = nullptr;
};

struct ErrorWindowObjects {
  UiObject* errorWindow = nullptr;
  UiObject* errorText = nullptr;
  UiObject* closeButton = nullptr;
  UiObject* copyButton = nullptr;
};

// Shared looks of the screens.
LoadingPanelObjects BuildLoadingPanel(UiObject& root, const TextTable& texts);
DialogObjects BuildDialog(UiObject& root, const TextTable& texts);
ErrorWindowObjects BuildErrorWindow(UiObject& root, const TextTable& texts);

}  // namespace kt
