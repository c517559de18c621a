#pragma once
// The settings panel (SETTINGS): music and notifications on or off, the outside links, the
// panel tutorials again, and the version of the game.
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "shell/screen_list.h"
#include "state/text_table.h"

namespace kt {

class DataManager;
class MusicPlayer;
class NotificationManager;
class Tutorial;

struct SettingsObjects {
  UiObject* panel = nullptr;
  UiObject* toggleMusicText = nullptr;
  UiObject* toggleNotText = nullptr;
  UiObject* versionText = nullptr;
  UiObject* musicButton = nullptr;
  UiObject* notificationsButton = nullptr;
  UiObject* privacyButton = nullptr;
  UiObject* discordButton = nullptr;
  UiObject* emailButton = nullptr;
  UiObject* tutorialButton = nullptr;
  UiObject* message = nullptr;  // what the last tap did
};

// Where the outside links go; settings of the build, not of the player.
struct SettingsLinks {
  std::string privacy;
  std::string chat;
  std::string email;  // an address; opened as a mail link
};

class Settings : public ShownWatcher {
 public:
  Settings(DataManager& dataManager, Services& services, MusicPlayer& music,
           NotificationManager& notifications, Tutorial& tutorial, SettingsLinks links,
           const TextTable& texts, const SettingsObjects& objects);
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  void OnShown() override { ShowLabels(); }
  void ShowLabels();
  void ToggleMusic();
  void ToggleNotifications();
  void ShowPrivacy();
  void JoinDiscord();
  void SendEmail();
  void ResetTutorial();

  SettingsObjects ui;
  SettingsLinks links;

 private:
  void OpenLink(const std::string& url, const std::string& type, std::string_view whatKey);

  DataManager& dataManager_;
  Services& services_;
  MusicPlayer& music_;
  NotificationManager& notifications_;
  Tutorial& tutorial_;
  const TextTable& texts_;
  std::vector<Subscription> taps_;
};

}  // namespace kt
