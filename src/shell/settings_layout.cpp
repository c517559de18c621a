/*
 * Builds the widgets of the settings panel inside its content area and returns pointers to them
 * for Settings to drive. A running offset, top, is measured down from the upper edge and grows
 * after each row or button, so the order of the calls is the order on screen. The version line
 * hangs from the bottom edge, outside that flow.
 */
#include "shell/settings_layout.h"

#include <string>

#include "shell/panel_manager.h"
#include "shell/widgets.h"

namespace kt {

namespace {

constexpr float kWidth = 972;
constexpr float kRowHeight = 170;
constexpr float kGap = 24;

// A row with its caption on the left and a switch whose label reads ON or OFF.
UiObject& SwitchRow(const TextTable& texts, UiObject& content, const std::string& name,
                    const std::string& caption, float top, UiObject** label) {
  UiObject& row =
      content.AddChild(name).At({0.5f, 1}, {0, -top}, {kWidth, kRowHeight}).Sprite("ui/row");
  row.image->raycastTarget = false;
  TextAt(row, "caption", caption, {0, 0.5f}, {40, 0}, {560, 90}, 52).text->bold = true;
  // ON and green are just the starting look; Settings::ShowLabels sets the real state when the
  // panel is shown.
  UiObject& button = MakeButton(row, "switch", texts.Get("settings.switch.on"), {1, 0.5f}, {-30, 0},
                                {280, 130}, "ui/button_green");
  *label = button.Find("label");
  return button;
}

}  // namespace

SettingsObjects BuildSettingsScreen(const std::vector<UiObject*>& allPanels,
                                    const TextTable& texts) {
  SettingsObjects o;
  o.panel = allPanels.at(static_cast<size_t>(PanelType::SETTINGS));
  UiObject& content = PanelContent(allPanels, PanelType::SETTINGS);
  float top = 20;
  o.musicButton =
      &SwitchRow(texts, content, "music", texts.Get("settings.music"), top, &o.toggleMusicText);
  // SwitchRow names its button "switch" in both rows; the new name tells them apart.
  o.musicButton->name = "ToggleMusic";
  top += kRowHeight + kGap;
  o.notificationsButton = &SwitchRow(texts, content, "notifications",
                                     texts.Get("settings.notifications"), top, &o.toggleNotText);
  o.notificationsButton->name = "ToggleNotifications";
  // The rows start at 20 and 214, so this gives 438: 170 + 24 for the second row, and 30 more to
  // set the switches apart from the buttons.
  top += kRowHeight + kGap + 30;

  // Captures top by reference: each call places its button at the current offset, then moves it on
  // by 164.
  auto wide = [&](const std::string& name, const std::string& text, const std::string& sprite) {
    UiObject& b = MakeButton(content, name, text, {0.5f, 1}, {0, -top}, {760, 140}, sprite);
    top += 140 + kGap;
    return &b;
  };
  o.tutorialButton = wide("ResetTutorial", texts.Get("settings.replay_tips"), "ui/button");
  top += 20;
  o.privacyButton = wide("ShowPrivacy", texts.Get("settings.privacy"), "ui/button_grey");
  o.discordButton = wide("JoinDiscord", texts.Get("settings.chat"), "ui/button_grey");
  o.emailButton = wide("SendEmail", texts.Get("settings.email"), "ui/button_grey");

  o.message =
      &TextAt(content, "message", "", {0.5f, 1}, {0, -top}, {kWidth, 80}, 42, HAlign::CENTER);
  o.message->text->bold = true;
  o.versionText = &TextAt(content, "versionText", "", {0.5f, 0}, {0, 20}, {kWidth, 60}, 36,
                          HAlign::CENTER, look::kMuted);
  return o;
}

}  // namespace kt
