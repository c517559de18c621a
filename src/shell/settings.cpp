/*
 * Keeps the settings panel in step with the player's choices and carries out its taps. The
 * constructor checks the objects it needs and ties the buttons to methods; ShowLabels then redraws
 * both switches whenever the panel goes from hidden to shown. A toggle writes the preference,
 * redraws its switch and tells the music player or the notification manager, while the outside
 * links share OpenLink. Taps report on the message line, which the next showing clears.
 */
#include "shell/settings.h"

#include <stdexcept>

#include "shell/music_player.h"
#include "shell/notification_manager.h"
#include "shell/tutorial.h"
#include "state/data_manager.h"

namespace kt {

namespace {
// Turns a missing object into an exception that names it at construction, instead of a null
// dereference at a later tap.
UiObject& Required(UiObject* o, const char* what) {
  if (!o) throw std::invalid_argument(std::string("settings: no ") + what);
  return *o;
}
// The switch reads ON or OFF, and an off switch also turns grey.
void ShowSwitch(const TextTable& texts, UiObject* button, UiObject* label, bool on) {
  label->GetText().text = on ? texts.Get("settings.switch.on") : texts.Get("settings.switch.off");
  if (button->image) button->image->sprite = on ? "ui/button_green" : "ui/button_grey";
}
}  // namespace

Settings::Settings(DataManager& dataManager, Services& services, MusicPlayer& music,
                   NotificationManager& notifications, Tutorial& tutorial, SettingsLinks outside,
                   const TextTable& texts, const SettingsObjects& objects)
    : ShownWatcher(Required(objects.panel, "panel")),
      ui(objects),
      links(std::move(outside)),
      dataManager_(dataManager),
      services_(services),
      music_(music),
      notifications_(notifications),
      tutorial_(tutorial),
      texts_(texts) {
  if (!services_.prefs) throw std::invalid_argument("settings: no preferences");
  // These four are only checked here: ShowLabels and the tap handlers dereference them without a
  // test.
  Required(ui.toggleMusicText, "music label");
  Required(ui.toggleNotText, "notifications label");
  Required(ui.versionText, "version label");
  Required(ui.message, "message line");
  // Each handler captures this, so the object must stay at its address while the subscriptions in
  // taps_ are held.
  taps_.push_back(Required(ui.musicButton, "music switch").OnTap([this] { ToggleMusic(); }));
  taps_.push_back(Required(ui.notificationsButton, "notifications switch").OnTap([this] {
    ToggleNotifications();
  }));
  taps_.push_back(Required(ui.privacyButton, "privacy link").OnTap([this] { ShowPrivacy(); }));
  taps_.push_back(Required(ui.discordButton, "chat link").OnTap([this] { JoinDiscord(); }));
  taps_.push_back(Required(ui.emailButton, "contact link").OnTap([this] { SendEmail(); }));
  taps_.push_back(
      Required(ui.tutorialButton, "tutorial button").OnTap([this] { ResetTutorial(); }));
}

void Settings::ShowLabels() {
  ShowSwitch(texts_, ui.musicButton, ui.toggleMusicText, music_.MusicOn());
  ShowSwitch(texts_, ui.notificationsButton, ui.toggleNotText, notifications_.NotificationsOn());
  // Without a device service the line reads just "v"; a version of 1.2 reads "v1.2".
  const std::string version = services_.device ? services_.device->Version() : "";
  ui.versionText->GetText().text = "v" + version;
  ui.message->GetText().text = "";
}

void Settings::ToggleMusic() {
  Preferences& prefs = *services_.prefs;
  if (!music_.MusicOn()) {
    // The stored number is inverted: 0 means on and 1 means off, here and for notifications.
    prefs.SetInt(MusicPlayer::kPreference, 0);
    ShowSwitch(texts_, ui.musicButton, ui.toggleMusicText, true);
    music_.UnPauseMusic();
  } else {
    prefs.SetInt(MusicPlayer::kPreference, 1);
    ShowSwitch(texts_, ui.musicButton, ui.toggleMusicText, false);
    music_.PauseMusic();
  }
  ui.message->GetText().text =
      music_.MusicOn() ? texts_.Get("settings.music.on") : texts_.Get("settings.music.off");
}

void Settings::ToggleNotifications() {
  Preferences& prefs = *services_.prefs;
  // The state being switched to, fixed before the preference changes: from on it is false, so 1 is
  // stored and the switch turns grey.
  const bool on = !notifications_.NotificationsOn();
  prefs.SetInt(NotificationManager::kPreference, on ? 0 : 1);
  ShowSwitch(texts_, ui.notificationsButton, ui.toggleNotText, on);
  notifications_.UpdateNotifications();
  std::string limitation =
      services_.notifications ? services_.notifications->Limitation() : std::string();
  // Switching off ignores any limitation; switching on adds it to the message when the service
  // reports one, and a missing service counts as none.
  ui.message->GetText().text = !on ? texts_.Get("settings.notifications.off")
                               : limitation.empty()
                                   ? texts_.Get("settings.notifications.on")
                                   : texts_.Format("settings.notifications.on_but", {limitation});
}

// Both services are optional and the message appears either way. Analytics gets the short type,
// not the url; whatKey is a text key whose text goes into the message.
void Settings::OpenLink(const std::string& url, const std::string& type, std::string_view whatKey) {
  if (services_.links) services_.links->Open(url);
  if (services_.analytics) services_.analytics->Event("link_clicked", {{"type", type}});
  ui.message->GetText().text = texts_.Format("settings.opening", {texts_.Get(whatKey)});
}

void Settings::ShowPrivacy() {
  OpenLink(links.privacy, "privacypolicy", TextKey("settings.link.privacy"));
}
void Settings::JoinDiscord() { OpenLink(links.chat, "discord", TextKey("settings.link.chat")); }
void Settings::SendEmail() {
  OpenLink("mailto:" + links.email, "email", TextKey("settings.link.email"));
}

void Settings::ResetTutorial() {
  // Without loaded data nothing is changed, saved or reported.
  if (!dataManager_.data) return;
  auto& shown = dataManager_.data->tutorial.panelTutorialShown;
  for (size_t i = 0; i < shown.size(); ++i) shown.Set(i, false);
  dataManager_.SaveState();
  tutorial_.ShowCustomTutorial(texts_.Get("settings.replay_tips.guide"));
  ui.message->GetText().text = texts_.Get("settings.replay_tips.done");
}

}  // namespace kt
