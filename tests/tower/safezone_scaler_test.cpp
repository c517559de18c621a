#include "tower/safezone_scaler.h"

#include "tower/follow_scrolled_tower.h"
#include "tower_fixture.h"

namespace kt::testing {
namespace {

struct SafeAreaFixture : TowerFixture {
  UiObject& Bar() { return *scene->Root().Find("safeArea/TopBar"); }
  UiObject& Frame() { return *scene->Get<TowerModule>().safeArea; }
  // The fitter runs each time its frame becomes active.
  void Refit() {
    Frame().Hide();
    Frames(1);
    Frame().Show();
    Frames(1);
  }
};

TEST_F(SafeAreaFixture, OnADesktopWindowTheWholeScreenIsSafe) {
  EXPECT_EQ(Frame().rect.anchorMin, (Vec2{0, 0}));
  EXPECT_EQ(Frame().rect.anchorMax, (Vec2{1, 1}));
  EXPECT_FLOAT_EQ(Bar().CanvasRect().y + Bar().CanvasRect().h, kCanvasHeight);
}

TEST_F(SafeAreaFixture, APhonesNotchAndRoundedCornersPushTheTopBarClear) {
  // 1170 x 2532 pixels: a notch of 141 pixels at the top, 102 for the home bar and the rounded
  // corners at the bottom, 30 at each side.
  fakes.device.screenSize = {1170, 2532};
  fakes.device.safeArea = {30, 102, 1110, 2532 - 102 - 141};
  Refit();
  const float notch = 141.0f / 2532 * kCanvasHeight;
  const Rect bar = Bar().CanvasRect();
  EXPECT_NEAR(bar.y + bar.h, kCanvasHeight - notch, 0.01f) << "the bar sits under the notch";
  EXPECT_NEAR(Frame().rect.anchorMin.x, 30.0f / 1170, 1e-6f);
  EXPECT_NEAR(Frame().rect.anchorMax.x, 1140.0f / 1170, 1e-6f);
  EXPECT_NEAR(Frame().rect.anchorMin.y, 102.0f / 2532, 1e-6f);
  // Still readable and tappable: the money stays where a finger finds it.
  UiObject* money = Bar().Find("moneyDisplay");
  ASSERT_NE(money, nullptr);
  EXPECT_LE(money->CanvasRect().y + money->CanvasRect().h, kCanvasHeight - notch + 0.01f);
}

TEST_F(SafeAreaFixture, ImpossibleSafeAreasAreNeverApplied) {
  const Rect bad[] = {{0, 0, 150, 1920},  {0, 0, 1080, 250}, {0, 0, 1200, 1920},
                      {0, 0, 1080, 2000}, {0, 0, NAN, 1920}, {0, 0, 1080, INFINITY}};
  for (const Rect& r : bad) {
    SCOPED_TRACE(r.w);
    fakes.device.safeArea = r;
    Refit();
    Frames(10);  // all three tries
    EXPECT_EQ(Frame().rect.anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(Frame().rect.anchorMax, (Vec2{1, 1}));
  }
}

TEST_F(SafeAreaFixture, ALateReportIsPickedUpByALaterTry) {
  fakes.device.safeArea = {0, 0, 150, 1920};
  Refit();
  fakes.device.safeArea = {0, 0, 1080, 1800};
  Frames(4);  // the next try, 0.1 s later
  EXPECT_NEAR(Frame().rect.anchorMax.y, 1800.0f / 1920, 1e-6f);
}

TEST(FollowScrolledTower, TheFollowerTakesThePositionTheOtherEndedTheFrameWith) {
  Engine engine;
  UiObject& followed = engine.Root().AddChild("content");
  UiObject& follower = engine.Root().AddChild("layer");
  FollowScrolledTower follow(follower, followed);
  Subscription run = engine.AddComponent(follow);
  struct Mover : Component {
    UiObject& o;
    explicit Mover(UiObject& obj) : o(obj) {}
    void Update(float) override { o.rect.anchoredPosition.y += 40; }
  } mover(followed);
  Subscription move = engine.AddComponent(mover);  // added after the follower, still followed
  engine.Frame(1.0f / 30);
  EXPECT_EQ(follower.rect.anchoredPosition, (Vec2{0, 40}));
  engine.Frame(1.0f / 30);
  EXPECT_EQ(follower.rect.anchoredPosition, (Vec2{0, 80}));
}

}  // namespace
}  // namespace kt::testing
