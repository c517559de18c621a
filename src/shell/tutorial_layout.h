#pragma once
// The first-run guide's scene: the speech bubble with its text over a layer that takes the taps
// while a text shows, the pointing finger above it, and the dimming mask with its one-storey
// hole inside the tower's scrolling content, so the hole stays on its storey as the tower moves.
#include "platform/ui.h"
#include "state/text_table.h"

namespace kt {

struct TutorialObjects {
  UiObject* overlay = nullptr;    // full screen; holds the bubble and the finger
  UiObject* popup = nullptr;      // the bubble's layer: a tap anywhere on it shows the next text
  UiObject* text = nullptr;       // the text in the bubble
  UiObject* finger = nullptr;     // its pivot is the fingertip
  UiObject* floorMask = nullptr;  // null without a tower; its rect is the hole
};

// `towerContent`: what scrolls in the tower, or null (no mask then). `holeHeight`: a storey's
// height. Everything starts hidden.
TutorialObjects BuildTutorial(UiObject& root, UiObject* towerContent, float holeHeight,
                              const TextTable& texts);

}  // namespace kt
