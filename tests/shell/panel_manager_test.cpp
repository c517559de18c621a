#include "shell/panel_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "shell/tutorial.h"
#include "state/config_tables.h"
#include "state/world.h"

namespace kt {
namespace {

struct PanelFixture : ::testing::Test {
  Engine engine;
  FakeServiceSet fakes;
  ContentTables noTables;
  World world{noTables, fakes.services};
  // Two panels with a text each; the guide is at the movie-list step, which runs again (and is
  // reported) each time the player is back on the tower.
  Tutorial tutorial{world, {{3, {"theatre"}}, {4, {"graphs"}}}};
  bool gameLoaded = [this] {
    world.game = GameData::New(0);
    world.game->tutorial.baseTutorialIndex = Tutorial::kInMovieList;
    return true;
  }();
  size_t StepsSent() const {
    size_t n = 0;
    for (const auto& e : fakes.analytics.events) n += e.name == "tutorial";
    return n;
  }
  UiObject* door = &engine.Root().AddChild("doorImage");
  UiObject* field = &engine.Root().AddChild("invisibleInputField");
  std::vector<UiObject*> panels = MakePanels();
  DoorAnimation doorAni{engine.Routines(), *door};
  PanelManager pm{panels, doorAni, *field, engine.Pointer()};
  bool guided = [this] {
    pm.tutorial = &tutorial;
    return true;
  }();

  Subscription updates = engine.AddComponent(pm);

  // The position in the list is the PanelType value, which Panel() relies on.
  std::vector<UiObject*> MakePanels() {
    std::vector<UiObject*> out;
    for (int i = 0; i < kPanelCount; ++i)
      out.push_back(&engine.Root().AddChild(PanelName(static_cast<PanelType>(i))));
    return out;
  }
  UiObject& Panel(PanelType t) { return *panels[static_cast<size_t>(t)]; }
  void Frames(int n, float dt = headless::kFrameSeconds) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
};

// At 30 frames a second the fade to black takes five frames, the switch comes on the sixth
// (the screen drawn black once before it) and the overlay goes on the tenth: a third of a second.
TEST_F(PanelFixture, OpeningSwitchesWhenTheScreenIsBlackWhilePanelOpenChangesAtOnce) {
  pm.ShowPanel(PanelType::BUYMOVIES);
  EXPECT_TRUE(pm.PanelOpen());
  EXPECT_EQ(pm.openPanel, PanelType::BUYMOVIES);
  EXPECT_TRUE(door->ActiveSelf());
  EXPECT_FLOAT_EQ(door->image->tint.a, 0);
  Frames(2);
  EXPECT_GT(door->image->tint.a, 0.3f);
  EXPECT_LT(door->image->tint.a, 0.6f);
  Frames(3);
  EXPECT_FALSE(Panel(PanelType::BUYMOVIES).ActiveSelf());
  EXPECT_FLOAT_EQ(door->image->tint.a, 1);
  Frames(1);
  EXPECT_TRUE(Panel(PanelType::BUYMOVIES).ActiveSelf());
  EXPECT_FLOAT_EQ(door->image->tint.a, 1);
  EXPECT_EQ(door->image->tint.r, 0);
  Frames(3);
  EXPECT_TRUE(door->ActiveSelf());
  EXPECT_GT(door->image->tint.a, 0);
  EXPECT_LT(door->image->tint.a, 0.5f);
  Frames(1);
  EXPECT_FALSE(door->ActiveSelf());
}

struct ClockCase {
  float frame;     // seconds a frame
  int framesMost;  // the transition ends within this many frames
};

// The transition runs on elapsed time: the same third of a second on a fine clock, and no longer
// than a few frames on a slow one (where every wait used to last a whole frame).
TEST_F(PanelFixture, TransitionTakesAThirdOfASecondWhateverTheFrameRate) {
  for (ClockCase c : {ClockCase{0.001f, 340}, ClockCase{1 / 30.0f, 10}, ClockCase{0.1f, 4}}) {
    SCOPED_TRACE(c.frame);
    pm.ShowPanelInstant(static_cast<int>(PanelType::OFFICE));
    pm.ShowPanel(PanelType::MOVIEDETAILS);
    int frames = 0;
    bool sawBlackBeforeSwitch = false;
    while (door->ActiveSelf() && frames < 1000) {
      Frames(1, c.frame);
      ++frames;
      if (!Panel(PanelType::MOVIEDETAILS).ActiveSelf() && door->image->tint.a == 1)
        sawBlackBeforeSwitch = true;
      if (Panel(PanelType::MOVIEDETAILS).ActiveSelf()) {
        EXPECT_FALSE(Panel(PanelType::OFFICE).ActiveSelf());
      }
    }
    EXPECT_TRUE(sawBlackBeforeSwitch);
    EXPECT_LE(frames, c.framesMost);
    EXPECT_GE(static_cast<float>(frames) * c.frame, DoorAnimation::kTotalSeconds - 1e-4f);
    EXPECT_TRUE(Panel(PanelType::MOVIEDETAILS).ActiveSelf());
  }
}

TEST_F(PanelFixture, SwitchingHidesTheOldPanelOnlyWhenBlack) {
  pm.ShowPanelInstant(static_cast<int>(PanelType::OFFICE));
  EXPECT_TRUE(Panel(PanelType::OFFICE).ActiveSelf());
  pm.ShowPanel(PanelType::SETTINGS);
  Frames(5);
  EXPECT_TRUE(Panel(PanelType::OFFICE).ActiveSelf());
  EXPECT_FALSE(Panel(PanelType::SETTINGS).ActiveSelf());
  Frames(1);
  EXPECT_FALSE(Panel(PanelType::OFFICE).ActiveSelf());
  EXPECT_TRUE(Panel(PanelType::SETTINGS).ActiveSelf());
}

// The old and the new panel are one object here; hiding the old one after showing the new one
// would leave it hidden.
TEST_F(PanelFixture, OpeningThePanelThatIsOpenKeepsItOpen) {
  pm.ShowPanelInstant(static_cast<int>(PanelType::BUYTHEATRE));
  pm.ShowPanel(PanelType::BUYTHEATRE);
  Frames(30);
  EXPECT_TRUE(Panel(PanelType::BUYTHEATRE).ActiveSelf());
  EXPECT_TRUE(pm.PanelOpen());
}

TEST_F(PanelFixture, ClosingClearsPanelOpenAtOnceAndHidesWhenBlack) {
  pm.ShowPanelInstant(3);
  pm.CloseActivePanel();
  EXPECT_FALSE(pm.PanelOpen());
  Frames(5);
  EXPECT_TRUE(Panel(PanelType::MANAGETHEATRE).ActiveSelf());
  Frames(1);
  EXPECT_FALSE(Panel(PanelType::MANAGETHEATRE).ActiveSelf());
  // Closing again with nothing open changes nothing and tells nobody.
  const size_t told = StepsSent();
  pm.CloseActivePanel();
  EXPECT_EQ(StepsSent(), told);
}

TEST_F(PanelFixture, TutorialHearsEverySwitchAtOnce) {
  pm.ShowPanel(PanelType::MANAGETHEATRE);
  EXPECT_EQ(tutorial.ShownText(), "theatre");  // while the door still fades
  pm.ShowPanelInstant(4);
  EXPECT_EQ(tutorial.ShownText(), "graphs");
  // Opening panels reports no step. The close does, because it brings the player back to the
  // tower, where the movie-list step runs again.
  EXPECT_EQ(StepsSent(), 0u);
  pm.CloseActivePanel();
  EXPECT_EQ(StepsSent(), 1u);
}

TEST_F(PanelFixture, NumbersOutsideThePanelsAreIgnored) {
  // 28 is the first number past the end, as TIMEMACHINE is 27. A refused number must not start the
  // door or reach the tutorial either.
  for (int bad : {-1, 28, 1000}) {
    pm.ShowPanel(bad);
    pm.ShowPanelInstant(bad);
  }
  EXPECT_FALSE(pm.PanelOpen());
  EXPECT_EQ(tutorial.ShownText(), "");
  EXPECT_TRUE(fakes.analytics.events.empty());
  EXPECT_FALSE(door->ActiveSelf());
}

// The length of the measured frame, and whether it must switch the fade off.
struct SlowFrameCase {
  float frame;
  bool instant;
};

TEST_F(PanelFixture, OneMeasuredFrameDecidesTheTransition) {
  for (SlowFrameCase c : {SlowFrameCase{0.05f, true}, SlowFrameCase{0.03f, false}}) {
    SCOPED_TRACE(c.frame);
    // Each case gets its own engine and manager, because the measurement happens once and its
    // result stays.
    Engine e;
    UiObject& d = e.Root().AddChild("doorImage");
    UiObject& f = e.Root().AddChild("field");
    std::vector<UiObject*> ps;
    for (int i = 0; i < kPanelCount; ++i) ps.push_back(&e.Root().AddChild("p" + std::to_string(i)));
    DoorAnimation da(e.Routines(), d);
    PanelManager m(ps, da, f, e.Pointer());
    Subscription mUpdates = e.AddComponent(m);
    m.MeasureFPS();
    int frames = 0;
    while (m.measureDelay >= 0) {  // the countdown runs out after about a second
      e.Frame(headless::kFrameSeconds);
      ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_FALSE(m.skipLowFPSDoorAnimation);
    // 0.05 s is 20 frames a second, which counts as slow; 0.03 s is about 33, which does not.
    e.Frame(c.frame);  // the measured frame
    EXPECT_EQ(m.skipLowFPSDoorAnimation, c.instant);
    e.Frame(1.0f);  // only one frame is measured
    EXPECT_EQ(m.skipLowFPSDoorAnimation, c.instant);
    m.ShowPanel(PanelType::TIMEMACHINE);
    // With the fade off the panel is there at once and the door stays hidden; with it on, it is
    // the reverse.
    EXPECT_EQ(ps[27]->ActiveSelf(), c.instant);
    EXPECT_EQ(d.ActiveSelf(), !c.instant);
  }
}

TEST_F(PanelFixture, WithoutMeasureFPSTheFrameIsMeasuredAfter200Seconds) {
  EXPECT_FLOAT_EQ(pm.measureDelay, 200);
  Frames(10, 1.0f);  // slow frames before the countdown ends count for nothing
  EXPECT_FALSE(pm.skipLowFPSDoorAnimation);
  // The 200th second brings the countdown to 0 and the 201st below it. Neither of those frames is
  // measured, though both are slow; the 202nd is.
  Frames(191, 1.0f);  // 201 s: the countdown has just run out
  EXPECT_FALSE(pm.skipLowFPSDoorAnimation);
  Frames(1, 1.0f);
  EXPECT_TRUE(pm.skipLowFPSDoorAnimation);
}

TEST_F(PanelFixture, RenameHandsTheFinishedTextOverUnchanged) {
  std::vector<std::string> got;
  pm.EditName("Old Name", [&](const std::string& s) { got.push_back(s); });
  EXPECT_EQ(field->input->text, "Old Name");
  EXPECT_TRUE(field->input->focused);
  // The spaces at both ends must survive, so any trimming is left to the handler.
  EndInput(*field, "  New Name ");
  EXPECT_EQ(got, (std::vector<std::string>{"  New Name "}));
  // A later rename replaces the handler.
  std::string second;
  pm.EditName("x", [&](const std::string& s) { second = s; });
  // An empty name is passed on too; it is up to the handler to refuse one.
  pm.InputFieldEnded("");
  EXPECT_EQ(second, "");
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(PanelFixture, ARenameEndsWithItsScreenAndTakesAtMostTheLongestName) {
  pm.maxNameLength = 8;
  UiObject& preview = engine.Root().AddChild("inputPreview");
  pm.inputPreview = &preview;
  pm.inputPreviewText = &preview.AddChild("inputPreviewText");
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  // Three ways to leave the screen. Each must end the rename by itself, without an end of edit
  // coming from the field.
  std::vector<Case> cases = {
      {"closed", [&] { pm.CloseActivePanel(); }},
      {"switched", [&] { pm.ShowPanel(PanelType::THEATRESTATS); }},
      {"switched at once", [&] { pm.ShowPanelInstant(static_cast<int>(PanelType::OFFICE)); }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    pm.ShowPanelInstant(static_cast<int>(PanelType::MANAGETHEATRE));
    std::vector<std::string> got;
    pm.EditName("Grand", [&](const std::string& s) { got.push_back(s); });
    // Grand and the typed text make Grandeur Palace, of which the limit of 8 keeps Grandeur.
    engine.Pointer().Queue(InputEvent::Typed("eur Palace"));
    Frames(1);
    EXPECT_TRUE(pm.Editing());
    EXPECT_TRUE(preview.ActiveSelf());
    // The text is handed over within this call, before another frame runs; the preview bar may
    // take one frame more to go.
    c.leave();
    EXPECT_FALSE(pm.Editing());
    EXPECT_EQ(got, (std::vector<std::string>{"Grandeur"})) << "what was typed, cut to the limit";
    Frames(1);
    EXPECT_FALSE(preview.ActiveSelf()) << "the bar outlived its screen";
    pm.InputFieldEnded("late");  // a stray end of edit still reaches only the last handler
    pm.CloseActivePanel();
    // Lets the closing fade finish, which takes 22 frames, before the next case opens a panel.
    Frames(30);
  }
}

TEST_F(PanelFixture, APanelOpensWithItsListsAtTheTop) {
  UiObject& view = Panel(PanelType::BUYMOVIES).AddChild("list").Stretch();
  UiObject& content = view.AddChild("content");
  // At 5000 high the content has room for the offsets of 900 and 600 used below.
  content.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 5000}};
  view.GetScroll().content = &content;
  for (bool instant : {false, true}) {
    SCOPED_TRACE(instant ? "at once" : "with the door");
    SetScrollPosition(view, 900);
    if (instant)
      pm.ShowPanelInstant(static_cast<int>(PanelType::BUYMOVIES));
    else
      pm.ShowPanel(PanelType::BUYMOVIES);
    // Checked before a frame runs: with the door, the lists are at the top before the panel can be
    // seen.
    EXPECT_FLOAT_EQ(ScrollPosition(view), 0);
    Frames(30);
    SetScrollPosition(view, 600);
    pm.ShowPanel(PanelType::BUYMOVIES);  // asked again while open: it stays as it is
    EXPECT_FLOAT_EQ(ScrollPosition(view), 600);
    pm.CloseActivePanel();
    Frames(30);
  }
}

TEST_F(PanelFixture, BackGoesBackOneLevelTheWayThePanelCameIn) {
  using P = PanelType;
  const auto open = [&](P p, bool instant) {
    if (instant)
      pm.ShowPanelInstant(static_cast<int>(p));
    else
      pm.ShowPanel(p);
    Frames(30);
  };
  open(P::MANAGETHEATRE, false);  // from the tower
  EXPECT_TRUE(pm.BackStack().empty());
  open(P::THEATRESTATS, true);
  open(P::IAPSHOP, false);
  EXPECT_EQ(pm.BackStack(), (std::vector<P>{P::MANAGETHEATRE, P::THEATRESTATS}));

  pm.Back();  // the shop came through the door: it goes back through the door
  EXPECT_EQ(pm.openPanel, P::THEATRESTATS);
  EXPECT_TRUE(door->ActiveSelf());
  Frames(30);
  EXPECT_TRUE(Panel(P::THEATRESTATS).ActiveSelf());
  EXPECT_FALSE(Panel(P::IAPSHOP).ActiveSelf());
  pm.Back();  // the statistics came at once
  EXPECT_EQ(pm.openPanel, P::MANAGETHEATRE);
  EXPECT_TRUE(Panel(P::MANAGETHEATRE).ActiveSelf());
  EXPECT_FALSE(Panel(P::THEATRESTATS).ActiveSelf());
  pm.Back();  // opened from the tower: closes
  EXPECT_FALSE(pm.PanelOpen());
  Frames(30);
  pm.Back();  // the bare tower: nothing happens
  EXPECT_FALSE(pm.PanelOpen());
}

TEST_F(PanelFixture, OpeningAPanelBackWouldReachReturnsToIt) {
  using P = PanelType;
  pm.ShowPanelInstant(static_cast<int>(P::PROJECTOVERVIEW));
  pm.ShowPanelInstant(static_cast<int>(P::PROJECTSCRIPT));
  pm.ShowPanelInstant(static_cast<int>(P::PROJECTOVERVIEW));  // its "Back to overview"
  EXPECT_TRUE(pm.BackStack().empty());
  pm.ShowPanelInstant(static_cast<int>(P::PROJECTCAST));
  pm.ShowPanelInstant(static_cast<int>(P::PROJECTCAST));  // asked again: nothing to go back to
  EXPECT_EQ(pm.BackStack(), std::vector<P>{P::PROJECTOVERVIEW});
  pm.Back();
  EXPECT_EQ(pm.openPanel, P::PROJECTOVERVIEW);
  pm.Back();
  EXPECT_FALSE(pm.PanelOpen());

  // Closing forgets the way back: the next panel is opened from the tower again.
  pm.ShowPanelInstant(static_cast<int>(P::MANAGEMOVIES));
  pm.ShowPanelInstant(static_cast<int>(P::MOVIEDETAILS));
  pm.CloseActivePanel();
  pm.ShowPanelInstant(static_cast<int>(P::OFFICE));
  EXPECT_TRUE(pm.BackStack().empty());
}

TEST_F(PanelFixture, APanelOpenedInPlaceGoesBackWhereTheOneItReplacedWent) {
  using P = PanelType;
  pm.ShowPanelInstant(static_cast<int>(P::MARKETINGOVERVIEW));
  pm.ShowPanelInstant(static_cast<int>(P::MARKETINGDETAILS));
  pm.OpenInPlace([&] { pm.ShowPanelInstant(static_cast<int>(P::MARKETINGONGOING)); });
  EXPECT_EQ(pm.openPanel, P::MARKETINGONGOING);
  EXPECT_EQ(pm.BackStack(), std::vector<P>{P::MARKETINGOVERVIEW});
  pm.ShowPanelInstant(static_cast<int>(P::IAPSHOP));  // only that call was in place
  EXPECT_EQ(pm.BackStack(), (std::vector<P>{P::MARKETINGOVERVIEW, P::MARKETINGONGOING}));
  pm.CloseActivePanel();

  pm.ShowPanel(P::BUYTHEATRE);
  pm.OpenInPlace([&] { pm.ShowPanel(P::MANAGETHEATRE); });
  pm.Back();
  EXPECT_FALSE(pm.PanelOpen()) << "a bought theatre's sale is not offered again";
}

TEST_F(PanelFixture, BackAsksTheScreenThatFillsAPanelToShowItAgain) {
  using P = PanelType;
  std::vector<bool> reopened;
  bool shows = true;
  Subscription hook = pm.SetReopen(P::MOVIEDETAILS, [&](bool instant) {
    reopened.push_back(instant);
    if (shows) pm.ShowPanelInstant(static_cast<int>(P::MOVIEDETAILS));
  });
  pm.ShowPanelInstant(static_cast<int>(P::MANAGEMOVIES));
  pm.ShowPanelInstant(static_cast<int>(P::MOVIEDETAILS));
  pm.ShowPanel(P::IAPSHOP);
  pm.Back();
  EXPECT_EQ(reopened, std::vector<bool>{false});
  EXPECT_EQ(pm.openPanel, P::MOVIEDETAILS);
  EXPECT_EQ(pm.BackStack(), std::vector<P>{P::MANAGEMOVIES}) << "showing again is no new level";

  // A screen with nothing to show again: Back still leaves the panel.
  pm.ShowPanelInstant(static_cast<int>(P::IAPSHOP));
  shows = false;
  pm.Back();
  EXPECT_EQ(reopened, (std::vector<bool>{false, true}));
  EXPECT_FALSE(pm.PanelOpen());

  // The hook goes with its handle.
  hook.Reset();
  pm.ShowPanelInstant(static_cast<int>(P::MANAGEMOVIES));
  pm.ShowPanelInstant(static_cast<int>(P::MOVIEDETAILS));
  pm.ShowPanelInstant(static_cast<int>(P::IAPSHOP));
  pm.Back();
  EXPECT_EQ(reopened.size(), 2u);
  EXPECT_EQ(pm.openPanel, P::MOVIEDETAILS);
}

TEST_F(PanelFixture, APanelBackReturnsToKeepsItsListsWhereTheyWere) {
  UiObject& view = Panel(PanelType::MANAGEMOVIES).AddChild("list").Stretch();
  UiObject& content = view.AddChild("content");
  content.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 5000}};
  view.GetScroll().content = &content;
  pm.ShowPanelInstant(static_cast<int>(PanelType::MANAGEMOVIES));
  SetScrollPosition(view, 900);
  pm.ShowPanelInstant(static_cast<int>(PanelType::MOVIEDETAILS));
  pm.Back();
  EXPECT_FLOAT_EQ(ScrollPosition(view), 900);
}

// The door overlay stretched over everything, panels covering the tower, a close button on the
// office panel and a door on the tower that lies under every spot of the screen.
struct HeldTapCase {
  const char* what;
  Vec2 second;  // where the tap 0.1 s after the close lands
  bool opens;
};

TEST(PanelTransitionTaps, ATapDuringTheChangeActsOnceItEndsUnlessItRepeatsTheClose) {
  const Vec2 closeAt{1000, 1840};
  for (HeldTapCase c : {HeldTapCase{"a door elsewhere", {300, 600}, true},
                        HeldTapCase{"a second tap on the close button", closeAt, false}}) {
    SCOPED_TRACE(c.what);
    Engine e;
    UiObject& towerDoor = e.Root().AddChild("towerDoor").Stretch().Sprite("ui/white");
    int doorTaps = 0;
    Subscription onDoor = towerDoor.OnTap([&] { ++doorTaps; });
    std::vector<UiObject*> panels;
    for (int i = 0; i < kPanelCount; ++i)
      panels.push_back(
          &e.Root().AddChild(PanelName(static_cast<PanelType>(i))).Stretch().Sprite("ui/white"));
    UiObject& close = panels[static_cast<size_t>(PanelType::OFFICE)]->AddChild("close");
    close.At({0, 0}, closeAt - Vec2{75, 75}, {150, 150}).Sprite("ui/white");
    UiObject& overlay = e.Root().AddChild("doorImage").Stretch().Sprite("ui/white");
    UiObject& field = e.Root().AddChild("invisibleInputField");
    DoorAnimation door(e.Routines(), overlay, &e.Pointer());
    PanelManager pm(panels, door, field, e.Pointer());
    e.Pointer().SetDoubleTap(0.4, 60);  // as the game's table sets it
    Subscription onClose = close.OnTap([&] { pm.CloseActivePanel(); });
    auto tapAt = [&](Vec2 at) {
      e.Pointer().Queue(InputEvent::Down(at));
      e.Pointer().Queue(InputEvent::Up(at));
    };
    pm.ShowPanelInstant(static_cast<int>(PanelType::OFFICE));
    tapAt(closeAt);
    e.Frame(headless::kFrameSeconds);
    ASSERT_FALSE(pm.PanelOpen());
    ASSERT_TRUE(door.Running());
    e.Frame(headless::kFrameSeconds);
    e.Frame(headless::kFrameSeconds);
    tapAt(c.second);  // 0.1 s after the close
    int frames = 0;
    while (door.Running() && frames++ < 100) {
      e.Frame(headless::kFrameSeconds);
      EXPECT_EQ(doorTaps, 0) << "acted while the screen changed";
    }
    e.Frame(headless::kFrameSeconds);
    EXPECT_EQ(doorTaps, c.opens ? 1 : 0);
    // Nothing is kept for later: the next frames change nothing.
    for (int i = 0; i < 30; ++i) e.Frame(headless::kFrameSeconds);
    EXPECT_EQ(doorTaps, c.opens ? 1 : 0);
  }
}

TEST(PanelManagerNoHandler, EditingEndsBeforeAnyRename) {
  Engine e;
  UiObject& d = e.Root().AddChild("d");
  UiObject& f = e.Root().AddChild("f");
  std::vector<UiObject*> ps;
  for (int i = 0; i < kPanelCount; ++i) ps.push_back(&e.Root().AddChild("p" + std::to_string(i)));
  DoorAnimation da(e.Routines(), d);
  PanelManager m(ps, da, f, e.Pointer());
  // No EditName has run, so there is no handler to call and the end of the edit must pass quietly.
  EXPECT_NO_THROW(EndInput(f, "text"));
  // Panels are looked up by their PanelType value, so a list that is too short is refused at
  // construction.
  std::vector<UiObject*> tooFew(ps.begin(), ps.begin() + 3);
  EXPECT_THROW(PanelManager(tooFew, da, f, e.Pointer()), std::invalid_argument);
}

}  // namespace
}  // namespace kt
