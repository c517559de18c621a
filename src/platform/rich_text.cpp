/*
 * Turns marked-up label text into runs of evenly styled text. ParseRichText walks the string once
 * and asks ReadTag for a tag at each "<". A tag that can take effect first flushes the text
 * gathered under the old style and then changes the style; whatever is not accepted stays as text.
 * StripRichText uses the same parser and joins the runs, so both agree on what counts as a tag.
 */
#include "platform/rich_text.h"

#include <charconv>
#include <optional>

namespace kt {

namespace {

struct Style {
  Color color;
  float size;
  bool bold;
};

enum class TagKind { COLOR, SIZE, BOLD };

struct Tag {
  TagKind kind;
  bool closing = false;
  Color color{};
  float size = 0;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseHexColor(std::string_view s) {
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  int v[4] = {0, 0, 0, 255};
  // Digit pairs start right after the "#". "#ff8000" runs i = 0, 2, 4 and gives 255, 128, 0 with
  // alpha left at 255; nine characters add i = 6, which fills v[3].
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
    if (hi < 0 || lo < 0) return std::nullopt;
    v[i / 2] = hi * 16 + lo;
  }
  return Color{v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
}

// Reads the tag whose "<" is at `pos`; on success sets `end` past its ">".
std::optional<Tag> ReadTag(const std::string& s, size_t pos, size_t& end) {
  size_t close = s.find('>', pos);
  if (close == std::string::npos) return std::nullopt;
  // A second "<" before the ">" ends up in the body. For "<<b>" the body is "<b", which fails, and
  // the caller then finds the real tag at the second "<".
  std::string_view body(s.data() + pos + 1, close - pos - 1);
  end = close + 1;
  Tag tag{TagKind::BOLD};
  if (!body.empty() && body[0] == '/') {
    tag.closing = true;
    body.remove_prefix(1);
    if (body == "b")
      tag.kind = TagKind::BOLD;
    else if (body == "color")
      tag.kind = TagKind::COLOR;
    else if (body == "size")
      tag.kind = TagKind::SIZE;
    else
      return std::nullopt;
    return tag;
  }
  if (body == "b") return tag;
  if (body.substr(0, 6) == "color=") {
    auto c = ParseHexColor(body.substr(6));
    if (!c) return std::nullopt;
    tag.kind = TagKind::COLOR;
    tag.color = *c;
    return tag;
  }
  if (body.substr(0, 5) == "size=") {
    std::string_view num = body.substr(5);
    int value = 0;
    auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
    // The number must use up the whole value, so "12px" and "1.5" are rejected, as are zero,
    // negative and overflowing sizes.
    if (ec != std::errc() || ptr != num.data() + num.size() || value <= 0) return std::nullopt;
    tag.kind = TagKind::SIZE;
    tag.size = static_cast<float>(value);
    return tag;
  }
  return std::nullopt;
}

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& markup, Color baseColor, float baseSize,
                                   bool baseBold) {
  // Each kind keeps its own stack, so a closing tag ends only the latest tag of its kind.
  std::vector<Color> colors{baseColor};
  std::vector<float> sizes{baseSize};
  int boldDepth = 0;
  std::vector<TextRun> runs;
  std::string pending;

  // Reads the style in force now, so it must run before a tag changes the stacks. In "a<b></b>b"
  // both letters end up with the same style and are merged into one run "ab".
  auto flush = [&] {
    if (pending.empty()) return;
    TextRun run{pending, colors.back(), sizes.back(), baseBold || boldDepth > 0};
    if (!runs.empty() && runs.back().color == run.color && runs.back().size == run.size &&
        runs.back().bold == run.bold) {
      runs.back().text += pending;
    } else {
      runs.push_back(std::move(run));
    }
    pending.clear();
  };

  size_t i = 0;
  while (i < markup.size()) {
    size_t end = 0;
    std::optional<Tag> tag;
    if (markup[i] == '<') tag = ReadTag(markup, i, end);
    bool used = false;
    if (tag) {
      // The base colour and size at the bottom of the stacks can't be popped, which keeps back()
      // valid in flush.
      bool canClose = (tag->kind == TagKind::COLOR && colors.size() > 1) ||
                      (tag->kind == TagKind::SIZE && sizes.size() > 1) ||
                      (tag->kind == TagKind::BOLD && boldDepth > 0);
      if (!tag->closing || canClose) {
        flush();
        used = true;
        switch (tag->kind) {
          case TagKind::COLOR:
            if (tag->closing)
              colors.pop_back();
            else
              colors.push_back(tag->color);
            break;
          case TagKind::SIZE:
            if (tag->closing)
              sizes.pop_back();
            else
              sizes.push_back(tag->size);
            break;
          case TagKind::BOLD:
            boldDepth += tag->closing ? -1 : 1;
            break;
        }
      }
    }
    if (used) {
      i = end;
    } else {
      // Only the "<" of a rejected tag is taken here; its other characters follow on later passes,
      // so an unopened "</b>" comes out letter for letter.
      pending.push_back(markup[i]);
      ++i;
    }
  }
  flush();
  return runs;
}

std::string StripRichText(const std::string& markup) {
  std::string out;
  for (auto& run : ParseRichText(markup, {}, 1, false)) out += run.text;
  return out;
}

}  // namespace kt
