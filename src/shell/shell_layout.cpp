#include "shell/shell_layout.h"

namespace kt {

LoadingPanelObjects BuildLoadingPanel(UiObject& root, const TextTable& texts) {
  LoadingPanelObjects o;
  o.panel = &root.AddChild("loadingPanel").Stretch().Sprite("ui/loading");
  o.panel->Hide();
  // Below the reel and its film strip, above the stage floor; room for the two progress lines.
  UiObject& plate = o.panel->AddChild("plate")
                        .At({0.5f, 0}, {0, 196}, {780, 200})
                        .Sprite("ui/white", {0, 0, 0, 0.55f});
  plate.image->raycastTarget = false;
  o.text = &plate.AddChild("loadingText")
                .Stretch(24, 24, 16, 16)
                .Label(texts.Get("shell.loading"), 48, look::kCream);
  o.text->text->bold = true;
  return o;
}

DialogObjects BuildDialog(UiObject& root, const TextTable& texts) {
  DialogObjects o;
  // The shade over everything else takes the taps, so only the dialog answers.
  o.popupPanel = &root.AddChild("SecurityQuestionPopup").Stretch().Sprite("ui/white", look::kShade);
  UiObject& card =
      o.popupPanel->AddChild("card").At({0.5f, 0.5f}, {0, 0}, {920, 640}).Sprite("ui/dialog");
  o.questionTitle = &card.AddChild("questionTitle")
                         .At({0.5f, 1}, {0, -40}, {820, 90})
                         .Label(texts.Get("shell.dialog.title"), look::kTitleSize, look::kInk);
  o.questionTitle->text->bold = true;
  o.questionLabel = &card.AddChild("questionLabel")
                         .At({0.5f, 0.5f}, {0, 40}, {800, 260})
                         .Label("", look::kBodySize, look::kInk);
  // Every question asks before something that cannot be undone (a reset, a deletion): the yes
  // answer wears the warning colour, the no answer, which changes nothing, the neutral one.
  o.yes = &MakeButton(card, "yes", texts.Get("shell.dialog.yes"), {0.5f, 0}, {-215, 50}, {360, 130},
                      "ui/button");
  o.no = &MakeButton(card, "no", texts.Get("shell.dialog.no"), {0.5f, 0}, {215, 50}, {360, 130},
                     "ui/button_grey");
  return o;
}

ErrorWindowObjects BuildErrorWindow(UiObject& root, const TextTable& texts) {
  ErrorWindowObjects o;
  o.errorWindow = &root.AddChild("errorWindow").Stretch().Sprite("ui/white", look::kShade);
  UiObject& card =
      o.errorWindow->AddChild("card").At({0.5f, 0.5f}, {0, 0}, {960, 1400}).Sprite("ui/panel");
  UiObject& title = card.AddChild("title")
                        .At({0.5f, 1}, {0, -40}, {880, 90})
                        .Label(texts.Get("shell.error.title"), look::kTitleSize, look::kInk);
  title.text->bold = true;
  o.errorText = &card.AddChild("errorText").Stretch(50, 50, 220, 150).Label("", 30, look::kInk);
  o.errorText->text->hAlign = HAlign::LEFT;
  o.errorText->text->vAlign = VAlign::TOP;
  o.copyButton = &MakeButton(card, "CopyToClipboard", texts.Get("shell.error.copy"), {0.5f, 0},
                             {-220, 50}, {380, 130}, "ui/button_grey");
  o.closeButton = &MakeButton(card, "CloseError", texts.Get("shell.error.close"), {0.5f, 0},
                              {220, 50}, {380, 130}, "ui/button");
  o.errorWindow->Hide();
  return o;
}

}  // namespace kt
