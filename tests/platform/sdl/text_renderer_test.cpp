#include "platform/sdl/text_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/font_set.h"

namespace kt::sdl {
namespace {

Text Label(const std::string& s, float size = 40, bool wrap = true) {
  Text t;
  t.text = s;
  t.fontSize = size;
  t.wrap = wrap;
  return t;
}

class Measuring : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(texts.Ready()) << "no font found"; }
  TextRenderer texts;  // measuring needs no SDL renderer
};

TEST(Fonts, FindsARegularAndABoldFace) {
  EXPECT_FALSE(FindFontFile(false).empty());
  EXPECT_FALSE(FindFontFile(true).empty());
  EXPECT_NE(FindFontFile(false), FindFontFile(true));
}

TEST_F(Measuring, ALongLineWrapsIntoSeveralLinesWithinTheWidth) {
  Text t = Label("The quick brown fox jumps over the lazy dog and keeps running along the river bank");
  TextSize one = texts.MeasureText(Label(t.text, 40, false), 400);
  TextSize wrapped = texts.MeasureText(t, 400);
  EXPECT_EQ(one.lines, 1);
  EXPECT_GT(one.width, 400);
  EXPECT_GE(wrapped.lines, 3);
  EXPECT_LE(wrapped.width, 400);
  EXPECT_NEAR(wrapped.height, one.height * wrapped.lines, 1.0f);
}

struct LineCase {
  const char* name;
  const char* text;
  float width;
  bool wrap;
  int lines;  // -1: as many as the unbroken width needs, at least
};

class LineCount : public Measuring, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineCount, BreaksWhereExpected) {
  const LineCase& c = GetParam();
  TextSize s = texts.MeasureText(Label(c.text, 40, c.wrap), c.width);
  if (c.lines >= 0) {
    EXPECT_EQ(s.lines, c.lines);
  } else {
    float whole = texts.MeasureText(Label(c.text, 40, false), 0).width;
    EXPECT_GE(s.lines, static_cast<int>(std::ceil(whole / c.width)));
    EXPECT_LE(s.lines, static_cast<int>(std::ceil(whole / c.width)) + 1);
  }
  if (c.wrap) {
    EXPECT_LE(s.width, c.width);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineCount,
    ::testing::Values(LineCase{"Empty", "", 500, true, 0}, LineCase{"ShortFits", "Hello", 500, true, 1},
                      LineCase{"NewlinesAlwaysBreak", "a\nb\nc", 500, true, 3},
                      LineCase{"NewlinesWithoutWrap", "a\nb", 500, false, 2},
                      LineCase{"TrailingNewlineLeavesAnEmptyLine", "a\n", 500, true, 2},
                      LineCase{"BlankLineKept", "a\n\nb", 500, true, 3},
                      LineCase{"LongWordBrokenByCharacters", "Supercalifragilisticexpialidocious", 150, true, -1},
                      LineCase{"SpacesAtABreakAreDropped", "aaaa          bbbb", 120, true, 2},
                      LineCase{"MarkupIsNotMeasured", "<b><color=#ff0000>Hi</color></b>", 500, true, 1}),
    [](const ::testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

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
  TextSize s = texts.MeasureText(Label("aaaaaaaaaa <b>big</b>ger"), texts.MeasureText(Label("aaaaaaaaaa big"), 0).width);
  EXPECT_EQ(s.lines, 2);
  TextSize second = texts.MeasureText(Label("<b>big</b>ger"), 0);
  EXPECT_LE(s.width, std::max(second.width, texts.MeasureText(Label("aaaaaaaaaa"), 0).width) + 0.5f);
}

TEST_F(Measuring, MultibyteCharactersAreNeverSplit) {
  // Each "é" is two bytes; a byte split would show as a replacement glyph and change the width.
  std::string word;
  for (int i = 0; i < 30; ++i) word += "\xC3\xA9";
  TextSize broken = texts.MeasureText(Label(word), 200);
  EXPECT_GT(broken.lines, 1);
  EXPECT_LE(broken.width, 200);
  TextSize whole = texts.MeasureText(Label(word, 40, false), 0);
  EXPECT_NEAR(whole.width, texts.MeasureText(Label("\xC3\xA9", 40, false), 0).width * 30, 30);
}

}  // namespace
}  // namespace kt::sdl
