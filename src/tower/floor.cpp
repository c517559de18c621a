/*
 * Each frame the game clock is compared with the storey's opening time, and the result decides
 * whether cover or doors show. The cover's own active state records which side of the change the
 * floor is on, so no separate flag is kept.
 */
#include "tower/floor.h"

#include <utility>

#include "sim/time_manager.h"
#include "state/data_manager.h"
#include "tower/door.h"

namespace kt {

Floor::Floor(DataManager& dataManager, std::vector<Door*> floorDoors, UiObject* elevatorDoor,
             int64_t until, UiObject* shield, UiObject* label, std::string typeName)
    : doors(std::move(floorDoors)),
      elevator(elevatorDoor),
      lockedUntil(until),
      lockShield(shield),
      lockLabel(label),
      lockTypeName(std::move(typeName)),
      dataManager_(dataManager) {}

bool Floor::Locked() const {
  // Before a game is loaded the clock stands at its start, so later floors stay covered.
  int64_t now = dataManager_.data ? dataManager_.data->time : 0;
  // The opening moment itself counts as open: with lockedUntil 720, time 719 is locked and 720 is
  // not.
  return now < lockedUntil;
}

std::string Floor::LockCaption(const std::string& typeName, int64_t until) {
  ScaledTime date = TimeManager::GetSpecificTime(until);
  return typeName + "\n" + std::to_string(date.day) + ". " +
         TimeManager::GetMonthString(date.month) + " " + std::to_string(date.year);
}

void Floor::SetDoorsShown(bool shown) {
  for (Door* d : doors)
    if (d && d->door) d->door->SetActive(shown);
}

void Floor::LateUpdate(float /*dt*/) {
  if (!lockShield) return;
  if (Locked()) {
    if (lockLabel) lockLabel->GetText().text = LockCaption(lockTypeName, lockedUntil);
    SetDoorsShown(false);
    lockShield->Show();
  } else if (lockShield->ActiveSelf()) {
    // Hiding the cover makes this branch run once per opening, not on every later frame.
    lockShield->Hide();
    SetDoorsShown(true);
  }
}

}  // namespace kt
