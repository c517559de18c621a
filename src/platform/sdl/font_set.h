#pragma once
// The game's typeface, regular and bold, found through fontconfig and opened per pixel size.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace kt::sdl {

// The font file for the family (regular or bold face), or the DejaVu file as a fallback;
// empty when neither exists.
std::string FindFontFile(bool bold);

class FontSet {
 public:
  FontSet();
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // Whether a font file was found and SDL_ttf started.
  bool Ready() const { return ready_; }
  // The face at `pixels` (clamped to 1..kMaxPixels); null when no font can be opened.
  TTF_Font* Get(bool bold, int pixels);
  static constexpr int kMaxPixels = 1000;

 private:
  bool ready_ = false;
  bool ttfStarted_ = false;
  std::string regularFile_;
  std::string boldFile_;  // empty: the regular face with a synthetic bold
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;
};

}  // namespace kt::sdl
