/*
 * Drives the settings screen in a started scene made of the shell's modules and the guide, and
 * checks its controls by what reaches the fake services: preferences, pending notifications,
 * audio, opened links, analytics and the save file. The fakes stay when a test drops its scene, so
 * starting a second scene over them plays the part of a restarted app. Taps raise a button's click
 * event directly, and one frame runs before a label is read.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <memory>

#include "../support/modules.h"
#include "../support/started_scene.h"
#include "shell/music_player.h"
#include "shell/notification_manager.h"
#include "shell/settings_module.h"
#include "shell/tutorial.h"
#include "state/config_tables.h"
#include "state/save_format.h"

namespace kt {
namespace {

constexpr PanelType kSettings = PanelType::SETTINGS;

struct SettingsTest : testing::StartedScene {
  const std::vector<ModuleEntry>& Modules() override {
    // The entries are returned by reference, so they must outlive the call; a static also builds
    // them only once. The guide is added because the replay test asks the scene for its Tutorial.
    static const std::vector<ModuleEntry> modules = testing::WithGuide(testing::ShellFamily());
    return modules;
  }
  // Looked up on each call: a reference kept across a restart would point into the destroyed
  // scene.
  Settings& Screen() { return scene->Get<Settings>(); }
  void Open() {
    scene->Panels().ShowPanelInstant(static_cast<int>(kSettings));
    Frames(1);
  }
  void Tap(UiObject* o) {
    // The click is raised without going through the pointer, so this check stands in for it and
    // refuses a hidden or disabled button. A failure leaves only Tap; the calling test runs on.
    ASSERT_TRUE(o->ActiveInHierarchy() && o->GetButton().enabled);
    o->GetButton().onClick.Raise();
    Frames(1);
  }
  std::string Label(UiObject* o) { return o->GetText().text; }
};

TEST_F(SettingsTest, AFreshInstallShowsBothOnAndTheVersion) {
  fakes.device.version = "1.2.3";
  Open();
  EXPECT_EQ(Label(Screen().ui.toggleMusicText), "ON");
  EXPECT_EQ(Label(Screen().ui.toggleNotText), "ON");
  EXPECT_EQ(Label(Screen().ui.versionText), "v1.2.3");
}

TEST_F(SettingsTest, MusicSwitchedOffStaysOffAfterARestart) {
  Open();
  Tap(Screen().ui.musicButton);
  // The stored value is inverted: 1 means switched off and 0 means on.
  EXPECT_EQ(fakes.prefs.values.at("sound"), 1);
  EXPECT_EQ(Label(Screen().ui.toggleMusicText), "OFF");
  EXPECT_EQ(Label(Screen().ui.message), "Music off");
  EXPECT_EQ(Screen().ui.musicButton->GetImage().sprite, "ui/button_grey");
  // The old scene is gone before the new one starts, so the OFF label can only come from the
  // stored preference.
  scene.reset();
  StartScene();
  Open();
  EXPECT_EQ(Label(Screen().ui.toggleMusicText), "OFF");
  Tap(Screen().ui.musicButton);
  EXPECT_EQ(fakes.prefs.values.at("sound"), 0);
  EXPECT_EQ(Label(Screen().ui.toggleMusicText), "ON");
}

TEST_F(SettingsTest, TheNotificationsSwitchSchedulesOrCancelsAtOnce) {
  Open();
  EXPECT_TRUE(fakes.notifications.Pending().empty());
  Tap(Screen().ui.notificationsButton);  // off
  EXPECT_EQ(fakes.prefs.values.at("notifications"), 1);
  EXPECT_TRUE(fakes.notifications.Pending().empty());
  Tap(Screen().ui.notificationsButton);  // on again: scheduled while the game runs
  EXPECT_EQ(Label(Screen().ui.toggleNotText), "ON");
  EXPECT_EQ(Label(Screen().ui.message), "Notifications on");
  EXPECT_EQ(fakes.notifications.Pending().size(), 1u);
  Tap(Screen().ui.notificationsButton);
  EXPECT_TRUE(fakes.notifications.Pending().empty());
}

// A platform that cannot show every notification (a browser, once the page is closed) says so
// when they are switched on; off is the same everywhere.
TEST_F(SettingsTest, SwitchingNotificationsOnSaysWhatThePlatformCannotShow) {
  struct Limited : LocalNotificationScheduler {
    using LocalNotificationScheduler::LocalNotificationScheduler;
    std::string Limitation() override { return "they show while this page is open"; }
  };
  // The scheduler runs on the fakes' clock, and its callback drops whatever is due.
  Limited limited(fakes.clock, [](const LocalNotification&) {});
  // The scene goes first, so that nothing still runs on the old scheduler when the service pointer
  // changes; the scene started next picks up the limited one.
  scene.reset();
  fakes.services.notifications = &limited;
  StartScene();
  Open();
  Tap(Screen().ui.notificationsButton);
  EXPECT_EQ(Label(Screen().ui.message), "Notifications off");
  Tap(Screen().ui.notificationsButton);
  EXPECT_EQ(Label(Screen().ui.message), "Notifications on: they show while this page is open");
  EXPECT_EQ(limited.Pending().size(), 1u);
  // The limited scheduler is a local of this test while the scene belongs to the fixture. The
  // scene must end first and the pointer must go back, or both would refer to a dead object.
  scene.reset();
  fakes.services.notifications = &fakes.notifications;
}

TEST_F(SettingsTest, GoingAwaySchedulesAndComingBackCancels) {
  scene->GetEngine().SetPaused(true);
  EXPECT_EQ(fakes.notifications.Pending().size(), 1u);
  EXPECT_TRUE(fakes.data.files.count("save.bin"));  // the save still comes first
  scene->GetEngine().SetPaused(false);
  EXPECT_TRUE(fakes.notifications.Pending().empty());
}

TEST_F(SettingsTest, MusicPausesWithTheAppAndStaysOffWhenSwitchedOff) {
  ASSERT_TRUE(fakes.audio.IsPlaying());  // the shipped songs play from the start
  scene->GetEngine().SetPaused(true);
  EXPECT_FALSE(fakes.audio.IsPlaying());
  scene->GetEngine().SetPaused(false);
  EXPECT_TRUE(fakes.audio.IsPlaying());
  // A count of 1 shows that coming back resumed the song; starting it anew would have made 2.
  EXPECT_EQ(fakes.audio.playCount, 1);  // the same song went on
  Open();
  Tap(Screen().ui.musicButton);
  scene->GetEngine().SetPaused(true);
  scene->GetEngine().SetPaused(false);
  EXPECT_FALSE(fakes.audio.IsPlaying());
}

TEST_F(SettingsTest, LinksOpenThroughTheLinkServiceAndAreCounted) {
  Open();
  Tap(Screen().ui.privacyButton);
  Tap(Screen().ui.discordButton);
  Tap(Screen().ui.emailButton);
  // The content table's links, the address opened as a mail link.
  const GameConfig& game = scene->Tables().game;
  EXPECT_EQ(fakes.links.opened, (std::vector<std::string>{game.privacyLink, game.chatLink,
                                                          "mailto:" + game.contactEmail}));
  EXPECT_EQ(game.contactEmail, "hello@kinotrove.example");
  std::vector<std::string> types;
  for (const auto& e : fakes.analytics.events)
    if (e.name == "link_clicked") types.push_back(e.params.at(0).second);
  EXPECT_EQ(types, (std::vector<std::string>{"privacypolicy", "discord", "email"}));
}

TEST_F(SettingsTest, ReplayingTheTipsClearsThePanelsSeenAndSaysSoOnce) {
  GameData& game = *scene->Data().data;
  // Every panel is marked as seen first, otherwise the cleared flags below would prove nothing.
  for (size_t i = 0; i < game.tutorial.panelTutorialShown.size(); ++i)
    game.tutorial.panelTutorialShown.Set(i, true);
  Open();
  Tap(Screen().ui.tutorialButton);
  for (bool shown : game.tutorial.panelTutorialShown) EXPECT_FALSE(shown);
  const GamePtr saved = DecodeSave(fakes.data.files.at("save.bin"));
  // The sizes are compared because the loop after this would pass on an empty list.
  ASSERT_EQ(saved->tutorial.panelTutorialShown.size(), game.tutorial.panelTutorialShown.size());
  for (bool shown : saved->tutorial.panelTutorialShown) EXPECT_FALSE(shown);
  EXPECT_EQ(scene->Get<Tutorial>().ShownText(),
            "Alright! I will go tell you all over again about the rooms.");
}

}  // namespace
}  // namespace kt
