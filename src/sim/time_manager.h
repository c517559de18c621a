#pragma once
// The game clock: turns real time into game hours about once a second and runs the hourly
// steps over them, in the order they were registered, and the calendar. It knows no screen: it
// raises what a screen may show (progress, the end of a pass, the attention markers).
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/routine.h"
#include "sim/hourly_world.h"
#include "state/calendar.h"
#include "state/config_tables.h"
#include "state/game_data.h"
#include "state/world.h"

namespace kt {

struct ScaledTime {
  int32_t hour = 0;   // 0 to 23
  int32_t day = 1;    // 1 to 30
  int32_t month = 1;  // 1 to 12
  int32_t year = kFirstGameYear;
};

// The daily licensing curve under the content directory.
inline constexpr const char* kSalesTablePath = "text/sales_percentages.csv";

// One pass as its steps see it.
struct ClockPass {
  World& world;
  int64_t hours;      // game hours this pass simulates
  int64_t startTime;  // the game time before them
  int32_t timeFactor;
  // Reports how far a long step has come; the loading screen shows it.
  std::function<void(const PassProgress&)> report;
  // Whether the pass has used up its share of this frame; a long step then yields a frame. What
  // a step computes never depends on where it yields. Empty: never.
  std::function<bool()> frameSpent;

  bool FrameSpent() const { return frameSpent && frameSpent(); }
};

// What a pass that runs makes up: the real time since the update before it, the game hours that
// time is worth and those it runs (at most the catch-up cap), and the game time before them.
struct PassSpan {
  int64_t realSeconds = 0;
  int64_t hoursDue = 0;
  int64_t hoursRun = 0;
  int64_t startTime = 0;
};

// A step of the hourly world: a routine, so a long step can spread over frames.
using HourlyStep = std::function<Routine(ClockPass&)>;
// A step that needs no frames.
HourlyStep Immediate(std::function<void(ClockPass&)> step);

class TimeManager : public Component {
 public:
  static constexpr int kSalesDays = 60;  // entries read from the sales table
  static constexpr int kMarkers = kt::kMarkers;
  static constexpr int kBaseTimeFactor = kGameHoursPerRealHour;
  // Game hours per real hour at wall-clock time `now`, with the player's boosts (`game`: what
  // each adds).
  static int32_t TimeFactorAt(const GameConfig& game, const PlayerData& player, int64_t now);

  // `salesText`: the daily licensing table (tilde-separated, no header, one share per line).
  TimeManager(Engine& engine, World& world, std::string salesText);
  ~TimeManager() override;
  TimeManager(const TimeManager&) = delete;
  TimeManager& operator=(const TimeManager&) = delete;

  // The sales table's text from the content directory; TableError when it cannot be read.
  static std::string ReadSalesTable(const std::string& contentDir);

  // Starts a pass about once a second once the first one has finished.
  void Update(float dt) override;

  // --- calendar ---
  static ScaledTime GetSpecificTime(int64_t timeToGet, bool debug = false);
  ScaledTime GetCurrentTime() const;
  static std::string GetMonthString(int month);
  int32_t GetSecondsTillNextHour() const;
  int32_t GetMinuteInterpolation() const;
  float Inflation() const;

  // --- the clock ---
  void StartEventCalculation();
  Routine UpdateGameTime();
  // Adds a step to every later pass: after the step named `after`, or last.
  void AddHourlyStep(std::string name, HourlyStep step, const std::string& after = "");
  std::vector<std::string> StepNames() const;
  // Works out the attention markers again and raises onMarkers.
  void CheckNotifications();

  // Where a pass reads the time it has spent in a frame; the run's wall clock unless set (tests
  // and benchmarks give their own). Null: the run's wall clock again.
  void SetFrameClock(WallClock* clock) { frameClock_ = clock; }

  bool Calculating() const { return calculating_; }
  bool FirstRunDone() const { return firstRun_; }
  int64_t PassesFinished() const { return passesFinished_; }

  int32_t timeFactor = kBaseTimeFactor;
  std::string salesData;
  std::array<float, kSalesDays> salesPerc{};

  Event<const PassProgress&> onProgress;
  Event<const PassSpan&> onPassStarted;  // before the steps of a pass that runs them
  Event<> onPassFinished;                // after the pass has saved
  Event<const AttentionMarkers&> onMarkers;

 private:
  // Clears `calculating` however the pass ends (finished, failed or cancelled), so one failure
  // does not stop the clock for the rest of the run.
  struct PassGuard {
    TimeManager& tm;
    ~PassGuard() {
      tm.calculating_ = false;
      tm.firstRun_ = true;
    }
  };
  struct NamedStep {
    std::string name;
    HourlyStep run;
  };

  void StartPass();
  // When the wall clock is behind lastUpdate: lastUpdate moves back to now, and the boosts'
  // stamps with it.
  void RebaseOnClockSetBack(int64_t now);
  void QueueMissedCeremony();
  bool FrameBudgetSpent();
  // Reports a failure of the pass once, however many passes it comes back in.
  void ReportFailure(const std::string& where, const std::string& what);
  // Runs one of the pass's closing steps; a failure is reported and the pass goes on.
  template <typename Fn>
  void Guarded(const char* where, Fn&& fn);

  Engine& engine_;
  World& world_;
  std::vector<NamedStep> steps_;
  float checkTimeDelay_ = 0;
  bool firstRun_ = false;
  bool calculating_ = false;
  int64_t passesFinished_ = 0;
  WallClock* frameClock_ = nullptr;
  uint64_t budgetFrame_ = 0;  // the frame the budget is counted for
  int64_t budgetStart_ = 0;   // frame clock ticks at the pass's first look in that frame
  std::set<std::string> reportedFailures_;  // since the last pass without one
  bool passFailed_ = false;
};

}  // namespace kt
