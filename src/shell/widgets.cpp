/*
 * Creates the common pieces of a screen under a given parent and returns them by reference, so
 * that a layout can keep their addresses or set more on them. The larger pieces are made from the
 * smaller ones, so a change in a small helper reaches the labels, cards and buttons of the layouts
 * that use it. Distances named `top` are given downwards as positive numbers and negated here,
 * because y grows upwards.
 */
#include "shell/widgets.h"

#include <algorithm>
#include <stdexcept>

namespace kt {

namespace {
constexpr float kCaptionInset = 8;
// The caption's box in lines of its type size: more than one line, less than two.
constexpr float kCaptionLines = 1.8f;
}  // namespace

UiObject& MakeButton(UiObject& parent, const std::string& name, const std::string& text,
                     Vec2 anchor, Vec2 position, Vec2 size, const std::string& sprite) {
  UiObject& b = parent.AddChild(name).At(anchor, position, size).Sprite(sprite);
  b.GetButton();
  // Room for one line of the caption and not for two: a caption too wide for the button (a
  // price of seven digits) shrinks onto one line rather than breaking in the middle.
  const float inset = std::max(kCaptionInset, (size.y - kCaptionLines * look::kButtonTextSize) / 2);
  // The side insets are 16 units and the other two are `inset`. With 46-unit type the box wants
  // 1.8 * 46 = 82.8: a button 130 high gets insets of 23.6, while one 90 high would get 3.6 and is
  // held at the minimum of 8.
  UiObject& label = b.AddChild("label")
                        .Stretch(2 * kCaptionInset, 2 * kCaptionInset, inset, inset)
                        .Label(text, look::kButtonTextSize, look::kCream);
  label.text->bold = true;
  label.text->bestFit = true;
  return b;
}

UiObject& TextAt(UiObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
                 Vec2 pos, Vec2 size, float fontSize, HAlign align, Color color) {
  UiObject& o = parent.AddChild(name).At(anchor, pos, size).Label(text, fontSize, color);
  o.text->hAlign = align;
  return o;
}

UiObject& TopLabel(UiObject& parent, const std::string& name, float left, float top, Vec2 size,
                   const std::string& text, float fontSize, Color color, HAlign align) {
  UiObject& o = TextAt(parent, name, text, {0, 1}, {left, -top}, size, fontSize, align, color);
  // Without wrapping, a text longer than `size.x` stays on its one line instead of growing into
  // what lies below.
  o.text->wrap = false;
  return o;
}

UiObject& PlainLabel(UiObject& parent, const std::string& name, const std::string& text, float size,
                     Color color, HAlign align) {
  UiObject& o = parent.AddChild(name).Label(text, size, color);
  o.text->hAlign = align;
  o.text->wrap = false;
  return o;
}

UiObject& Card(UiObject& parent, const std::string& name, float top, float width, float height) {
  // Only the card's own image stops taking taps; a button added to the card keeps its own setting.
  return Decor(parent.AddChild(name).At({0.5f, 1}, {0, -top}, {width, height}).Sprite("ui/row"));
}

UiObject& Decor(UiObject& o) {
  // An object without an image passes through unchanged.
  if (o.image) o.image->raycastTarget = false;
  return o;
}

UiObject& DecorAt(UiObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                  Vec2 at, Vec2 size) {
  return Decor(parent.AddChild(name).At(anchor, at, size).Sprite(sprite));
}

UiObject& BuildScrollList(UiObject& parent, const std::string& name, float top) {
  UiObject& view = parent.AddChild(name).Stretch(0, 0, 0, top);
  UiObject& content = view.AddChild("content");
  // The content spans the view's width and hangs from its top edge: with the pivot at the top,
  // added height extends downwards. Its height starts at 0.
  content.rect.anchorMin = {0, 1};
  content.rect.anchorMax = {1, 1};
  content.rect.pivot = {0.5f, 1};
  content.rect.anchoredPosition = {0, 0};
  content.rect.sizeDelta = {0, 0};
  view.GetScroll().content = &content;
  return content;
}

UiObject& Templates(UiObject& content) {
  UiObject& t = content.AddChild("templates");
  t.Hide();
  return t;
}

UiObject& PanelContent(const std::vector<UiObject*>& panels, PanelType type) {
  // The list must be in the order of the PanelType values, since the value is the index; one past
  // the end throws from at().
  UiObject* c = panels.at(static_cast<size_t>(type))->Find("frame/content");
  if (!c) throw std::logic_error(std::string("panel without content: ") + PanelName(type));
  return *c;
}

}  // namespace kt
