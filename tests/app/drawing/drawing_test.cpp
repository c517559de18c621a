// The real screens drawn with everything hidden skipped (covers, panels' cards, clipped
// storeys) give the very pixels of drawing every object.
#include <gtest/gtest.h>

#include <vector>

#include "../../platform/sdl/offscreen_target.h"
#include "app/scene/scene.h"
#include "platform/fake_services.h"
#include "platform/sdl/renderer.h"
#include "shell/panel_manager.h"

namespace kt {
namespace {

constexpr int kW = 540;
constexpr int kH = 960;

class Drawn : public sdl::OffscreenTarget {
 public:
  Drawn() : OffscreenTarget(kW, kH) {}
};

TEST(Drawing, EveryPanelOverTheTowerDrawsTheSamePixelsWithHiddenPartsSkipped) {
  FakeServiceSet fakes;
  Scene scene(fakes.services);
  Drawn all, skipping;
  ASSERT_TRUE(all.Ok() && skipping.Ok());
  all.R().skipHidden = false;
  all.R().mayDeferSprites = skipping.R().mayDeferSprites = false;
  for (int i = 0; i < 30 * 10; ++i) {
    fakes.clock.Advance(1.0 / 30);
    scene.GetEngine().BeginFrame(1.0f / 30);
    scene.GetEngine().EndFrame();
  }
  int occluded = 0;
  for (int panel = -1; panel < kPanelCount; ++panel) {
    if (panel >= 0) scene.Panels().ShowPanelInstant(panel);
    for (int f = 0; f < 3; ++f) {
      scene.GetEngine().BeginFrame(1.0f / 30);
      scene.GetEngine().EndFrame();
    }
    std::vector<Uint8> expected = all.Draw(scene.Root());
    std::vector<Uint8> got = skipping.Draw(scene.Root());
    ASSERT_EQ(expected.size(), got.size());
    size_t differing = 0;
    for (size_t i = 0; i < got.size(); ++i) differing += got[i] != expected[i];
    EXPECT_EQ(differing, 0u) << "panel " << panel;
    occluded += skipping.R().LastStats().occluded;
    if (panel >= 0) scene.Panels().CloseActivePanel();
  }
  EXPECT_GT(occluded, 0) << "the panels' cards hide the tower";
}

}  // namespace
}  // namespace kt
