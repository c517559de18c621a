#pragma once
// A door in the tower. A tap does what its storey says (a theatre's door opens that theatre's
// screen, a sign's door its panel); every door swings open and shut for the visitors.
// Drags that begin on a door reach the tower's scroll view through the input layer, so the
// tower scrolls as if the drag had begun on the wall.
#include <functional>

#include "platform/event.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace kt {

class TheatreRoom;

class Door {
 public:
  static constexpr float kCloseDelay = 0.5f;

  // `door` is the door's object; it gets the tap, which runs `onTap` (may be empty).
  // `myTheatre`: the room behind a theatre's door, or null.
  Door(Scheduler& routines, UiObject& door, std::function<void()> onTap = {},
       TheatreRoom* myTheatre = nullptr);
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
  std::function<void()> onTap_;
  Subscription tap_;
};

}  // namespace kt
