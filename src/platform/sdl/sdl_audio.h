#pragma once
// Songs through SDL2_mixer. The device opens on first use; without one the game is silent and
// says so once in the log. No failure here is ever fatal.
#include <SDL_mixer.h>

#include <map>
#include <string>

#include "platform/services.h"

namespace kt::sdl {

class SdlAudio : public Audio {
 public:
  explicit SdlAudio(std::string musicDir = std::string(KT_CONTENT_DIR) + "/music",
                    std::string soundDir = std::string(KT_CONTENT_DIR) + "/sounds");
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // `path` under the music folder; without an extension ".ogg", then ".wav" is tried.
  void SetSong(const std::string& path) override;
  void Play() override;
  void Pause() override;
  void Resume() override;
  void Stop() override;
  bool IsPlaying() override;
  float Length() override;
  void PlayEffect(const std::string& name) override;

  bool DeviceOpen() const { return open_; }
  const std::string& Song() const { return song_; }

 private:
  bool Open();
  void Log(const std::string& message);

  std::string musicDir_;
  std::string soundDir_;
  std::map<std::string, Mix_Chunk*> effects_;  // loaded on first use; null: could not load
  std::string song_;
  Mix_Music* music_ = nullptr;
  bool open_ = false;
  bool failed_ = false;        // no device: stay silent, do not retry every call
  bool startedAudio_ = false;  // this object started SDL's audio subsystem
};

}  // namespace kt::sdl
