#include "platform/sdl/text_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kt::sdl {

// Canvas units: 12 pixels on the 540-wide phone screen.
constexpr float kMinReadableSize = 24;
// A word a little too wide for a whole line is drawn a few pixels smaller rather than broken
// between its letters: labels sized for one screen scale meet hinting at another ("Marketin g").
constexpr float kSmallestWordShrink = 0.85f;
constexpr float kWordShrinkStep = 0.02f;

// Stray continuation bytes and invalid leads count as 1, so a loop stepping by this result keeps
// moving through broken text.
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

namespace {

// The code point at `i` (advanced past it); a broken sequence reads as one U+FFFD per byte.
char32_t Decode(const std::string& s, size_t& i) {
  auto lead = static_cast<unsigned char>(s[i]);
  size_t n = Utf8Length(lead);
  // Covers plain ASCII, a byte that cannot start a sequence, and a sequence cut off by the end of
  // the string.
  if (n == 1 || i + n > s.size()) {
    ++i;
    return lead < 0x80 ? lead : 0xFFFD;
  }
  // Keeps the lead's payload bits; each following byte adds six. C3 A9 gives 3, then 3 * 64 + 0x29
  // = 0xE9.
  char32_t cp = lead & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (size_t k = 1; k < n; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      // Steps over the lead only, so a valid character right after a broken one is still read.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += n;
  return cp;
}

// Code points that modify the character before them, such as joiners, variation selectors, skin
// tones and combining marks. They must stay in that character's face, or the font could not draw
// the two as one glyph.
bool Clings(char32_t cp) {
  return cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
         cp == 0x20E3 || (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0xE0020 && cp <= 0xE007F);
}

}  // namespace

std::vector<std::pair<int, std::string>> SplitByFace(FontSet& fonts, const std::string& text,
                                                     bool bold) {
  std::vector<std::pair<int, std::string>> out;
  bool ascii = std::all_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // ASCII goes to the main face whole, without a lookup per character.
  if (ascii) {
    if (!text.empty()) out.emplace_back(FontSet::kMainFace, text);
    return out;
  }
  for (size_t i = 0; i < text.size();) {
    size_t start = i;
    char32_t cp = Decode(text, i);
    // A clinging mark at the very start has nothing to follow, so it gets a face of its own.
    int face = Clings(cp) && !out.empty() ? out.back().first : fonts.FaceFor(cp, bold);
    if (!out.empty() && out.back().first == face)
      out.back().second.append(text, start, i - start);
    else
      out.emplace_back(face, text.substr(start, i - start));
  }
  return out;
}

namespace {

enum class PieceKind { WORD, SPACE, NEWLINE };

struct Piece {
  size_t run;
  std::string text;
  PieceKind kind;
};

// "a  b\n" gives WORD "a", SPACE "  ", WORD "b", NEWLINE. A piece ends with its run, so a word
// crossing runs becomes neighbouring WORD pieces, which LayOut joins again.
std::vector<Piece> Split(const std::vector<TextRun>& runs) {
  std::vector<Piece> out;
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string& s = runs[r].text;
    size_t i = 0;
    while (i < s.size()) {
      char c = s[i];
      if (c == '\n') {
        out.push_back({r, "", PieceKind::NEWLINE});
        ++i;
        continue;
      }
      if (c == '\r') {  // "\r\n" counts once
        ++i;
        continue;
      }
      bool space = c == ' ' || c == '\t';
      size_t j = i;
      while (j < s.size() && s[j] != '\n' && s[j] != '\r' &&
             ((s[j] == ' ' || s[j] == '\t') == space))
        ++j;
      out.push_back({r, s.substr(i, j - i), space ? PieceKind::SPACE : PieceKind::WORD});
      i = j;
    }
  }
  return out;
}

class Builder {
 public:
  Builder(FontSet& fonts, const std::vector<TextRun>& runs, float maxWidth, float scale,
          int basePixels, bool baseBold)
      : fonts_(fonts),
        runs_(runs),
        maxWidth_(maxWidth),
        scale_(scale),
        basePixels_(basePixels),
        baseBold_(baseBold) {}

  int Pixels(size_t run) const {
    // Mark-up may ask for sizes too small to read on a phone; those are drawn at the smallest
    // legible size instead (the am/pm of the clock, fine print).
    float size = std::max(runs_[run].size, kMinReadableSize);
    return std::clamp(static_cast<int>(std::lround(size * scale_ * shrink_)), 1,
                      FontSet::kMaxPixels);
  }

  float Width(int face, bool bold, int pixels, const std::string& text) {
    if (text.empty()) return 0;
    FontSet::Face f = fonts_.GetFace(face, bold, pixels);
    int w = 0, h = 0;
    if (!f.font || TTF_SizeUTF8(f.font, text.c_str(), &w, &h) != 0) return 0;
    // A fallback face may be opened at another size than asked; its scale brings the width back to
    // the line's pixels.
    return static_cast<float>(w) * f.scale;
  }
  float Width(size_t run, const std::string& text) {
    float w = 0;
    for (const auto& [face, piece] : SplitByFace(fonts_, text, runs_[run].bold))
      w += Width(face, runs_[run].bold, Pixels(run), piece);
    return w;
  }

  // Scales the sizes of what is appended next (1: as the runs ask).
  void SetShrink(float shrink) { shrink_ = shrink; }

  bool Wraps() const { return maxWidth_ > 0; }
  bool Empty() const { return segments_.empty(); }
  // Meaningful only when wrapping. It can go negative, because spaces are appended without
  // checking the edge.
  float Room() const { return maxWidth_ - used_; }

  // Does not check the width; callers decide on wrapping first. Text joins the last segment when
  // colour, weight, size and face all match, which keeps segments few.
  void Append(size_t run, const std::string& text) {
    const TextRun& r = runs_[run];
    int px = Pixels(run);
    for (auto& [face, piece] : SplitByFace(fonts_, text, r.bold)) {
      used_ += Width(face, r.bold, px, piece);
      if (!segments_.empty()) {
        LaidSegment& last = segments_.back();
        if (last.color == r.color && last.bold == r.bold && last.pixels == px &&
            last.face == face) {
          last.text += piece;
          continue;
        }
      }
      LaidSegment seg;
      seg.text = std::move(piece);
      seg.color = r.color;
      seg.bold = r.bold;
      seg.pixels = px;
      seg.face = face;
      segments_.push_back(std::move(seg));
    }
  }

  void Finish() {
    // Drops trailing blanks, going back through segments that become empty, so spaces hanging over
    // the edge do not count in the line's width.
    while (!segments_.empty()) {
      std::string& t = segments_.back().text;
      while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
      if (!t.empty()) break;
      segments_.pop_back();
    }
    LaidLine line;
    float x = 0;
    int skipMax = 0;
    for (LaidSegment& seg : segments_) {
      seg.x = x;
      // Measured again because the text was trimmed, and merged pieces can measure differently
      // from the sum of their parts.
      seg.width = Width(seg.face, seg.bold, seg.pixels, seg.text);
      x += seg.width;
      // Lines keep the main face's height and baseline whatever a fallback brings, so a name
      // with an emoji sits like any other.
      if (TTF_Font* f = fonts_.Get(seg.bold, seg.pixels)) {
        seg.ascent = static_cast<float>(TTF_FontAscent(f));
        skipMax = std::max(skipMax, TTF_FontLineSkip(f));
      }
      // Taken while seg.ascent still holds the main face's value; the fallback's own ascent
      // replaces it just below and must not shift the line.
      line.ascent = std::max(line.ascent, seg.ascent);
      if (seg.face != FontSet::kMainFace) {
        FontSet::Face f = fonts_.GetFace(seg.face, seg.bold, seg.pixels);
        if (f.font) seg.ascent = static_cast<float>(TTF_FontAscent(f.font)) * f.scale;
      }
    }
    // A blank line has no segment to take a height from, so the base font provides it.
    if (segments_.empty()) {
      if (TTF_Font* f = fonts_.Get(baseBold_, basePixels_)) {
        skipMax = TTF_FontLineSkip(f);
        line.ascent = static_cast<float>(TTF_FontAscent(f));
      }
    }
    line.width = x;
    line.height = static_cast<float>(skipMax);
    line.segments = std::move(segments_);
    segments_.clear();
    used_ = 0;
    out_.width = std::max(out_.width, line.width);
    out_.height += line.height;
    out_.lines.push_back(std::move(line));
  }

  // Places a word wider than a whole line, breaking it between characters.
  void BreakWord(size_t run, const std::string& word) {
    size_t start = 0;
    while (start < word.size()) {
      std::vector<size_t> ends;  // byte ends of each prefix, one more character each
      for (size_t i = start; i < word.size();) {
        i = std::min(word.size(), i + Utf8Length(static_cast<unsigned char>(word[i])));
        ends.push_back(i);
      }
      float room = Room();
      // Binary search, relying on longer prefixes being wider. With ten characters of 20 and room
      // for 70, it tries 5, 2, 3 and 4 and settles on 3. The midpoint rounds up, since otherwise
      // lo = mid could repeat forever when hi is lo + 1.
      size_t lo = 0,
             hi = ends.size();  // count of characters that fit: largest n with width <= room
      while (lo < hi) {
        size_t mid = (lo + hi + 1) / 2;
        if (Width(run, word.substr(start, ends[mid - 1] - start)) <= room)
          lo = mid;
        else
          hi = mid - 1;
      }
      if (lo == 0) {
        // Nothing fits beside what is already there, so the word retries on a fresh line.
        if (!Empty()) {
          Finish();
          continue;
        }
        lo = 1;  // a single character wider than the line still goes somewhere
      }
      Append(run, word.substr(start, ends[lo - 1] - start));
      start = ends[lo - 1];
      // The last part's line stays open, so the text that follows continues beside it.
      if (start < word.size()) Finish();
    }
  }

  // Moves the result out, so call it once, after the last Finish.
  TextLayout Take() { return std::move(out_); }

 private:
  FontSet& fonts_;
  const std::vector<TextRun>& runs_;
  float maxWidth_;
  float scale_;
  float shrink_ = 1;
  int basePixels_;
  bool baseBold_;
  std::vector<LaidSegment> segments_;
  float used_ = 0;
  TextLayout out_;
};

}  // namespace

TextLayout LayOut(FontSet& fonts, const std::vector<TextRun>& runs, float maxWidth, float scale,
                  float baseSize, bool baseBold) {
  int basePixels =
      std::clamp(static_cast<int>(std::lround(baseSize * scale)), 1, FontSet::kMaxPixels);
  Builder b(fonts, runs, maxWidth, scale, basePixels, baseBold);
  std::vector<Piece> pieces = Split(runs);
  bool wrapped = false;        // the current line began at a wrap: its leading spaces go
  bool endsInNewline = false;  // a trailing "\n" leaves an empty last line
  for (size_t i = 0; i < pieces.size();) {
    const Piece& p = pieces[i];
    if (p.kind == PieceKind::NEWLINE) {
      b.Finish();
      wrapped = false;
      endsInNewline = true;
      ++i;
      continue;
    }
    endsInNewline = false;
    if (p.kind == PieceKind::SPACE) {
      if (!(b.Empty() && wrapped)) b.Append(p.run, p.text);
      ++i;
      continue;
    }
    // A word may span runs ("<b>big</b>ger"): its pieces move to the next line together.
    size_t end = i;
    float width = 0;
    while (end < pieces.size() && pieces[end].kind == PieceKind::WORD) {
      width += b.Width(pieces[end].run, pieces[end].text);
      ++end;
    }
    if (b.Wraps() && !b.Empty() && width > b.Room()) {
      b.Finish();
      wrapped = true;
    }
    bool tooLong = b.Wraps() && width > b.Room();
    if (tooLong && b.Empty() && b.Room() / width >= kSmallestWordShrink) {
      for (float shrink = b.Room() / width; tooLong && shrink >= kSmallestWordShrink;
           shrink -= kWordShrinkStep) {
        b.SetShrink(shrink);
        float shrunk = 0;
        for (size_t k = i; k < end; ++k) shrunk += b.Width(pieces[k].run, pieces[k].text);
        tooLong = shrunk > b.Room();
      }
      if (tooLong) b.SetShrink(1);
    }
    for (size_t k = i; k < end; ++k) {
      if (tooLong) {
        b.BreakWord(pieces[k].run, pieces[k].text);
        wrapped = true;
      } else {
        b.Append(pieces[k].run, pieces[k].text);
      }
    }
    b.SetShrink(1);
    i = end;
  }
  if (!b.Empty() || endsInNewline) b.Finish();
  return b.Take();
}

}  // namespace kt::sdl
