#include "shell/music_player.h"

#include <algorithm>

namespace kt {

MusicPlayer::MusicPlayer(Audio& audio, Preferences& prefs, Random& random, Scheduler& routines,
                         std::vector<std::string> songs)
    : allSongs(std::move(songs)),
      audio_(audio),
      prefs_(prefs),
      random_(random),
      routines_(routines) {
  if (MusicOn()) NextSong();
}

MusicPlayer::~MusicPlayer() {
  routines_.StopAll(this);
  if (loaded_) audio_.Stop();
}

void MusicPlayer::NextSong() {
  routines_.StopAll(this);
  if (!MusicOn() || allSongs.empty()) return;
  const int count = static_cast<int>(allSongs.size());
  // With a single song the draw could never differ: that song plays again.
  int next = 0;
  if (count > 1) {
    do {
      next = random_.Range(0, count);
    } while (next == currentIndex);
  }
  currentIndex = next;
  audio_.SetSong(allSongs[static_cast<size_t>(next)]);
  audio_.Play();
  loaded_ = true;
  paused_ = false;
  songLength_ = audio_.Length();
  played_ = 0;
  ScheduleNext(songLength_);
}

void MusicPlayer::ScheduleNext(double secondsLeft) {
  resumedAt_ = routines_.Time();
  const double wait = std::max(0.0, secondsLeft) + kGapSeconds;
  routines_.Invoke(
      static_cast<float>(wait), [this] { NextSong(); }, this);
}

void MusicPlayer::PauseMusic() {
  // The next song waits too, or it would start over the pause.
  routines_.StopAll(this);
  if (loaded_ && !paused_) played_ += routines_.Time() - resumedAt_;
  paused_ = true;
  audio_.Pause();
}

void MusicPlayer::UnPauseMusic() {
  if (!loaded_) {
    NextSong();
    return;
  }
  if (!paused_) return;
  // The same song goes on where it stopped, and the next one follows it.
  paused_ = false;
  audio_.Resume();
  ScheduleNext(songLength_ - played_);
}

}  // namespace kt
