/*
 * Plays one song at a time, plus short effects kept in memory, through SDL_mixer. SetSong and
 * PlayEffect open the device through Open when first needed, while the other calls act only on
 * what those two left behind, so Play without a loaded song does nothing. Open remembers its
 * outcome either way: after a failure it returns false at once, without a new attempt or log line.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <cstdio>

namespace kt::sdl {

namespace {

bool FileExists(const std::string& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace

SdlAudio::SdlAudio(std::string musicDir, std::string soundDir)
    : musicDir_(std::move(musicDir)), soundDir_(std::move(soundDir)) {}

// The order matters: channels are halted before their chunks are freed, and chunks and music are
// freed while the mixer is still open. SDL's audio subsystem is shut down only if Open started it
// here.
SdlAudio::~SdlAudio() {
  if (open_) Mix_HaltChannel(-1);
  for (auto& [name, chunk] : effects_)
    if (chunk) Mix_FreeChunk(chunk);
  if (music_) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
  }
  if (open_) Mix_CloseAudio();
  if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Log(const std::string& message) {
  if (Services::Instance && Services::Instance->log) Services::Instance->log->Warning(message);
}

bool SdlAudio::Open() {
  if (open_) return true;
  if (failed_) return false;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failed_ = true;
      Log(std::string("No audio (the game stays silent): ") + SDL_GetError());
      return false;
    }
    startedAudio_ = true;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    failed_ = true;
    Log(std::string("No audio device (the game stays silent): ") + Mix_GetError());
    return false;
  }
  open_ = true;
  return true;
}

void SdlAudio::SetSong(const std::string& path) {
  // The same path is skipped only while its song is loaded, so a song that failed to load is tried
  // again on the next call.
  if (path == song_ && music_) return;
  if (music_) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  song_ = path;
  if (path.empty() || !Open()) return;
  std::string file = musicDir_ + "/" + path;
  // The path as given wins. Otherwise "theme" becomes "theme.ogg" or, failing that, "theme.wav";
  // with neither present the bare name goes to Mix_LoadMUS, which fails and gets logged.
  if (!FileExists(file)) {
    for (const char* ext : {".ogg", ".wav"})
      if (FileExists(file + ext)) {
        file += ext;
        break;
      }
  }
  music_ = Mix_LoadMUS(file.c_str());
  if (!music_) Log("Song '" + path + "' could not be loaded: " + Mix_GetError());
}

void SdlAudio::Play() {
  if (!music_) return;
  if (Mix_PlayMusic(music_, 0) != 0) Log(std::string("Song could not play: ") + Mix_GetError());
}

void SdlAudio::Pause() {
  if (open_) Mix_PauseMusic();
}

void SdlAudio::Resume() {
  if (open_) Mix_ResumeMusic();
}

void SdlAudio::Stop() {
  if (open_) Mix_HaltMusic();
}

// Mix_PlayingMusic stays true for paused music, hence the separate pause check.
bool SdlAudio::IsPlaying() { return open_ && music_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlAudio::PlayEffect(const std::string& name) {
  if (name.empty() || !Open()) return;
  auto it = effects_.find(name);
  if (it == effects_.end()) {
    const std::string file = soundDir_ + "/" + name + ".wav";
    Mix_Chunk* chunk = FileExists(file) ? Mix_LoadWAV(file.c_str()) : nullptr;
    if (!chunk) Log("Sound '" + name + "' could not be loaded: " + Mix_GetError());
    // A null chunk is stored as well, so a bad name costs one disk lookup and one log line, not
    // one per call.
    it = effects_.emplace(name, chunk).first;
  }
  // Every channel busy: this one is skipped, the next tap has its sound again.
  if (it->second) Mix_PlayChannel(-1, it->second, 0);
}

float SdlAudio::Length() {
  if (!music_) return 0;
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
  double seconds = Mix_MusicDuration(music_);
  return seconds > 0 ? static_cast<float>(seconds) : 0;
#else
  return 0;
#endif
}

}  // namespace kt::sdl
