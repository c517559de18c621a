// The real screens drawn with everything hidden skipped (covers, panels' cards, clipped
// storeys) give the very pixels of drawing every object.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "../../platform/sdl/offscreen_target.h"
#include "app/scene/scene.h"
#include "platform/fake_services.h"
#include "platform/sdl/renderer.h"
#include "shell/panel_manager.h"
#include "tower/tower_module.h"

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

// The window draws again only the part of the picture that changed since the frame before
// (visitors walking, the clock, a panel's texts): each such frame has the very pixels of
// drawing it whole, on the home screen and under every panel.
TEST(Drawing, DrawingOnlyWhatChangedGivesTheWholePicture) {
  FakeServiceSet fakes;
  Scene scene(fakes.services);
  Drawn whole, changed;
  ASSERT_TRUE(whole.Ok() && changed.Ok());
  whole.R().mayDeferSprites = changed.R().mayDeferSprites = false;
  auto frame = [&] {
    fakes.clock.Advance(1.0 / 30);
    scene.GetEngine().BeginFrame(1.0f / 30);
    scene.GetEngine().EndFrame();
  };
  for (int i = 0; i < 30 * 10; ++i) frame();
  TowerModule& tower = scene.Get<TowerModule>();
  // Visitors in the tower, and on their way in.
  for (int i = 0; i < 30 * 20; ++i) {
    if (i % 20 == 0) tower.entrance->Tick();
    frame();
  }
  ASSERT_GT(tower.entrance->spawnCount, 0);
  UiObject* coin = nullptr;  // the top bar's, over the tower and the panels
  std::function<void(UiObject&)> find = [&](UiObject& o) {
    if (o.image && o.image->sprite == "ui/coin" && o.ActiveSelf() && !coin) coin = &o;
    for (const auto& child : o.Children()) find(*child);
  };
  find(scene.Root());
  ASSERT_NE(coin, nullptr);
  int partial = 0;
  uint64_t last = 0;
  for (int panel = -1; panel < kPanelCount; ++panel) {
    if (panel >= 0) scene.Panels().ShowPanelInstant(panel);
    for (int f = 0; f < 3; ++f) frame();
    changed.R().Signature(scene.Root(), kW, kH);
    changed.Draw(scene.Root());  // the panel as it opens: whole
    last = changed.R().Signature(scene.Root(), kW, kH);
    for (int f = 0; f < 12; ++f) {
      frame();
      if (f % 4 == 0) tower.entrance->Tick();
      // A step far from where it was: what it leaves behind is drawn again too.
      // A step far from where it was: what it leaves behind is drawn again too.
      if (f == 6) coin->rect.anchoredPosition.x += 300;
      if (f == 7) coin->rect.anchoredPosition.x -= 300;
      const uint64_t now = changed.R().Signature(scene.Root(), kW, kH);
      if (now == last) continue;
      last = now;
      std::optional<SDL_Rect> damage = changed.R().Damage();
      if (!damage) {
        changed.Draw(scene.Root());
        continue;
      }
      ++partial;
      std::vector<Uint8> got = changed.Draw(scene.Root(), &*damage);
      std::vector<Uint8> expected = whole.Draw(scene.Root());
      ASSERT_EQ(expected.size(), got.size());
      size_t differing = 0;
      for (size_t i = 0; i < got.size(); ++i) differing += got[i] != expected[i];
      EXPECT_EQ(differing, 0u) << "panel " << panel << ", frame " << f;
    }
    if (panel >= 0) scene.Panels().CloseActivePanel();
  }
  EXPECT_GT(partial, kPanelCount) << "most changes are drawn in part";
}

}  // namespace
}  // namespace kt
