#pragma once
// What the world model tells the screens above it. The screens implement these (the event queue,
// the top bar, the panel manager) and their module sets them on the World; the model calls
// through them and works, silently, when a screen is absent (tools, tests of the model alone).
#include <string>

#include "state/game_data.h"

namespace kt {

// The queue of pop-up events over the tower.
class EventQueue {
 public:
  virtual ~EventQueue() = default;
  virtual void QueueNews(const std::string& title, const std::string& content, int bonus,
                         bool crystal) = 0;
  virtual void QueueMoviePremiere(MoviePtr toShow) = 0;
  virtual void QueueAwardCeremony(int year) = 0;
};

// The money shown on the top bar.
class MoneyDisplay {
 public:
  virtual ~MoneyDisplay() = default;
  virtual void UpdateDisplay() = 0;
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
