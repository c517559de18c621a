#include "shell/door_animation.h"

#include <algorithm>

namespace kt {

namespace {
// Holds the input and counts the transition for as long as it runs, however it ends (its owner
// destroyed mid-way included).
class Underway {
 public:
  Underway(Input* input, int& count) : input_(input), count_(count) {
    ++count_;
    if (input_) input_->Hold();
  }
  ~Underway() {
    --count_;
    if (input_) input_->Release();
  }
  Underway(const Underway&) = delete;
  Underway& operator=(const Underway&) = delete;

 private:
  Input* input_;
  int& count_;
};
}  // namespace

DoorAnimation::DoorAnimation(Scheduler& scheduler, UiObject& image, Input* input)
    : doorImage(&image), scheduler_(scheduler), input_(input) {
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
  Underway underway(input_, running_);
  const double start = scheduler_.Time();
  auto elapsed = [&] { return static_cast<float>(scheduler_.Time() - start); };
  SetOpacity(0);
  doorImage->Show();

  // To black; the last frame of the fade is drawn fully black.
  do {
    co_await NextFrame{};
    SetOpacity(std::min(1.0f, elapsed() / kFadeSeconds));
  } while (elapsed() < kFadeSeconds);

  // The switch comes on a later frame than the first black one, so the old panel is never seen
  // half covered by the new one.
  do {
    co_await NextFrame{};
  } while (elapsed() < kFadeSeconds + kBlackSeconds);
  if (toggle) toggle->SetActive(on);
  if (toClose) toClose->Hide();
  const double switched = scheduler_.Time();
  SetOpacity(1);

  // From black, over what is left of the time (at least one frame).
  const float left = std::max(kTotalSeconds - elapsed(), 0.0f);
  do {
    co_await NextFrame{};
    const float since = static_cast<float>(scheduler_.Time() - switched);
    SetOpacity(left > 0 ? std::max(0.0f, 1 - since / left) : 0);
  } while (elapsed() < kTotalSeconds);
  doorImage->Hide();
}

}  // namespace kt
