#include "tower/door.h"

#include "theatres/manage_theatre.h"
#include "tower/theatre_room.h"

namespace kt {

Door::Door(Scheduler& routines, UiObject& doorObject, TheatreRoom* theatre)
    : door(&doorObject), myTheatre(theatre), routines_(routines) {
  door->OnTap([this] { Tapped(); });
}

Door::~Door() {
  routines_.StopAll(this);
  if (door->button) door->button->onClick = nullptr;
}

void Door::OpenDoor() {
  PlayAnimation(*door, "open");
  routines_.Invoke(kCloseDelay, [this] { PlayAnimation(*door, "close"); }, this);
}

void Door::Tapped() {
  if (!myTheatre || !ManageTheatre::Instance) return;
  ManageTheatre::Instance->ShowTheatre(myTheatre->theatreID, false);
}

}  // namespace kt
