/*
 * Moves one visitor through the tower as a state machine. Update picks a target when the visitor
 * is idle and walks it to the elevator or a door; the elevator's reachedFloor event takes it
 * aboard and lets it off; the EnterDoor routine covers the stay behind a door and then makes it
 * idle again. A door on the ground floor ends the visit instead: the visitor marks itself as left,
 * and its owner removes it.
 */
#include "tower/person.h"

#include <algorithm>

#include "platform/format.h"
#include "sim/time_manager.h"
#include "state/data_manager.h"
#include "state/show_hours.h"
#include "tower/collect_money.h"
#include "tower/door.h"
#include "tower/elevator.h"
#include "tower/floor.h"

namespace kt {

namespace {

constexpr int kPercent = 100;
constexpr int kSecondsPerHour = 3600;

}  // namespace

Person::Person(Surroundings& surroundings, UiObject& figureObject, float speed, float offset)
    : figure(&figureObject),
      baseSpeed(speed),
      yOffset(offset),
      walkSpeed(speed * surroundings.random.Range(kSlowestPace, 1.0f)),
      world_(surroundings) {}

// EnterDoor may be suspended in the middle of a stay and would resume on a dead visitor, so it is
// stopped before the figure goes.
Person::~Person() {
  world_.routines.StopAll(this);
  if (figure) figure->Destroy();
}

void Person::Start() {
  myState = PersonState::IDLE;
  reached_ = world_.elevator.reachedFloor.Subscribe([this](int f) { ElevatorReachedFloor(f); });
  figure->rect.anchoredPosition.y = yOffset;
}

void Person::Update(float dt) {
  if (left_) return;
  // Two separate tests, so a visitor that has just chosen a target takes its first step in the
  // same frame.
  if (myState == PersonState::IDLE) SelectTarget();
  if (myState == PersonState::WALKING) MoveTowardsTarget(dt);
}

void Person::Face(bool left) { facingLeft_ = left; }

void Person::Play(const std::string& clip) {
  PlayAnimation(*figure, facingLeft_ ? clip + "Left" : clip);
}

void Person::SelectTarget() {
  myState = PersonState::WALKING;
  const int open = world_.elevator.GetCurrentMaxFloor();
  if (open < 2) {
    // Nowhere to ride to: the visitor goes to a door of its own floor (on the ground floor,
    // the way out) instead of drawing for ever.
    const Floor* here = world_.elevator.allFloors[static_cast<size_t>(currentFloor)];
    if (here && !here->doors.empty()) {
      targetFloor = currentFloor;
      Door* d = here->doors[static_cast<size_t>(
          world_.random.Range(0, static_cast<int>(here->doors.size())))];
      WalkToDoor(*d);
      return;
    }
    myState = PersonState::IDLE;
    return;
  }
  // At least two floors are open here, so a floor other than the current one exists and the draw
  // ends.
  do {
    targetFloor = world_.random.Range(0, open);
  } while (targetFloor == currentFloor);
  // Extra weight for the way out. It is skipped on the ground floor, where it would make the
  // target the visitor's own floor.
  if (currentFloor != 0 && world_.random.Range(0, kPercent) < kGroundFloorChance) targetFloor = 0;
  // The elevator stands at x = 0, so a visitor to the right of it walks left.
  Face(X() > 0);
  Play("walk");
  walkTarget = 0;
  walkToElevator = true;
}

void Person::MoveTowardsTarget(float dt) {
  // Visitors queue by stopping short of the elevator, one spacing for each call already made on
  // this floor: with a spacing of 40 and two calls, 80 units away. The count is read every frame,
  // so the stopping place shifts while others arrive or the doors open.
  const float stop =
      walkToElevator
          ? world_.queueSpacing *
                static_cast<float>(world_.elevator.queueCount[static_cast<size_t>(currentFloor)])
          : 0;
  float& x = figure->rect.anchoredPosition.x;
  const float step = walkSpeed * dt;
  bool arrived = false;
  if (!facingLeft_) {
    const float end = walkTarget - stop;
    // A visitor already inside the stopping distance stays put and counts as arrived; it is not
    // pushed back.
    if (x < end) x = std::min(end, x + step);
    arrived = x >= end;
  } else {
    const float end = walkTarget + stop;
    if (x > end) x = std::max(end, x - step);
    arrived = x <= end;
  }
  if (!arrived) return;
  Play("idle");
  if (!walkToElevator) {
    if (targetDoor) world_.routines.Start(EnterDoor(), this);
    return;
  }
  // The state changes before the call, so the visitor is ready to board even if the floor is
  // announced during it.
  myState = PersonState::WAITING;
  world_.elevator.RequestElevator(currentFloor);
}

void Person::ElevatorReachedFloor(int which) {
  if (left_) return;
  if (myState == PersonState::WAITING && which == currentFloor) {
    figure->Hide();
    myState = PersonState::IN_ELEVATOR;
    world_.elevator.RequestToGoToFloor(targetFloor);
    return;
  }
  // Riders ignore every stop but their own.
  if (myState != PersonState::IN_ELEVATOR || targetFloor != which) return;
  const Floor* there = world_.elevator.allFloors[static_cast<size_t>(which)];
  currentFloor = which;
  figure->Show();
  if (!there || there->doors.empty()) {
    // A floor without doors: ride on somewhere else.
    figure->rect.anchoredPosition.x = 0;
    myState = PersonState::IDLE;
    return;
  }
  Door* d = there->doors[static_cast<size_t>(
      world_.random.Range(0, static_cast<int>(there->doors.size())))];
  // Placed in front of the elevator first, because WalkToDoor takes the facing from the current x.
  figure->rect.anchoredPosition = {0, DoorPosition(*d).y + yOffset / 2};
  WalkToDoor(*d);
}

void Person::WalkToDoor(Door& door) {
  targetDoor = &door;
  walkTarget = DoorPosition(door).x;
  walkToElevator = false;
  Face(walkTarget < X());
  Play("walk");
  myState = PersonState::WALKING;
}

Vec2 Person::DoorPosition(const Door& door) const {
  // The middle of the door's lower edge, measured from the layer's centre: a door at x 300, 100
  // wide, with the layer's centre at 540 gives 350 - 540 = -190.
  const Rect d = door.door->CanvasRect();
  const Rect origin = world_.layer.CanvasRect();
  return {d.x + d.w / 2 - origin.Center().x, d.y - origin.Center().y};
}

int Person::DropReward(Random& random, const std::vector<int32_t>& amounts) {
  if (amounts.empty()) return 0;
  const int32_t base =
      amounts[static_cast<size_t>(random.Range(0, static_cast<int>(amounts.size())))];
  const float spread = random.Range(kDropSpreadMin, kDropSpreadMax);
  // Rounding comes before the multiplication, so the reward is a whole multiple of kDropStep; a
  // small amount can round to 0, which DropMoney treats as no drop.
  return RoundToInt(static_cast<float>(base) * kDropFactor * spread) * kDropStep;
}

int Person::StayTime(const Door& door, int64_t gameTime) {
  // Range excludes its upper end for whole numbers, hence the + 1.
  int stay = world_.random.Range(kStayMin, kStayMax + 1);
  if (world_.random.Range(0, kPercent) < kShortStayChance)
    stay = world_.random.Range(kShortStayMin, kShortStayMax + 1);
  // The stay drawn above holds for doors without a theatre; a theatre door replaces it. In a show
  // hour with 20 s left and a timeFactor of 60 the visitor stays 20 + 3600 / 60 = 80 s. The floor
  // of 1 on timeFactor prevents a division by zero.
  if (!door.myTheatre) return stay;
  // A show starting this hour keeps its audience to the end of the next game hour.
  if (IsShowHour(TimeManager::GetSpecificTime(gameTime).hour))
    return std::max(0, world_.clock.GetSecondsTillNextHour()) +
           kSecondsPerHour / std::max(1, world_.clock.timeFactor);
  return world_.random.Range(kShortStayMin, kShortStayMax + 1);
}

Routine Person::EnterDoor() {
  // Leaving WALKING keeps Update from moving the visitor or starting this routine again.
  myState = PersonState::IN_DOOR;
  const GameData* game = world_.dataManager.data.get();
  // The time is noted on arrival, so the door's delay cannot carry the visitor into another hour
  // when the show is checked.
  const int64_t noted = game ? game->time : 0;
  if (currentFloor == 0) {
    // From here on Update and the elevator handler ignore the visitor. The object itself must
    // survive this routine, so it is just marked for removal.
    left_ = true;
    figure->Hide();
    reached_.Reset();
    if (world_.personLeaves) world_.personLeaves();
    co_return;
  }
  Door& door = *targetDoor;
  door.OpenDoor();
  co_await WaitSeconds{kDoorSeconds};
  figure->Hide();
  const int stay = StayTime(door, noted);
  co_await WaitSeconds{static_cast<float>(stay)};
  door.OpenDoor();
  co_await WaitSeconds{kDoorSeconds};
  figure->Show();
  if (world_.random.Range(0, kPercent) < kDropChance) DropMoney();
  // Set last, once the visitor stands outside again, because the next Update sends an idle visitor
  // off to a new target.
  myState = PersonState::IDLE;
}

void Person::DropMoney() {
  if (!world_.drops) return;
  const int reward = DropReward(world_.random, world_.dropAmounts);
  if (reward <= 0) return;
  const Vec2 at = figure->rect.anchoredPosition;
  world_.drops->Create(world_.layer, {at.x, at.y - 1}, reward);
}

}  // namespace kt
