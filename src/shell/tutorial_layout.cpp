#include "shell/tutorial_layout.h"

#include "shell/widgets.h"

namespace kt {

namespace {
constexpr float kBubbleWidth = 1020;
constexpr float kBubbleHeight = 480;
constexpr float kBubbleBottom = 40;
constexpr float kGuideSize = 170;
constexpr float kTextSize = 42;
constexpr float kHintSize = 32;
constexpr Vec2 kFingerSize{150, 214};
constexpr float kFingerTravel = 46;  // how far the finger moves in its tapping motion
constexpr float kFingerBeat = 0.7f;  // seconds per tap of the motion
constexpr float kDimReach = 4000;    // the dim reaches beyond either end of the tower
constexpr float kEdge = 8;           // the gold lines along the hole
}  // namespace

TutorialObjects BuildTutorial(UiObject& root, UiObject* towerContent, float holeHeight,
                              const TextTable& texts) {
  TutorialObjects o;
  o.overlay = &root.AddChild("tutorial").Stretch();

  // Clear, but it takes every tap: the player reads the text before the game goes on.
  UiObject& popup = o.overlay->AddChild("tutorialPopup").Stretch().Sprite("ui/white", {1, 1, 1, 0});
  popup.GetButton().disabledTint = {1, 1, 1, 0};
  popup.Hide();
  // A double tap does not skip a text the player has not read: the tap changes the text inside
  // the popup, so the input drops a quick second tap on it.
  o.popup = &popup;
  UiObject& bubble = Decor(popup.AddChild("bubble")
                               .At({0.5f, 0}, {0, kBubbleBottom}, {kBubbleWidth, kBubbleHeight})
                               .Sprite("ui/dialog"));
  DecorAt(bubble, "guide", "ui/guide", {0, 1}, {40, -50}, {kGuideSize, kGuideSize});
  o.text = &bubble.AddChild("tutorialText")
                .Stretch(kGuideSize + 70, 50, 90, 46)
                .Label("", kTextSize, look::kInk);
  o.text->text->hAlign = HAlign::LEFT;
  o.text->text->bestFit = true;
  TextAt(bubble, "hint", texts.Get("tutorial.hint"), {1, 0}, {-50, 36}, {420, 48}, kHintSize,
         HAlign::RIGHT, look::kMuted);

  // Above the bubble's layer; it takes no taps, so what it points at can be tapped.
  UiObject& finger = o.overlay->AddChild("pointerParent");
  finger.rect.anchorMin = finger.rect.anchorMax = {0, 0};
  finger.rect.pivot = {0.5f, 0};
  finger.rect.sizeDelta = kFingerSize;
  finger.Hide();
  o.finger = &finger;
  UiObject& hand = Decor(finger.AddChild("hand").Stretch().Sprite("ui/finger"));
  AnimationClip tap;
  tap.duration = kFingerBeat;
  tap.loop = true;
  tap.animateOffset = true;
  tap.offsetFrom = {0, kFingerTravel};
  tap.offsetTo = {0, 0};
  hand.GetAnimator().clips["point"] = tap;
  PlayAnimation(hand, "point");

  if (towerContent) {
    UiObject& mask = towerContent->AddChild("tutorialFloorMask");
    mask.rect.anchorMin = {0, 1};
    mask.rect.anchorMax = {1, 1};
    mask.rect.pivot = {0.5f, 0.5f};
    mask.rect.sizeDelta = {0, holeHeight};
    // The dim takes the taps on the rest of the tower, so the player stays on the lit storey
    // (a drag still scrolls the tower around it).
    UiObject& above = mask.AddChild("dimAbove").Sprite("ui/white", look::kShade);
    above.rect = {{0, 1}, {1, 1}, {0.5f, 0}, {0, 0}, {0, kDimReach}};
    UiObject& below = mask.AddChild("dimBelow").Sprite("ui/white", look::kShade);
    below.rect = {{0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, kDimReach}};
    UiObject& top = Decor(mask.AddChild("edgeTop").Sprite("ui/white", look::kGold));
    top.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kEdge}};
    UiObject& bottom = Decor(mask.AddChild("edgeBottom").Sprite("ui/white", look::kGold));
    bottom.rect = {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kEdge}};
    mask.Hide();
    o.floorMask = &mask;
  }
  return o;
}

}  // namespace kt
