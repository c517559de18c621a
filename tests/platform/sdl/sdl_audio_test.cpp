/*
 * Runs SdlAudio against a short silent WAV made for each test and checks its play state, song
 * length and logging. The fixture writes the song into a temporary folder and points
 * Services::Instance at a set with a recording log, so the tests can read what was reported. A
 * machine without an audio device makes a test skip or compare with DeviceOpen().
 */
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/fake_services.h"
#include "png_probe.h"

namespace kt::sdl {
namespace {

// Writes the low bytes of v, lowest first, as WAV fields are little-endian: Put(out, 16, 4) gives
// 10 00 00 00 in hex.
void Put(std::ofstream& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A mono 16-bit WAV of `seconds` of silence.
void WriteWav(const std::string& file, int rate, double seconds) {
  // 8000 Hz for 2.0 s makes 16000 samples, so 32000 data bytes and a RIFF size of 32036: the data
  // plus the 36 header bytes after the size field.
  uint32_t samples = static_cast<uint32_t>(rate * seconds), data = samples * 2;
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  Put(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);
  Put(out, 1, 2);
  Put(out, rate, 4);
  Put(out, rate * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, data, 4);
  for (uint32_t i = 0; i < data; ++i) out.put(0);
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // never the real sound card, unless asked for
    dir = test::TempFile("music");
    std::filesystem::create_directories(dir);
    WriteWav(dir + "/theme.wav", 8000, 2.0);
    services.log = &log;
    before = Services::Instance;
    Services::Instance = &services;
  }
  void TearDown() override {
    // Put back before log and services are destroyed, or the global would point at dead objects.
    Services::Instance = before;
    std::filesystem::remove_all(dir);
  }
  std::string dir;
  RecordingLog log;
  Services services;
  Services* before = nullptr;
};

TEST_F(AudioTest, PlaysPausesResumesAndStopsASong) {
  SdlAudio audio(dir);
  audio.SetSong("theme");  // the extension is found
  if (!audio.DeviceOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
  EXPECT_NEAR(audio.Length(), 2.0f, 0.05f);
  EXPECT_FALSE(audio.IsPlaying());
  audio.Play();
  EXPECT_TRUE(audio.IsPlaying());
  audio.Pause();
  EXPECT_FALSE(audio.IsPlaying());
  audio.Resume();
  EXPECT_TRUE(audio.IsPlaying());
  audio.Stop();
  EXPECT_FALSE(audio.IsPlaying());
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(AudioTest, AMissingSongIsLoggedAndStaysSilent) {
  SdlAudio audio(dir);
  audio.SetSong("no_such_song");
  audio.Play();
  EXPECT_FALSE(audio.IsPlaying());
  EXPECT_EQ(audio.Length(), 0);
  if (audio.DeviceOpen()) {
    EXPECT_TRUE(log.Has(LogType::WARNING, "no_such_song"));
  }
  // A good song afterwards still plays.
  audio.SetSong("theme.wav");
  audio.Play();
  EXPECT_EQ(audio.IsPlaying(), audio.DeviceOpen());
}

TEST_F(AudioTest, NothingSetIsNothingPlaying) {
  SdlAudio audio(dir);
  audio.Play();
  audio.Resume();
  EXPECT_FALSE(audio.IsPlaying());
  EXPECT_EQ(audio.Length(), 0);
}

}  // namespace
}  // namespace kt::sdl
