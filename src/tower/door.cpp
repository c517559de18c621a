/*
 * Plays a door's swing as two animations, the closing one delayed through the scheduler, and
 * passes taps to the callback. The destructor cancels a pending close, because its lambda holds
 * the Door.
 */
#include "tower/door.h"

namespace kt {

Door::Door(Scheduler& routines, UiObject& doorObject, std::function<void()> onTap,
           TheatreRoom* theatre)
    : door(&doorObject), myTheatre(theatre), routines_(routines), onTap_(std::move(onTap)) {
  tap_ = door->OnTap([this] { Tapped(); });
}

Door::~Door() { routines_.StopAll(this); }

void Door::OpenDoor() {
  PlayAnimation(*door, "open");
  routines_.Invoke(
      kCloseDelay, [this] { PlayAnimation(*door, "close"); }, this);
}

void Door::Tapped() {
  if (onTap_) onTap_();
}

}  // namespace kt
