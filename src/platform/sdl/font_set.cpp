#include "platform/sdl/font_set.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>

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

// The file fontconfig picks for `family`, and whether it really is that family and weight.
std::string Match(const char* family, bool bold, bool exact) {
  if (!FcInit()) return "";
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    FcChar8* matchedFamily = nullptr;
    int weight = 0;
    bool familyOk = !exact || (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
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

}  // namespace

std::string FindFontFile(bool bold) {
  std::string file = Match("DejaVu Sans", bold, true);
  if (!Readable(file)) file = Match("sans-serif", bold, false);
  if (!Readable(file))
    file = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  return Readable(file) ? file : "";
}

FontSet::FontSet() {
  regularFile_ = FindFontFile(false);
  boldFile_ = FindFontFile(true);
  if (boldFile_ == regularFile_) boldFile_.clear();
  if (!TTF_WasInit()) {
    if (TTF_Init() == 0) ttfStarted_ = true;
  }
  ready_ = !regularFile_.empty() && TTF_WasInit();
  if (!ready_ && Services::Instance && Services::Instance->log)
    Services::Instance->log->Error(regularFile_.empty() ? "No font found: text is not drawn"
                                                        : std::string("SDL_ttf failed: ") + TTF_GetError());
}

FontSet::~FontSet() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* FontSet::Get(bool bold, int pixels) {
  if (!ready_) return nullptr;
  pixels = std::clamp(pixels, 1, kMaxPixels);
  auto key = std::make_pair(bold, pixels);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // Sizes in use stay few (a handful of label sizes times the window scale); past a bound the
  // oldest open faces are let go.
  if (fonts_.size() >= 64) {
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
  }
  bool synthetic = bold && boldFile_.empty();
  const std::string& file = (bold && !synthetic) ? boldFile_ : regularFile_;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
  if (font && synthetic) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (font) {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(key, font);
  }
  return font;
}

}  // namespace kt::sdl
