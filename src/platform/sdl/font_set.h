#pragma once
// The game's typeface, regular and bold, found through fontconfig and opened per pixel size,
// and the fallback faces for characters it lacks (emoji, Japanese, ...): for each such
// character the first font in fontconfig's order for sans-serif that has it. A machine with no
// fallback fonts draws the typeface's box for those characters.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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
  // The main face at `pixels` (clamped to 1..kMaxPixels); null when no font can be opened.
  TTF_Font* Get(bool bold, int pixels);
  static constexpr int kMaxPixels = 1000;

  // Face 0 is the main typeface; fallbacks get 1, 2, ... in the order they are first needed.
  static constexpr int kMainFace = 0;
  // The face that draws `codepoint`: the main one when it has the glyph (or when no face has
  // it: its box shows), else the first fallback that has it.
  int FaceFor(char32_t codepoint, bool bold);
  struct Face {
    TTF_Font* font = nullptr;
    float scale = 1;     // drawn size per rendered pixel (bitmap emoji come in one big size)
    bool color = false;  // its glyphs keep their own colours
  };
  // Face `face` for text of `pixels`; a null font when it cannot be opened.
  Face GetFace(int face, bool bold, int pixels);
  // The font file of a face ("" when there is no such face).
  std::string FaceFile(int face) const;
  size_t FallbackCount() const { return fallbacks_.size(); }

 private:
  struct Fallback {
    std::string file;
    int index = 0;  // face within a collection (.ttc)
    bool color = false;
    bool fixed = false;  // bitmap strikes only: opened at its own size, drawn scaled
    bool usable = true;
    // Whether each character must be looked up in the face: the candidates did not come from
    // a list of the characters they cover.
    bool unlisted = false;
  };
  // Faces that may draw `codepoint`, best first.
  std::vector<Fallback> Candidates(char32_t codepoint);
  int FindFallback(char32_t codepoint);
  // The first usable face among `candidates` that has `codepoint` (only colour faces with
  // `colourOnly`), or kMainFace.
  int SearchFallback(std::vector<Fallback>& candidates, char32_t codepoint, bool colourOnly);
  static bool IsEmoji(char32_t codepoint);
  static bool HasGlyph(const Fallback& f, char32_t codepoint);
  TTF_Font* OpenFallback(Fallback& f, bool bold, int pixels);

  bool ready_ = false;
  bool ttfStarted_ = false;
  std::string regularFile_;
  std::string boldFile_;  // empty: the regular face with a synthetic bold
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;
  std::vector<Fallback> fallbacks_;  // face k is fallbacks_[k - 1]
  std::map<std::tuple<int, bool, int>, TTF_Font*> fallbackFonts_;
  std::map<std::pair<char32_t, bool>, int> faceOf_;
  void* sorted_ = nullptr;  // fontconfig's fonts for sans-serif, best first
  bool sortTried_ = false;
};

}  // namespace kt::sdl
