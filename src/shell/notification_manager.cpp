/*
 * Turns the game's coming events into local notifications with real firing times. Pausing the app
 * clears the old schedule and builds a new one from the current game state; resuming clears both
 * scheduled and displayed notifications. Game hours are divided by the current time factor to get
 * real hours, then turned into minutes for Schedule, which adds them to the present tick count.
 */
#include "shell/notification_manager.h"

#include <cmath>
#include <limits>

#include "platform/format.h"
#include "sim/time_manager.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/world_rules.h"

namespace kt {

namespace {
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
}  // namespace

NotificationManager::NotificationManager(DataManager& dataManager, Notifications& notifications,
                                         Preferences& prefs)
    : dataManager_(dataManager), notifications_(notifications), prefs_(prefs) {
  const TextTable& texts = dataManager_.world.tables.texts;
  notifications_.RegisterChannel({kChannelId, texts.Get("notification.channel.name"),
                                  texts.Get("notification.channel.about"), 3});
  notifications_.CancelAllDisplayed();
  notifications_.CancelAllScheduled();
}

void NotificationManager::OnApplicationPause(bool paused) {
  if (paused) {
    UpdateNotifications();
  } else {
    notifications_.CancelAllDisplayed();
    notifications_.CancelAllScheduled();
  }
}

void NotificationManager::Schedule(const std::string& title, const std::string& text,
                                   int64_t minutes) {
  LocalNotification n;
  n.title = title;
  n.text = text;
  n.smallIcon = "icon_0";
  n.largeIcon = "icon_1";
  const int64_t now = dataManager_.world.NowTicks();
  // The limit is tested before multiplying, since the product itself could overflow; a wait that
  // is too long ends up at the largest tick value.
  n.fireTicks = minutes > std::numeric_limits<int64_t>::max() / kTicksPerMinute
                    ? std::numeric_limits<int64_t>::max()
                    : SaturatingAdd(now, minutes * kTicksPerMinute);
  notifications_.Schedule(n, kChannelId);
}

void NotificationManager::UpdateNotifications() {
  // Done before the preference is checked, so switching notifications off also removes those
  // already scheduled.
  notifications_.CancelAllScheduled();
  if (!NotificationsOn() || !dataManager_.data) return;
  const GameData& game = *dataManager_.data;
  const PlayerData& player = *game.player;
  const GameConfig& config = dataManager_.world.tables.game;
  const TextTable& texts = dataManager_.world.tables.texts;
  // Game hours that pass per real hour, taken once at this moment and used for both waits below.
  const float factor =
      static_cast<float>(TimeManager::TimeFactorAt(config, player, dataManager_.world.NowTicks()));

  if (player.currentProject && player.currentProject->movie &&
      game.time < player.currentProject->movie->releaseTime) {
    const float hours = static_cast<float>(player.currentProject->movie->releaseTime - game.time);
    // With 10 game hours left and a factor of 2 this gives 10 / 2 * 60 = 300 real minutes.
    Schedule(texts.Get("notification.premiere.title"), texts.Get("notification.premiere.text"),
             static_cast<int64_t>(RoundHalfEven(hours / factor * 60.0f)));
  }

  // Stays at the maximum when no theatre shows an ad that is still running, which then fails the
  // limit check below.
  int64_t soonest = std::numeric_limits<int64_t>::max();
  for (const TheatrePtr& theatre : player.theatres) {
    const AdPtr ad = player.GetAdByID(theatre->shownAdID);
    if (ad && ad->endTime > game.time) soonest = std::min(soonest, ad->endTime - game.time);
  }
  if (soonest <= config.notificationMaxHoursAhead) {
    const float hours = static_cast<float>(soonest);
    // Rounded up so the notice does not come before the end: 1 game hour at a factor of 8 is 7.5
    // minutes, so 8, plus the configured extra.
    Schedule(texts.Get("notification.ad_ended.title"), texts.Get("notification.ad_ended.text"),
             static_cast<int64_t>(std::ceil(hours / factor * 60.0f)) +
                 config.notificationAdEndExtraMinutes);
  }

  Schedule(texts.Get("notification.new_movies.title"), texts.Get("notification.new_movies.text"),
           config.notificationNewMoviesMinutes);
}

}  // namespace kt
