#pragma once
// Every show's takings seen: after each clock pass, each theatre that earned shows "+X$" rising
// from its room, what its shows (tickets, snacks, ads) paid since the pass before. One float per
// room: what lands while it still shows adds to it, and a catch-up's many shows make one float.
#include <cstdint>
#include <map>
#include <memory>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/ui.h"
#include "state/data_manager.h"

namespace kt {

class IncomeFloats : public Component {
 public:
  static constexpr float kSeconds = 1.8f;  // how long a float shows
  static constexpr float kRise = 120;      // how far it rises meanwhile, canvas units
  static constexpr float kStartY = 30;     // above the room's middle, clear of its seat fill
  static constexpr const char* kName = "incomeFloat";

  // `rooms`: each theatre's room by theatre ID; the floats are made inside them.
  IncomeFloats(DataManager& dataManager, std::map<int, UiObject*> rooms);
  IncomeFloats(const IncomeFloats&) = delete;
  IncomeFloats& operator=(const IncomeFloats&) = delete;

  // What each theatre has earned so far counts as seen (a loaded game's past is not a show).
  void TakeStock();
  // After a clock pass: a float for each theatre that earned since.
  void PassFinished();
  void Update(float dt) override;

  // The float over a theatre's room, or null when none shows.
  UiObject* FloatOf(int theatreID) const;

 private:
  struct Shown {
    UiObject* label = nullptr;
    int64_t amount = 0;
    float age = 0;
  };
  UiObject& MakeFloat(UiObject& room);
  void Place(Shown& f);

  DataManager& dataManager_;
  std::map<int, UiObject*> rooms_;
  std::map<int, int64_t> seen_;  // theatre ID -> its takings when last looked at
  std::map<int, Shown> floats_;
  Subscription dataLoaded_;
};

}  // namespace kt
