#pragma once
// A door in the tower. A theatre's door opens that theatre's screen (its management screen when
// owned, the sale screen when not); other doors only swing open and shut for the visitors.
// Drags that begin on a door reach the tower's scroll view through the input layer, so the
// tower scrolls as if the drag had begun on the wall.
#include "platform/routine.h"
#include "platform/ui.h"

namespace kt {

class TheatreRoom;

class Door {
 public:
  static constexpr float kCloseDelay = 0.5f;

  // `door` is the door's object; it gets the tap. `myTheatre` may be null.
  Door(Scheduler& routines, UiObject& door, TheatreRoom* myTheatre = nullptr);
  ~Door();
  Door(const Door&) = delete;
  Door& operator=(const Door&) = delete;

  // Plays "open" and, a moment later, "close".
  void OpenDoor();
  // Bound to the door's tap.
  void Tapped();

  UiObject* door;
  TheatreRoom* myTheatre;

 private:
  Scheduler& routines_;
};

}  // namespace kt
