/*
 * Checks which phone notifications are planned when the player leaves the game, and when they
 * fire. The manager reads the running production, the ad campaigns and the boost stamps from the
 * game data, turns the remaining game hours into real minutes and passes the result to a fake
 * scheduler. Pausing plans the notifications, resuming clears them, and an update replaces the
 * earlier plan. The tests therefore set up game state first, trigger the manager and then read the
 * scheduler's pending list.
 */
#include "shell/notification_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/fake_services.h"
#include "state/config_tables.h"
#include "state/data_manager.h"

namespace kt {
namespace {

constexpr int64_t kMinute = 60 * kTicksPerSecond;

// The manager is built on the data manager and declared after it, so it is destroyed first.
struct NotificationManagerTest : ::testing::Test {
  FakeServiceSet fakes;
  Engine engine;
  std::unique_ptr<DataManager> dm;
  std::unique_ptr<NotificationManager> manager;

  void SetUp() override {
    // Static, so the content is read from disk once for all the tests here.
    static const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
    dm = std::make_unique<DataManager>(engine, fakes.services, tables, DataManager::Hooks{});
    dm->data = GameData::New(fakes.clock.NowTicks());
    manager = std::make_unique<NotificationManager>(*dm, fakes.notifications, fakes.prefs);
  }
  PlayerData& Player() { return *dm->data->player; }
  int64_t Now() { return fakes.clock.ticks; }
  const std::vector<LocalNotificationScheduler::Scheduled>& Pending() {
    return fakes.notifications.Pending();
  }
  // Fire time in minutes from now of the scheduled notification with that title; -1 if none.
  int64_t MinutesOf(const std::string& title) {
    // Takes the first match, and the division drops any part of a minute, so the rounding under
    // test has to happen in the manager.
    for (const auto& s : Pending())
      if (s.notification.title == title) return (s.notification.fireTicks - Now()) / kMinute;
    return -1;
  }
  void StartProduction(int32_t hoursToRelease) {
    auto project = std::make_shared<MovieProjectData>();
    project->movie = std::make_shared<MovieData>();
    // Release times are absolute game hours, hence the current game time plus the distance. A
    // distance of 0 means due right now.
    project->movie->releaseTime = static_cast<int32_t>(dm->data->time + hoursToRelease);
    Player().currentProject = project;
  }
  void RunCampaign(int64_t hoursLeft) {
    auto ad = std::make_shared<AdData>();
    ad->ID = 77;
    ad->endTime = dm->data->time + hoursLeft;
    Player().ads.Add(ad);
    ASSERT_FALSE(Player().theatres.empty());
    // Puts the campaign on a theatre's screen; the number has to match the ad's ID above.
    Player().theatres[0]->shownAdID = 77;
  }
};

TEST_F(NotificationManagerTest, TheChannelIsRegisteredAndAnEarlierRunsNotificationsGo) {
  const auto& channel = fakes.notifications.Channels().at("channel_id");
  EXPECT_EQ(channel.name, "Default Channel");
  EXPECT_EQ(channel.description, "Generic notifications");
  EXPECT_EQ(channel.importance, 3);
  fakes.notifications.Schedule({"old", "old", "", "", Now() + kMinute}, "channel_id");
  // Constructing a second manager stands for the next start of the app: the constructor alone must
  // clear what was left scheduled.
  NotificationManager again(*dm, fakes.notifications, fakes.prefs);
  EXPECT_TRUE(Pending().empty());
}

TEST_F(NotificationManagerTest, WithNothingRunningOnlyNewMoviesComesInTwoDays) {
  manager->OnApplicationPause(true);
  // Fatal on purpose, since the next lines read the first entry.
  ASSERT_EQ(Pending().size(), 1u);
  const LocalNotification& n = Pending()[0].notification;
  EXPECT_EQ(n.title, "New Movies!");
  EXPECT_EQ(n.text, "Come back and discover new releases!");
  EXPECT_EQ(n.smallIcon, "icon_0");
  EXPECT_EQ(n.largeIcon, "icon_1");
  EXPECT_EQ(Pending()[0].channelId, "channel_id");
  EXPECT_EQ(n.fireTicks, Now() + 2 * 24 * 60 * kMinute);
}

TEST_F(NotificationManagerTest, PremiereAndCampaignEndFollowTheClockSpeed) {
  StartProduction(90);
  RunCampaign(10);
  manager->OnApplicationPause(true);
  ASSERT_EQ(Pending().size(), 3u);
  EXPECT_EQ(MinutesOf("Movie Premiere!"), 120);      // 90 game hours at 45 an hour
  EXPECT_EQ(MinutesOf("Ad campaign ran out!"), 19);  // 13.33 rounded up, and 5 more
  EXPECT_EQ(MinutesOf("New Movies!"), 2880);
  // A boost makes the game hours pass sooner.
  Player().timeMachineStampLow = Now() + 60 * kMinute;  // 48 an hour
  // The boost lasts 60 minutes but the premiere is 112 away, so the speed at planning time is used
  // for the whole distance. Dropping back to 45 an hour after the boost would give 116: 48 hours
  // in the first 60 minutes, then 42 more in 56.
  manager->UpdateNotifications();
  // Still three and not six: an update replaces the earlier plan.
  ASSERT_EQ(Pending().size(), 3u);
  EXPECT_EQ(MinutesOf("Movie Premiere!"), 112);      // 112.5, halves to even
  EXPECT_EQ(MinutesOf("Ad campaign ran out!"), 18);  // 12.5 rounded up, and 5
}

// Zero hours left is the boundary: both are already over and get no notification, leaving the
// general one.
TEST_F(NotificationManagerTest, ReleasedProductionsAndEndedCampaignsAreNotAnnounced) {
  StartProduction(0);
  RunCampaign(0);
  manager->UpdateNotifications();
  ASSERT_EQ(Pending().size(), 1u);
  EXPECT_EQ(Pending()[0].notification.title, "New Movies!");
}

TEST_F(NotificationManagerTest, ComingBackRemovesEverythingScheduledAndShown) {
  manager->OnApplicationPause(true);
  // Three days, given in seconds, take the clock past the two-day notice, and the poll then moves
  // it from pending to displayed.
  fakes.clock.Advance(3 * 24 * 3600);
  fakes.notifications.Poll();
  ASSERT_EQ(fakes.notifications.Displayed().size(), 1u);
  // Plans a fresh one, so that there is both a displayed and a pending notification for the return
  // to remove.
  manager->OnApplicationPause(true);
  manager->OnApplicationPause(false);
  EXPECT_TRUE(Pending().empty());
  EXPECT_TRUE(fakes.notifications.Displayed().empty());
}

TEST_F(NotificationManagerTest, SwitchedOffNothingIsScheduled) {
  manager->UpdateNotifications();
  ASSERT_EQ(Pending().size(), 1u);
  // The stored value is inverted: 1 means off, and with nothing stored notifications are on, as
  // the first update shows.
  fakes.prefs.SetInt("notifications", 1);
  manager->UpdateNotifications();  // what the switch does: what was scheduled goes
  EXPECT_TRUE(Pending().empty());
  manager->OnApplicationPause(true);
  EXPECT_TRUE(Pending().empty());
}

}  // namespace
}  // namespace kt
