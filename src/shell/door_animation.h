#pragma once
// The fade to black between panels: the overlay covers everything above the panels, and the
// switch happens while the screen is fully black, so the player never sees two panels at once.
#include "platform/routine.h"
#include "platform/ui.h"

namespace kt {

class DoorAnimation {
 public:
  static constexpr float kStepSeconds = 0.015f;
  static constexpr float kBlackSeconds = 0.035f;

  DoorAnimation(Scheduler& scheduler, UiObject& doorImage);
  ~DoorAnimation();
  DoorAnimation(const DoorAnimation&) = delete;
  DoorAnimation& operator=(const DoorAnimation&) = delete;

  // Starts the transition and returns at once. When the screen is black, `toggle` is shown (on)
  // or hidden (off), then `toClose` (if any) is hidden. Transitions may overlap; each one still
  // makes its own switch at its own black moment.
  void EnterDoor(UiObject* toggle, bool on, UiObject* toClose);

  UiObject* doorImage;

 private:
  Routine PlayAnimation(UiObject* toggle, bool on, UiObject* toClose);
  void SetOpacity(float alpha);

  Scheduler& scheduler_;
};

}  // namespace kt
