#pragma once
// The widget kit every screen's layout builds from: the palette and type sizes, labels, buttons,
// scroll lists, hidden row templates and a panel's content area. Layout files call these and
// return the objects they built; behaviour lives in the screens' components.
#include <string>

#include "platform/geometry.h"
#include "platform/ui.h"
#include "shell/panel_manager.h"

namespace kt {

namespace look {
inline const Color kInk = Color::FromHex(0x2B1B12);
inline const Color kPaper = Color::FromHex(0xF6EEDC);
inline const Color kCream = Color::FromHex(0xFFF8E8);
inline const Color kGold = Color::FromHex(0xF2C94C);
inline const Color kMuted = Color::FromHex(0x6B5444);  // captions and secondary lines
inline const Color kShade{0, 0, 0, 0.6f};
inline constexpr float kTitleSize = 56;
inline constexpr float kBodySize = 42;
inline constexpr float kButtonTextSize = 46;
}  // namespace look

// A button with a centred bold caption in its "label" child; a caption too wide shrinks to fit.
UiObject& MakeButton(UiObject& parent, const std::string& name, const std::string& text,
                     Vec2 anchor, Vec2 position, Vec2 size,
                     const std::string& sprite = "ui/button");

// A label at `pos` (anchor = pivot = `anchor`), aligned within its rect.
UiObject& TextAt(UiObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
                 Vec2 pos, Vec2 size, float fontSize, HAlign align = HAlign::LEFT,
                 Color color = look::kInk);
// A one-line label whose top-left corner sits `left` and `top` units from the parent's.
UiObject& TopLabel(UiObject& parent, const std::string& name, float left, float top, Vec2 size,
                   const std::string& text, float fontSize, Color color = look::kInk,
                   HAlign align = HAlign::LEFT);

// A card of the row art, `width` wide and `height` tall, its top `top` units below the parent's;
// it takes no taps itself.
UiObject& Card(UiObject& parent, const std::string& name, float top, float width, float height);

// A one-line label with no rect of its own yet (the caller places it).
UiObject& PlainLabel(UiObject& parent, const std::string& name, const std::string& text, float size,
                     Color color, HAlign align);
// Art that takes no taps: what lies beneath it still gets them.
UiObject& Decor(UiObject& o);
UiObject& DecorAt(UiObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                  Vec2 at, Vec2 size);

// A vertical scroll list filling `parent` (inset from the top by `top`): returns its content,
// to which rows are added top down.
UiObject& BuildScrollList(UiObject& parent, const std::string& name, float top = 0);
// A hidden holder for the row templates of a screen.
UiObject& Templates(UiObject& content);
// The content area of a panel ("frame/content"); a logic_error when the panel has none.
UiObject& PanelContent(const std::vector<UiObject*>& allPanels, PanelType type);

}  // namespace kt
