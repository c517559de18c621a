#pragma once
// A storey of the tower: its doors, its elevator door and, for storeys that open later, the
// cover with the opening date. While the cover shows, the doors are hidden, so nothing behind
// it can be tapped.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace kt {

class DataManager;
class Door;

class Floor : public Component {
 public:
  // `lockShield` null: the floor never shows a lock. `lockedUntil` 0: always open.
  Floor(DataManager& dataManager, std::vector<Door*> doors, UiObject* elevator,
        int64_t lockedUntil = 0, UiObject* lockShield = nullptr, UiObject* lockLabel = nullptr,
        std::string lockTypeName = "");

  // After the clock's routines, so the frame in which the date arrives already opens the floor.
  void LateUpdate(float dt) override;

  bool Locked() const;
  // The cover's caption: the lock's name, a line break, then the opening date ("1. Jul 1990").
  static std::string LockCaption(const std::string& typeName, int64_t until);

  std::vector<Door*> doors;
  UiObject* elevator;
  int64_t lockedUntil;
  UiObject* lockShield;
  UiObject* lockLabel;
  std::string lockTypeName;

 private:
  void SetDoorsShown(bool shown);

  DataManager& dataManager_;
};

}  // namespace kt
