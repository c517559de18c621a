#pragma once
// The background music: the songs in random order, never the same one twice in a row, with a
// short pause between them, for as long as the "sound" preference (0 or absent: on) allows.
#include <string>
#include <vector>

#include "platform/routine.h"
#include "platform/services.h"

namespace kt {

class MusicPlayer {
 public:
  static constexpr const char* kPreference = "sound";
  static constexpr float kGapSeconds = 3;

  // Starts a song at once when music is on.
  MusicPlayer(Audio& audio, Preferences& prefs, Random& random, Scheduler& routines,
              std::vector<std::string> songs);
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  bool MusicOn() const { return prefs_.GetInt(kPreference, 0) == 0; }
  void NextSong();
  void PauseMusic();
  void UnPauseMusic();

  std::vector<std::string> allSongs;
  int currentIndex = 0;

 private:
  Audio& audio_;
  Preferences& prefs_;
  Random& random_;
  Scheduler& routines_;
  void ScheduleNext(double secondsLeft);

  bool loaded_ = false;
  bool paused_ = false;
  double songLength_ = 0;
  double played_ = 0;     // seconds of the song played before the last resume
  double resumedAt_ = 0;  // scheduler time of the last start or resume
};

}  // namespace kt
