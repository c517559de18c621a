#pragma once
// "While you were away": after a clock pass that made up a long absence, one panel tells what
// happened meanwhile (the real time away, the game time made up and what the catch-up cap left
// out, the income by kind, the shows that went badly, the player's movies that came out, what
// waits in the event queue). It shows before the queued events and closes with one tap.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/ui.h"
#include "shell/event_manager.h"
#include "sim/time_manager.h"
#include "state/world.h"

namespace kt {

// The income the panel lists, in its order (awards and the rest come from the player's own taps
// or from the ceremony, which waits in the queue).
inline constexpr std::array<MoneyKind, 4> kAwayIncomeKinds = {MoneyKind::TICKETS, MoneyKind::FOOD,
                                                              MoneyKind::ADS, MoneyKind::LICENSING};

// What one or more catch-ups made up, as the world's tallies counted it.
struct AwayFigures {
  PassSpan span;  // summed over the passes; the start time of the first
  std::array<int64_t, kMoneyKinds> income{};
  ShowTally shows;
  std::vector<std::string> released;  // titles of the player's movies that came out meanwhile
};

// What the event queue holds for the player.
struct AwayWaiting {
  int news = 0;
  int levelUps = 0;
  int premieres = 0;
  int ceremonies = 0;
  bool operator==(const AwayWaiting&) const = default;
};

struct AwayObjects {
  UiObject* panel = nullptr;  // the shade over everything, with the card on it
  UiObject* timeAway = nullptr;
  UiObject* hoursRun = nullptr;
  UiObject* hoursSkipped = nullptr;
  std::array<UiObject*, kAwayIncomeKinds.size()> income{};  // the amounts
  UiObject* incomeTotal = nullptr;
  UiObject* shows = nullptr;
  UiObject* released = nullptr;
  UiObject* waiting = nullptr;
  UiObject* closeButton = nullptr;
};

class AwaySummary : public Component {
 public:
  // `minMinutes`: the real minutes a pass must make up to be told; `capHours`: the catch-up cap.
  AwaySummary(World& world, TimeManager& clock, const EventManager& events, int32_t minMinutes,
              int64_t capHours, const AwayObjects& objects);
  AwaySummary(const AwaySummary&) = delete;
  AwaySummary& operator=(const AwaySummary&) = delete;

  // The texts, one per line of the panel.
  static std::string TimeAwayText(int64_t realSeconds);
  static std::string HoursRunText(int64_t hours);
  // Empty when the cap left nothing out.
  static std::string HoursSkippedText(const PassSpan& span, int64_t capHours);
  static std::string IncomeText(int64_t amount);
  static std::string ShowsText(const ShowTally& shows);
  static std::string ReleasedText(const std::vector<std::string>& titles);
  static std::string WaitingText(const AwayWaiting& waiting);
  static AwayWaiting Waiting(const std::deque<EventManager::EventData>& queue);

  bool Showing() const { return ui.panel->ActiveSelf(); }
  const AwayFigures& Figures() const { return figures_; }
  void Close();
  // Keeps the waiting line up to date: a pass queues its award ceremony after it has finished.
  void Update(float dt) override;

  AwayObjects ui;

 private:
  struct Baseline {
    std::array<int64_t, kMoneyKinds> income{};
    ShowTally shows;
  };
  Baseline Now() const;
  void OnPassStarted(const PassSpan& span);
  void OnPassFinished();
  void Fill();

  World& world_;
  const EventManager& events_;
  int64_t minSeconds_;
  int64_t capHours_;
  bool pending_ = false;  // a pass long enough to tell is running
  PassSpan pendingSpan_;
  Baseline baseline_;
  AwayFigures figures_;
  AwayWaiting shownWaiting_;
  Subscription started_;
  Subscription finished_;
};

}  // namespace kt
