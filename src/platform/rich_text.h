#pragma once
// Inline mark-up of labels: <color=#rrggbb>, <color=#rrggbbaa>, <size=N>, <b> and their closing
// tags </color>, </size>, </b>. Tags nest; a tag left open runs to the end of the text; a closing
// tag without its opening one, or anything else in angle brackets, is kept as plain text.
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace kt {

struct TextRun {
  std::string text;
  Color color;
  float size = 0;
  bool bold = false;
  friend bool operator==(const TextRun& a, const TextRun& b) {
    return a.text == b.text && a.color == b.color && a.size == b.size && a.bold == b.bold;
  }
};

// Splits `markup` into runs with the style in force; the base style applies outside any tag.
// Adjacent runs of the same style are merged; empty runs are dropped.
std::vector<TextRun> ParseRichText(const std::string& markup, Color baseColor, float baseSize,
                                   bool baseBold);

// The text without any recognised tag.
std::string StripRichText(const std::string& markup);

}  // namespace kt
