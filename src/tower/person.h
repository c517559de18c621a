#pragma once
// A visitor of the tower. It walks to the elevator, rides to a floor, walks to one of its doors,
// spends a while behind it, sometimes drops money on coming out, and goes on to another floor;
// on the ground floor its door is the way out. Presentation only: nothing of it is saved.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/routine.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "state/tower_table.h"

namespace kt {

class DataManager;
class Door;
class Elevator;
class MoneyDrops;
class TimeManager;

enum class PersonState { IDLE = 0, WALKING = 1, WAITING = 2, IN_DOOR = 3, IN_ELEVATOR = 4 };

// A kind of visitor: its figure (hidden, with "walk" and "idle" clips and their mirrored
// "walkLeft" and "idleLeft"), its pace and how high its feet sit.
struct PersonTemplate {
  const UiObject* figure = nullptr;
  float baseSpeed = 100;  // units per second
  float yOffset = 0;
};

class Person {
 public:
  // A visitor's stays, pace and drops are the tower table's (visitors.stay, .drop).
  static constexpr float kDoorSeconds = 0.45f;  // from the door opening to being through it

  // What every visitor shares: the tower and the services it lives by.
  struct Surroundings {
    Elevator& elevator;
    Scheduler& routines;
    Random& random;
    DataManager& dataManager;
    const TimeManager& clock;
    MoneyDrops* drops;                        // may be null: no money is dropped
    const std::vector<int32_t>& dropAmounts;  // base amounts, one picked per drop
    UiObject& layer;     // holds the figures; x 0 is the shaft, y 0 the lobby floor
    float queueSpacing;  // units between callers waiting for the car
    std::function<void()> personLeaves;
  };

  Person(Surroundings& surroundings, UiObject& figure, float baseSpeed, float yOffset);
  ~Person();
  Person(const Person&) = delete;
  Person& operator=(const Person&) = delete;

  void Start();
  void Update(float dt);
  void SelectTarget();
  void MoveTowardsTarget(float dt);
  void ElevatorReachedFloor(int which);
  Routine EnterDoor();
  // Where a door stands in the visitors' layer: its centre line and its foot.
  Vec2 DoorPosition(const Door& door) const;
  // The reward of one drop, from the table's amounts.
  static int DropReward(Random& random, const std::vector<int32_t>& amounts,
                        const TowerConfig::Visitors::Drop& drop);
  // The stay behind a door, in seconds.
  int StayTime(const Door& door, int64_t gameTime);

  bool Left() const { return left_; }
  float X() const { return figure->rect.anchoredPosition.x; }
  bool FacingLeft() const { return facingLeft_; }

  UiObject* figure;
  PersonState myState = PersonState::IDLE;
  float baseSpeed;
  float yOffset;
  int currentFloor = 0;
  int targetFloor = 0;
  float walkSpeed;
  float walkTarget = 0;
  bool walkToElevator = true;
  Door* targetDoor = nullptr;

 private:
  void Face(bool left);
  void Play(const std::string& clip);
  void WalkToDoor(Door& door);
  void DropMoney();

  Surroundings& world_;
  bool facingLeft_ = false;
  bool left_ = false;
  Subscription reached_;
};

}  // namespace kt
