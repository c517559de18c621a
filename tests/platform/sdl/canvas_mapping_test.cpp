/*
 * Checks the conversion between canvas units, with y up, and output pixels, with y down. Fit picks
 * one scale for both axes and centres the canvas, leaving equal bars on the longer side. Points
 * are mapped both ways and rectangles one way.
 */
#include "platform/sdl/canvas_mapping.h"

#include <gtest/gtest.h>

#include "platform/ui.h"

namespace kt::sdl {
namespace {

struct SizeCase {
  int w, h;
  float scale, offsetX, offsetY;
};

class Mapping : public ::testing::TestWithParam<SizeCase> {};

TEST_P(Mapping, FitsTheCanvasAndRoundTrips) {
  const SizeCase& c = GetParam();
  CanvasMapping m = CanvasMapping::Fit(c.w, c.h);
  EXPECT_FLOAT_EQ(m.scale, c.scale);
  EXPECT_NEAR(m.offsetX, c.offsetX, 1e-3);
  EXPECT_NEAR(m.offsetY, c.offsetY, 1e-3);
  // Canvas top-left is the canvas area's top-left pixel; y points down on screen.
  Vec2 topLeft = m.CanvasToPixel({0, kCanvasHeight});
  Vec2 bottomRight = m.CanvasToPixel({kCanvasWidth, 0});
  EXPECT_NEAR(topLeft.x, c.offsetX, 1e-3);
  EXPECT_NEAR(topLeft.y, c.offsetY, 1e-3);
  EXPECT_NEAR(bottomRight.x, c.w - c.offsetX, 1e-2);
  EXPECT_NEAR(bottomRight.y, c.h - c.offsetY, 1e-2);
  // The last point lies outside the canvas: the mapping must extend past the edges instead of
  // clamping.
  for (Vec2 p :
       {Vec2{0, 0}, Vec2{540, 960}, Vec2{1080, 1920}, Vec2{12.5f, 1700}, Vec2{-50, 2000}}) {
    Vec2 back = m.PixelToCanvas(m.CanvasToPixel(p));
    EXPECT_NEAR(back.x, p.x, 1e-2);
    EXPECT_NEAR(back.y, p.y, 1e-2);
  }
  for (Vec2 px :
       {Vec2{0, 0}, Vec2{static_cast<float>(c.w), static_cast<float>(c.h)}, Vec2{100, 33}}) {
    Vec2 back = m.CanvasToPixel(m.PixelToCanvas(px));
    EXPECT_NEAR(back.x, px.x, 1e-2);
    EXPECT_NEAR(back.y, px.y, 1e-2);
  }
}

// The scale is the smaller of w / 1080 and h / 1920. For 1000 x 960 that is 0.5, the canvas is 540
// pixels wide, and each side bar is (1000 - 540) / 2 = 230.
INSTANTIATE_TEST_SUITE_P(Outputs, Mapping,
                         ::testing::Values(SizeCase{540, 960, 0.5f, 0, 0},
                                           SizeCase{1080, 1920, 1, 0, 0},
                                           SizeCase{1000, 960, 0.5f, 230, 0},
                                           SizeCase{540, 1200, 0.5f, 0, 120},
                                           SizeCase{2160, 1920, 1, 540, 0}));

TEST(Mapping, CanvasRectCoversThePixelsItTouches) {
  CanvasMapping m = CanvasMapping::Fit(540, 960);
  // The rect's y is its lower edge: 1720 + 200 reaches the canvas top at 1920, hence pixel row 0.
  SDL_Rect r = m.CanvasRectToPixels({0, 1720, 200, 200});  // top-left 200 x 200 units
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.w, 100);
  EXPECT_EQ(r.h, 100);
  // At scale 0.5, x runs from 0.5 to 2 and becomes 0 to 2; y runs from 958 to 959.5 and becomes
  // 958 to 960.
  SDL_Rect odd = m.CanvasRectToPixels({1, 1, 3, 3});  // fractions round outwards
  EXPECT_EQ(odd.x, 0);
  EXPECT_EQ(odd.y, 958);
  EXPECT_EQ(odd.w, 2);
  EXPECT_EQ(odd.h, 2);
}

TEST(Mapping, AZeroSizedOutputMapsNothing) {
  CanvasMapping m = CanvasMapping::Fit(0, 0);
  EXPECT_EQ(m.scale, 0);
  // Dividing by the zero scale would give infinities or NaN, so the result has to be the origin.
  Vec2 p = m.PixelToCanvas({10, 10});
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
}

}  // namespace
}  // namespace kt::sdl
