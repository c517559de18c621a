/*
 * Puts SDL calls behind the clipboard, link and device interfaces. Failures in the clipboard
 * setter and link opener become log warnings, not errors for the caller. A link passes through
 * Allowed before it reaches the launcher, and the device object answers from its stored window
 * pointer and settings.
 */
#include "platform/sdl/sdl_services.h"

#include <algorithm>
#include <cctype>

namespace kt::sdl {

namespace {

void Warn(const std::string& message) {
  if (Services::Instance && Services::Instance->log) Services::Instance->log->Warning(message);
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  // Only `s` is lowered, so `prefix` must already be lower case: "HTTPS:" matches "https:", but a
  // prefix of "HTTPS:" would match nothing.
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

void SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0)
    Warn(std::string("Clipboard not set: ") + SDL_GetError());
}

std::string SdlClipboard::GetText() {
  char* text = SDL_GetClipboardText();
  if (!text) return "";
  std::string out = text;
  // SDL allocated this buffer, so it is released with SDL_free, after the copy is made.
  SDL_free(text);
  return out;
}

SdlLinkOpener::SdlLinkOpener(Launcher launch) : launch_(std::move(launch)) {
  if (!launch_) launch_ = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

bool SdlLinkOpener::Allowed(const std::string& url) {
  bool scheme = StartsWithNoCase(url, "https:") || StartsWithNoCase(url, "http:") ||
                StartsWithNoCase(url, "mailto:");
  if (!scheme) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Without the cast, bytes of UTF-8 text from 0x80 up could be negative where char is signed,
    // and would count as control characters.
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

void SdlLinkOpener::Open(const std::string& url) {
  if (!Allowed(url)) {
    Warn("Refused to open link '" + url + "': only web and mail links are opened");
    return;
  }
  if (!launch_(url)) Warn("Could not open link '" + url + "': " + SDL_GetError());
}

SdlDevice::SdlDevice(std::string version, SDL_Window* window)
    : version_(std::move(version)), window_(window) {}

Vec2 SdlDevice::ScreenSize() {
  // Without a window the size is 0 x 0, and SafeArea is empty too.
  if (!window_) return {};
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Rect SdlDevice::SafeArea() {
  Vec2 size = ScreenSize();
  return {0, 0, size.x, size.y};
}

void SdlDevice::SetNeverSleep(bool never) {
  neverSleep_ = never;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;  // applied when the window loop starts
  if (never)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

// For example 0 gives 30, 60 stays 60 and 500 gives 240.
void SdlDevice::SetTargetFrameRate(int fps) { fps_ = fps <= 0 ? 30 : std::min(fps, 240); }

}  // namespace kt::sdl
