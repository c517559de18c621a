/*
 * Renders small UI trees to PNG files through RenderScreenshot, reads the files back and checks
 * single pixels or counts of pixels. Shot does one such round trip in its constructor: it builds
 * the tree, renders it, opens the image, and removes the file when it goes out of scope. A table
 * of ShotCase entries feeds one parameterised test that compares each Probe with the image; the
 * tests after it cover what a few fixed pixels can't show, such as text, logging, errors and
 * repeated renders. Coordinates in the trees are canvas units with y upwards, while probes are
 * output pixels with y downwards. The one piece of global state touched here is
 * Services::Instance, which has to be put back after use.
 */
#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "platform/fake_services.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "png_probe.h"

namespace kt::sdl {
namespace {

using test::Pixel;
using test::PngImage;

// Channels run from 0 to 1 with alpha last, whereas probes use 0 to 255, so this tint is expected
// back as 255, 0, 0.
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// A screenshot of a tree the case builds, read back. The output is 540 x 960 unless the case
// says otherwise (half the reference canvas: canvas x = 2 * pixel x, canvas y = 1920 - 2 * pixel
// y).
struct Shot {
  // The default size has the canvas's own 9:16 shape, so it fills the picture without bars.
  explicit Shot(const std::function<void(UiObject&)>& build, int w = 540, int h = 960,
                const std::string& name = "shot.png")
      : file(test::TempFile(name)) {
    // The tree lives only as long as this constructor. A build function must not let references to
    // its objects escape, and later checks can look only at the image.
    UiObject root("Canvas");
    build(root);
    std::string error;
    // A failed render is recorded with EXPECT, because gtest's ASSERT macros return from the
    // function and can't be used in a constructor. The image is opened even then, so tests check
    // Ok() themselves before they trust pixels.
    ok = RenderScreenshot(root, file, w, h, &error);
    EXPECT_TRUE(ok) << error;
    image = std::make_unique<PngImage>(file);
  }
  // Runs after failed renders too; removing a file that isn't there merely returns an error code,
  // which is ignored. The unique_ptr member and this destructor leave Shot neither copyable nor
  // movable, so exactly one object removes the file.
  ~Shot() { std::remove(file.c_str()); }
  Pixel At(int x, int y) const { return image->At(x, y); }
  std::string file;
  bool ok = false;
  std::unique_ptr<PngImage> image;
};

// What a pixel shows: the black canvas, the dark bars, or a colour.
struct Probe {
  // Output pixels counted from the top left corner, not canvas units.
  int x, y;
  int r, g, b;
};

// One row of the table: a tree, the output size and the pixels to look at. The size comes last and
// has defaults, so a row that is happy with 540 x 960 can end after its probes.
struct ShotCase {
  // Becomes both the test's name and the PNG's file name, so it has to be unique in the table and
  // made of letters and digits only.
  const char* name;
  std::function<void(UiObject&)> build;
  std::vector<Probe> probes;
  int w = 540, h = 960;
};

// Carries no state of its own; it only ties the ShotCase parameter type to the test body and the
// table below.
class ScreenshotShows : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ScreenshotShows, ExpectedColoursAtExpectedPlaces) {
  const ShotCase& c = GetParam();
  Shot shot(c.build, c.w, c.h, std::string(c.name) + ".png");
  // Stops here if the PNG could not be read, since the size and the probes would then mean
  // nothing. The size checks below are EXPECTs, so a wrong size still gets its pixels reported.
  ASSERT_TRUE(shot.image->Ok());
  EXPECT_EQ(shot.image->W(), c.w);
  EXPECT_EQ(shot.image->H(), c.h);
  for (const Probe& p : c.probes) {
    Pixel px = shot.At(p.x, p.y);
    EXPECT_TRUE(px.Near(p.r, p.g, p.b))
        << "at " << p.x << "," << p.y << " got " << px.r << "," << px.g << "," << px.b << " want "
        << p.r << "," << p.g << "," << p.b;
  }
}

// Holds for red and green only. The bars are slightly bluish, so the probes spell out 0x16 for the
// blue channel.
const int kBar = 0x11;  // the letterbox bars' grey

INSTANTIATE_TEST_SUITE_P(Trees, ScreenshotShows,
                         ::testing::Values(ShotCase{"RedRectInTopLeftQuarter",
                                                    [](UiObject& root) {
                                                      // The rect hangs from the top left corner by its own
                                                      // top left corner: 540 x 960 units become pixels
                                                      // 0..270 across and 0..480 down. The probes sit
                                                      // about ten pixels either side of those edges, so a
                                                      // shift or a wrong scale shows up.
                                                      root.AddChild("red")
                                                          .At({0, 1}, {0, 0}, {540, 960})
                                                          .Sprite("", kRed);
                                                    },
                                                    {{10, 10, 255, 0, 0},
                                                     {260, 470, 255, 0, 0},
                                                     {280, 10, 0, 0, 0},
                                                     {10, 490, 0, 0, 0},
                                                     {400, 700, 0, 0, 0}}},
                                           ShotCase{"TintedSprite",
                                                    [](UiObject& root) {
                                                      // 400 units are 200 px about the centre, which gives
                                                      // 170..370 across and 380..580 down. The second
                                                      // probe, at 190,400, lies just inside the top left
                                                      // corner.
                                                      root.AddChild("s")
                                                          .At({0.5f, 0.5f}, {0, 0}, {400, 400})
                                                          .Sprite("ui/white", {0, 1, 0, 1});
                                                    },
                                                    {{270, 480, 0, 255, 0},
                                                     {190, 400, 0, 255, 0},
                                                     {20, 480, 0, 0, 0}}},
                                           ShotCase{"HalfTransparentTintBlends",
                                                    [](UiObject& root) {
                                                      // The white backdrop is needed for the blend to be
                                                      // visible: half-transparent black over white gives
                                                      // 255 * 0.5 = 127.5, which is 128 rounded, while
                                                      // over the bare black canvas it would stay black.
                                                      root.AddChild("back").Stretch().Sprite(
                                                          "", {1, 1, 1, 1});
                                                      root.AddChild("s")
                                                          .At({0.5f, 0.5f}, {0, 0}, {400, 400})
                                                          .Sprite("ui/white", {0, 0, 0, 0.5f});
                                                    },
                                                    {{270, 480, 128, 128, 128},
                                                     {20, 20, 255, 255, 255}}},
                                           ShotCase{"HorizontalFillLeavesTheRightHalfEmpty",
                                                    [](UiObject& root) {
                                                      UiObject& o =
                                                          root.AddChild("fill").Stretch().Sprite(
                                                              "ui/white", kBlue);
                                                      // The fill method is left at its default, which runs
                                                      // from the left. Half of 540 px ends at x = 270,
                                                      // between the probes at 260 and 280.
                                                      o.image->fillAmount = 0.5f;
                                                    },
                                                    {{10, 480, 0, 0, 255},
                                                     {260, 100, 0, 0, 255},
                                                     {280, 480, 0, 0, 0},
                                                     {530, 900, 0, 0, 0}}},
                                           ShotCase{"VerticalFillKeepsTheBottomHalf",
                                                    [](UiObject& root) {
                                                      UiObject& o =
                                                          root.AddChild("fill").Stretch().Sprite(
                                                              "", kBlue);
                                                      o.image->fillMethod =
                                                          Image::FillMethod::VERTICAL;
                                                      // The fill grows from the bottom, where canvas y is
                                                      // 0. In pixels that is the lower half, 480..960, so
                                                      // y = 500 is blue and y = 460 is still black.
                                                      o.image->fillAmount = 0.5f;
                                                    },
                                                    {{270, 900, 0, 0, 255},
                                                     {270, 500, 0, 0, 255},
                                                     {270, 460, 0, 0, 0},
                                                     {270, 20, 0, 0, 0}}},
                                           ShotCase{"RotatedTallRectTurnsWide",
                                                    [](UiObject& root) {
                                                      UiObject& o =
                                                          root.AddChild("bar")
                                                              .At({0.5f, 0.5f}, {0, 0}, {80, 800})
                                                              .Sprite("", kRed);
                                                      // Set after At, which gave the upright size. Without
                                                      // the turn the bar would cover pixels 280..680 down,
                                                      // so the black probes at y = 300 and y = 660 are the
                                                      // ones that prove it happened.
                                                      o.rect.rotation = 90;
                                                    },
                                                    // Wide now: 400 px across, 40 px high, about
                                                    // the centre (270, 480).
                                                    {{270, 480, 255, 0, 0},
                                                     {100, 480, 255, 0, 0},
                                                     {440, 480, 255, 0, 0},
                                                     {270, 300, 0, 0, 0},
                                                     {270, 660, 0, 0, 0}}},
                                           ShotCase{"RotationTurnsAboutThePivot",
                                                    [](UiObject& root) {
                                                      // Pivot at the bottom: a 90 degree turn
                                                      // swings the bar to the left of it.
                                                      UiObject& o =
                                                          root.AddChild("bar")
                                                              .At({0.5f, 0.5f}, {0, 0}, {80, 800})
                                                              .Sprite("", kRed);
                                                      // Moving the pivot leaves it on the anchor at pixel
                                                      // 270,480, so before the turn the bar stands upwards
                                                      // from there. A positive angle turns anticlockwise,
                                                      // which lays it to the left. Had it turned about its
                                                      // middle it would cover 70..470 across, and the
                                                      // probe at x = 340 would be red.
                                                      o.rect.pivot = {0.5f, 0};
                                                      o.rect.rotation = 90;
                                                    },
                                                    {{200, 480, 255, 0, 0}, {340, 480, 0, 0, 0}}},
                                           ShotCase{"ScrollViewClipsAChildOutsideIt",
                                                    [](UiObject& root) {
                                                      UiObject& view = root.AddChild("view").At(
                                                          {0.5f, 0.5f}, {0, 0}, {400, 400});
                                                      // Called for its effect: it gives the object its
                                                      // scroll part, which view.scroll points to below and
                                                      // which makes the object clip its children.
                                                      view.GetScroll();
                                                      UiObject& content =
                                                          view.AddChild("content").Stretch();
                                                      view.scroll->content = &content;
                                                      content.AddChild("wide")
                                                          .At({0.5f, 0.5f}, {0, 0}, {1000, 200})
                                                          .Sprite("", kRed);
                                                    },
                                                    // The view spans pixels 170..370 across; the
                                                    // child reaches 20..520 unclipped.
                                                    {{270, 480, 255, 0, 0},
                                                     {180, 480, 255, 0, 0},
                                                     {360, 480, 255, 0, 0},
                                                     {100, 480, 0, 0, 0},
                                                     {450, 480, 0, 0, 0}}},
                                           ShotCase{"NestedScrollViewsIntersectTheirClips",
                                                    [](UiObject& root) {
                                                      // The outer view's centre is at canvas x 540 - 200 =
                                                      // 340, so it spans 140..540, or pixels 70..270.
                                                      UiObject& outer = root.AddChild("outer").At(
                                                          {0.5f, 0.5f}, {-200, 0}, {400, 400});
                                                      outer.GetScroll();
                                                      // Placed relative to the outer view: its centre is
                                                      // at 340 + 200 = 540, so it spans canvas x 340..740,
                                                      // or pixels 170..370. The probe at 300 is inside
                                                      // this view only and the one at 150 inside the outer
                                                      // only, so using either clip alone would paint one
                                                      // of them red.
                                                      UiObject& inner = outer.AddChild("inner").At(
                                                          {0.5f, 0.5f}, {200, 0}, {400, 400});
                                                      inner.GetScroll();
                                                      inner.AddChild("fill")
                                                          .At({0.5f, 0.5f}, {0, 0}, {2000, 2000})
                                                          .Sprite("", kRed);
                                                    },
                                                    // Only the overlap (canvas x 340..540, pixels
                                                    // 170..270) shows.
                                                    {{220, 480, 255, 0, 0},
                                                     {300, 480, 0, 0, 0},
                                                     {150, 480, 0, 0, 0}}},
                                           ShotCase{"InactiveSubtreeIsNotDrawn",
                                                    [](UiObject& root) {
                                                      UiObject& parent =
                                                          root.AddChild("parent").Stretch();
                                                      parent.AddChild("red").Stretch().Sprite("",
                                                                                              kRed);
                                                      // Hides the parent only. The red child is never
                                                      // hidden itself, so the canvas stays black only if
                                                      // the renderer skips everything below a hidden
                                                      // object.
                                                      parent.Hide();
                                                    },
                                                    {{270, 480, 0, 0, 0}}},
                                           ShotCase{"LaterSiblingsDrawOnTopAndChildrenOverParents",
                                                    [](UiObject& root) {
                                                      // Covers the whole canvas and is added first. Both
                                                      // 100 px squares overlap it, so a wrong drawing
                                                      // order would paint them over with red.
                                                      UiObject& a =
                                                          root.AddChild("a").Stretch().Sprite("",
                                                                                              kRed);
                                                      a.AddChild("child")
                                                          .At({0, 0}, {0, 0}, {200, 200})
                                                          .Sprite("", {0, 1, 0, 1});
                                                      root.AddChild("b")
                                                          .At({1, 1}, {0, 0}, {200, 200})
                                                          .Sprite("", kBlue);
                                                    },
                                                    {{270, 480, 255, 0, 0},
                                                     {20, 940, 0, 255, 0},
                                                     {520, 20, 0, 0, 255}}},
                                           ShotCase{
                                               "DisabledButtonMultipliesItsTint",
                                               [](UiObject& root) {
                                                 UiObject& b = root.AddChild("b").Stretch().Sprite(
                                                     "", {1, 1, 1, 1});
                                                 // GetButton comes first so that b.button can be used
                                                 // on the next line. The white sprite tint times 0.5
                                                 // gives 127.5, hence the 128 in the probe.
                                                 b.GetButton().enabled = false;
                                                 b.button->disabledTint = {0.5f, 0.5f, 0.5f, 1};
                                               },
                                               {{270, 480, 128, 128, 128}}},
                                           ShotCase{"WiderOutputIsLetterboxedLeftAndRight",
                                                    [](UiObject& root) {
                                                      // The scale is the smaller of 1000 / 1080 and 960 /
                                                      // 1920, here 0.5, so the whole canvas fits. The
                                                      // probes at 240 and 760 are ten pixels inside its
                                                      // edges.
                                                      root.AddChild("red").Stretch().Sprite("",
                                                                                            kRed);
                                                    },
                                                    // Scale 0.5: the canvas is 540 px wide, centred
                                                    // in 1000: 230..770.
                                                    {{100, 480, kBar, kBar, 0x16},
                                                     {900, 480, kBar, kBar, 0x16},
                                                     {240, 480, 255, 0, 0},
                                                     {760, 480, 255, 0, 0}},
                                                    1000,
                                                    960},
                                           ShotCase{"TallerOutputIsLetterboxedTopAndBottom",
                                                    [](UiObject& root) {
                                                      // Here the width decides: 540 / 1080 = 0.5 is
                                                      // smaller than 1200 / 1920 = 0.625, which leaves 240
                                                      // spare pixels split between top and bottom.
                                                      root.AddChild("red").Stretch().Sprite("",
                                                                                            kRed);
                                                    },
                                                    // Scale 0.5: 960 px high, centred in 1200:
                                                    // 120..1080.
                                                    {{270, 60, kBar, kBar, 0x16},
                                                     {270, 1140, kBar, kBar, 0x16},
                                                     {270, 130, 255, 0, 0},
                                                     {270, 1070, 255, 0, 0}},
                                                    540,
                                                    1200},
                                           ShotCase{"ContentOutsideTheCanvasStaysOutOfTheBars",
                                                    [](UiObject& root) {
                                                      // 3000 units are 1500 px, wider than the whole 1000
                                                      // px picture, so without a clip at the canvas edge
                                                      // the red would cover the bar at x = 100.
                                                      root.AddChild("big")
                                                          .At({0.5f, 0.5f}, {0, 0}, {3000, 3000})
                                                          .Sprite("", kRed);
                                                    },
                                                    {{100, 480, kBar, kBar, 0x16},
                                                     {500, 480, 255, 0, 0}},
                                                    1000,
                                                    960}),
                         [](const ::testing::TestParamInfo<ShotCase>& param) {
                           // Replaces gtest's numbered suffixes, so a failing case is reported by
                           // its own name.
                           return std::string(param.param.name);
                         });

// Two objects in each of two renders ask for the same unknown sprite, which makes four draws but
// must give a single log line. What has already been reported therefore has to be remembered from
// one render to the next.
TEST(Screenshot, MissingSpriteDrawsAPlaceholderAndLogsItOnce) {
  RecordingLog log;
  Services services;
  services.log = &log;
  Services* before = Services::Instance;
  // The global now points at locals of this test, so it must be restored before they go. The
  // checks up to that point are EXPECTs for this reason: an ASSERT would return early and leave a
  // dangling pointer for later tests.
  Services::Instance = &services;
  auto build = [](UiObject& root) {
    root.AddChild("a").At({0.5f, 0.5f}, {0, 0}, {600, 600}).Sprite("no/such_sprite");
    root.AddChild("b").At({0, 0}, {0, 0}, {200, 200}).Sprite("no/such_sprite");
  };
  {
    Shot first(build);
    Shot second(build);
    // Magenta and grey cells appear inside the 300 x 300 px square at the centre.
    int magenta = 0, grey = 0;
    // The square covers pixels 120..420 across and 330..630 down; the scan stays ten pixels inside
    // it to keep off the border. Steps of 3 give 94 x 94 = 8836 samples, so asking for more than
    // 100 of each colour doesn't depend on the exact cell layout.
    for (int y = 340; y < 620; y += 3)
      for (int x = 130; x < 410; x += 3) {
        Pixel p = second.At(x, y);
        magenta += p.Near(255, 0, 255, 30);
        grey += p.Near(128, 128, 128, 30);
      }
    EXPECT_GT(magenta, 100);
    EXPECT_GT(grey, 100);
    // A dark border frames it.
    Pixel edge = second.At(121, 480);
    // The sum must average below 40 per channel. A magenta cell would give about 510 and a grey
    // one about 384, so neither can pass for the border.
    EXPECT_LT(edge.r + edge.g + edge.b, 120) << edge.r << "," << edge.g << "," << edge.b;
  }
  Services::Instance = before;
  int mentions = 0;
  // Counts lines that contain the sprite's name, whatever else they say, so the wording of the
  // message can change freely.
  for (const auto& line : log.lines)
    mentions += line.message.find("no/such_sprite") != std::string::npos;
  EXPECT_EQ(mentions, 1);
}

TEST(Screenshot, LabelTextIsDrawnInsideItsRect) {
  Shot shot([](UiObject& root) {
    root.AddChild("back").Stretch().Sprite("", {1, 1, 1, 1});
    // The rect spans the full width and the top 200 units, which are pixel rows 0..99. The loop
    // below splits its count at y = 100 for that reason.
    root.AddChild("label")
        .At({0, 1}, {0, 0}, {1080, 200})
        .Label("<b>MMMMMMMM</b>", 120, {0, 0, 0, 1});
  });
  ASSERT_TRUE(shot.image->Ok());
  int darkInside = 0, darkOutside = 0;
  for (int y = 0; y < 960; y += 2)
    for (int x = 0; x < 540; x += 2) {
      Pixel p = shot.At(x, y);
      // All three channels must be low, so the faint edge pixels of smoothed glyphs are not
      // counted as text.
      bool dark = p.r < 100 && p.g < 100 && p.b < 100;
      (y < 100 ? darkInside : darkOutside) += dark;
    }
  EXPECT_GT(darkInside, 200);
  EXPECT_EQ(darkOutside, 0);
}

TEST(Screenshot, BestFitShrinksTextIntoItsRect) {
  // Wrapped, four lines at this size would run far below the 120-unit rect; on one line, the
  // title would run far past its right edge (as a long movie title on its card).
  struct Case {
    bool wrap;
    const char* text;
  } cases[] = {{true, "Rottenface: Florida Chainsaw Slaughtering III"},
               {false, "Florida Chainsaw Slaughter"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrap ? "wrapped" : "one line");
    // Returns the Shot as a temporary, which C++17 builds straight in the caller's variable; going
    // through a named local would not compile, as Shot can't be moved. Holding c by reference is
    // fine because the build function runs before the constructor ends.
    auto shot = [&c](bool fit) {
      return Shot([fit, &c](UiObject& root) {
        root.AddChild("back").Stretch().Sprite("", {1, 1, 1, 1});
        // 200 units below the top and 500 x 120 in size, so pixels 0..250 across and 100..160
        // down, the bounds that darkOutside uses.
        UiObject& label = root.AddChild("label").At({0, 1}, {0, -200}, {500, 120});
        label.Label(c.text, 60, {0, 0, 0, 1});
        // Both switches are set after Label, which provides the text object they belong to.
        label.text->wrap = c.wrap;
        label.text->bestFit = fit;
      });
    };
    auto darkOutside = [](Shot& s) {
      int n = 0;
      for (int y = 0; y < 960; y += 2)
        for (int x = 0; x < 540; x += 2) {
          Pixel p = s.At(x, y);
          bool inside = y >= 100 && y < 160 && x < 250;  // the rect in pixels at half scale
          if (!inside && p.r < 100 && p.g < 100 && p.b < 100) ++n;
        }
      return n;
    };
    // The plain render is the control: it shows that this text really overflows at size 60, so
    // that an empty outside in the fitted render can be put down to best fit.
    Shot plain = shot(false);
    Shot fitted = shot(true);
    ASSERT_TRUE(plain.image->Ok());
    ASSERT_TRUE(fitted.image->Ok());
    EXPECT_GT(darkOutside(plain), 0) << "without best fit the text spills over";
    EXPECT_EQ(darkOutside(fitted), 0);
  }
}

// Two separate reasons to fail. The first call has a valid size but a directory that doesn't
// exist, and its message must name the path; the second has an ordinary path but a width of zero.
TEST(Screenshot, ReportsAFileThatCannotBeWritten) {
  UiObject root("Canvas");
  std::string error;
  EXPECT_FALSE(RenderScreenshot(root, "/nonexistent-dir/x/shot.png", 54, 96, &error));
  EXPECT_NE(error.find("/nonexistent-dir/x/shot.png"), std::string::npos) << error;
  EXPECT_FALSE(RenderScreenshot(root, "/tmp/unused.png", 0, 96, &error));
  EXPECT_FALSE(error.empty());
}

// Goes small, large and small again, so anything the renderer keeps between calls must follow the
// size both up and down. At 108 x 192 the scale is 0.1, and there are no bars at either size.
TEST(Screenshot, CanBeTakenAgainAtAnotherSize) {
  auto build = [](UiObject& root) { root.AddChild("red").Stretch().Sprite("", kRed); };
  Shot small(build, 108, 192);
  Shot large(build, 540, 960);
  Shot smallAgain(build, 108, 192);
  // The probes lie towards the far corner of the larger pictures: 500,900 is well outside a 108 x
  // 192 image, so it is red only if the large render really used its full size.
  EXPECT_TRUE(small.At(50, 90).Near(255, 0, 0));
  EXPECT_TRUE(large.At(500, 900).Near(255, 0, 0));
  EXPECT_TRUE(smallAgain.At(100, 180).Near(255, 0, 0));
}

}  // namespace
}  // namespace kt::sdl
