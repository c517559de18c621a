#include "platform/sdl/renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "offscreen_target.h"
#include "platform/ui.h"

namespace kt::sdl {
namespace {

constexpr int kW = 270;  // a quarter of the reference canvas
constexpr int kH = 480;

// The renderer on a quarter of the reference canvas.
class Target : public OffscreenTarget {
 public:
  Target() : OffscreenTarget(kW, kH) {}
};

// A tower-like scene: a sky, a scroll view with 40 storeys of which a few show, labels on them.
void Tower(UiObject& root) {
  root.AddChild("sky").Stretch().Sprite("sky/day");
  UiObject& view = root.AddChild("tower").Stretch(0, 0, 0, 150);
  // Alpha 0, so the view itself paints nothing and cannot count as a cover.
  view.Sprite("ui/white", {1, 1, 1, 0});
  UiObject& content = view.AddChild("content");
  // 40 storeys at 250 units each make the content 10000 units tall, over five times the canvas
  // height.
  content.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40 * 250.0f}};
  view.GetScroll().content = &content;
  for (int i = 0; i < 40; ++i) {
    UiObject& floor =
        content.AddChild("floor" + std::to_string(i)).At({0.5f, 1}, {0, -250.0f * i}, {1000, 240});
    floor.Sprite(i % 2 ? "tower/floor" : "tower/floor_alt");
    floor.AddChild("door").At({0, 0}, {40, 10}, {160, 200}).Sprite("ui/button");
    floor.AddChild("caption")
        .At({0.5f, 0.5f}, {0, 0}, {500, 80})
        .Label("Storey " + std::to_string(i), 44);
  }
  // 5000 units is half the content's height, so storeys lie out of view on both sides.
  SetScrollPosition(view, 250 * 20);
}

struct CoverCase {
  const char* name;
  // Adds what goes over the tower; returns the name of the object that covers (the sky, an
  // opaque image over the whole canvas, when nothing over it does; "" for none).
  std::function<std::string(UiObject&)> over;
};

class Skipping : public ::testing::TestWithParam<CoverCase> {};

// Whatever goes over the tower, skipping covered and clipped-away objects changes no pixel,
// and only a fully opaque, unclipped, unrotated full-canvas image counts as a cover.
TEST_P(Skipping, ChangesNoPixelAndFindsOnlyRealCovers) {
  const CoverCase& c = GetParam();
  UiObject root("Canvas");
  Tower(root);
  std::string cover = c.over(root);

  Target all, skipping;
  ASSERT_TRUE(all.Ok() && skipping.Ok());
  // This target draws everything and serves as the reference for the other.
  all.R().skipHidden = false;
  std::vector<Uint8> expected = all.Draw(root);
  std::vector<Uint8> got = skipping.Draw(root);
  ASSERT_EQ(expected.size(), got.size());
  size_t differing = 0;
  // Counting the differences gives one failure with a total instead of one per byte.
  for (size_t i = 0; i < got.size(); ++i) differing += got[i] != expected[i];
  EXPECT_EQ(differing, 0u);

  const Renderer::Stats& s = skipping.R().LastStats();
  EXPECT_EQ(s.cover ? s.cover->name : std::string(), cover);
  // With nothing over the tower, the saving comes from storeys scrolled out of view; otherwise it
  // comes from the objects beneath the cover.
  if (cover == "sky" || cover.empty()) {
    EXPECT_GT(s.culled, 0) << "the storeys out of view are skipped";
    EXPECT_LT(s.images, all.R().LastStats().images);
  } else {
    EXPECT_GT(s.underCover, 0);
    EXPECT_LT(s.images, 10) << "the tower under the cover is not drawn";
  }
}

// Returns the new object so that a case can go on to change one property that disqualifies it as a
// cover.
UiObject& FullScreen(UiObject& root, const std::string& name, const std::string& sprite,
                     Color tint = {1, 1, 1, 1}) {
  return root.AddChild(name).Stretch().Sprite(sprite, tint);
}

// A panel as the game opens one: a shade below the top bar, then a framed card with rounded
// corners, a soft shadow and contents.
UiObject& PanelOver(UiObject& root) {
  UiObject& panel = root.AddChild("panel").Stretch().Sprite("ui/white", {0, 0, 0, 0});
  panel.AddChild("shade").Stretch(0, 0, 0, 150).Sprite("ui/white", {0, 0, 0, 0.35f});
  UiObject& frame = panel.AddChild("frame").Stretch(24, 24, 24, 174).Sprite("ui/panel");
  frame.AddChild("row").At({0.5f, 1}, {0, -300}, {900, 200}).Sprite("ui/button");
  frame.AddChild("title").At({0.5f, 1}, {0, -100}, {800, 100}).Label("Office", 56);
  return frame;
}

INSTANTIATE_TEST_SUITE_P(
    Layers, Skipping,
    ::testing::Values(
        CoverCase{"NothingOver", [](UiObject&) { return std::string("sky"); }},
        CoverCase{"NoCoverAtAll",
                  [](UiObject& root) {
                    root.Find("sky")->Hide();
                    return std::string();
                  }},
        CoverCase{
            "OpaqueArt",
            [](UiObject& root) {
              UiObject& panel = FullScreen(root, "loading", "ui/loading");
              panel.AddChild("plate")
                  .At({0.5f, 0}, {0, 200}, {780, 200})
                  .Sprite("ui/white", {0, 0, 0, 0.55f});
              panel.AddChild("text").At({0.5f, 0}, {0, 200}, {700, 100}).Label("Loading...", 48);
              return std::string("loading");
            }},
        CoverCase{"FlatOpaqueColour",
                  [](UiObject& root) {
                    FullScreen(root, "flat", "", {0.2f, 0.3f, 0.4f, 1});
                    return std::string("flat");
                  }},
        CoverCase{"TheLastOfTwoCovers",
                  [](UiObject& root) {
                    FullScreen(root, "first", "ui/loading");
                    FullScreen(root, "second", "", {0, 0, 1, 1});
                    root.AddChild("badge")
                        .At({0.5f, 0.5f}, {0, 0}, {300, 300})
                        .Sprite("ui/round", {1, 0, 0, 1});
                    return std::string("second");
                  }},
        CoverCase{"CoverInsideAnInactiveParent",
                  [](UiObject& root) {
                    UiObject& hidden = root.AddChild("hidden").Stretch();
                    FullScreen(hidden, "inner", "ui/loading");
                    hidden.Hide();
                    return std::string("sky");
                  }},
        CoverCase{"CoverNestedInAPanelWithLaterSiblings",
                  [](UiObject& root) {
                    UiObject& panel =
                        root.AddChild("panel").Stretch().Sprite("ui/white", {1, 1, 1, 0.2f});
                    FullScreen(panel, "back", "ui/loading");
                    panel.AddChild("title").At({0.5f, 1}, {0, -100}, {800, 100}).Label("Title", 56);
                    return std::string("back");
                  }},
        CoverCase{"TranslucentTint",
                  [](UiObject& root) {
                    FullScreen(root, "shade", "ui/white", {0, 0, 0, 0.6f});
                    return std::string("sky");
                  }},
        CoverCase{"ArtWithTransparentPixels",
                  [](UiObject& root) {
                    FullScreen(root, "round", "ui/round");
                    return std::string("sky");
                  }},
        CoverCase{"PartlyFilled",
                  [](UiObject& root) {
                    FullScreen(root, "bar", "ui/loading").image->fillAmount = 0.99f;
                    return std::string("sky");
                  }},
        CoverCase{"DisabledButtonDims",
                  [](UiObject& root) {
                    UiObject& b = FullScreen(root, "button", "ui/loading");
                    b.GetButton().enabled = false;  // disabled tint alpha 0.8
                    return std::string("sky");
                  }},
        CoverCase{"Rotated",
                  [](UiObject& root) {
                    UiObject& o = root.AddChild("turned")
                                      .At({0.5f, 0.5f}, {0, 0}, {3000, 3000})
                                      .Sprite("", {1, 0, 0, 1});
                    o.rect.rotation = 30;
                    return std::string("sky");
                  }},
        CoverCase{"SmallerThanTheCanvas",
                  [](UiObject& root) {
                    root.AddChild("card").Stretch(40, 0, 0, 0).Sprite("ui/loading");
                    return std::string("sky");
                  }},
        CoverCase{"KeptAspectLeavesBars",
                  [](UiObject& root) {
                    FullScreen(root, "kept", "ui/button").image->preserveAspect = true;
                    return std::string("sky");
                  }},
        CoverCase{"APanelFrame",
                  [](UiObject& root) {
                    PanelOver(root);
                    return std::string("sky");
                  }},
        CoverCase{"InsideAClippingScrollView",
                  [](UiObject& root) {
                    UiObject& view = root.AddChild("list").Stretch(100, 100, 300, 300);
                    UiObject& content = view.AddChild("content").Stretch();
                    view.GetScroll().content = &content;
                    FullScreen(content, "big", "ui/loading").Stretch(-500, -500, -500, -500);
                    return std::string("sky");
                  }}),
    [](const ::testing::TestParamInfo<CoverCase>& param) { return std::string(param.param.name); });

// The storeys wholly under the frame's opaque part are not drawn; those showing beside it are.
// A pressed button is drawn darker, with what lies on it; the rest of the screen is not.
TEST(Drawing, APressedButtonAndItsFaceAreDrawnDarker) {
  UiObject root("Canvas");
  root.AddChild("sky").Stretch().Sprite("ui/white");
  UiObject& button = root.AddChild("button").At({0, 0}, {0, 0}, {540, 960});
  button.GetButton();
  button.AddChild("face").Stretch().Sprite("ui/white", {0.2f, 0.8f, 0.2f, 1});
  Target t;
  ASSERT_TRUE(t.Ok());
  auto pixel = [](const std::vector<Uint8>& p, int x, int y) {
    Uint32 v = 0;
    std::memcpy(&v, &p[static_cast<size_t>(y) * kW * 4 + static_cast<size_t>(x) * 4], 4);
    return v;
  };
  auto green = [](Uint32 argb) { return static_cast<int>((argb >> 8) & 0xFF); };
  const std::vector<Uint8> up = t.Draw(root);
  button.button->pressed = true;
  const std::vector<Uint8> down = t.Draw(root);
  const int inside = green(pixel(up, 40, kH - 40)), pressedInside = green(pixel(down, 40, kH - 40));
  EXPECT_LT(pressedInside, inside - 30) << "the face darkens";
  EXPECT_EQ(pixel(up, kW - 10, 10), pixel(down, kW - 10, 10)) << "the sky does not";
}

TEST(Drawing, APanelsFrameHidesWhatLiesWhollyUnderIt) {
  UiObject root("Canvas");
  Tower(root);
  Target bare;
  ASSERT_TRUE(bare.Ok());
  bare.Draw(root);
  const int towerImages = bare.R().LastStats().images;
  PanelOver(root);
  Target t;
  t.Draw(root);
  const Renderer::Stats& s = t.R().LastStats();
  EXPECT_GT(s.occluded, 0);
  EXPECT_LT(s.images, towerImages) << "the panel's own images are drawn, the tower's are not";
  // The storey doors (a small, opaque button each) are not occluders themselves.
  root.Find("panel")->Hide();
  t.Draw(root);
  EXPECT_EQ(t.R().LastStats().occluded, 0);
}

TEST(Drawing, ASteadyFrameRasterisesNothingAndADropRebuildsTheSamePixels) {
  UiObject root("Canvas");
  Tower(root);
  Target t;
  ASSERT_TRUE(t.Ok());
  std::vector<Uint8> first = t.Draw(root);
  // Taken after the first draw; the second must reuse those textures and leave the count
  // unchanged.
  int rasterised = t.R().Sprites().Rasterised();
  EXPECT_GT(rasterised, 0);
  EXPECT_EQ(t.Draw(root), first);
  EXPECT_EQ(t.R().Sprites().Rasterised(), rasterised);
  // A render-device reset: every texture goes, the next frame is the same.
  t.R().DropTextures();
  EXPECT_EQ(t.R().Sprites().TextureCount(), 0u);
  EXPECT_EQ(t.Draw(root), first);
}

TEST(Drawing, WhatACoverHidesIsRasterisedWhileItShowsSoItsGoingDoesNotStall) {
  UiObject root("Canvas");
  Tower(root);
  UiObject& cover = root.AddChild("loadingPanel").Stretch().Sprite("", {0.1f, 0.1f, 0.1f, 1});
  Target t;
  ASSERT_TRUE(t.Ok());
  // The setting is a time budget per frame, so a generous one keeps the result independent of the
  // machine's speed.
  t.R().warmMillisecondsPerFrame = 10'000;  // time for all of it in one frame
  t.Draw(root);
  EXPECT_EQ(t.R().LastStats().warmed, 0) << "the frame that first shows the cover shows it at once";
  // The second frame under the cover has time to prepare the sprites it hides.
  t.Draw(root);
  EXPECT_GT(t.R().LastStats().warmed, 0);
  // Noted before the cover goes, so any sprite not yet prepared would raise it in the next draw.
  const int rasterised = t.R().Sprites().Rasterised();
  cover.Hide();
  t.Draw(root);
  EXPECT_EQ(t.R().Sprites().Rasterised(), rasterised) << "the uncovered frame had to rasterise";

  t.R().warmMillisecondsPerFrame = 0;  // no time left: nothing is warmed
  t.R().DropTextures();
  cover.Show();
  // Two draws, because the first frame of a cover warms nothing in any case; only the second shows
  // the effect of the zero budget.
  t.Draw(root);
  t.Draw(root);
  EXPECT_EQ(t.R().LastStats().warmed, 0);
}

// Art of one colour is filled instead of rasterised, to the same pixels: at any size and
// aspect, opaque or tinted, dimming what is under it, cut by its fill amount or rotated.
TEST(FlatArt, FillingDrawsWhatTheRasteriserDraws) {
  UiObject root("Canvas");
  root.AddChild("sky").Stretch().Sprite("sky/day");
  root.AddChild("dim").Stretch().Sprite("ui/white", {0, 0, 0, 0.55f});
  const struct {
    Vec2 at, size;
    Color tint;
  } parts[] = {
      {{10, 10}, {1, 1}, {1, 1, 1, 1}},         {{40, 30}, {6, 388}, {0.2f, 0.6f, 0.9f, 1}},
      {{90, 500}, {533, 163}, {1, 1, 1, 0.4f}}, {{100, 900}, {1000, 26}, {0.9f, 0.1f, 0.3f, 1}},
      {{300, 1300}, {77, 77}, {1, 1, 1, 1}},    {{0, 1700}, {1080, 220}, {0.3f, 0.3f, 0.3f, 0.8f}},
  };
  int i = 0;
  for (const auto& p : parts)
    root.AddChild("part" + std::to_string(i++)).At({0, 0}, p.at, p.size).Sprite("ui/white", p.tint);
  root.AddChild("half")
      .At({0, 0}, {500, 1200}, {301, 97})
      .Sprite("ui/white")
      .GetImage()
      .fillAmount = 0.5f;
  root.AddChild("turned").At({0.5f, 0.5f}, {0, 0}, {211, 59}).Sprite("ui/white").rect.rotation = 17;

  Target filled, rasterised;
  ASSERT_TRUE(filled.Ok() && rasterised.Ok());
  rasterised.R().Sprites().fillFlatArt = false;
  std::vector<Uint8> expected = rasterised.Draw(root);
  std::vector<Uint8> got = filled.Draw(root);
  ASSERT_EQ(expected.size(), got.size());
  size_t differing = 0;
  for (size_t k = 0; k < got.size(); ++k) differing += got[k] != expected[k];
  EXPECT_EQ(differing, 0u);
  EXPECT_EQ(filled.R().Sprites().Rasterised(), 1) << "only the sky is rasterised";
  EXPECT_GT(rasterised.R().Sprites().Rasterised(), 5);
}

// Frames with nothing to draw ready the big art of a panel not shown yet, at the size it will
// be drawn at: opening it rasterises only what is small (and fills what is flat). Without time
// for it, nothing is done; once it is all ready, the walk stops.
TEST(WarmHidden, ReadiesAHiddenPanelsBigArtAtItsDrawnSize) {
  UiObject root("Canvas");
  root.AddChild("sky").Stretch().Sprite("sky/day");
  UiObject& panel = root.AddChild("panel").Stretch(40, 40, 60, 200);
  panel.Sprite("ui/panel");
  panel.AddChild("shade").Stretch().Sprite("ui/white", {0, 0, 0, 0.5f});
  panel.AddChild("row").At({0.5f, 1}, {0, -200}, {900, 500}).Sprite("ui/row");
  panel.AddChild("icon").At({0, 1}, {30, -30}, {64, 64}).Sprite("ui/star");
  panel.Hide();
  Target t;
  ASSERT_TRUE(t.Ok());
  t.Draw(root);
  SpriteCache& sprites = t.R().Sprites();
  const int drawn = sprites.Rasterised();
  EXPECT_EQ(t.R().WarmHidden(root, kW, kH, 0), 0) << "no time, nothing done";
  EXPECT_EQ(t.R().WarmHidden(root, kW, kH, 1000), 2) << "the card and the row";
  EXPECT_EQ(t.R().WarmHidden(root, kW, kH, 1000), 0);
  EXPECT_EQ(sprites.Rasterised(), drawn + 2);
  EXPECT_EQ(sprites.TextureCount(), 3u) << "flat art is left for the draw to fill";
  panel.Show();
  t.Draw(root);
  EXPECT_EQ(sprites.Rasterised(), drawn + 3) << "only the small icon is new";
}

}  // namespace
}  // namespace kt::sdl
