/*
 * Drives the music player over a fake audio service, with the headless engine supplying the time.
 * The player starts a song as soon as it is built unless the sound preference is 1, waits for the
 * song's length and a three-second pause, and then draws the next. The fake logs the started songs
 * in order, so the tests read both the draw and the timing from that list. The last test checks
 * the shipped song table against the music folder.
 */
#include "shell/music_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "state/config_tables.h"

namespace kt {
namespace {

struct MusicPlayerTest : ::testing::Test {
  FakeServiceSet fakes;
  Engine engine;
  std::unique_ptr<MusicPlayer> player;
  // Call it after setting the preferences and the scripted draws, because the player acts on both
  // while it is being built.
  void Start(std::vector<std::string> songs = {"a.ogg", "b.ogg", "c.ogg", "d.ogg"}) {
    player = std::make_unique<MusicPlayer>(fakes.audio, fakes.prefs, fakes.random,
                                           engine.Routines(), std::move(songs));
  }
  void Seconds(double s) { headless::RunSeconds(engine, s); }
};

TEST_F(MusicPlayerTest, AFreshInstallPlaysAndTheDrawNeverRepeatsASong) {
  fakes.audio.length = 60;
  // The first draw may not be song 0 either: the player starts at index 0.
  fakes.random.PushInt(0);
  // The 0 is refused as the starting index, so 2 plays c.ogg; the next draw refuses 2 twice and
  // settles on 1, b.ogg.
  fakes.random.PushInt(2);
  fakes.random.PushInt(2);
  fakes.random.PushInt(2);
  fakes.random.PushInt(1);
  Start();
  EXPECT_TRUE(fakes.audio.IsPlaying());
  EXPECT_EQ(fakes.audio.song, "c.ogg");
  Seconds(62);
  EXPECT_EQ(fakes.audio.songs.size(), 1u);  // the song and a 3-second pause first
  Seconds(2);
  EXPECT_EQ(fakes.audio.song, "b.ogg");
  // Many songs on, never the same one twice in a row.
  for (int i = 0; i < 40; ++i) Seconds(63);
  for (size_t i = 1; i < fakes.audio.songs.size(); ++i)
    EXPECT_NE(fakes.audio.songs[i], fakes.audio.songs[i - 1]) << i;
  EXPECT_EQ(std::set<std::string>(fakes.audio.songs.begin(), fakes.audio.songs.end()).size(), 4u);
}

TEST_F(MusicPlayerTest, PausedWithinASongItResumesThatSongAndGoesOnAfterIt) {
  fakes.audio.length = 60;
  Start();
  const std::string first = fakes.audio.song;
  Seconds(20);
  player->PauseMusic();
  EXPECT_FALSE(fakes.audio.IsPlaying());
  Seconds(300);  // nothing starts while paused
  EXPECT_EQ(fakes.audio.songs.size(), 1u);
  player->UnPauseMusic();
  EXPECT_TRUE(fakes.audio.IsPlaying());
  EXPECT_EQ(fakes.audio.playCount, 1);  // resumed, not started again
  // 20 of the 60 seconds have played, so the next song is due 40 + 3 = 43 seconds after the
  // resume: not at 42, but by 44.
  Seconds(42);                          // 40 seconds were left, and the pause
  EXPECT_EQ(fakes.audio.songs.size(), 1u);
  Seconds(2);
  ASSERT_EQ(fakes.audio.songs.size(), 2u);
  EXPECT_NE(fakes.audio.song, first);
}

TEST_F(MusicPlayerTest, SwitchedOffAtStartTheFirstResumeStartsASong) {
  fakes.prefs.SetInt("sound", 1);
  Start();
  EXPECT_TRUE(fakes.audio.songs.empty());
  fakes.prefs.SetInt("sound", 0);
  // There is no paused song to go on with, so resuming has to draw and start one.
  player->UnPauseMusic();
  EXPECT_TRUE(fakes.audio.IsPlaying());
}

TEST_F(MusicPlayerTest, OneSongRepeatsAndNoSongsPlayNothing) {
  fakes.audio.length = 10;
  Start({"only.ogg"});
  Seconds(14);
  EXPECT_EQ(fakes.audio.songs, (std::vector<std::string>{"only.ogg", "only.ogg"}));
  // The old player goes first, so that it cannot add to the list once that is cleared.
  player.reset();
  fakes.audio.songs.clear();
  Start({});
  player->UnPauseMusic();
  Seconds(5);
  EXPECT_TRUE(fakes.audio.songs.empty());
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

TEST(ShippedSongs, EverySongOfTheTableIsInTheMusicFolder) {
  const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  ASSERT_GE(tables.game.songs.size(), 2u);  // the draw needs two to avoid a repeat
  for (const std::string& song : tables.game.songs)
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::path(KT_CONTENT_DIR) / "music" / song))
        << song;
}

}  // namespace
}  // namespace kt
