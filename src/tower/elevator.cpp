/*
 * Runs the car as a cycle of scheduled steps over one shared list, requestedFloors. A call to an
 * idle car starts MoveElevator, or OpenDoors when the car is already there; OpenDoors leads to
 * DoorsOpened, which clears the request and raises reachedFloor, and then to DoorsClosed, which
 * starts MoveElevator again while requests remain. myState keeps a call from starting a second
 * cycle beside the running one.
 */
#include "tower/elevator.h"

#include <algorithm>
#include <utility>

#include "tower/floor.h"

namespace kt {

namespace {

const Color kCarHere{0.11f, 0.49f, 0.11f, 1};  // the lamp over the door while the car is there
const Color kCarAway{0, 0, 0, 1};

}  // namespace

Elevator::Elevator(Scheduler& routines, std::vector<Floor*> floors, int startFloor, Pace pace)
    : allFloors(std::move(floors)),
      currentFloor(std::clamp(startFloor, 0, std::max(0, static_cast<int>(allFloors.size()) - 1))),
      queueCount(allFloors.size(), 0),
      routines_(routines),
      pace_(pace) {
  for (int f = 0; f < static_cast<int>(allFloors.size()); ++f) Indicate(f, f == currentFloor);
}

Elevator::~Elevator() { routines_.StopAll(this); }

bool Elevator::ValidFloor(int floor) const {
  return floor >= 0 && floor < static_cast<int>(allFloors.size());
}

bool Elevator::Requested(int floor) const {
  return std::find(requestedFloors.begin(), requestedFloors.end(), floor) != requestedFloors.end();
}

void Elevator::RequestElevator(int floor) {
  if (!ValidFloor(floor)) return;
  ++queueCount[static_cast<size_t>(floor)];
  if (!Requested(floor)) requestedFloors.push_back(floor);
  if (floor == currentFloor) {
    // Opening or open doors serve the call when they close again.
    if (myState == ElevatorState::IDLE) OpenDoors();
  } else if (myState == ElevatorState::IDLE) {
    routines_.Start(MoveElevator(), this);
  }
}

void Elevator::RequestToGoToFloor(int newFloor) {
  // Only records the wish. DoorsClosed sets the car going, so a rider asks while a cycle is
  // running; on an idle car the entry waits for the next call.
  if (ValidFloor(newFloor) && !Requested(newFloor)) requestedFloors.push_back(newFloor);
}

int Elevator::GetCurrentMaxFloor() const {
  int open = 0;
  for (const Floor* f : allFloors) {
    // Stops at the first locked floor: floors 0 to 2 open and 3 locked gives 3, whatever lies
    // above. A null entry counts as open.
    if (f && f->Locked()) break;
    ++open;
  }
  return open;
}

Routine Elevator::MoveElevator() {
  if (requestedFloors.empty()) {
    myState = ElevatorState::IDLE;
    nextTarget = -1;
    co_return;
  }
  if (nextTarget == -1) nextTarget = requestedFloors.front();
  myState = ElevatorState::MOVING;
  // With the car at 0 and requests for 3, then 1, the target is 3. The car steps to 1, stops there
  // because it is requested, and keeps 3 as nextTarget, so the next run goes on upwards.
  for (;;) {
    if (Requested(currentFloor)) {
      if (currentFloor == nextTarget) nextTarget = -1;
      OpenDoors();
      // The doors go on by themselves; this routine only waits out the stop and ends.
      co_await WaitSeconds{pace_.floorSeconds};
      co_return;
    }
    if (currentFloor == nextTarget) {
      // The target's request was served on the way by another opening: head for the oldest one
      // left, or rest, rather than run past the end of the shaft.
      if (requestedFloors.empty()) {
        myState = ElevatorState::IDLE;
        nextTarget = -1;
        co_return;
      }
      nextTarget = requestedFloors.front();
      continue;
    }
    Indicate(currentFloor, false);
    // The floor changes before the wait, so currentFloor and the lamp already show the floor the
    // car is heading into.
    currentFloor += currentFloor < nextTarget ? 1 : -1;
    Indicate(currentFloor, true);
    co_await WaitSeconds{pace_.floorSeconds};
  }
}

void Elevator::OpenDoors() {
  myState = ElevatorState::DOORS;
  Floor* f = allFloors[static_cast<size_t>(currentFloor)];
  if (f && f->elevator) PlayAnimation(*f->elevator, "open");
  routines_.Invoke(
      pace_.doorSeconds, [this] { DoorsOpened(); }, this);
}

void Elevator::DoorsOpened() {
  myState = ElevatorState::OPEN;
  // Cleared before the event, so a request for this floor made by a listener survives and opens
  // the doors again.
  requestedFloors.erase(std::remove(requestedFloors.begin(), requestedFloors.end(), currentFloor),
                        requestedFloors.end());
  reachedFloor(currentFloor);
  queueCount[static_cast<size_t>(currentFloor)] = 0;
  routines_.Invoke(
      pace_.doorSeconds, [this] { DoorsClosed(); }, this);
}

void Elevator::DoorsClosed() {
  Floor* f = allFloors[static_cast<size_t>(currentFloor)];
  if (f && f->elevator) PlayAnimation(*f->elevator, "close");
  if (!requestedFloors.empty()) {
    routines_.Start(MoveElevator(), this);
  } else {
    myState = ElevatorState::IDLE;
    nextTarget = -1;
  }
}

void Elevator::Indicate(int floor, bool carHere) {
  Floor* f = allFloors[static_cast<size_t>(floor)];
  if (!f || !f->elevator) return;
  if (UiObject* lamp = f->elevator->Find("indicator"))
    lamp->GetImage().tint = carHere ? kCarHere : kCarAway;
}

}  // namespace kt
