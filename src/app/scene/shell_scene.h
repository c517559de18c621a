#pragma once
// The authored frame around every screen: the loading panel, the yes/no dialog and the error
// window. Built over the home scene, in this order from bottom to top.
#include "platform/ui.h"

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
namespace look {
inline const Color kInk = Color::FromHex(0x2B1B12);
inline const Color kPaper = Color::FromHex(0xF6EEDC);
inline const Color kCream = Color::FromHex(0xFFF8E8);
inline const Color kGold = Color::FromHex(0xF2C94C);
inline const Color kShade{0, 0, 0, 0.6f};
inline constexpr float kTitleSize = 56;
inline constexpr float kBodySize = 42;
inline constexpr float kButtonTextSize = 46;
}  // namespace look

// A button with a sprite and a centred label child named "label".
UiObject& MakeButton(UiObject& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 position,
                     Vec2 size, const std::string& sprite = "ui/button");

LoadingPanelObjects BuildLoadingPanel(UiObject& root);
DialogObjects BuildDialog(UiObject& root);
ErrorWindowObjects BuildErrorWindow(UiObject& root);

}  // namespace kt
