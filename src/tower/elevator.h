#pragma once
// The tower's elevator. Visitors call the car to their floor and, once aboard, ask for the floor
// they want; the car heads for the oldest open request, one floor at a time, and stops on the way
// at every requested floor it passes. When its doors have opened on a floor, `reachedFloor` tells
// every visitor, so those waiting there board and those riding to it get off. Nothing of it is
// saved: a new scene starts with the car idle on its starting floor.
#include <cstdint>
#include <vector>

#include "platform/event.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace kt {

class Floor;

enum class ElevatorState { IDLE = 0, MOVING = 1, DOORS = 2, OPEN = 3 };

class Elevator {
 public:
  using ElevatorAction = Event<int>;

  // How fast the car goes (seconds per floor) and how long its doors take to open and to close.
  struct Pace {
    float floorSeconds = 1;
    float doorSeconds = 0.35f;
  };

  // `allFloors`: index = floor number, 0 = the ground floor. `startFloor`: where the car stands.
  Elevator(Scheduler& routines, std::vector<Floor*> allFloors, int startFloor, Pace pace);
  ~Elevator();
  Elevator(const Elevator&) = delete;
  Elevator& operator=(const Elevator&) = delete;

  // A visitor on `floor` calls the car.
  void RequestElevator(int floor);
  // A rider asks for `newFloor`.
  void RequestToGoToFloor(int newFloor);
  // Open floors, counted from the ground floor up (floors open in the order of their numbers).
  int GetCurrentMaxFloor() const;

  std::vector<Floor*> allFloors;
  ElevatorAction reachedFloor;
  int currentFloor;
  ElevatorState myState = ElevatorState::IDLE;
  int nextTarget = -1;
  std::vector<int> requestedFloors;  // in order of request, no duplicates
  std::vector<int> queueCount;       // calls on each floor since the doors last opened there

 private:
  Routine MoveElevator();
  void OpenDoors();
  void DoorsOpened();
  void DoorsClosed();
  bool Requested(int floor) const;
  bool ValidFloor(int floor) const;
  void Indicate(int floor, bool carHere);

  Scheduler& routines_;
  Pace pace_;
};

}  // namespace kt
