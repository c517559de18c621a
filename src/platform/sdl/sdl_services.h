#pragma once
// Services backed by SDL: clipboard, links, device facts and a yes/no question box.
#include <SDL.h>

#include <functional>
#include <string>

#include "platform/services.h"

namespace kt::sdl {

class SdlClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override;
  std::string GetText() override;  // "" when empty or unavailable
};

// Opens web and mail links in the system's handler; any other kind of link is refused and
// logged, so text from outside can never launch a local file or a script.
class SdlLinkOpener : public LinkOpener {
 public:
  using Launcher = std::function<bool(const std::string& url)>;
  // `launch` defaults to SDL_OpenURL.
  explicit SdlLinkOpener(Launcher launch = {});
  void Open(const std::string& url) override;
  // "https:", "http:" or "mailto:" (any case), with no control characters.
  static bool Allowed(const std::string& url);

 private:
  Launcher launch_;
};

class SdlDevice : public Device {
 public:
  explicit SdlDevice(std::string version, SDL_Window* window = nullptr);
  void SetWindow(SDL_Window* window) { window_ = window; }

  std::string Version() override { return version_; }
  Vec2 ScreenSize() override;  // the window's drawable size in pixels
  Rect SafeArea() override;    // the whole window
  void SetNeverSleep(bool never) override;
  bool NeverSleep() override { return neverSleep_; }
  // <= 0 means the default of 30; at most 240.
  void SetTargetFrameRate(int fps) override;
  int TargetFrameRate() override { return fps_; }

 private:
  std::string version_;
  SDL_Window* window_;
  bool neverSleep_ = false;
  int fps_ = 30;
};

}  // namespace kt::sdl
