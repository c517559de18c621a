#pragma once
// What keeps the player around the screens: the notifications that call them back, the music,
// and the settings panel that switches both.
#include <memory>
#include <vector>

#include "platform/event.h"
#include "platform/real_services.h"
#include "shell/game_context.h"
#include "shell/music_player.h"
#include "shell/notification_manager.h"
#include "shell/settings.h"

namespace kt {

class SettingsModule : public Module {
 public:
  explicit SettingsModule(GameContext& context);
  ~SettingsModule() override;

  std::unique_ptr<NotificationManager> notificationManager;
  std::unique_ptr<MusicPlayer> musicPlayer;
  std::unique_ptr<Settings> settings;

 private:
  void OnApplicationPause(bool paused);

  GameContext& context_;
  std::unique_ptr<SeededRandom> songRandom_;
  std::function<void(bool)> previousPause_;
  std::vector<Subscription> registrations_;
};

std::unique_ptr<Module> BuildSettingsModule(GameContext& context);

}  // namespace kt
