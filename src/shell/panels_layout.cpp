#include "shell/panels_layout.h"

#include "shell/panel_manager.h"
#include "shell/shell_layout.h"

namespace kt {

namespace {
constexpr float kPanelMargin = 24;
constexpr float kHeaderHeight = 160;

}  // namespace

TopBarObjects BuildTopBar(UiObject& root, const TextTable& texts) {
  TopBarObjects o;
  o.bar = &root.AddChild("TopBar")
               .At({0.5f, 1}, {0, 0}, {kCanvasWidth, kTopBarHeight})
               .Sprite("ui/topbar");

  UiObject& coin = o.bar->AddChild("coin").At({0, 0.5f}, {30, 4}, {90, 90}).Sprite("ui/coin");
  coin.image->raycastTarget = false;
  o.moneyDisplay = &PlainLabel(*o.bar, "moneyDisplay", "", 54, look::kGold, HAlign::LEFT);
  o.moneyDisplay->At({0, 0.5f}, {136, 4}, {420, 100});
  o.moneyDisplay->text->bold = true;
  // An eleven-digit balance shrinks onto one line instead of running under the shop button.
  o.moneyDisplay->text->wrap = true;
  o.moneyDisplay->text->bestFit = true;

  o.shopButton = &o.bar->AddChild("ShowPanel")
                      .At({0, 0.5f}, {560, 4}, {120, 120})
                      .Sprite("ui/round", Color::FromHex(0x1C7E1C));
  o.shopButton->GetButton();
  UiObject& plus =
      PlainLabel(*o.shopButton, "label", texts.Get("topbar.shop"), 72, look::kCream, HAlign::CENTER)
          .Stretch();
  plus.text->bold = true;

  o.timeDisplay = &PlainLabel(*o.bar, "timeDisplay", "", 54, look::kCream, HAlign::RIGHT);
  o.timeDisplay->At({1, 1}, {-36, -14}, {330, 66});
  o.timeDisplay->text->bold = true;
  o.dateDisplay = &PlainLabel(*o.bar, "dateDisplay", "", 38, look::kCream, HAlign::RIGHT);
  o.dateDisplay->At({1, 0}, {-36, 16}, {330, 56});
  return o;
}

PanelObjects BuildPanels(UiObject& root, const TextTable& texts) {
  PanelObjects o;
  UiObject& layer = root.AddChild("panels").Stretch();
  for (int i = 0; i < kPanelCount; ++i) {
    auto type = static_cast<PanelType>(i);
    // Full screen: the clear backdrop keeps taps off the tower; the top bar stays readable above.
    UiObject& panel = layer.AddChild(PanelName(type)).Stretch().Sprite("ui/white", {0, 0, 0, 0});
    panel.AddChild("shade").Stretch(0, 0, 0, kTopBarHeight).Sprite("ui/white", {0, 0, 0, 0.35f});
    UiObject& frame = panel.AddChild("frame").Stretch(kPanelMargin, kPanelMargin, kPanelMargin,
                                                      kTopBarHeight + kPanelMargin);
    frame.Sprite("ui/panel");
    UiObject& header = frame.AddChild("header").At({0.5f, 1}, {0, 0}, {0, kHeaderHeight});
    header.rect.anchorMin = {0, 1};
    header.rect.anchorMax = {1, 1};
    header.Sprite("ui/panel_header");
    UiObject& title = header.AddChild("title")
                          .Stretch(160, 160, 14, 0)
                          .Label(texts.Get(PanelTitleKey(type)), look::kTitleSize, look::kCream);
    title.text->bold = true;
    title.text->wrap = false;
    UiObject& close =
        header.AddChild("CloseActivePanel").At({1, 0.5f}, {-20, 6}, {120, 120}).Sprite("ui/close");
    close.GetButton();
    // The screen of each panel goes here.
    frame.AddChild("content").Stretch(30, 30, 30, kHeaderHeight + 10);
    o.allPanels.push_back(&panel);
    o.closeButtons.push_back(&close);
  }
  // Lent to every rename; the keyboard edits it, the player never sees it.
  o.invisibleInputField = &layer.AddChild("invisibleInputField").At({0.5f, 0.5f}, {0, 0}, {10, 10});
  o.invisibleInputField->GetInput();
  o.invisibleInputField->Hide();

  o.inputPreview = &layer.AddChild("inputPreview")
                        .At({0.5f, 0}, {0, 0}, {kCanvasWidth, 260})
                        .Sprite("ui/topbar");
  UiObject& hint = o.inputPreview->AddChild("hint")
                       .At({0, 1}, {40, -20}, {700, 50})
                       .Label(texts.Get("rename.prompt"), 34, look::kGold);
  hint.text->hAlign = HAlign::LEFT;
  UiObject& box = o.inputPreview->AddChild("box").At({0, 0}, {30, 40}, {740, 130}).Sprite("ui/row");
  box.image->raycastTarget = false;
  o.inputPreviewText =
      &box.AddChild("inputPreviewText").Stretch(24, 24, 10, 10).Label("", 46, look::kInk);
  o.inputPreviewText->text->hAlign = HAlign::LEFT;
  // A long name shrinks, and takes a second line rather than running under OK.
  o.inputPreviewText->text->bestFit = true;
  o.inputDone = &MakeButton(*o.inputPreview, "InputFieldEnded", texts.Get("rename.done"), {1, 0},
                            {-30, 40}, {240, 130}, "ui/button_green");
  o.inputPreview->Hide();
  // A dark badge hanging under the balance after a purchase, over the panels (a purchase is made
  // on one) and beneath the door and the pop-ups; narrow enough to stay left of the longest
  // panel title.
  o.spentDisplay =
      &PlainLabel(layer, "spentDisplay", "", 46, Color::FromHex(0xFF9E8F), HAlign::CENTER);
  o.spentDisplay->At({0, 1}, {36, -(kTopBarHeight + 6)}, {214, 72})
      .Sprite("ui/white", look::kShade);
  o.spentDisplay->image->raycastTarget = false;
  o.spentDisplay->text->bold = true;
  o.spentDisplay->text->bestFit = true;
  o.spentDisplay->Hide();
  return o;
}

// Starts clear as well as hidden, so showing it does not darken the screen by itself.
UiObject& BuildDoorOverlay(UiObject& root) {
  UiObject& door = root.AddChild("doorImage").Stretch().Sprite("ui/white", {0, 0, 0, 0});
  door.Hide();
  return door;
}

}  // namespace kt
