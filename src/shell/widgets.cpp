#include "shell/widgets.h"

#include <stdexcept>

namespace kt {

UiObject& MakeButton(UiObject& parent, const std::string& name, const std::string& text,
                     Vec2 anchor, Vec2 position, Vec2 size, const std::string& sprite) {
  UiObject& b = parent.AddChild(name).At(anchor, position, size).Sprite(sprite);
  b.GetButton();
  UiObject& label =
      b.AddChild("label").Stretch(16, 16, 8, 8).Label(text, look::kButtonTextSize, look::kCream);
  label.text->bold = true;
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

UiObject& Decor(UiObject& o) {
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
  UiObject* c = panels.at(static_cast<size_t>(type))->Find("frame/content");
  if (!c) throw std::logic_error(std::string("panel without content: ") + PanelName(type));
  return *c;
}

}  // namespace kt
