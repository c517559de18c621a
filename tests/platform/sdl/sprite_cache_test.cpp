/*
 * Checks how sprites authored as SVG files become textures of the exact size they are drawn at,
 * and how those textures are kept, counted and let go. Tests that need textures build a fresh
 * cache on the fixture's software renderer, so the counters they compare start from zero. The
 * readers of SVG text are static and take plain strings, so their tests run without a renderer.
 * One reader is also held against SDL_image over the shipped sprite folder, which makes the art
 * itself part of what is tested.
 */
#include "platform/sdl/sprite_cache.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kt::sdl {
namespace {

// The software renderer draws into a surface in memory, so these tests need no window.
class Sprites : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    // The renderer goes before the surface it draws into. A cache made in a test body is already
    // destroyed here, since TearDown runs after the body returns.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // Both start as null because TearDown runs even when an assertion in SetUp has failed.
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// FileOf puts the folder in front of a good path and .svg behind it. A path that is empty or
// absolute, holds a backslash, or has an empty, "." or ".." segment gives an empty string instead.
TEST_F(Sprites, PathsStayInsideTheSpriteFolder) {
  SpriteCache cache(renderer, "/content/sprites");
  EXPECT_EQ(cache.FileOf("tower/floor"), "/content/sprites/tower/floor.svg");
  for (const char* bad :
       {"", "/etc/passwd", "../secret", "tower/../../x", "a//b", "a\\b", "./a", "a/"})
    EXPECT_EQ(cache.FileOf(bad), "") << bad;
}

struct SizeCase {
  const char* name;
  const char* path;
  int w, h;
  int opaque;  // 1 or 0; -1: not asked (antialiased edges at tiny sizes)
};

// Sprites already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class ExactSize : public Sprites, public ::testing::WithParamInterface<SizeCase> {};

// Whatever the rect's aspect, the texture is the drawn size, so the draw copies it unscaled;
// whether it is opaque comes from its pixels.
TEST_P(ExactSize, TextureIsTheDrawnSize) {
  const SizeCase& c = GetParam();
  SpriteCache cache(renderer);
  SpriteCache::Sprite s = cache.Get(c.path, c.w, c.h);
  ASSERT_NE(s.texture, nullptr);
  EXPECT_FALSE(s.placeholder);
  EXPECT_EQ(s.w, c.w);
  EXPECT_EQ(s.h, c.h);
  // The texture itself is asked too: s.w and s.h could repeat the request while the pixels had
  // another size.
  int tw = 0, th = 0;
  SDL_QueryTexture(s.texture, nullptr, nullptr, &tw, &th);
  EXPECT_EQ(tw, c.w);
  EXPECT_EQ(th, c.h);
  if (c.opaque >= 0) {
    EXPECT_EQ(s.opaque, c.opaque == 1);
  }
}

// The art of ui/button is 400 x 130, so the cases around it change the aspect as well as the size.
// The lambda turns each case's name into the test's name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Sprites, ExactSize,
    ::testing::Values(SizeCase{"NaturalSize", "ui/button", 400, 130, 0},
                      SizeCase{"NarrowerThanTheArt", "ui/button", 240, 110, 0},  // squeezed
                      SizeCase{"WiderThanTheArt", "ui/button", 800, 130, 0},     // stretched
                      SizeCase{"OnePixel", "ui/button", 1, 1, -1},
                      SizeCase{"FullScreenOpaqueArt", "ui/loading", 540, 960, 1},
                      SizeCase{"OpaqueArtOddSize", "ui/loading", 333, 601, 1}),
    [](const ::testing::TestParamInfo<SizeCase>& param) { return std::string(param.param.name); });

// Rasterised() is a running total that a drop does not reset: 400 x 130 makes 1, the repeat adds
// nothing, 401 x 130 makes 2, and the rebuild after the drop makes 3.
TEST_F(Sprites, RasterisesOncePerSizeAndRebuildsAfterADrop) {
  SpriteCache cache(renderer);
  SpriteCache::Sprite a = cache.Get("ui/button", 400, 130);
  ASSERT_NE(a.texture, nullptr);
  EXPECT_EQ(cache.Get("ui/button", 400, 130).texture, a.texture);
  EXPECT_EQ(cache.Rasterised(), 1);
  SpriteCache::Sprite b = cache.Get("ui/button", 401, 130);  // a pixel more is another texture
  EXPECT_NE(b.texture, a.texture);
  EXPECT_EQ(b.w, 401);
  EXPECT_EQ(cache.TextureCount(), 2u);
  // Four bytes a pixel: 208000 + 208520 = 416520.
  EXPECT_EQ(cache.TextureBytes(), size_t{400 * 130 * 4 + 401 * 130 * 4});
  // The texture pointers in a and b are not used after this. A new texture may get an old address,
  // so the rebuild is shown by the counters and not by comparing pointers.
  cache.DropTextures();
  EXPECT_EQ(cache.TextureCount(), 0u);
  EXPECT_EQ(cache.TextureBytes(), 0u);
  SpriteCache::Sprite again = cache.Get("ui/button", 400, 130);
  ASSERT_NE(again.texture, nullptr);
  EXPECT_EQ(again.w, 400);
  EXPECT_EQ(cache.TextureCount(), 1u);
  EXPECT_EQ(cache.Rasterised(), 3);
}

TEST_F(Sprites, TheLeastRecentlyUsedGoFirstButNeverWhatTheFrameUses) {
  SpriteCache cache(renderer);
  const size_t one = 100 * 100 * 4;
  // One texture is 40000 bytes, so the budget of 80000 holds exactly two; the star and the coin
  // fill it without going over.
  cache.SetByteBudget(2 * one);
  cache.BeginFrame();
  SDL_Texture* star = cache.Get("ui/star", 100, 100).texture;
  SDL_Texture* coin = cache.Get("ui/coin", 100, 100).texture;
  // A new frame ends the protection of what the last one used. Without it the coin would still
  // count as in use when the lock arrives, and would stay.
  cache.BeginFrame();
  EXPECT_EQ(cache.Get("ui/star", 100, 100).texture, star);  // used again: now the newest
  cache.Get("ui/lock", 100, 100);                           // over budget: the coin goes
  EXPECT_EQ(cache.TextureCount(), 2u);
  EXPECT_LE(cache.TextureBytes(), 2 * one);
  // A texture that had been evicted would come back through Get as well, at the price of one more
  // rasterisation, so the counter tells a hit from a rebuild.
  int before = cache.Rasterised();
  EXPECT_EQ(cache.Get("ui/star", 100, 100).texture, star);
  EXPECT_EQ(cache.Rasterised(), before);
  cache.Get("ui/coin", 100, 100);
  EXPECT_EQ(cache.Rasterised(), before + 1);  // it had gone
  (void)coin;
  // Everything here was used in this frame: the cache goes over its budget rather than
  // rasterise the same sprites again and again within a frame.
  EXPECT_EQ(cache.TextureCount(), 3u);
  // The star was last used in the frame before, so it may go now; the coin and the lock are
  // claimed again by this frame.
  cache.BeginFrame();
  cache.Get("ui/coin", 100, 100);
  cache.Get("ui/lock", 100, 100);  // not rasterised again; the star is the least recent
  // The same budget is set once more before counting: three textures are 120000 bytes, and one has
  // to go to get back to 80000.
  cache.SetByteBudget(2 * one);
  EXPECT_EQ(cache.TextureCount(), 2u);
}

// A missing file shows in the placeholder flag and in a natural size of 0 x 0, not in a null
// texture.
TEST_F(Sprites, AMissingSpriteGivesAPlaceholderTexture) {
  SpriteCache cache(renderer);
  SpriteCache::Sprite s = cache.Get("no/such", 100, 100);
  ASSERT_NE(s.texture, nullptr);
  EXPECT_TRUE(s.placeholder);
  auto [w, h] = cache.NaturalSize("no/such");
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  auto [bw, bh] = cache.NaturalSize("ui/button");
  EXPECT_EQ(bw, 400);
  EXPECT_EQ(bh, 130);
}

struct RootCase {
  const char* text;
  float w, h;  // 0 x 0: left to the rasteriser
};

// The refused texts must give no size at all rather than a guess. In the stroke-width case a plain
// search for width= would find 3 instead of 20, and the case with height first shows that the
// order of the attributes does not matter.
TEST(SvgRootSize, ReadsPlainAndPixelLengthsOnly) {
  const RootCase cases[] = {
      {R"(<svg xmlns="x" width="160" height="240">)", 160, 240},
      {R"(<?xml version="1.0"?><svg width='90px' height='200px' viewBox="0 0 9 20">)", 90, 200},
      {R"(<svg width="12.2" height="7">)", 13, 7},  // whole pixels, rounded up
      {"<svg\n  height=\"48\"\n  width=\"96\">", 96, 48},
      {R"(<svg stroke-width="3" width="20" height="10">)", 20, 10},
      {R"(<svg width="2cm" height="10">)", 0, 0},
      {R"(<svg width="50%" height="10">)", 0, 0},
      {R"(<svg viewBox="0 0 10 10">)", 0, 0},
      {R"(<svg width="" height="10">)", 0, 0},
      {R"(<svg width="-4" height="10">)", 0, 0},
      {R"(<svg width="99999" height="10">)", 0, 0},
      {R"(<svg width="10" height="10")", 0, 0},  // never closed
      {"not svg at all", 0, 0},
  };
  for (const RootCase& c : cases) {
    auto size = SpriteCache::SvgRootSize(c.text);
    if (c.w == 0) {
      EXPECT_FALSE(size) << c.text;
    } else {
      ASSERT_TRUE(size) << c.text;
      EXPECT_EQ(size->first, c.w) << c.text;
      EXPECT_EQ(size->second, c.h) << c.text;
    }
  }
}

// The declared size stands in for rasterising at the authored size only if the two agree for
// every sprite the game ships.
TEST(SvgRootSize, AgreesWithTheRasteriserForEveryShippedSprite) {
  // Counts the sprites compared, so that a folder without any SVG fails the test instead of
  // passing with nothing checked.
  int checked = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(SpriteCache::DefaultSpriteDir())) {
    if (entry.path().extension() != ".svg") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    auto size = SpriteCache::SvgRootSize(std::string(std::istreambuf_iterator<char>(in), {}));
    // A shipped sprite must therefore declare its width and height as plain or px numbers; one
    // with other units fails here.
    ASSERT_TRUE(size) << entry.path();
    SDL_RWops* rw = SDL_RWFromFile(entry.path().c_str(), "rb");
    ASSERT_NE(rw, nullptr);
    SDL_Surface* s = IMG_LoadSVG_RW(rw);
    // IMG_LoadSVG_RW leaves the stream open, so it is closed here, before the check on the surface
    // can leave the test.
    SDL_RWclose(rw);
    ASSERT_NE(s, nullptr) << entry.path();
    EXPECT_EQ(size->first, s->w) << entry.path();
    EXPECT_EQ(size->second, s->h) << entry.path();
    SDL_FreeSurface(s);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST_F(Sprites, LearningTheSizeRasterisesNothing) {
  SpriteCache cache(renderer);
  auto [w, h] = cache.NaturalSize("ui/button");
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 130);
  EXPECT_EQ(cache.Rasterised(), 0);
}

TEST(SvgFlatColour, TakesOneOpaqueRectOverTheWholeViewOnly) {
  // The fill mixes upper and lower case on purpose: both must read as 2A, 7F, E0.
  const std::string rect = R"(<rect x="0" y="0" width="16" height="16" fill="#2A7fE0"/>)";
  auto svg = [](const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)" +
           body + "</svg>";
  };
  struct Case {
    const char* name;
    std::string text;
    bool flat;
  };
  const Case cases[] = {
      {"flat", svg(rect), true},
      {"white space around", "\n" + svg("\n  " + rect + "\n") + "\n", true},
      {"no viewBox", R"(<svg width="16" height="16">)" + rect + "</svg>", true},
      {"smaller rect", svg(R"(<rect x="0" y="0" width="15" height="16" fill="#2A7FE0"/>)"), false},
      {"moved rect", svg(R"(<rect x="1" y="0" width="16" height="16" fill="#2A7FE0"/>)"), false},
      {"another view", R"(<svg width="16" height="16" viewBox="0 0 8 8">)" + rect + "</svg>",
       false},
      {"translucent",
       svg(R"(<rect x="0" y="0" width="16" height="16" fill="#2A7FE0" opacity="0.5"/>)"), false},
      {"stroked",
       svg(R"(<rect x="0" y="0" width="16" height="16" fill="#2A7FE0" stroke="#000000"/>)"), false},
      {"short colour", svg(R"(<rect x="0" y="0" width="16" height="16" fill="#FFF"/>)"), false},
      {"named colour", svg(R"(<rect x="0" y="0" width="16" height="16" fill="white"/>)"), false},
      {"no fill (black)", svg(R"(<rect x="0" y="0" width="16" height="16"/>)"), false},
      {"two shapes", svg(rect + R"(<circle cx="8" cy="8" r="4" fill="#000000"/>)"), false},
      {"a group", svg("<g>" + rect + "</g>"), false},
      {"never closed", R"(<svg width="16" height="16">)" + rect, false},
  };
  for (const Case& c : cases) {
    auto colour = SpriteCache::SvgFlatColour(c.text);
    // Must stop the test on a mismatch, because the lines below read through the optional.
    ASSERT_EQ(colour.has_value(), c.flat) << c.name;
    if (!c.flat) continue;
    EXPECT_EQ(colour->r, 0x2A) << c.name;
    EXPECT_EQ(colour->g, 0x7F) << c.name;
    EXPECT_EQ(colour->b, 0xE0) << c.name;
    EXPECT_EQ(colour->a, 255) << c.name;
  }
  std::ifstream in(SpriteCache::DefaultSpriteDir() + "/ui/white.svg", std::ios::binary);
  auto white = SpriteCache::SvgFlatColour(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(white);
  // With channels of at most 255, the sum 765 is reached only when all three are full.
  EXPECT_EQ(white->r + white->g + white->b, 3 * 255);
}

}  // namespace
}  // namespace kt::sdl
