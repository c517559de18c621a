#pragma once
// Calls the player back: when the game goes to the background it schedules local notifications
// (the coming premiere, the first campaign to run out, new movies in two days) and when it
// returns it removes them all. The "notifications" preference (0 or absent: on) switches them.
#include <cstdint>
#include <string>

#include "platform/services.h"

namespace kt {

class DataManager;

class NotificationManager {
 public:
  static constexpr const char* kChannelId = "channel_id";
  static constexpr const char* kPreference = "notifications";

  // Registers the channel and wipes whatever an earlier run left scheduled or shown.
  NotificationManager(DataManager& dataManager, Notifications& notifications, Preferences& prefs);
  NotificationManager(const NotificationManager&) = delete;
  NotificationManager& operator=(const NotificationManager&) = delete;

  bool NotificationsOn() const { return prefs_.GetInt(kPreference, 0) == 0; }
  // Cancels the scheduled notifications and, when they are on, schedules them anew.
  void UpdateNotifications();
  void OnApplicationPause(bool paused);

 private:
  void Schedule(const std::string& title, const std::string& text, int64_t minutes);

  DataManager& dataManager_;
  Notifications& notifications_;
  Preferences& prefs_;
};

}  // namespace kt
