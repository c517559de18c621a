#pragma once
// The fade to black between panels: the overlay covers everything above the panels, and the
// switch happens while the screen is fully black, so the player never sees two panels at once.
// It runs on elapsed time, so a slow frame shortens it rather than stretching it; taps made while
// it runs wait and act on the screen it shows at the end.
#include "platform/input.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace kt {

class DoorAnimation {
 public:
  static constexpr float kFadeSeconds = 0.15f;   // to black, and again from black
  static constexpr float kBlackSeconds = 0.03f;  // fully black, around the switch
  static constexpr float kTotalSeconds = 2 * kFadeSeconds + kBlackSeconds;

  // `input`, when given, is held while a transition runs.
  DoorAnimation(Scheduler& scheduler, UiObject& doorImage, Input* input = nullptr);
  ~DoorAnimation();
  DoorAnimation(const DoorAnimation&) = delete;
  DoorAnimation& operator=(const DoorAnimation&) = delete;

  // Starts the transition and returns at once. When the screen is black, `toggle` is shown (on)
  // or hidden (off), then `toClose` (if any) is hidden. Transitions may overlap; each one still
  // makes its own switch at its own black moment.
  void EnterDoor(UiObject* toggle, bool on, UiObject* toClose);
  // Whether a transition is under way.
  bool Running() const { return running_ > 0; }

  UiObject* doorImage;

 private:
  Routine PlayAnimation(UiObject* toggle, bool on, UiObject* toClose);
  void SetOpacity(float alpha);

  Scheduler& scheduler_;
  Input* input_;
  int running_ = 0;
};

}  // namespace kt
