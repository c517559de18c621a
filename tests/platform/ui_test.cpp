/*
 * Checks the UI layer through its public calls: layout, tree lookup and copying, taps, scrolling,
 * text input, animation, rich text and the signature of what a frame draws. Tests of layout, tree
 * and drawing build a bare UiObject tree and read results from it directly. Tests of input build
 * an Engine, queue events on its Pointer and then call Frame, because queued events have no effect
 * until a frame handles them. Handlers stay connected while their Subscription lives, so the tests
 * hold these in locals or fixture members. Objects belong to their parent in the tree, and the
 * references kept here are valid until Destroy.
 */
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/rich_text.h"

namespace kt {
namespace {

// Rects are compared to within 0.01 units because rotated layouts go through sines and cosines,
// which leave small float errors even at a quarter turn.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.w, w, 0.01f);
  EXPECT_NEAR(r.h, h, 0.01f);
}

// ---------------------------------------------------------------- layout

struct LayoutCase {
  // Becomes part of the test's name through the generator at the end of the table, so it must be
  // unique there and hold only letters, digits and underscores, as GoogleTest requires.
  const char* name;
  RectTransform rt;
  Rect expected;  // in the canvas, with the parent a 400 x 200 rect whose bottom-left is (100, 300)
};

class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, PlacesTheRectInItsParent) {
  UiObject root("Canvas");
  // With the anchor at the canvas corner {0, 0}, the position {100, 300} is where the parent's
  // bottom-left corner lands. The expected rects in the table are counted from there.
  UiObject& parent = root.AddChild("parent").At({0, 0}, {100, 300}, {400, 200});
  UiObject& child = parent.AddChild("child");
  // The whole transform is replaced, so nothing that AddChild set by default can influence the
  // result.
  child.rect = GetParam().rt;
  Rect e = GetParam().expected;
  ExpectRect(child.CanvasRect(), e.x, e.y, e.w, e.h);
}

// The size is added to the span between the two anchors. With equal anchors that span is zero and
// it is the plain size; with anchors apart it is a difference, and a negative one leaves margins.
RectTransform Rt(Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos, Vec2 size, float rot = 0) {
  return {amin, amax, pivot, pos, size, rot};
}

// The pivot point lands at the anchor plus the position, and the rect is laid round it. For
// "top_left_corner" the anchor is (100, 500), the position moves it to (110, 480), and a top-left
// pivot with height 50 puts the bottom at 430. For "stretched" the size is 400 - 20 by 200 - 40,
// centred on (300, 400). Positive rotation is counter-clockwise and the expected rect is the
// upright box round the turned one: 100 x 20 turned about its corner (100, 300) covers x 80 to 100
// and y 300 to 400.
INSTANTIATE_TEST_SUITE_P(
    Table, RectLayout,
    ::testing::Values(LayoutCase{"centred",
                                 Rt({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}),
                                 {250, 375, 100, 50}},
                      LayoutCase{"top_left_corner",
                                 Rt({0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}),
                                 {110, 430, 100, 50}},
                      LayoutCase{"pivot_moves_the_rect",
                                 Rt({.5f, .5f}, {.5f, .5f}, {1, 0}, {0, 0}, {100, 50}),
                                 {200, 400, 100, 50}},
                      LayoutCase{"stretched",
                                 Rt({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}),
                                 {110, 320, 380, 160}},
                      LayoutCase{"stretched_width_top_band",
                                 Rt({0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}),
                                 {100, 440, 400, 60}},
                      LayoutCase{"rotated_quarter_turn",
                                 Rt({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 20}, 90),
                                 {290, 350, 20, 100}},
                      LayoutCase{"rotated_about_its_pivot",
                                 Rt({0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 20}, 90),
                                 {80, 300, 20, 100}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RectLayoutTest, RotationOfAParentCarriesItsChildren) {
  UiObject root("Canvas");
  UiObject& parent = root.AddChild("parent").At({0, 0}, {500, 500}, {200, 200});
  parent.rect.pivot = {0, 0};
  parent.rect.rotation = 90;
  // A child at the parent's right edge ends up above the pivot after a quarter turn.
  UiObject& child = parent.AddChild("child").At({1, 0}, {0, 0}, {10, 10});
  // Before the turn the child covers x 190 to 200 and y 0 to 10, measured from the parent's pivot.
  // A quarter turn maps (x, y) to (-y, x), giving x -10 to 0 and y 190 to 200. Adding the pivot at
  // (500, 500) puts the corner at (490, 690).
  Rect r = child.CanvasRect();
  EXPECT_NEAR(r.x, 490, 0.01f);
  EXPECT_NEAR(r.y, 690, 0.01f);
  // The child has no rotation of its own; the 90 degrees come from its parent.
  EXPECT_NEAR(child.CanvasRotation(), 90, 0.01f);
  EXPECT_TRUE(child.ContainsCanvasPoint({495, 695}));
  EXPECT_FALSE(child.ContainsCanvasPoint({705, 495}));
}

TEST(RectLayoutTest, StretchHelperKeepsMargins) {
  UiObject root("Canvas");
  // The margins go in the order left, right, bottom, top. The rect therefore starts at (10, 30),
  // and loses 10 + 20 of the canvas width and 30 + 40 of its height.
  UiObject& o = root.AddChild("o").Stretch(10, 20, 30, 40);
  ExpectRect(o.CanvasRect(), 10, 30, kCanvasWidth - 30, kCanvasHeight - 70);
}

// ---------------------------------------------------------------- tree

TEST(UiTree, FindsByPathWithWildcards) {
  UiObject root("Canvas");
  UiObject& panels = root.AddChild("Panels");
  panels.AddChild("BUYMOVIES").AddChild("closeButton");
  UiObject& close2 = panels.AddChild("OFFICE").AddChild("closeButton");
  EXPECT_EQ(root.Find("Panels/OFFICE/closeButton"), &close2);
  // A star stands for one name of the path, so both BUYMOVIES and OFFICE match it.
  EXPECT_EQ(root.FindAll("Panels/*/closeButton").size(), 2u);
  EXPECT_EQ(root.Find("Panels/NOPE/closeButton"), nullptr);
  // The path leaves out the root's own name, which lets it be passed straight back to Find on that
  // root.
  EXPECT_EQ(close2.Path(), "Panels/OFFICE/closeButton");
}

// The first accepted match is the one the full search lists first among those accepted: the
// tree's order, a match deeper in an earlier branch before a shallower one after it.
TEST(UiTree, FindFirstByPathStopsAtTheFirstAcceptedMatchInTreeOrder) {
  UiObject root("root");
  UiObject& early = root.AddChild("panel").AddChild("list").AddChild("row").AddChild("buy");
  UiObject& plain = root.AddChild("row").AddChild("buy");
  UiObject& late = root.AddChild("shop").AddChild("row").AddChild("buy");
  // Hides the row, not the button: `early` is still active itself but not in the hierarchy. The
  // filter must therefore look at the parents to pass over it.
  early.Parent()->Hide();
  auto active = [](UiObject& o) { return o.ActiveInHierarchy(); };
  auto any = [](UiObject&) { return true; };
  // A path may begin at any depth: "row/buy" matches under panel/list, under the root and under
  // shop. Unfiltered, the panel's button wins although it lies deeper; with the active filter the
  // next in tree order is `plain`. A path without a match and an empty path both give null.
  const struct {
    const char* path;
    bool activeOnly;
    UiObject* first;
  } cases[] = {
      {"row/buy", false, &early}, {"row/buy", true, &plain},   {"shop/*/buy", true, &late},
      {"*/buy", true, &plain},    {"row/sell", true, nullptr}, {"", false, nullptr},
  };
  for (const auto& c : cases) {
    int calls = 0;
    auto accept = [&](UiObject& o) {
      ++calls;
      return c.activeOnly ? active(o) : any(o);
    };
    EXPECT_EQ(headless::FindFirstByPath(root, c.path, accept), c.first) << c.path;
    // Works out the same answer the slow way, by listing the matches and taking the first accepted
    // one, so that the early stop is held to the order of the full search.
    UiObject* listed = nullptr;
    for (UiObject* o : headless::FindByPath(root, c.path)) {
      if (c.activeOnly ? active(*o) : any(*o)) {
        listed = o;
        break;
      }
    }
    EXPECT_EQ(listed, c.first) << c.path;
    // Asked only about matches, up to the one it took.
    EXPECT_LE(calls, static_cast<int>(headless::FindByPath(root, c.path).size())) << c.path;
  }
}

// The frame's single walk leaves every object as the two walks after each other do: scroll
// views whose content is animated past the end, nested, at the top, hidden, and a looping clip.
TEST(UiTree, OneWalkAnimatesAndClampsAsTheTwoWalks) {
  UiObject templ("root");
  UiObject& view = templ.AddChild("view").At({.5f, .5f}, {0, 0}, {400, 600});
  UiObject& content = view.AddChild("content");
  // The content hangs from the top edge of its view and spans its width, so its anchored y is the
  // scroll position. It starts at 300, within the range 0 to 1000 - 600 = 400.
  content.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 300}, {0, 1000}};
  view.GetScroll().content = &content;
  AnimationClip slide;
  slide.duration = 0.5f;
  slide.animateOffset = true;
  slide.offsetTo = {0, 900};  // past the 400 the view can scroll
  content.GetAnimator().clips["slide"] = slide;
  UiObject& inner = content.AddChild("inner").At({.5f, 1}, {0, 0}, {300, 300});
  UiObject& innerContent = inner.AddChild("content");
  innerContent.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}};  // shorter than its view
  inner.GetScroll().content = &innerContent;
  AnimationClip spin;
  spin.duration = 0.2f;
  spin.loop = true;
  spin.animateRotation = true;
  spin.rotationTo = 90;
  spin.animateOffset = true;
  spin.offsetTo = {0, 50};
  innerContent.GetAnimator().clips["spin"] = spin;
  // A scroll view that is inactive must be skipped by the clamping: its content sits at 5000 and
  // is expected to be there still after the last frame.
  UiObject& hidden = templ.AddChild("hidden");
  UiObject& hiddenContent = hidden.AddChild("content");
  hiddenContent.rect.anchoredPosition = {0, 5000};
  hidden.GetScroll().content = &hiddenContent;
  hidden.Hide();
  UiObject& atTop = templ.AddChild("atTop").At({.5f, .5f}, {0, 0}, {100, 100});
  atTop.GetScroll().content = &atTop.AddChild("content");

  // Both trees are copies of one template, so they start alike and any difference that shows up
  // later comes from the way they are updated.
  UiObject twoWalks("two"), oneWalk("one");
  UiObject& a = templ.Instantiate(&twoWalks);
  UiObject& b = templ.Instantiate(&oneWalk);
  // The clips are started on the copies, both before the first frame, so the two trees run through
  // the same animation times.
  for (UiObject* r : {&a, &b}) {
    PlayAnimation(*r->Find("view/content"), "slide");
    PlayAnimation(*r->Find("view/content/inner/content"), "spin");
  }
  // Both lists are filled with the same paths in the same order, so one index means the same
  // object in either tree.
  std::vector<UiObject*> left = a.FindAll("*"), right = b.FindAll("*");
  left.insert(left.end(), {a.Find("view/content/inner"), a.Find("view/content/inner/content"),
                           a.Find("hidden/content"), a.Find("atTop/content")});
  right.insert(right.end(), {b.Find("view/content/inner"), b.Find("view/content/inner/content"),
                             b.Find("hidden/content"), b.Find("atTop/content")});
  left.push_back(a.Find("view/content"));
  right.push_back(b.Find("view/content"));
  ASSERT_EQ(left.size(), right.size());
  // Twenty frames of 1/30 s make about 0.67 s. That is past the end of the 0.5 s slide and about
  // three rounds of the 0.2 s spin, so the end of a clip and the wrap of a loop are both covered.
  for (int frame = 0; frame < 20; ++frame) {
    UpdateAnimations(twoWalks, 1.0f / 30);
    ClampScrollViews(twoWalks);
    UpdateAnimationsAndScrollViews(oneWalk, 1.0f / 30);
    for (size_t i = 0; i < left.size(); ++i) {
      // A mistyped path would give null on both sides; this ends the test before the pointer is
      // used.
      ASSERT_NE(left[i], nullptr);
      // Compared exactly, without a tolerance: the single walk has to do the same arithmetic in
      // the same order, or small differences would add up over the frames.
      EXPECT_EQ(left[i]->rect.anchoredPosition.y, right[i]->rect.anchoredPosition.y)
          << left[i]->Path() << " at frame " << frame;
      EXPECT_EQ(left[i]->rect.rotation, right[i]->rect.rotation) << left[i]->Path();
    }
  }
  EXPECT_FLOAT_EQ(ScrollPosition(*b.Find("view")), 400) << "the slide was clamped";
  EXPECT_FLOAT_EQ(b.Find("hidden/content")->rect.anchoredPosition.y, 5000) << "hidden: left";
}

TEST(UiTree, InstantiateIsADeepCopy) {
  UiObject root("Canvas");
  UiObject& list = root.AddChild("list");
  UiObject& tmpl = list.AddChild("row");
  tmpl.Sprite("ui/row").AddChild("title").Label("Old");
  tmpl.Hide();
  // Without an argument the copy goes under the template's own parent, which is how a hidden row
  // in a list serves to make the visible ones.
  UiObject& copy = tmpl.Instantiate();
  copy.name = "row0";
  // Showing the copy must leave the template hidden, as checked below; otherwise the template
  // would appear as an extra row.
  copy.Show();
  copy.Find("title")->text->text = "New";
  EXPECT_EQ(tmpl.Find("title")->text->text, "Old");
  EXPECT_FALSE(tmpl.ActiveSelf());
  EXPECT_EQ(copy.Parent(), &list);
  EXPECT_EQ(copy.image->sprite, "ui/row");
  // The image is a separate object with equal contents. If it were shared, a new sprite on one row
  // would change them all.
  EXPECT_NE(copy.image.get(), tmpl.image.get());
}

TEST(UiTree, InstantiatedScrollViewScrollsItsOwnContent) {
  UiObject root("Canvas");
  UiObject& view = root.AddChild("view");
  view.GetScroll().content = &view.AddChild("content");
  UiObject& copy = view.Instantiate();
  // The content is a plain pointer into the tree, so a copy has to aim it at its own child. Copied
  // as it is, it would make the new view scroll the original's content.
  EXPECT_EQ(copy.scroll->content, copy.Find("content"));
}

TEST(UiTree, ReparentKeepsTheObjectAndRefusesCycles) {
  UiObject root("Canvas");
  UiObject& a = root.AddChild("a");
  UiObject& b = root.AddChild("b");
  UiObject& c = a.AddChild("c");
  c.SetParent(b);
  EXPECT_EQ(c.Parent(), &b);
  EXPECT_TRUE(a.Children().empty());
  // `c` is already below `b`, so this move would make each the ancestor of the other and cut both
  // off from the root. It is refused with an exception.
  EXPECT_THROW(b.SetParent(c), std::logic_error);
}

TEST(UiTree, ActiveInHierarchyFollowsTheParents) {
  UiObject root("Canvas");
  UiObject& a = root.AddChild("a");
  UiObject& b = a.AddChild("b");
  a.Hide();
  EXPECT_TRUE(b.ActiveSelf());
  EXPECT_FALSE(b.ActiveInHierarchy());
}

// ---------------------------------------------------------------- taps

struct TapFixture : ::testing::Test {
  // The order of these members matters: the engine must exist before the objects made in its tree.
  // The subscriptions come after both, and since members are destroyed in reverse, they are
  // dropped while the engine and the objects still exist.
  Engine engine;
  UiObject& root = engine.Root();
  int backTaps = 0, frontTaps = 0;
  UiObject& back = root.AddChild("back").At({.5f, .5f}, {0, 0}, {400, 400});
  // Added after `back`, so it lies on top. It reaches 100 units from the centre and `back` reaches
  // 200, which is why the tests tap 150 to the right to hit `back` alone.
  UiObject& front = root.AddChild("front").At({.5f, .5f}, {0, 0}, {200, 200});
  Subscription backTap = back.OnTap([this] { ++backTaps; });
  Subscription frontTap = front.OnTap([this] { ++frontTaps; });
  Vec2 centre{kCanvasWidth / 2, kCanvasHeight / 2};

  // The game's numbers: 0.4 s and 60 units make a double tap.
  TapFixture() { engine.Pointer().SetDoubleTap(0.4, 60); }
  // Queues only, without a frame, so a test can pile up several taps and let one slow frame meet
  // them all.
  void QueueTap(Vec2 p) {
    engine.Pointer().Queue(InputEvent::Down(p));
    engine.Pointer().Queue(InputEvent::Up(p));
  }
  // Each call takes one frame of 1/30 s, so two calls in a row are about 0.03 s apart, well within
  // the double-tap time of 0.4 s.
  void TapAt(Vec2 p) {
    QueueTap(p);
    engine.Frame(1 / 30.0f);
  }
  // Fifteen frames of 1/30 s come to 0.5 s, longer than the 0.4 s of a double tap, so the next tap
  // counts as a new one.
  void HalfASecond() {
    for (int i = 0; i < 15; ++i) engine.Frame(1 / 30.0f);
  }
};

TEST_F(TapFixture, TheTopmostObjectWins) {
  TapAt(centre);
  EXPECT_EQ(frontTaps, 1);
  EXPECT_EQ(backTaps, 0);
  TapAt({centre.x + 150, centre.y});
  EXPECT_EQ(backTaps, 1);
}

TEST_F(TapFixture, AnImageOnTopBlocksTheButtonBelow) {
  // The cover has no handler at all. Its image alone is enough to catch the tap, and with no
  // button on it or above it the tap is lost.
  root.AddChild("cover").Stretch().Sprite("ui/white");
  TapAt(centre);
  EXPECT_EQ(frontTaps + backTaps, 0);
}

TEST_F(TapFixture, ALabelOnAButtonPassesTheTapToIt) {
  front.AddChild("label").Stretch().Label("Buy");
  // Unlike the cover in the test above, this image is a child of the button, so a tap that hits it
  // is passed up to `front`.
  front.AddChild("icon").Stretch().Sprite("ui/coin");
  TapAt(centre);
  EXPECT_EQ(frontTaps, 1);
}

TEST_F(TapFixture, DisabledOrInactiveOrNonInteractableIsNotTappable) {
  front.GetButton().enabled = false;
  TapAt(centre);
  EXPECT_EQ(frontTaps, 0);
  EXPECT_EQ(backTaps, 0) << "a disabled button still covers what lies beneath";

  front.GetButton().enabled = true;
  front.Hide();
  TapAt(centre);
  EXPECT_EQ(frontTaps, 0);
  EXPECT_EQ(backTaps, 1) << "an inactive object takes no taps";

  // The flag and the hiding are set on the group, while the button is its child: both must reach
  // down to everything below the object that carries them.
  UiObject& group = root.AddChild("group").Stretch();
  int inner = 0;
  UiObject& child = group.AddChild("child").At({.5f, .5f}, {0, 0}, {100, 100});
  Subscription childTap = child.OnTap([&] { ++inner; });
  group.interactable = false;
  TapAt(centre);
  EXPECT_EQ(inner, 0);
  EXPECT_FALSE(Input::Tappable(child));
  group.interactable = true;
  group.Hide();
  EXPECT_FALSE(Input::Tappable(child));
}

TEST_F(TapFixture, ATapMustEndOnTheObjectItBeganOn) {
  engine.Pointer().Queue(InputEvent::Down(centre));
  // The finger lifts 150 units to the right, over `back` and outside `front`. Neither may fire:
  // one did not get the release and the other did not get the press.
  engine.Pointer().Queue(InputEvent::Up({centre.x + 150, centre.y + 10}));
  engine.Frame(1 / 30.0f);
  EXPECT_EQ(frontTaps + backTaps, 0);
}

TEST_F(TapFixture, AButtonMayDestroyItselfWhenTapped) {
  UiObject& self = root.AddChild("self").At({0, 0}, {0, 0}, {200, 200});
  // The handler destroys the button whose click is being delivered, so the input code must not
  // touch the button after the call. The subscription also outlives its button here, and dropping
  // it at the end must do no harm.
  Subscription tap = self.OnTap([&self] { self.Destroy(); });
  TapAt({100, 100});
  EXPECT_EQ(root.Find("self"), nullptr);
}

TEST_F(TapFixture, AQuickSecondTapIsNotTakenByWhatReplacedTheFirstTarget) {
  // The first tap rebuilds the row under the finger, as a list does after a purchase.
  int oldTaps = 0, newTaps = 0;
  Subscription newTap;
  // A pointer and not a reference, because the rebuild below puts another object in its place.
  UiObject* row = &root.AddChild("row0").At({0, 0}, {0, 0}, {200, 200});
  Subscription oldTap = row->OnTap([&] {
    ++oldTaps;
    // Later puts the rebuild off until the input of this frame has been handled, so the old row
    // and its subscription are not removed while their own handler is running.
    engine.Routines().Later([&] {
      oldTap.Reset();
      row->Destroy();
      row = &root.AddChild("row0").At({0, 0}, {0, 0}, {200, 200});
      newTap = row->OnTap([&] { ++newTaps; });
    });
  });
  TapAt({100, 100});
  TapAt({100, 100});  // the next frame: the second tap of a double tap
  EXPECT_EQ(oldTaps, 1);
  EXPECT_EQ(newTaps, 0) << "the double tap reached the row that slid under the finger";

  for (int i = 0; i < 15; ++i) engine.Frame(1 / 30.0f);  // half a second later it is a new tap
  TapAt({100, 100});
  EXPECT_EQ(newTaps, 1);
}

TEST_F(TapFixture, AQuickSecondTapDoesNotReachWhatTheFirstUncoveredOrCovered) {
  // The first tap closes a pop-up over `back` (the newspaper over the tower), or opens one
  // over it (a panel): the second tap of the double tap is not meant for what is there now.
  struct Case {
    const char* name;
    bool popUpFirst;  // the pop-up is up before the first tap, and the first tap closes it
  };
  for (Case c : {Case{"closed", true}, Case{"opened", false}}) {
    SCOPED_TRACE(c.name);
    UiObject& popUp = root.AddChild("popUp").Stretch().Sprite("ui/white");
    // The button covers x 50 to 250 from the centre and `back` covers -200 to 200. The point
    // tapped, at 150, lies on both, so whether the pop-up is showing decides which of them gets
    // it.
    UiObject& button = popUp.AddChild("button").At({.5f, .5f}, {150, 0}, {200, 200});
    int popUpTaps = 0;
    Subscription tap = button.OnTap([&] {
      ++popUpTaps;
      popUp.Hide();
    });
    // A second handler on `back`, beside the fixture's counter; one tap runs both.
    Subscription opener = back.OnTap([&] { popUp.Show(); });
    popUp.SetActive(c.popUpFirst);
    backTaps = 0;
    const Vec2 at{centre.x + 150, centre.y};
    TapAt(at);
    // Shifted by 10 each way, about 14 units off and within the 60 of a double tap: a finger
    // seldom hits the same point twice.
    TapAt({at.x + 10, at.y - 10});
    // In the "closed" case the pop-up's button takes the first tap and `back` must not get the
    // second; in the "opened" case the roles are swapped.
    EXPECT_EQ(c.popUpFirst ? popUpTaps : backTaps, 1);
    EXPECT_EQ(c.popUpFirst ? backTaps : popUpTaps, 0) << "the second tap went through";
    for (int i = 0; i < 15; ++i) engine.Frame(1 / 30.0f);
    TapAt(at);  // half a second later: a tap of its own
    EXPECT_EQ(c.popUpFirst ? backTaps : popUpTaps, 1);
    // `back` lives on after this round, so the handler that refers to the pop-up has to go before
    // the pop-up does.
    opener.Reset();
    popUp.Destroy();
  }
}

TEST_F(TapFixture, QuickTapsOnTheSameButtonAllCount) {
  // The button is the same and looks the same after each tap, so the double-tap rule drops none of
  // them. The rule is aimed at targets that changed in between.
  for (int i = 0; i < 4; ++i) TapAt(centre);
  EXPECT_EQ(frontTaps, 4) << "price arrows are tapped quickly on purpose";
  // Even when a slow frame brings them all at once.
  for (int i = 0; i < 3; ++i) QueueTap(centre);
  // What is queued behind a tap waits for the next frame, so three taps need three frames: 4 + 3 =
  // 7.
  for (int i = 0; i < 3; ++i) engine.Frame(1 / 30.0f);
  EXPECT_EQ(frontTaps, 7);
}

// A button whose tap changes what it offers (the storage's next step at its next price): the
// second tap of a double tap was meant for the offer the first one bought, and buys nothing; a
// press of its own, later, buys the next step.
TEST_F(TapFixture, AQuickSecondTapOnAButtonItsFirstTapChangedIsDropped) {
  struct Case {
    const char* name;
    bool later;     // the offer is refilled after the tap, as a rebuilt list is
    bool picture;   // the picture changes rather than the caption
    bool oneFrame;  // a slow frame brings the whole double tap at once
  } cases[] = {{"caption", false, false, false},
               {"caption refilled after the tap", true, false, false},
               {"picture", false, true, false},
               {"whole double tap in one frame", true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiObject& button = root.AddChild("upgrade").At({0, 0}, {0, 0}, {200, 200});
    UiObject& label = button.AddChild("label").Stretch().Label("3,400$");
    UiObject& icon = button.AddChild("icon").Stretch().Sprite("ui/coin");
    // The picture takes no taps, yet a change to it still has to count as a change of the button's
    // offer.
    icon.image->raycastTarget = false;
    int bought = 0;
    Subscription tap = button.OnTap([&] {
      ++bought;
      // The case is captured by value and the rest by reference. With Later this runs after the
      // handler has returned but within the same frame, while the objects and counters it refers
      // to are still there.
      auto next = [&, c] {
        if (c.picture)
          icon.GetImage().sprite = "ui/coin" + std::to_string(bought);
        else
          label.GetText().text = std::to_string(bought) + ",000$";
      };
      if (c.later)
        engine.Routines().Later(next);
      else
        next();
    });
    // The second tap is held back until the second frame. By then the refill put off by the first
    // tap has run, so the tap is judged against the new caption and not the old one.
    if (c.oneFrame) {
      QueueTap({100, 100});
      QueueTap({110, 90});
      engine.Frame(1 / 30.0f);
      engine.Frame(1 / 30.0f);
    } else {
      TapAt({100, 100});
      TapAt({110, 90});
    }
    EXPECT_EQ(bought, 1) << "the double tap bought twice";
    HalfASecond();
    TapAt({100, 100});
    EXPECT_EQ(bought, 2) << "a press of its own buys again";
    tap.Reset();
    button.Destroy();
    // Lets the double-tap time run out, so that the first tap of the next case, at the same point,
    // is not taken as the second half of this case's last press.
    HalfASecond();
  }
}

// The first tap buys from a row, and the list is rebuilt after the tap: a slow frame that brings
// the whole double tap does not let its second tap reach the row that was bought from.
TEST_F(TapFixture, AWholeDoubleTapInOneFrameMeetsTheListRebuiltAfterTheFirst) {
  int oldTaps = 0, newTaps = 0;
  Subscription newTap;
  UiObject* row = &root.AddChild("row0").At({0, 0}, {0, 0}, {200, 200});
  Subscription oldTap = row->OnTap([&] {
    ++oldTaps;
    engine.Routines().Later([&] {
      oldTap.Reset();
      row->Destroy();
      row = &root.AddChild("row0").At({0, 0}, {0, 0}, {200, 200});
      newTap = row->OnTap([&] { ++newTaps; });
    });
  });
  QueueTap({100, 100});
  QueueTap({100, 100});
  // The first frame delivers one tap and then runs the rebuild; the second frame handles the other
  // tap, which now finds a new row under the finger. Neither the old row nor the new one may count
  // it.
  engine.Frame(1 / 30.0f);
  engine.Frame(1 / 30.0f);
  EXPECT_EQ(oldTaps, 1) << "the second tap reached the row bought from";
  EXPECT_EQ(newTaps, 0);
}

TEST_F(TapFixture, WithoutADoubleTapIntervalEveryTapIsAPressOfItsOwn) {
  // An interval of zero turns the rule off. The caption changes with each tap here, which would
  // cost the second tap its effect under the fixture's settings.
  engine.Pointer().SetDoubleTap(0, 0);
  UiObject& label = front.AddChild("label").Stretch().Label("1");
  Subscription change = front.OnTap([&] { label.GetText().text += "1"; });
  TapAt(centre);
  TapAt(centre);
  EXPECT_EQ(frontTaps, 2);
}

TEST_F(TapFixture, AButtonShowsPressedUnderTheFingerAndAMomentAfterAQuickTap) {
  int sounds = 0;
  // Counts the signal that goes with a completed tap on a button. The totals below show that drags
  // and disabled buttons do not raise it.
  Subscription onSound = engine.Pointer().onFingerTap.Subscribe([&] { ++sounds; });
  // Held down over a frame: pressed; a label on it does not take the press away.
  front.AddChild("label").Stretch().Label("Buy");
  // Press and release are put in separate frames here, so that the held state can be looked at in
  // between.
  engine.Pointer().Queue(InputEvent::Down(centre));
  engine.Frame(1 / 30.0f);
  EXPECT_TRUE(front.button->pressed);
  EXPECT_FALSE(back.button->pressed);
  EXPECT_EQ(engine.Pointer().PressedButton(), &front);
  engine.Pointer().Queue(InputEvent::Up(centre));
  engine.Frame(1 / 30.0f);
  EXPECT_EQ(frontTaps, 1);
  EXPECT_EQ(sounds, 1);
  // Down and up within one frame: still seen pressed, then released.
  headless::RunSeconds(engine, 0.5);
  EXPECT_FALSE(front.button->pressed);
  TapAt(centre);
  EXPECT_TRUE(front.button->pressed);
  // A tap that starts and ends in one frame would never be drawn as pressed, so the state is kept
  // for kPressedSeconds. The extra 0.05 s takes the run safely past that moment.
  headless::RunSeconds(engine, Input::kPressedSeconds + 0.05);
  EXPECT_FALSE(front.button->pressed);
  EXPECT_EQ(sounds, 2);
  // A drag presses nothing and fires nothing.
  engine.Pointer().Queue(InputEvent::Down(centre));
  engine.Frame(1 / 30.0f);
  // The finger is still over the button, which reaches 100 units above the centre, so it is the
  // movement that ends the press and not leaving the button.
  engine.Pointer().Queue(InputEvent::Move({centre.x, centre.y + 80}));
  engine.Frame(1 / 30.0f);
  EXPECT_FALSE(front.button->pressed);
  engine.Pointer().Queue(InputEvent::Up({centre.x, centre.y + 80}));
  engine.Frame(1 / 30.0f);
  EXPECT_EQ(sounds, 2);
  // A disabled button is not pressed and makes no sound; a pressed one may be destroyed.
  front.button->enabled = false;
  TapAt(centre);
  EXPECT_FALSE(front.button->pressed);
  EXPECT_EQ(sounds, 2);
  front.button->enabled = true;
  engine.Pointer().Queue(InputEvent::Down(centre));
  engine.Frame(1 / 30.0f);
  ASSERT_TRUE(front.button->pressed);
  // The pointer still remembers this button as pressed. It must forget it on destruction, or the
  // frames run below would go on working with an object that is gone.
  front.Destroy();
  EXPECT_EQ(engine.Pointer().PressedButton(), nullptr);
  headless::RunSeconds(engine, 0.2);
}

TEST_F(TapFixture, APressChangesWhatAFrameDraws) {
  // The pressed state is part of the signature, so a frame in which nothing else changed is still
  // recognised as different.
  const uint64_t before = DrawSignature(root);
  front.GetButton().pressed = true;
  EXPECT_NE(DrawSignature(root), before);
}

TEST(Later, RunsInTheFrameThatAskedAfterTheInput) {
  Engine engine;
  std::vector<std::string> order;
  UiObject& b = engine.Root().AddChild("b").Stretch();
  Subscription tap = b.OnTap([&] {
    order.push_back("tap");
    engine.Routines().Later([&] { order.push_back("later"); });
    // A delay of zero still means the following frame, while Later runs at the end of the input of
    // the current one. Code that must be done before this frame ends needs Later.
    engine.Routines().Invoke(0, [&] { order.push_back("next frame"); });
  });
  engine.Pointer().Queue(InputEvent::Down({10, 10}));
  engine.Pointer().Queue(InputEvent::Up({10, 10}));
  engine.Frame(1 / 30.0f);
  // Checked after one frame: the tap is there, then the later call, and the zero-delay call is
  // still waiting.
  EXPECT_EQ(order, (std::vector<std::string>{"tap", "later"}));
  engine.Frame(1 / 30.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"tap", "later", "next frame"}));
}

TEST(ComponentHandle, UnregistersWhenDroppedAlsoFromInsideAnUpdate) {
  struct Counter : Component {
    int updates = 0;
    std::function<void()> during;
    void Update(float) override {
      ++updates;
      if (during) during();
    }
  };
  Engine engine;
  Counter a, b;
  Subscription ha = engine.AddComponent(a);
  Subscription hb = engine.AddComponent(b);
  // The engine is in the middle of its walk over the components when the second one drops out. The
  // walk has to skip it without losing its place or calling it.
  a.during = [&] { hb.Reset(); };  // the first removes the second before it runs
  engine.Frame(1 / 30.0f);
  EXPECT_EQ(a.updates, 1);
  EXPECT_EQ(b.updates, 0);
  EXPECT_EQ(engine.ComponentCount(), 1u);
  ha.Reset();
  engine.Frame(1 / 30.0f);
  EXPECT_EQ(a.updates, 1);
  EXPECT_EQ(engine.ComponentCount(), 0u);

  // Declared outside the block, so it is still held when the engine that issued it has been
  // destroyed.
  Subscription outlives;
  {
    Engine shortLived;
    outlives = shortLived.AddComponent(a);
  }
  outlives.Reset();  // the engine is gone: nothing to undo, and no crash
}

TEST(TapHandle, DroppingItEndsTheTaps) {
  Engine engine;
  int taps = 0;
  UiObject& b = engine.Root().AddChild("b").Stretch();
  Subscription tap = b.OnTap([&] { ++taps; });
  // Press and release come in the same frame at a point inside the stretched object, so a call is
  // one whole tap.
  auto tapOnce = [&] {
    engine.Pointer().Queue(InputEvent::Down({10, 10}));
    engine.Pointer().Queue(InputEvent::Up({10, 10}));
    engine.Frame(1 / 30.0f);
  };
  tapOnce();
  tap.Reset();
  tapOnce();
  EXPECT_EQ(taps, 1);
  UiObject& copy = b.Instantiate();
  int copyTaps = 0;
  Subscription copyTap = copy.OnTap([&] { ++copyTaps; });
  EXPECT_EQ(copy.button->onClick.Count(), 1u) << "a copy starts without the original's handlers";
}

TEST(Lookup, AMissingObjectOfALayoutIsNamed) {
  UiObject row("row0");
  UiObject& price = row.AddChild("button").AddChild("moviePrice");
  // The part is a grandchild of the row: the lookup goes by name at any depth and needs no path.
  EXPECT_EQ(&RequiredPart(row, "moviePrice"), &price);
  try {
    RequiredPart(row, "movieTitle");
    // Reached only if nothing was thrown; without it the test would pass when the error is
    // missing.
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    // The message names both the row and the part, so a mistake in a layout can be found from the
    // text alone.
    EXPECT_STREQ(e.what(), "\"row0\" has no \"movieTitle\"");
  }
  EXPECT_EQ(&Required(&price, "price"), &price);
  const UiObject* none = nullptr;
  // Required checks a pointer that was already looked up, and throws on null instead of handing
  // back a bad reference.
  EXPECT_THROW(Required(none, "row template"), std::invalid_argument);
}

// ---------------------------------------------------------------- scrolling

struct ScrollFixture : ::testing::Test {
  Engine engine;
  UiObject& view = engine.Root().AddChild("view").Stretch();
  UiObject& content = view.AddChild("content");
  int doorTaps = 0;
  UiObject* door = nullptr;
  Subscription doorTap;

  void SetUp() override {
    // Pinned to the top edge with its pivot there, so a scroll position of 300 is the same as an
    // anchored y of 300: the content moves up as the list scrolls down.
    content.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 5000}};
    view.GetScroll().content = &content;
    // The door's top edge is 1000 below the top of the content. With a height of 300, its centre
    // lies 1150 below.
    door = &content.AddChild("door").At({0.5f, 1}, {0, -1000}, {200, 300});
    doorTap = door->OnTap([this] { ++doorTaps; });
  }
  // The movement is cut into equal steps, 60 units each for a drag of 300 in 5. The press, the
  // moves and the release are all handled in a single frame, so a drag must also work when a slow
  // frame brings it whole.
  void Drag(Vec2 from, float dy, int steps = 5) {
    engine.Pointer().Queue(InputEvent::Down(from));
    for (int i = 1; i <= steps; ++i)
      engine.Pointer().Queue(InputEvent::Move({from.x, from.y + dy * i / steps}));
    engine.Pointer().Queue(InputEvent::Up({from.x, from.y + dy}));
    engine.Frame(1 / 30.0f);
  }
};

TEST_F(ScrollFixture, DraggingMovesTheContentWithTheFingerAndIsNoTap) {
  Vec2 onDoor = door->CanvasRect().Center();
  Drag(onDoor, 300);
  EXPECT_FLOAT_EQ(ScrollPosition(view), 300);
  EXPECT_EQ(doorTaps, 0) << "a drag that starts on a door scrolls instead of tapping";
  // The door rises by exactly the distance of the drag, since the content follows the finger one
  // to one.
  EXPECT_NEAR(door->CanvasRect().Center().y, onDoor.y + 300, 0.01f);
}

TEST_F(ScrollFixture, PositionIsClampedToTheContent) {
  Drag({540, 960}, -500);
  EXPECT_FLOAT_EQ(ScrollPosition(view), 0);
  // Twenty steps of 1000 units go far beyond the end of the content. The position must stop at the
  // content's height minus the view's, which is what ScrollMax gives.
  Drag({540, 200}, 20000, 20);
  EXPECT_FLOAT_EQ(ScrollPosition(view), ScrollMax(view));
  EXPECT_FLOAT_EQ(ScrollMax(view), 5000 - kCanvasHeight);
  ScrollToTop(view);
  EXPECT_FLOAT_EQ(ScrollPosition(view), 0);
}

TEST(ScrollList, ADragAnywhereOnARowScrollsEvenOverAPanelBehindTheList) {
  Engine engine;
  // A panel's frame takes taps behind its list; a row's own art and texts take none.
  UiObject& frame = engine.Root().AddChild("frame").Stretch().Sprite("ui/panel");
  UiObject& view = frame.AddChild("list").At({.5f, .5f}, {0, 0}, {1000, 1000});
  UiObject& content = view.AddChild("content");
  content.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 3000}};
  view.GetScroll().content = &content;
  UiObject& row = content.AddChild("row0").At({.5f, 1}, {0, 0}, {972, 300}).Sprite("ui/row");
  // The row's picture would otherwise catch the press. With this off, the press falls through to
  // the list or the frame behind, and the drag has to find the list from there.
  row.image->raycastTarget = false;
  row.AddChild("name").At({0, 1}, {30, -14}, {600, 64}).Label("The Grandeur");
  int buttonTaps = 0;
  Subscription tap =
      row.AddChild("button").At({1, .5f}, {-24, 0}, {270, 140}).Sprite("ui/button_grey").OnTap([&] {
        ++buttonTaps;
      });
  // And a pop-up over the list: a drag on it moves nothing beneath.
  UiObject& popUp = engine.Root().AddChild("popUp").Stretch().Sprite("ui/white");
  popUp.Hide();

  // Does the same as the fixture's Drag, in four steps; this test builds its own engine and list
  // and so has no fixture to borrow from.
  auto drag = [&](Vec2 from, float dy) {
    engine.Pointer().Queue(InputEvent::Down(from));
    for (int i = 1; i <= 4; ++i)
      engine.Pointer().Queue(InputEvent::Move({from.x, from.y + dy * i / 4}));
    engine.Pointer().Queue(InputEvent::Up({from.x, from.y + dy}));
    engine.Frame(1 / 30.0f);
  };
  const Vec2 onText = row.Find("name")->CanvasRect().Center();
  // The point is 700 from the row's left edge and 20 above its bottom. The button spans 678 to 948
  // across but only 80 to 220 in height, so this is bare background just beneath it.
  const Vec2 onBackground{row.CanvasRect().x + 700, row.CanvasRect().y + 20};
  drag(onText, 200);
  EXPECT_FLOAT_EQ(ScrollPosition(view), 200) << "a drag from the row's text";
  // The point was worked out before the first drag. That drag moved the row up by 200, so the
  // start moves up by the same amount; the total is then 200 + 150 = 350.
  drag({onBackground.x, onBackground.y + 200}, 150);
  EXPECT_FLOAT_EQ(ScrollPosition(view), 350) << "a drag from the row's background";
  EXPECT_EQ(buttonTaps, 0);

  popUp.Show();
  drag({540, 960}, 200);
  EXPECT_FLOAT_EQ(ScrollPosition(view), 350) << "the list beneath the pop-up moved";
}

TEST_F(ScrollFixture, ShrunkContentIsClampedAndListsGoBackToTheTop) {
  SetScrollPosition(view, 3000);
  content.rect.sizeDelta.y = 2500;  // rows bought: the list is shorter now
  ClampScroll(view);
  // A position of 3000 was allowed at a height of 5000, but at 2500 it would leave the view
  // looking past the end, so it is pulled back to the new maximum.
  EXPECT_FLOAT_EQ(ScrollPosition(view), 2500 - kCanvasHeight);
  // Now the content is shorter than the view and the difference is negative. The maximum must stop
  // at 0, or the list would hang below its top edge.
  content.rect.sizeDelta.y = 100;
  ClampScroll(view);
  EXPECT_FLOAT_EQ(ScrollPosition(view), 0);

  UiObject& inner = content.AddChild("inner").At({.5f, 1}, {0, 0}, {500, 500});
  UiObject& innerContent = inner.AddChild("content");
  innerContent.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000}};
  inner.GetScroll().content = &innerContent;
  EXPECT_EQ(ScrollViewOf(innerContent), &inner);
  // Only the content object itself leads to its view. `inner` lies inside another view's content,
  // yet it is not that content, so the answer is null.
  EXPECT_EQ(ScrollViewOf(inner), nullptr);
  // The height is restored first; at 100 there would be no room to scroll and the outer list would
  // already be at the top before the call under test.
  content.rect.sizeDelta.y = 5000;
  SetScrollPosition(view, 700);
  SetScrollPosition(inner, 400);
  ScrollAllToTop(engine.Root());
  EXPECT_FLOAT_EQ(ScrollPosition(view), 0);
  EXPECT_FLOAT_EQ(ScrollPosition(inner), 0);
}

TEST_F(ScrollFixture, WheelScrollsTheViewUnderThePointer) {
  // A negative wheel value scrolls down the list: -2 moves it by two steps, and the +1 that
  // follows takes one back.
  engine.Pointer().Queue(InputEvent::Wheel({540, 960}, -2));
  engine.Frame(1 / 30.0f);
  EXPECT_FLOAT_EQ(ScrollPosition(view), 2 * view.scroll->wheelStep);
  engine.Pointer().Queue(InputEvent::Wheel({540, 960}, 1));
  engine.Frame(1 / 30.0f);
  EXPECT_FLOAT_EQ(ScrollPosition(view), view.scroll->wheelStep);
}

TEST_F(ScrollFixture, ContentScrolledOutOfTheViewTakesNoTaps) {
  view.At({0.5f, 0.5f}, {0, 0}, {1080, 800});
  // The view is 800 high and the door's centre is 1150 below its top, so 350 below its lower edge.
  // The door's rect does contain the point; the tap must fail because the view cuts the door off
  // there.
  door->rect.anchoredPosition = {0, -1000};  // below the 800-unit viewport
  Vec2 p = door->CanvasRect().Center();
  engine.Pointer().Queue(InputEvent::Down(p));
  engine.Pointer().Queue(InputEvent::Up(p));
  engine.Frame(1 / 30.0f);
  EXPECT_EQ(doorTaps, 0);
}

// ---------------------------------------------------------------- text input

TEST(TextInput, TapFocusesAndSubmitHandsOverTheFinalTextUnchanged) {
  Engine engine;
  UiObject& field = engine.Root().AddChild("field").At({0.5f, 0.5f}, {0, 0}, {600, 120});
  std::string ended;
  bool selected = false;
  field.GetInput().onSelect = [&] { selected = true; };
  // Called with the finished text. The tests rely on it being called for a submit and not for an
  // edit that is left with Back.
  field.input->onEndEdit = [&](const std::string& s) { ended = s; };
  Vec2 c = field.CanvasRect().Center();
  engine.Pointer().Queue(InputEvent::Down(c));
  engine.Pointer().Queue(InputEvent::Up(c));
  engine.Pointer().Queue(InputEvent::Typed("  Grand <b>é"));
  engine.Pointer().Queue({InputEvent::Kind::TEXT_BACKSPACE, {}, 0, ""});
  // All five events are queued at once. The first frame handles the tap, which gives the field the
  // focus; the typing, the backspace and the submit wait for the second.
  engine.Pointer().Queue({InputEvent::Kind::TEXT_SUBMIT, {}, 0, ""});
  engine.Frame(1 / 30.0f);
  EXPECT_TRUE(selected);
  engine.Frame(1 / 30.0f);  // what came after the tap is handled in the next frame
  // The last character takes two bytes in UTF-8. Removing a single byte would leave half a
  // character behind. The "<b>" is kept as typed, as input is not treated as markup.
  EXPECT_EQ(ended, "  Grand <b>") << "no trimming; backspace removes one whole character";
  EXPECT_EQ(engine.Pointer().Focused(), nullptr);
}

TEST(TextInput, ASelectedPlaceholderIsReplacedByTheFirstKeyOrClearedByABackspace) {
  struct Case {
    const char* what;
    std::vector<InputEvent> keys;
    const char* text;
  } cases[] = {
      {"typed", {InputEvent::Typed("H"), InputEvent::Typed("i")}, "Hi"},
      {"backspace first",
       {{InputEvent::Kind::TEXT_BACKSPACE, {}, 0, ""}, InputEvent::Typed("Ok")},
       "Ok"},
      {"nothing typed", {}, "Movie Title"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    UiObject& field = engine.Root().AddChild("field").At({0.5f, 0.5f}, {0, 0}, {600, 120});
    std::string ended;
    field.GetInput().text = "Movie Title";
    // Marks the whole text as selected, the state in which the first key acts on all of it instead
    // of on its end.
    field.input->selected = true;
    field.input->onEndEdit = [&](const std::string& s) { ended = s; };
    // Focus is given directly, with no tap in the queue, so the keys and the submit are all
    // handled in the one frame below.
    engine.Pointer().Focus(field);
    for (const InputEvent& key : c.keys) engine.Pointer().Queue(key);
    engine.Pointer().Queue({InputEvent::Kind::TEXT_SUBMIT, {}, 0, ""});
    engine.Frame(1 / 30.0f);
    EXPECT_EQ(ended, c.text);
  }
  // Only the first key replaces: later ones and later backspaces edit as usual.
  Engine engine;
  UiObject& field = engine.Root().AddChild("field").At({0.5f, 0.5f}, {0, 0}, {600, 120});
  field.GetInput().text = "Movie Title";
  field.input->selected = true;
  engine.Pointer().Focus(field);
  // The first input replaces the placeholder with "Ab", the backspace takes off the b, and the c
  // is added at the end, giving "Ac". If the selection were not cleared, the backspace would empty
  // the field.
  engine.Pointer().Queue(InputEvent::Typed("Ab"));
  engine.Pointer().Queue({InputEvent::Kind::TEXT_BACKSPACE, {}, 0, ""});
  engine.Pointer().Queue(InputEvent::Typed("c"));
  engine.Frame(1 / 30.0f);
  EXPECT_EQ(field.input->text, "Ac");
}

TEST(TextInput, TheLimitCountsWholeCharactersWhetherTypedOrSubmitted) {
  Engine engine;
  UiObject& field = engine.Root().AddChild("field").At({0.5f, 0.5f}, {0, 0}, {600, 120});
  std::string ended;
  // Counts characters and not bytes. The text accepted below has four characters in seven bytes,
  // so a limit on bytes would have cut it too early, possibly inside a character.
  field.GetInput().characterLimit = 4;
  field.input->onEndEdit = [&](const std::string& s) { ended = s; };
  engine.Pointer().Focus(field);
  engine.Pointer().Queue(InputEvent::Typed("\xC3\xA9\xE6\x97\xA5"));  // two characters, five bytes
  engine.Pointer().Queue(InputEvent::Typed("ab"));
  engine.Pointer().Queue(InputEvent::Typed("\xF0\x9F\x8E\xAC"));  // a fifth: cut whole
  engine.Frame(1 / 30.0f);
  EXPECT_EQ(field.input->text,
            "\xC3\xA9\xE6\x97\xA5"
            "ab");
  engine.Pointer().Queue({InputEvent::Kind::TEXT_SUBMIT, {}, 0, ""});
  engine.Frame(1 / 30.0f);
  EXPECT_EQ(ended,
            "\xC3\xA9\xE6\x97\xA5"
            "ab");

  // What comes in whole (a paste, the automation's "type") is cut the same way.
  engine.Pointer().Focus(field);
  // Five characters of two bytes each come in and four are kept. SubmitText works at once: the
  // result is checked without another frame.
  ASSERT_TRUE(engine.Pointer().SubmitText("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"));
  EXPECT_EQ(ended, "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4");

  std::string text = "abc";
  LimitCharacters(text, 0);
  EXPECT_EQ(text, "abc") << "0 is no limit";
}

TEST(BackKey, LeavesAnEditWithoutFinishingItThenGoesToTheGame) {
  Engine engine;
  UiObject& field = engine.Root().AddChild("field").At({0.5f, 0.5f}, {0, 0}, {600, 120});
  int ended = 0, backs = 0;
  field.GetInput().onEndEdit = [&](const std::string&) { ++ended; };
  Subscription back = engine.Pointer().onBack.Subscribe([&] { ++backs; });
  engine.Pointer().Focus(field);
  engine.Pointer().Queue(InputEvent::Typed("half a name"));
  engine.Pointer().Queue(InputEvent::Back());
  engine.Frame(1 / 30.0f);
  // The pointer's record of the focused field and the field's own flag are cleared together; were
  // one left set, the two would disagree about who gets the next key.
  EXPECT_EQ(engine.Pointer().Focused(), nullptr);
  EXPECT_FALSE(field.input->focused);
  EXPECT_EQ(ended, 0) << "left, not finished";
  EXPECT_EQ(backs, 0) << "the first Back belongs to the edit";
  // With no edit open any more, the same key now reaches the onBack subscribers.
  engine.Pointer().Queue(InputEvent::Back());
  engine.Frame(1 / 30.0f);
  EXPECT_EQ(backs, 1);
}

// ---------------------------------------------------------------- animation

TEST(Animation, OneShotRotationEndsAtItsLastPose) {
  UiObject root("Canvas");
  UiObject& page = root.AddChild("page");
  AnimationClip spin;
  spin.duration = 1;
  spin.animateRotation = true;
  spin.rotationFrom = -360;
  spin.rotationTo = 0;
  page.GetAnimator().clips["rotate"] = spin;
  PlayAnimation(page, "rotate");
  // PlayAnimation applies the first pose at once, so no frame is drawn with the old one before the
  // first update.
  EXPECT_FLOAT_EQ(page.rect.rotation, -360);
  UpdateAnimations(root, 0.5f);
  EXPECT_FLOAT_EQ(page.rect.rotation, -180);
  // The time reaches 1.25 s in a clip of 1 s. It has to stop at the last pose, 0, instead of
  // running on to 90.
  UpdateAnimations(root, 0.75f);
  EXPECT_FLOAT_EQ(page.rect.rotation, 0);
  EXPECT_FALSE(page.animator->playing);
  // The name of the clip stays after it has ended, so a finished state can still be told from one
  // that was never played.
  EXPECT_EQ(page.animator->state, "rotate");
}

TEST(Animation, NamedLoopingStatesSwitch) {
  UiObject root("Canvas");
  UiObject& v = root.AddChild("visitor").Sprite("visitor/0");
  AnimationClip walk;
  walk.duration = 0.4f;
  walk.loop = true;
  // The frames share the duration equally, 0.2 s each. At 0.1 s the first shows, at 0.3 s the
  // second, and 0.5 s wraps to 0.1 s and shows the first again.
  walk.spriteFrames = {"visitor/0_walk1", "visitor/0_walk2"};
  AnimationClip idle;
  idle.duration = 1;
  idle.spriteFrames = {"visitor/0"};
  v.GetAnimator().clips = {{"walk", walk}, {"idle", idle}};
  PlayAnimation(v, "walk");
  UpdateAnimations(root, 0.1f);
  EXPECT_EQ(v.image->sprite, "visitor/0_walk1");
  UpdateAnimations(root, 0.2f);
  EXPECT_EQ(v.image->sprite, "visitor/0_walk2");
  UpdateAnimations(root, 0.2f);  // looped round
  EXPECT_EQ(v.image->sprite, "visitor/0_walk1");
  EXPECT_TRUE(v.animator->playing);
  PlayAnimation(v, "idle");
  // Switching shows the new clip's first sprite straight away, with no update in between.
  EXPECT_EQ(v.image->sprite, "visitor/0");
}

// ---------------------------------------------------------------- rich text

TextRun MakeRun(const char* t, uint32_t rgb, float size, bool bold) {
  return {t, Color::FromHex(rgb), size, bold};
}

TEST(RichText, NestedTagsStackAndCloseInOrder) {
  auto runs = ParseRichText("Sold: <color=#aa0000><size=30>12 <b>seats</b></size> left</color>!",
                            Color::FromHex(0x000000), 40, false);
  // Closing the size goes back to 40 while the colour, opened outside it, goes on until its own
  // tag. Two tags next to each other leave no empty run between them.
  std::vector<TextRun> expected{
      MakeRun("Sold: ", 0x000000, 40, false), MakeRun("12 ", 0xaa0000, 30, false),
      MakeRun("seats", 0xaa0000, 30, true), MakeRun(" left", 0xaa0000, 40, false),
      MakeRun("!", 0x000000, 40, false)};
  EXPECT_EQ(runs, expected);
}

TEST(RichText, AnOpenTagRunsToTheEnd) {
  // Tags that are never closed are no error: size 12 and bold hold until the text ends.
  auto runs = ParseRichText("9:05<size=12><b>am", Color::FromHex(0xffffff), 40, false);
  std::vector<TextRun> expected{MakeRun("9:05", 0xffffff, 40, false),
                                MakeRun("am", 0xffffff, 12, true)};
  EXPECT_EQ(runs, expected);
}

TEST(RichText, UnknownOrStrayTagsStayText) {
  // A tag that cannot be read is kept letter for letter, so a player's "<" is not swallowed.
  // Colours are accepted as hex in either case, with six or eight digits, but not by name; a
  // negative size is not accepted either.
  struct Case {
    const char* in;
    const char* plain;
  } cases[] = {
      {"a < b", "a < b"},
      {"</b>x", "</b>x"},
      {"<i>x</i>", "<i>x</i>"},
      {"<color=red>x", "<color=red>x"},
      {"<size=-3>x", "<size=-3>x"},
      {"<color=#1C7E1C>ok</color>", "ok"},
      {"<color=#1c7e1cff>ok", "ok"},
      {"<b", "<b"},
      {"", ""},
  };
  for (auto& c : cases) EXPECT_EQ(StripRichText(c.in), c.plain) << c.in;
}

TEST(RichText, AClosingTagEndsOnlyItsOwnKind) {
  auto runs = ParseRichText("<b><color=#aa0000>x</b>y</color>z", Color::FromHex(0), 10, false);
  // The bold is closed although the colour was opened after it. Only the bold ends: "y" is plain
  // but still coloured, and "z" is back to the defaults.
  std::vector<TextRun> expected{MakeRun("x", 0xaa0000, 10, true), MakeRun("y", 0xaa0000, 10, false),
                                MakeRun("z", 0, 10, false)};
  EXPECT_EQ(runs, expected);
}

// A walk down the tree that hands each child its parent's rect and placement finds the very
// rects and placements each object computes on its own (stretched, anchored, turned, nested).
TEST(UiLayout, HandedDownPlacementsAreTheObjectsOwn) {
  UiObject root("Canvas");
  UiObject& panel = root.AddChild("panel").Stretch(40, 60, 100, 220);
  // The odd angles, anchors and pivots are chosen so that few terms of the sums are zero, where a
  // swapped or missing one would go unnoticed.
  panel.rect.rotation = 7;
  UiObject& card = panel.AddChild("card").At({0.3f, 0.8f}, {13.5f, -21.25f}, {333, 211});
  card.rect.pivot = {0.1f, 0.9f};
  UiObject& row = card.AddChild("row").Stretch(5, 7, 11, 3);
  UiObject& dot = row.AddChild("dot").At({1, 0}, {-3, 2}, {9, 9});
  dot.rect.rotation = -33;
  // A std::function, because the lambda has to call itself for the children.
  std::function<void(UiObject&, const Affine&, const Rect&)> walk =
      [&](UiObject& o, const Affine& toCanvas, const Rect& box) {
        const Affine own = o.LocalToCanvas();
        const Rect rect = o.LocalRect();
        // Compared byte for byte, so even a different rounding fails the test: both ways must do
        // the same operations in the same order. This relies on the two structs having no padding
        // bytes between their floats.
        EXPECT_EQ(std::memcmp(&own, &toCanvas, sizeof own), 0) << o.name;
        EXPECT_EQ(std::memcmp(&rect, &box, sizeof rect), 0) << o.name;
        for (const auto& child : o.Children())
          walk(*child, toCanvas * child->LocalToParent(box), child->LocalRectIn({box.w, box.h}));
      };
  // The root's placement is the identity and its box is its own rect; everything below is derived
  // from these two on the way down.
  walk(root, {}, root.LocalRect());
}

// ---------------------------------------------------------------- draw signature

// What an opaque cover hides does not count; the cover itself and what lies on it do.
TEST(DrawSignature, WhatACoverHidesDoesNotCount) {
  UiObject root("Canvas");
  // Comes before the panels in the tree, so it is drawn first and lies under the cover.
  UiObject& walker = root.AddChild("tower").AddChild("walker").Sprite("tower/visitor");
  UiObject& panels = root.AddChild("panels");
  UiObject& panel = panels.AddChild("panel").Stretch().Sprite("", {1, 1, 1, 1});
  UiObject& title = panel.AddChild("title").Label("Theatre");
  // The second argument names the covering object. Without it the whole tree counts, as the
  // comparison with the plain signature shows further down.
  uint64_t before = DrawSignature(root, &panel);
  walker.rect.anchoredPosition.x += 10;
  EXPECT_EQ(DrawSignature(root, &panel), before);
  EXPECT_NE(DrawSignature(root), DrawSignature(root, &panel));
  title.GetText().text = "Office";
  EXPECT_NE(DrawSignature(root, &panel), before);
  uint64_t titled = DrawSignature(root, &panel);
  // The panel's own rect is untouched; the signature has to take in where its parents put it.
  panels.rect.anchoredPosition.y = -50;  // the cover's parent moves it
  EXPECT_NE(DrawSignature(root, &panel), titled);
}

// Each change a player could see gives another signature; what cannot be seen does not.
TEST(DrawSignature, ChangesWithWhatIsDrawnOnly) {
  struct Case {
    const char* name;
    std::function<void(UiObject& root, UiObject& obj)> change;
    bool seen;
  };
  // Each change is applied to a fresh tree. For "parent moved", the pivot of the 400 wide box goes
  // from the middle to the left edge, which shifts it 200 to the right and takes the label along,
  // though the label's own fields stay the same.
  const std::vector<Case> cases = {
      {"moved", [](UiObject&, UiObject& o) { o.rect.anchoredPosition.x += 1; }, true},
      {"resized", [](UiObject&, UiObject& o) { o.rect.sizeDelta.y += 1; }, true},
      {"rotated", [](UiObject&, UiObject& o) { o.rect.rotation = 5; }, true},
      {"parent moved", [](UiObject& r, UiObject&) { r.Find("box")->rect.pivot.x = 0; }, true},
      {"sprite", [](UiObject&, UiObject& o) { o.GetImage().sprite = "ui/coin"; }, true},
      {"tint", [](UiObject&, UiObject& o) { o.GetImage().tint.a = 0.5f; }, true},
      {"fill", [](UiObject&, UiObject& o) { o.GetImage().fillAmount = 0.3f; }, true},
      {"text", [](UiObject&, UiObject& o) { o.GetText().text = "10:01pm"; }, true},
      {"text colour", [](UiObject&, UiObject& o) { o.GetText().color.r = 1; }, true},
      {"disabled", [](UiObject&, UiObject& o) { o.GetButton().enabled = false; }, true},
      {"hidden", [](UiObject&, UiObject& o) { o.Hide(); }, true},
      {"new child", [](UiObject&, UiObject& o) { o.AddChild("dot").Sprite("ui/star"); }, true},
      {"typed", [](UiObject&, UiObject& o) { o.GetInput().text = "Ab"; }, true},
      {"renamed", [](UiObject&, UiObject& o) { o.name = "other"; }, false},
      {"not a tap target", [](UiObject&, UiObject& o) { o.GetImage().raycastTarget = false; },
       false},
      {"hidden one changed",
       [](UiObject& r, UiObject&) { r.Find("box/off")->GetText().text = "unseen"; }, false},
  };
  for (const Case& c : cases) {
    UiObject root("Canvas");
    UiObject& box = root.AddChild("box").At({0.5f, 0.5f}, {0, 0}, {400, 200});
    box.Sprite("ui/button");
    UiObject& label = box.AddChild("label").Label("10:00pm");
    label.Sprite("ui/panel");
    // The image, the button and the input are created before the first signature is taken. The
    // cases then change one value of a part that exists, and the difference cannot come from the
    // part being added.
    label.GetButton();
    label.GetInput();
    // Hidden from the start, so the last case can change its text without anything visible
    // changing.
    box.AddChild("off").Label("x").Hide();
    uint64_t before = DrawSignature(root);
    EXPECT_EQ(DrawSignature(root), before) << c.name;  // the same tree, the same signature
    c.change(root, label);
    // Works in both directions: a visible change that leaves the signature alone fails, and so
    // does an invisible one that alters it.
    EXPECT_EQ(DrawSignature(root) != before, c.seen) << c.name;
  }
}

}  // namespace
}  // namespace kt
