/*
 * Runs the fade as a routine on the scheduler: the overlay darkens, the panels are switched, and
 * it clears again.
 */
#include "shell/door_animation.h"

namespace kt {

DoorAnimation::DoorAnimation(Scheduler& scheduler, UiObject& image)
    : doorImage(&image), scheduler_(scheduler) {
  doorImage->Hide();
}

// Running routines use this object's members, so they must end with it; EnterDoor starts them
// under the same owner.
DoorAnimation::~DoorAnimation() { scheduler_.StopAll(this); }

void DoorAnimation::EnterDoor(UiObject* toggle, bool on, UiObject* toClose) {
  scheduler_.Start(PlayAnimation(toggle, on, toClose), this);
}

void DoorAnimation::SetOpacity(float alpha) { doorImage->GetImage().tint = {0, 0, 0, alpha}; }

Routine DoorAnimation::PlayAnimation(UiObject* toggle, bool on, UiObject* toClose) {
  SetOpacity(0);
  doorImage->Show();
  co_await WaitSeconds{kStepSeconds};

  // The last step does not wait, as full black follows at once. The switch comes after about 0.015
  // + 9 * 0.015 + 0.035 = 0.185 seconds.
  for (int i = 0; i < 10; ++i) {
    SetOpacity(0.1f * static_cast<float>(i));
    if (i < 9) co_await WaitSeconds{kStepSeconds};
  }
  SetOpacity(1);
  co_await WaitSeconds{kBlackSeconds};

  if (toggle) toggle->SetActive(on);
  if (toClose) toClose->Hide();
  co_await WaitSeconds{kStepSeconds};

  for (int i = 0; i < 10; ++i) {
    SetOpacity(1 - 0.1f * static_cast<float>(i));
    if (i < 9) co_await WaitSeconds{kStepSeconds};
  }
  doorImage->Hide();
}

}  // namespace kt
