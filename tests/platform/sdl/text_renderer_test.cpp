/*
 * Checks how text is measured, broken into lines, split between font faces and drawn. The
 * measuring tests use a text renderer with no SDL renderer behind it, while the drawing tests send
 * a label through the real renderer onto a surface in memory and judge the pixels. Fonts differ
 * between machines, so expected widths mostly come from other measurements of the same text rather
 * than from fixed numbers. Where a case needs a font beyond the main one, it first asks the font
 * set and skips itself when there is none.
 */
#include "platform/sdl/text_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/sdl/font_set.h"
#include "platform/sdl/renderer.h"

namespace kt::sdl {
namespace {

// Wrapping is on by default; tests turn it off to learn the unbroken width of the same text.
Text Label(const std::string& s, float size = 40, bool wrap = true) {
  Text t;
  t.text = s;
  t.fontSize = size;
  t.wrap = wrap;
  return t;
}

class Measuring : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so a machine without fonts reports
  // that and not a string of wrong sizes.
  void SetUp() override { ASSERT_TRUE(texts.Ready()) << "no font found"; }
  TextRenderer texts;  // measuring needs no SDL renderer
};

// The argument asks for the bold face. Two different files are required, so bold may not quietly
// fall back to the regular one.
TEST(Fonts, FindsARegularAndABoldFace) {
  EXPECT_FALSE(FindFontFile(false).empty());
  EXPECT_FALSE(FindFontFile(true).empty());
  EXPECT_NE(FindFontFile(false), FindFontFile(true));
}

TEST_F(Measuring, ALongLineWrapsIntoSeveralLinesWithinTheWidth) {
  Text t =
      Label("The quick brown fox jumps over the lazy dog and keeps running along the river bank");
  // With wrapping off the limit of 400 has no effect: the text stays on one line and comes out
  // wider.
  TextSize one = texts.MeasureText(Label(t.text, 40, false), 400);
  TextSize wrapped = texts.MeasureText(t, 400);
  EXPECT_EQ(one.lines, 1);
  EXPECT_GT(one.width, 400);
  EXPECT_GE(wrapped.lines, 3);
  EXPECT_LE(wrapped.width, 400);
  // Lines are evenly spaced, so the height is the line count times the height of one line, give or
  // take a pixel.
  EXPECT_NEAR(wrapped.height, one.height * wrapped.lines, 1.0f);
}

struct LineCase {
  const char* name;
  const char* text;
  float width;
  bool wrap;
  int lines;  // -1: as many as the unbroken width needs, at least
};

// Runs on the Measuring fixture, so the font check in its SetUp holds for each case.
class LineCount : public Measuring, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineCount, BreaksWhereExpected) {
  const LineCase& c = GetParam();
  TextSize s = texts.MeasureText(Label(c.text, 40, c.wrap), c.width);
  if (c.lines >= 0) {
    EXPECT_EQ(s.lines, c.lines);
  } else {
    float whole = texts.MeasureText(Label(c.text, 40, false), 0).width;
    // Breaking between characters leaves a gap at the end of a line, so one line more than the
    // bare division is accepted. If the word measured 610, a width of 150 would need at least 5
    // lines, and 6 would pass.
    EXPECT_GE(s.lines, static_cast<int>(std::ceil(whole / c.width)));
    EXPECT_LE(s.lines, static_cast<int>(std::ceil(whole / c.width)) + 1);
  }
  if (c.wrap) {
    EXPECT_LE(s.width, c.width);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineCount,
    ::testing::Values(
        LineCase{"Empty", "", 500, true, 0}, LineCase{"ShortFits", "Hello", 500, true, 1},
        LineCase{"NewlinesAlwaysBreak", "a\nb\nc", 500, true, 3},
        LineCase{"NewlinesWithoutWrap", "a\nb", 500, false, 2},
        LineCase{"TrailingNewlineLeavesAnEmptyLine", "a\n", 500, true, 2},
        LineCase{"BlankLineKept", "a\n\nb", 500, true, 3},
        LineCase{"LongWordBrokenByCharacters", "Supercalifragilisticexpialidocious", 150, true, -1},
        LineCase{"SpacesAtABreakAreDropped", "aaaa          bbbb", 120, true, 2},
        LineCase{"MarkupIsNotMeasured", "<b><color=#ff0000>Hi</color></b>", 500, true, 1}),
    [](const ::testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

// A width of 0 sets no limit, even with wrapping on. The label's size is 40, so the tag's 80
// should double the width; the 15% leaves room for glyph widths that do not scale exactly.
TEST_F(Measuring, MarkupChangesTheSize) {
  TextSize plain = texts.MeasureText(Label("Money"), 0);
  TextSize big = texts.MeasureText(Label("<size=80>Money</size>"), 0);
  TextSize bold = texts.MeasureText(Label("<b>Money</b>"), 0);
  EXPECT_NEAR(big.width, plain.width * 2, plain.width * 0.15f);
  EXPECT_GT(big.height, plain.height * 1.8f);
  EXPECT_GT(bold.width, plain.width);
  EXPECT_EQ(texts.MeasureText(Label("<b>Mon</b>ey"), 0).lines, 1);
}

TEST_F(Measuring, AWordSplitAcrossStylesMovesAsOne) {
  // "bigger" must not break between its bold and plain parts.
  TextSize s = texts.MeasureText(Label("aaaaaaaaaa <b>big</b>ger"),
                                 texts.MeasureText(Label("aaaaaaaaaa big"), 0).width);
  EXPECT_EQ(s.lines, 2);
  TextSize second = texts.MeasureText(Label("<b>big</b>ger"), 0);
  // Two lines alone would also come from breaking after "big". The width tells the two apart: with
  // "big" left on the first line, that line would be wider than both "aaaaaaaaaa" and "bigger".
  EXPECT_LE(s.width,
            std::max(second.width, texts.MeasureText(Label("aaaaaaaaaa"), 0).width) + 0.5f);
}

TEST_F(Measuring, AWordALittleTooWideIsDrawnSmallerOnOneLine) {
  // The limits below are fractions of the measured word, so they mean the same with whatever font
  // is found.
  const float whole = texts.MeasureText(Label("Marketing", 40, false), 0).width;
  TextSize nearly = texts.MeasureText(Label("Marketing"), whole * 0.92f);
  EXPECT_EQ(nearly.lines, 1);
  EXPECT_LE(nearly.width, whole * 0.92f);
  // Far too wide still breaks between letters, at the asked size.
  EXPECT_EQ(texts.MeasureText(Label("Marketing"), whole * 0.6f).lines, 2);
  // The words around it keep their size: only the long word is drawn smaller.
  TextSize two = texts.MeasureText(Label("Marketing at"), whole * 0.92f);
  EXPECT_EQ(two.lines, 2);
  EXPECT_NEAR(texts.MeasureText(Label("at"), 0).width,
              texts.MeasureText(Label("at"), whole * 0.92f).width, 0.5f);
}

TEST_F(Measuring, MultibyteCharactersAreNeverSplit) {
  // Each "é" is two bytes; a byte split would show as a replacement glyph and change the width.
  std::string word;
  // The two bytes of one "é" in UTF-8: 30 characters, 60 bytes.
  for (int i = 0; i < 30; ++i) word += "\xC3\xA9";
  TextSize broken = texts.MeasureText(Label(word), 200);
  EXPECT_GT(broken.lines, 1);
  EXPECT_LE(broken.width, 200);
  TextSize whole = texts.MeasureText(Label(word, 40, false), 0);
  // Allows one pixel a character, as rounding may add up over the word.
  EXPECT_NEAR(whole.width, texts.MeasureText(Label("\xC3\xA9", 40, false), 0).width * 30, 30);
}

}  // namespace
}  // namespace kt::sdl

// --- fallback faces ---

namespace kt::sdl {
namespace {

// Half the label's 1080 x 320 canvas units, as the canvas is drawn at half scale. These two, the
// label's rect and the size given to Renderer::Draw have to change together.
constexpr int kLabelW = 540;
constexpr int kLabelH = 160;

// A black label on white, drawn by the real renderer; the pixels read back (ARGB8888).
class LabelShot : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kLabelW, kLabelH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    renderer = std::make_unique<Renderer>(sdl);
    ASSERT_TRUE(renderer->Texts().Ready()) << "no font found";
  }
  void TearDown() override {
    // Released by hand because the fixture's members outlive TearDown: the Renderer must be gone
    // before the SDL renderer it was built on, and that one before its surface.
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }

  // Returns a copy of the pixels, so two shots can be compared. The white back is added first and
  // covers the whole canvas, which also wipes what an earlier call drew.
  std::vector<Uint32> Draw(const std::string& text) {
    UiObject root("Canvas");
    root.AddChild("back").Stretch().Sprite("", {1, 1, 1, 1});
    // The canvas maps to 540 x 960 pixels: the label's 1080 x 320 units fill this surface.
    root.AddChild("label").At({0, 1}, {0, 0}, {1080, 320}).Label(text, 100, {0, 0, 0, 1});
    // The height is that of the full canvas, not of the surface: the label hangs from the top
    // edge, and what lies below row 160 is clipped.
    renderer->Draw(root, 540, 960);
    // SDL may hold draw calls back in a batch, and nothing is presented here; without the flush
    // the surface could still show the picture before.
    SDL_RenderFlush(sdl);
    std::vector<Uint32> pixels(static_cast<size_t>(kLabelW) * kLabelH);
    // Copied row by row, since the surface's pitch may be more than the 2160 bytes of 540 pixels.
    for (int y = 0; y < kLabelH; ++y)
      std::memcpy(&pixels[static_cast<size_t>(y) * kLabelW],
                  static_cast<Uint8*>(surface->pixels) + y * surface->pitch, kLabelW * 4);
    return pixels;
  }
  static int Ink(const std::vector<Uint32>& px) {
    // The mask leaves alpha out, so any pixel that is not pure white counts, the grey edges of
    // glyphs included.
    return static_cast<int>(
        std::count_if(px.begin(), px.end(), [](Uint32 p) { return (p & 0xFFFFFF) != 0xFFFFFF; }));
  }
  // Pixels whose channels differ clearly: colour, where the label itself is black.
  static int Coloured(const std::vector<Uint32>& px) {
    return static_cast<int>(std::count_if(px.begin(), px.end(), [](Uint32 p) {
      int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // Black text blended into white stays grey, with a spread near 0, while a yellow such as
      // 250, 200, 60 has a spread of 190.
      return std::max({r, g, b}) - std::min({r, g, b}) > 60;
    }));
  }
  // Skips the test when no font on this machine has `codepoint` beside the main one.
  bool HasFallback(char32_t codepoint) {
    // Gives the answer and leaves the skip to the caller, as GTEST_SKIP returns from the function
    // it stands in. FaceFor names the main face also when no font has the character, so that case
    // counts as no fallback.
    FontSet fonts;
    return fonts.FaceFor(codepoint, false) != FontSet::kMainFace;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
};

struct FallbackCase {
  const char* name;
  const char* first;  // two characters the main face lacks: as boxes they would look alike
  const char* second;
  // Taken from the first text; the second is expected to be covered by the same font.
  char32_t probe;  // a code point of them
  bool colour;     // an emoji: drawn in its own colours
};

class Fallback : public LabelShot, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(Fallback, CharactersTheMainFaceLacksDrawAsRealGlyphs) {
  const FallbackCase& c = GetParam();
  if (!HasFallback(c.probe)) GTEST_SKIP() << "no font on this machine draws " << c.name;
  std::vector<Uint32> a = Draw(c.first), b = Draw(c.second);
  // Out of 86400 pixels. A missing-glyph box could pass this as well, which is why the two shots
  // are also compared.
  EXPECT_GT(Ink(a), 200);
  EXPECT_GT(Ink(b), 200);
  EXPECT_NE(a, b) << "two different characters drew the same (a box)";
  if (c.colour) {
    EXPECT_GT(Coloured(a), 100) << "the emoji kept the label's black";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Fallback,
    ::testing::Values(
        FallbackCase{"Emoji", "\xF0\x9F\x8D\xBF", "\xF0\x9F\x8E\xAC", 0x1F37F, true},  // 🍿 🎬
        FallbackCase{"Japanese", "\xE6\x98\xA0\xE7\x94\xBB", "\xE3\x82\xAD\xE3\x83\x8E", 0x6620,
                     false},                                                     // 映画 キノ
        FallbackCase{"Korean", "\xEC\x98\x81", "\xED\x99\x94", 0xC601, false}),  // 영 화
    [](const ::testing::TestParamInfo<FallbackCase>& param) {
      return std::string(param.param.name);
    });

TEST_F(LabelShot, ANameWithEmojiAndJapaneseSitsOnOneLineOfTheUsualHeight) {
  if (!HasFallback(0x1F3AC) || !HasFallback(0x6620))
    GTEST_SKIP() << "no emoji or Japanese font on this machine";
  const std::string name =
      "Kino \xF0\x9F\x8D\xBF \xE6\x98\xA0\xE7\x94\xBB\xE9\xA4\xA8";  // Kino 🍿 映画館
  TextRenderer& texts = renderer->Texts();
  Text plain;
  plain.text = "Kino";
  plain.fontSize = 100;
  Text mixed = plain;
  mixed.text = name;
  TextSize p = texts.MeasureText(plain, 0), m = texts.MeasureText(mixed, 0);
  EXPECT_EQ(m.lines, 1);
  // A fallback face must not make its line taller, or a name with an emoji would shift the layout
  // around it.
  EXPECT_FLOAT_EQ(m.height, p.height);
  EXPECT_GT(m.width, p.width * 2);
  std::vector<Uint32> shot = Draw(name);
  EXPECT_GT(Coloured(shot), 100);
  // The other text has as many characters, with another emoji and the Japanese ones in reverse
  // order, so boxes in their place would give two equal pictures.
  EXPECT_NE(shot,
            Draw("Kino \xF0\x9F\x8E\xAC \xE9\xA4\xA8\xE7\x94\xBB\xE6\x98\xA0"));  // Kino 🎬 館画映
}

TEST_F(LabelShot, ACharacterNoFontHasStillDrawsTheMainFacesBox) {
  // The literal is cut before the B because a hex escape takes as many hex digits as follow, and B
  // is one.
  const std::string unknown =
      "A\xF4\x8F\xBF\xBD"
      "B";  // U+10FFFD, private use: no font has it
  FontSet fonts;
  EXPECT_EQ(fonts.FaceFor(0x10FFFD, false), FontSet::kMainFace);
  std::vector<Uint32> shot = Draw(unknown);
  // The letters are the same in both, so the extra ink has to come from the box.
  EXPECT_GT(Ink(shot), Ink(Draw("AB")));
}

struct SplitCase {
  const char* name;
  const char* text;
  size_t pieces;  // when the fallbacks exist
  bool needsFallbacks;
};

class Splitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, CutsWhereTheFaceChanges) {
  const SplitCase& c = GetParam();
  FontSet fonts;
  // The thumb stands in for all cases that need a fallback, as each of them contains it.
  if (c.needsFallbacks && fonts.FaceFor(0x1F44D, false) == FontSet::kMainFace)
    GTEST_SKIP() << "no emoji font";
  auto pieces = SplitByFace(fonts, c.text, false);
  EXPECT_EQ(pieces.size(), c.pieces);
  std::string joined;
  // Joining the pieces in order must give back the input byte for byte, also for the broken UTF-8.
  for (const auto& [face, piece] : pieces) joined += piece;
  EXPECT_EQ(joined, c.text) << "no byte lost or added";
}

// "Top 👍 film" gives three pieces: the main face with "Top ", the emoji face, and the main face
// again with " film". An accent or a skin tone must not open a piece of its own, and an empty text
// gives no piece at all.
INSTANTIATE_TEST_SUITE_P(
    Texts, Splitting,
    ::testing::Values(
        SplitCase{"Ascii", "Box Office", 1, false}, SplitCase{"Empty", "", 0, false},
        SplitCase{"CyrillicInTheMainFace", "\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE", 1, false},
        SplitCase{"CombiningAccentStaysWithItsLetter", "Cafe\xCC\x81", 1, false},
        SplitCase{"BrokenUtf8", "a\xFF\xC3", 1, false},
        SplitCase{"EmojiBetweenWords", "Top \xF0\x9F\x91\x8D film", 3, true},
        // 👍🏽: the skin tone goes with the hand, not to a face of its own.
        SplitCase{"SkinToneStaysWithItsEmoji", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 1, true}),
    [](const ::testing::TestParamInfo<SplitCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kt::sdl
