/*
 * Finds font files and opens them through SDL_ttf, keeping the open fonts for reuse. FaceFor picks
 * a face number for a character: the main face, or a place in the list of fallbacks counted from
 * 1. GetFace turns that number, a weight and a pixel size into an open font with its drawing
 * scale. Fallbacks are added to the list as characters need them and are not removed, so a number
 * stays valid. The open fonts belong to the set, and a later request may close them when its cache
 * is full.
 */
#include "platform/sdl/font_set.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/services.h"

namespace kt::sdl {

namespace {

bool Readable(const std::string& file) {
  if (file.empty()) return false;
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

#ifndef __EMSCRIPTEN__
// The file fontconfig picks for `family`, and whether it really is that family and weight.
std::string Match(const char* family, bool bold, bool exact) {
  if (!FcInit()) return "";
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // Aliases and defaults have to be filled in before fontconfig can rank fonts properly.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    FcChar8* matchedFamily = nullptr;
    int weight = 0;
    // Fontconfig answers with the nearest font even when the family is not installed, so an exact
    // request compares the name it got.
    bool familyOk =
        !exact || (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
                   std::string(reinterpret_cast<char*>(matchedFamily)) == family);
    bool weightOk = FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
                    (bold ? weight >= FC_WEIGHT_DEMIBOLD : weight < FC_WEIGHT_DEMIBOLD);
    if (familyOk && weightOk && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
      file = reinterpret_cast<char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

#endif

}  // namespace

std::string FindFontFile(bool bold) {
#ifdef __EMSCRIPTEN__
  // A browser has no font configuration: the game ships its typeface.
  std::string file =
      std::string(KT_CONTENT_DIR) + "/fonts/" + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
#else
  std::string file = Match("DejaVu Sans", bold, true);
  // Match returns an empty string for a font it rejects, which Readable refuses, so the search
  // falls through to the next step.
  if (!Readable(file)) file = Match("sans-serif", bold, false);
  if (!Readable(file))
    file = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
#endif
  return Readable(file) ? file : "";
}

FontSet::FontSet() {
  regularFile_ = FindFontFile(false);
  boldFile_ = FindFontFile(true);
  // One file for both weights means there is no real bold; an empty name makes Get embolden the
  // regular face.
  if (boldFile_ == regularFile_) boldFile_.clear();
  if (!TTF_WasInit()) {
    // Noted so that the destructor shuts SDL_ttf down only if this object started it.
    if (TTF_Init() == 0) ttfStarted_ = true;
  }
  ready_ = !regularFile_.empty() && TTF_WasInit();
  if (!ready_ && Services::Instance && Services::Instance->log)
    Services::Instance->log->Error(regularFile_.empty()
                                       ? "No font found: text is not drawn"
                                       : std::string("SDL_ttf failed: ") + TTF_GetError());
}

FontSet::~FontSet() {
  // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  for (auto& [key, font] : fallbackFonts_) TTF_CloseFont(font);
  fallbackFonts_.clear();
#ifndef __EMSCRIPTEN__
  if (sorted_) FcFontSetDestroy(static_cast<FcFontSet*>(sorted_));
#endif
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* FontSet::Get(bool bold, int pixels) {
  if (!ready_) return nullptr;
  // Clamped before the key is made, so sizes 0 and 1 share one entry.
  pixels = std::clamp(pixels, 1, kMaxPixels);
  auto key = std::make_pair(bold, pixels);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // Sizes in use stay few (a handful of label sizes times the window scale); past a bound the
  // oldest open faces are let go.
  if (fonts_.size() >= 64) {
    // The whole cache goes, so a font returned earlier must not be used after a call that opens a
    // new one.
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
  }
  bool synthetic = bold && boldFile_.empty();
  const std::string& file = (bold && !synthetic) ? boldFile_ : regularFile_;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
  if (font && synthetic) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  // A failed open is not stored and is tried again on the next request.
  if (font) {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(key, font);
  }
  return font;
}

}  // namespace kt::sdl

namespace kt::sdl {

int FontSet::FaceFor(char32_t codepoint, bool bold) {
  if (!ready_) return kMainFace;
  auto key = std::make_pair(codepoint, bold);
  auto it = faceOf_.find(key);
  if (it != faceOf_.end()) return it->second;
  int face = kMainFace;
  TTF_Font* main = Get(bold, 32);  // coverage does not depend on the size
  if (main && !TTF_GlyphIsProvided32(main, codepoint)) face = FindFallback(codepoint);
  // The answer is kept also when no face has the character, so the search runs once for each
  // character and weight.
  faceOf_.emplace(key, face);
  return face;
}

std::vector<FontSet::Fallback> FontSet::Candidates(char32_t codepoint) {
  std::vector<Fallback> out;
#ifdef __EMSCRIPTEN__
  // The fallback faces shipped with the game, in the order of their names; each is opened to
  // see whether it has the character.
  (void)codepoint;
  // With an error code a missing directory gives no entries instead of throwing.
  std::error_code error;
  const std::filesystem::path dir = std::filesystem::path(KT_CONTENT_DIR) / "fonts" / "fallback";
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    Fallback f;
    f.file = entry.path().string();
    // Nothing is known yet about the characters in this file, so SearchFallback tests it by
    // opening it.
    f.unlisted = true;
    out.push_back(f);
  }
  // Directory order is unspecified; sorting makes the choice repeatable.
  std::sort(out.begin(), out.end(),
            [](const Fallback& x, const Fallback& y) { return x.file < y.file; });
#else
  if (!sortTried_) {
    // Set before trying, so a failed sort is not repeated and later calls return no candidates.
    sortTried_ = true;
    if (FcInit()) {
      FcPattern* pattern = FcPatternCreate();
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
      FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      sorted_ = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
      FcPatternDestroy(pattern);
    }
  }
  auto* sorted = static_cast<FcFontSet*>(sorted_);
  if (!sorted) return out;
  for (int i = 0; i < sorted->nfont; ++i) {
    FcPattern* font = sorted->fonts[i];
    FcCharSet* charset = nullptr;
    FcChar8* path = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
        !FcCharSetHasChar(charset, codepoint) ||
        FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch)
      continue;
    Fallback f;
    f.file = reinterpret_cast<char*>(path);
    // One file can hold several faces, so the index belongs to a face's identity along with the
    // path.
    FcPatternGetInteger(font, FC_INDEX, 0, &f.index);
    FcBool color = FcFalse;
    if (FcPatternGetBool(font, FC_COLOR, 0, &color) == FcResultMatch) f.color = color == FcTrue;
    out.push_back(f);
  }
#endif
  return out;
}

bool FontSet::HasGlyph(const Fallback& f, char32_t codepoint) {
  TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), 16, f.index);
  if (!font) return false;
  const bool has = TTF_GlyphIsProvided32(font, codepoint);
  TTF_CloseFont(font);
  return has;
}

int FontSet::FindFallback(char32_t codepoint) {
  std::vector<Fallback> candidates = Candidates(codepoint);
  // An emoji is drawn in colour where a colour face has it, even when a black-and-white symbol
  // face comes first in the system's order.
  if (IsEmoji(codepoint))
    if (int face = SearchFallback(candidates, codepoint, true); face != kMainFace) return face;
  return SearchFallback(candidates, codepoint, false);
}

bool FontSet::IsEmoji(char32_t codepoint) {
  // U+1F600 falls in the first range and U+2764 in the second; U+2B50 is in neither and takes the
  // first face that has it.
  return (codepoint >= 0x1F000 && codepoint <= 0x1FAFF) ||
         (codepoint >= 0x2600 && codepoint <= 0x27BF);
}

int FontSet::SearchFallback(std::vector<Fallback>& candidates, char32_t codepoint,
                            bool colourOnly) {
  for (Fallback& f : candidates) {
    if (colourOnly && !f.color) continue;
    if (f.file == regularFile_ || f.file == boldFile_ || !Readable(f.file)) continue;
    auto known = std::find_if(fallbacks_.begin(), fallbacks_.end(), [&](const Fallback& k) {
      return k.file == f.file && k.index == f.index;
    });
    if (known != fallbacks_.end()) {
      // A listed candidate is here because its character set has the codepoint; an unlisted one
      // was probed for an earlier character and has to be asked again.
      if (!known->usable || (known->unlisted && !HasGlyph(*known, codepoint))) continue;
      // The entry at index 2 is face 3.
      return static_cast<int>(known - fallbacks_.begin()) + 1;
    }
    // A face with bitmap strikes only comes in its own sizes whatever is asked for.
    TTF_Font* small = TTF_OpenFontIndex(f.file.c_str(), 16, f.index);
    TTF_Font* large = TTF_OpenFontIndex(f.file.c_str(), 48, f.index);
    f.usable = small && large;
    const bool has = f.usable && TTF_GlyphIsProvided32(small, codepoint);
    // A face 128 high at both sizes is fixed; one 19 high at 16 and 56 high at 48 scales.
    f.fixed = f.usable && TTF_FontHeight(small) == TTF_FontHeight(large);
    if (small) TTF_CloseFont(small);
    if (large) TTF_CloseFont(large);
    // Stored even if it cannot be opened or lacks this character: it is then probed and warned
    // about once, and a usable one can serve other characters later.
    fallbacks_.push_back(f);
    if (!f.usable) {
      if (Services::Instance && Services::Instance->log)
        Services::Instance->log->Warning("Fallback font " + f.file +
                                         " cannot be opened: " + TTF_GetError());
      continue;
    }
    if (!has) continue;
    return static_cast<int>(fallbacks_.size());
  }
  return kMainFace;
}

TTF_Font* FontSet::OpenFallback(Fallback& f, bool bold, int pixels) {
  TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), f.fixed ? 16 : pixels, f.index);
  if (!font) return nullptr;
  // A fixed or colour face keeps its own look in bold text.
  if (bold && !f.color && !f.fixed) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  return font;
}

FontSet::Face FontSet::GetFace(int face, bool bold, int pixels) {
  Face out;
  // An unknown number falls back to the main face rather than failing.
  if (face <= kMainFace || static_cast<size_t>(face) > fallbacks_.size()) {
    out.font = Get(bold, pixels);
    return out;
  }
  Fallback& f = fallbacks_[static_cast<size_t>(face) - 1];
  if (!f.usable) return out;
  pixels = std::clamp(pixels, 1, kMaxPixels);
  // A fixed face is opened once; its glyphs are scaled to the main face's line height.
  auto key = f.fixed ? std::make_tuple(face, false, 0) : std::make_tuple(face, bold, pixels);
  auto it = fallbackFonts_.find(key);
  if (it == fallbackFonts_.end()) {
    if (fallbackFonts_.size() >= 64) {
      for (auto& [k, font] : fallbackFonts_) TTF_CloseFont(font);
      fallbackFonts_.clear();
    }
    TTF_Font* font = OpenFallback(f, bold, pixels);
    if (!font) return out;
    it = fallbackFonts_.emplace(key, font).first;
  }
  out.font = it->second;
  out.color = f.color;
  if (f.fixed) {
    TTF_Font* main = Get(bold, pixels);
    int native = TTF_FontHeight(out.font);
    // With a main line height of 38 and a native height of 128 the scale is about 0.3; without a
    // main font or a positive native height it is 1.
    out.scale = main && native > 0
                    ? static_cast<float>(TTF_FontHeight(main)) / static_cast<float>(native)
                    : 1;
  }
  return out;
}

std::string FontSet::FaceFile(int face) const {
  // The regular file is given for bold main text too, as the number carries no weight.
  if (face == kMainFace) return regularFile_;
  if (face < 0 || static_cast<size_t>(face) > fallbacks_.size()) return "";
  return fallbacks_[static_cast<size_t>(face) - 1].file;
}

}  // namespace kt::sdl
