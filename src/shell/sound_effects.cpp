/*
 * Plays a named effect when there is an audio service and the sound preference, shared with the
 * music, reads 0, its default.
 */
#include "shell/sound_effects.h"

#include "shell/music_player.h"

namespace kt {

bool SoundEffects::SoundOn() const { return prefs_.GetInt(MusicPlayer::kPreference, 0) == 0; }

void SoundEffects::Play(const char* effect) {
  if (audio_ && SoundOn()) audio_->PlayEffect(effect);
}

}  // namespace kt
