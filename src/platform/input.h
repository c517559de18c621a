#pragma once
// Pointer, wheel and text input on the scene graph, in canvas coordinates.
// A press that moves less than the drag threshold before release is a tap: it goes to the
// topmost object under the pointer that takes taps (an image or a button), then up to the
// nearest button above it, which fires if it is enabled and nothing above it is inactive or
// non-interactable. A press that moves further is a drag: it scrolls the scroll view around the
// pressed object, or the topmost one drawn over it, and cancels the tap.
//
// A double tap is one press. Its second tap was aimed at what the first one saw, so it is dropped
// when the first changed that: it would reach another object because the first one's object was
// destroyed (a list rebuilt), hidden (a pop-up closed) or covered (a panel opened); or it reaches
// the same object, and that object now shows something else (a text, picture or state of it or
// of its children: the next storage step's price, the guide's next text). A button that shows the
// same after its tap (a price arrow) takes every tap. One tap fires per frame: the events after
// it wait for the next frame, so they meet what the tap changed, lists rebuilt after it included,
// even when a slow frame brought a whole double tap at once.
//
// While input is held (a screen change under way) events wait, each with the time it came in, and
// act in order once the hold ends, on what shows then.
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/geometry.h"
#include "platform/ui.h"

namespace kt {

struct InputEvent {
  enum class Kind {
    POINTER_DOWN,
    POINTER_MOVE,
    POINTER_UP,
    WHEEL,
    TEXT,
    TEXT_BACKSPACE,
    TEXT_SUBMIT,
    BACK  // the phone's back button, Escape on a desktop
  };
  Kind kind;
  Vec2 position{};   // canvas units
  float wheel = 0;   // notches, positive scrolls up (towards the top of the content)
  std::string text;  // TEXT

  static InputEvent Down(Vec2 p) { return {Kind::POINTER_DOWN, p, 0, ""}; }
  static InputEvent Move(Vec2 p) { return {Kind::POINTER_MOVE, p, 0, ""}; }
  static InputEvent Up(Vec2 p) { return {Kind::POINTER_UP, p, 0, ""}; }
  static InputEvent Wheel(Vec2 p, float notches) { return {Kind::WHEEL, p, notches, ""}; }
  static InputEvent Typed(std::string s) { return {Kind::TEXT, {}, 0, std::move(s)}; }
  static InputEvent Back() { return {Kind::BACK, {}, 0, ""}; }
};

class Input {
 public:
  static constexpr float kDragThreshold = 24;  // canvas units

  // A tap at most `seconds` after the one before and at most `distance` canvas units from it
  // (across plus down) is the second tap of a double tap. The game sets it from its tables; until
  // then (0 seconds) every tap is a press of its own.
  void SetDoubleTap(double seconds, float distance) {
    doubleTapSeconds_ = seconds;
    doubleTapDistance_ = distance;
  }
  double DoubleTapSeconds() const { return doubleTapSeconds_; }
  // A tap quicker than a frame still shows its button pressed for this long.
  static constexpr double kPressedSeconds = 0.1;

  void Queue(const InputEvent& e) { queue_.push_back(e); }
  // Holds events back until as many releases as holds (nested transitions each hold once).
  void Hold() { ++holds_; }
  void Release() {
    if (holds_ > 0) --holds_;
  }
  bool Holding() const { return holds_ > 0; }
  // While a finger's tap is being handed to its button: where it landed, in canvas units (null
  // otherwise, as for taps fired from code).
  const Vec2* FingerAt() const { return fingerDown_ ? &lastTapAt_ : nullptr; }
  // `time`: the frame clock in seconds, for telling quick repeated taps.
  void Process(UiObject& root, double time);

  // The topmost object under `p` that takes taps, or null.
  static UiObject* HitTest(UiObject& root, Vec2 p);
  // The button a tap on `hit` reaches, if it would fire.
  static UiObject* TapTarget(UiObject* hit);
  // Whether a tap on this object's button would fire (active, enabled, interactable chain).
  static bool Tappable(const UiObject& obj);
  // Fires a tap on this object as a player's finger would (used by automation).
  static bool Tap(UiObject& obj);

  UiObject* Focused() const { return focused_; }
  // Opens text entry on an input field from code (the hidden rename field), as a tap would.
  void Focus(UiObject& field);
  void ClearFocus() { focused_ = nullptr; }
  // Finishes the focused input field with `text`.
  bool SubmitText(const std::string& text);
  // Drops pointers into a subtree about to be destroyed.
  void Forget(const UiObject* obj);
  bool TextInputWanted() const { return focused_ != nullptr; }

  // Back pressed while no text is being edited: the game closes what is on top.
  Event<> onBack;
  // A finger's tap reached a button that fires (before its handlers run): the tap's sound.
  Event<> onFingerTap;
  // The button drawn pressed now, or null.
  UiObject* PressedButton() const { return pressedButton_; }

 private:
  struct Held {
    InputEvent event;
    double time;  // the frame clock when it came in
  };
  std::vector<InputEvent> queue_;
  std::vector<Held> held_;
  int holds_ = 0;
  bool fingerDown_ = false;
  UiObject* pressedButton_ = nullptr;
  double pressedUntil_ = 0;  // a released button stays pressed until then
  UiObject* pressed_ = nullptr;
  UiObject* dragView_ = nullptr;
  Vec2 pressAt_{};
  Vec2 lastAt_{};
  bool dragging_ = false;
  bool down_ = false;
  UiObject* focused_ = nullptr;
  double doubleTapSeconds_ = 0;
  float doubleTapDistance_ = 0;
  uint64_t lastTapSerial_ = 0;
  UiObject* lastTap_ = nullptr;  // the object the last tap went to, null once it is destroyed
  std::string lastTapLook_;      // what it showed when it was tapped
  Vec2 lastTapAt_{};
  double lastTapTime_ = 0;

  bool RepeatOnChangedTarget(UiObject& root, const UiObject& target, Vec2 at, double time) const;
  // Handles one event; true when it fired a tap.
  bool Handle(UiObject& root, const InputEvent& e, double time);
  void SetPressed(UiObject* button);
};

}  // namespace kt
