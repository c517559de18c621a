#include "platform/sdl/sprite_cache.h"

#include <gtest/gtest.h>

namespace kt::sdl {
namespace {

class Sprites : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST(SpriteBuckets, CoverTheSizeInFewSteps) {
  int previous = 0, distinct = 0;
  for (int px = 1; px <= 5000; ++px) {
    int b = SpriteCache::Bucket(px);
    EXPECT_GE(b, std::min(px, SpriteCache::kMaxPixels));
    EXPECT_LE(b, std::max(16, static_cast<int>(px * 1.1) + 1));
    EXPECT_GE(b, previous);
    distinct += b != previous;
    previous = b;
  }
  EXPECT_LT(distinct, 80);  // a resize from tiny to huge rasterises a sprite a few dozen times
}

TEST_F(Sprites, PathsStayInsideTheSpriteFolder) {
  SpriteCache cache(renderer, "/content/sprites");
  EXPECT_EQ(cache.FileOf("tower/floor"), "/content/sprites/tower/floor.svg");
  for (const char* bad : {"", "/etc/passwd", "../secret", "tower/../../x", "a//b", "a\\b", "./a", "a/"})
    EXPECT_EQ(cache.FileOf(bad), "") << bad;
}

TEST_F(Sprites, RasterisesOncePerBucketAndRebuildsAfterADrop) {
  SpriteCache cache(renderer);
  SpriteCache::Sprite a = cache.Get("ui/button", 400, 130);
  ASSERT_NE(a.texture, nullptr);
  EXPECT_FALSE(a.placeholder);
  EXPECT_GE(a.w, 400);
  EXPECT_GE(a.h, 130);
  SpriteCache::Sprite b = cache.Get("ui/button", 402, 131);  // a small resize
  EXPECT_EQ(a.texture, b.texture);
  EXPECT_EQ(cache.TextureCount(), 1u);
  // Stretched to twice the width: rasterised wide enough not to blur.
  SpriteCache::Sprite wide = cache.Get("ui/button", 800, 130);
  EXPECT_GE(wide.w, 800);
  EXPECT_EQ(cache.TextureCount(), 2u);
  cache.DropTextures();
  EXPECT_EQ(cache.TextureCount(), 0u);
  SpriteCache::Sprite again = cache.Get("ui/button", 400, 130);
  ASSERT_NE(again.texture, nullptr);
  EXPECT_EQ(again.w, a.w);
  EXPECT_EQ(cache.TextureCount(), 1u);
}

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

}  // namespace
}  // namespace kt::sdl
