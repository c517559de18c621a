#pragma once
// Lays rich text out in lines, in pixels: word wrap at spaces within a width, over-long words
// broken between characters, "\n" always a break.
#include <string>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/rich_text.h"
#include "platform/sdl/font_set.h"

namespace kt::sdl {

struct LaidSegment {
  std::string text;
  Color color;
  bool bold = false;
  int pixels = 0;                 // font size
  int face = FontSet::kMainFace;  // the main typeface or a fallback (FontSet::FaceFor)
  float x = 0;                    // from the line's left edge
  float width = 0;
  float ascent = 0;
};

struct LaidLine {
  std::vector<LaidSegment> segments;
  float width = 0;
  float height = 0;
  float ascent = 0;
};

struct TextLayout {
  std::vector<LaidLine> lines;
  float width = 0;   // widest line
  float height = 0;  // all lines
};

// `maxWidth` <= 0: no wrapping. Run sizes are in canvas units, multiplied by `scale` for pixels.
// `baseSize` and `baseBold` size the lines that hold no text.
TextLayout LayOut(FontSet& fonts, const std::vector<TextRun>& runs, float maxWidth, float scale,
                  float baseSize, bool baseBold);

// Byte length of the UTF-8 sequence starting with `lead` (1 for a stray byte).
size_t Utf8Length(unsigned char lead);

// Cuts `text` into pieces each drawn by one face: the first face that has the glyphs. Marks
// that modify the character before them (joiners, variation selectors, skin tones, combining
// accents) stay with it.
std::vector<std::pair<int, std::string>> SplitByFace(FontSet& fonts, const std::string& text,
                                                     bool bold);

}  // namespace kt::sdl
