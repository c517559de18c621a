#pragma once
// What the world model tells the screens above it. The screens implement these (the event queue,
// the top bar, the panel manager) and their module sets them on the World; the model calls
// through them and works, silently, when a screen is absent (tools, tests of the model alone).
#include <string>
#include <vector>

#include "state/game_data.h"
#include "state/queued_events.h"

namespace kt {

// The queue of pop-up events over the tower.
class EventQueue {
 public:
  virtual ~EventQueue() = default;
  virtual void QueueNews(const std::string& title, const std::string& content, int bonus,
                         bool crystal) = 0;
  virtual void QueueMoviePremiere(MoviePtr toShow) = 0;
  virtual void QueueAwardCeremony(int year) = 0;
  // What waits to be shown, kept with every save so that a restart shows it still; and, at
  // start, what was kept, which goes before anything queued since. A queue that shows nothing
  // on screen keeps nothing.
  virtual std::vector<QueuedEvent> Pending() const { return {}; }
  virtual void Restore(std::vector<QueuedEvent> events) { (void)events; }
};

// The money shown on the top bar.
class MoneyDisplay {
 public:
  virtual ~MoneyDisplay() = default;
  virtual void UpdateDisplay() = 0;
  // Money already paid that the display does not count in yet, so a show can count it in as it
  // reveals it (the ceremony's prizes, paid when it starts); 0 shows the whole balance. The
  // display updates at once.
  virtual void HoldBack(int64_t dollars) = 0;
  // The balance went down by `amount` (a purchase): shown at the balance for a moment.
  virtual void ShowSpent(int64_t amount) = 0;
};

// The panel manager's one frame-rate measurement, asked for after the first clock pass.
class FrameRateProbe {
 public:
  virtual ~FrameRateProbe() = default;
  virtual void MeasureFPS() = 0;
};

// Hears of every change of the balance through PlayerData::ChangeMoney, with what it was for:
// the balance report counts income by kind, the soak checks the balance against the changes.
class MoneyLedger {
 public:
  virtual ~MoneyLedger() = default;
  virtual void MoneyChanged(int64_t delta, MoneyKind kind) = 0;
};

}  // namespace kt
