#include "sim/time_manager.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "platform/format.h"
#include "platform/services.h"
#include "state/calendar.h"
#include "state/config_tables.h"
#include "state/csv_reader.h"
#include "state/game_ports.h"
#include "state/world_rules.h"

namespace kt {

namespace {

constexpr float kSecondsPerHour = 3600.0f;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerMillisecond = kTicksPerSecond / 1000;
// The last minute of a game hour on the top bar's clock.
constexpr int32_t kLastMinute = 59;
const char* const kFailureTrace = "in a clock pass; the rest of the pass went on";

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

Routine RunImmediate(std::function<void(ClockPass&)> step, ClockPass& pass) {
  step(pass);
  co_return;
}

}  // namespace

HourlyStep Immediate(std::function<void(ClockPass&)> step) {
  return [step = std::move(step)](ClockPass& pass) { return RunImmediate(step, pass); };
}

TimeManager::TimeManager(Engine& engine, World& world, std::string salesText)
    : salesData(std::move(salesText)), engine_(engine), world_(world) {
  // The steps are registered by whoever builds the world (GameWorld), in their order.
}

TimeManager::~TimeManager() {
  // The pass belongs to this component; ending it now keeps it from touching a dead clock.
  engine_.Routines().StopAll(this);
}

void TimeManager::AddHourlyStep(std::string name, HourlyStep step, const std::string& after) {
  auto at = steps_.end();
  if (!after.empty()) {
    at = std::find_if(steps_.begin(), steps_.end(),
                      [&](const NamedStep& s) { return s.name == after; });
    if (at == steps_.end()) throw std::logic_error("no hourly step \"" + after + "\" to follow");
    ++at;
  }
  steps_.insert(at, NamedStep{std::move(name), std::move(step)});
}

std::vector<std::string> TimeManager::StepNames() const {
  std::vector<std::string> names;
  for (const NamedStep& s : steps_) names.push_back(s.name);
  return names;
}

std::string TimeManager::ReadSalesTable(const std::string& contentDir) {
  return ReadContentFile(contentDir + "/" + kSalesTablePath);
}

// ---------------------------------------------------------------- calendar

ScaledTime TimeManager::GetSpecificTime(int64_t timeToGet, bool debug) {
  // Floor division: an hour before 1990 (a catalogue movie of 1989) lies in 1989, not in a
  // negative hour of 1990.
  int64_t y = timeToGet / kHoursPerGameYear;
  if (timeToGet % kHoursPerGameYear < 0) --y;
  int64_t r = timeToGet - y * kHoursPerGameYear;
  int64_t m = r / kHoursPerGameMonth;
  int64_t d = (r - m * kHoursPerGameMonth) / kHoursPerGameDay;
  int64_t h = r - m * kHoursPerGameMonth - d * kHoursPerGameDay;
  if (debug && Services::Instance && Services::Instance->log) {
    Services::Instance->log->Info("y: " + std::to_string(y) + " m: " + std::to_string(m) +
                                  " d: " + std::to_string(d));
  }
  ScaledTime t;
  t.hour = static_cast<int32_t>(h);
  t.day = static_cast<int32_t>(d + 1);
  t.month = static_cast<int32_t>(m + 1);
  t.year = static_cast<int32_t>(y + kFirstGameYear);
  return t;
}

ScaledTime TimeManager::GetCurrentTime() const { return GetSpecificTime(world_.Game().time); }

std::string TimeManager::GetMonthString(int month) {
  if (month < 1 || month > 12) return "n/a";
  return kMonths[month - 1];
}

int32_t TimeManager::GetSecondsTillNextHour() const {
  const int64_t elapsed = std::clamp<int64_t>(
      SaturatingSub(world_.NowTicks(), world_.Game().lastUpdate) / kTicksPerSecond,
      std::numeric_limits<int32_t>::min() / 2, std::numeric_limits<int32_t>::max() / 2);
  return RoundToInt(kSecondsPerHour / static_cast<float>(timeFactor)) -
         static_cast<int32_t>(elapsed);
}

int32_t TimeManager::GetMinuteInterpolation() const {
  float e = static_cast<float>(SaturatingSub(world_.NowTicks(), world_.Game().lastUpdate)) /
            static_cast<float>(kTicksPerMinute);
  // Before lastUpdate (a clock set back) the minute stays at 0; past the hour (before the next
  // pass takes it, or behind a long catch-up) at the hour's last minute.
  if (!(e > 0)) return 0;
  const float minutes = e * static_cast<float>(timeFactor);
  if (!(minutes < static_cast<float>(kLastMinute + 1))) return kLastMinute;
  return std::clamp(RoundToInt(minutes) - 1, 0, kLastMinute);
}

float TimeManager::Inflation() const {
  return InflationAt(world_.Game().time, world_.tables.game.inflation);
}

// ---------------------------------------------------------------- the clock

int32_t TimeManager::TimeFactorAt(const GameConfig& game, const PlayerData& player, int64_t now) {
  int32_t f = kBaseTimeFactor;
  if (now < player.timeMachineStampLow) f += game.timeBoostLow;
  if (now < player.timeMachineStampHigh) f += game.timeBoostHigh;
  if (now < player.timeMachineStampUltra) f += game.timeBoostUltra;
  return f;
}

void TimeManager::StartEventCalculation() {
  CsvGrid grid = CSVReader::SplitFile(salesData);
  for (int i = 0; i < kSalesDays; ++i)
    salesPerc[static_cast<size_t>(i)] = ReadFloatCell(grid, 0, i, "salesData");
  QueueMissedCeremony();
  StartPass();
  CheckNotifications();
}

void TimeManager::QueueMissedCeremony() {
  // A ceremony queued at New Year and not yet held is kept with the queue beside the save; when
  // that file is lost the count still tells: each New Year since the first holds one, so a count
  // one behind the year means last year's is still due (the queue takes each year once). A count
  // further behind comes from a game that never held them (a fast-forward without screens): which
  // year it missed is not known, so none is held.
  if (!world_.game || !world_.game->player || !world_.events) return;
  const int32_t year = GetSpecificTime(world_.Game().time).year;
  if (world_.Player().awardCount == year - kFirstGameYear - 1)
    Guarded("The award ceremony", [&] { world_.events->QueueAwardCeremony(year - 1); });
}

void TimeManager::StartPass() { engine_.Routines().Start(UpdateGameTime(), this); }

void TimeManager::Update(float dt) {
  if (!firstRun_ || calculating_) return;
  checkTimeDelay_ -= dt;
  if (checkTimeDelay_ <= 0) {
    checkTimeDelay_ = 1;
    StartPass();
  }
}

bool TimeManager::FrameBudgetSpent() {
  WallClock* clock = frameClock_ ? frameClock_ : world_.services.clock;
  if (!clock) return false;
  const int64_t now = clock->NowTicks();
  // Counted from the pass's first look in each frame, so the steps of a pass share one budget.
  if (engine_.FrameCount() != budgetFrame_) {
    budgetFrame_ = engine_.FrameCount();
    budgetStart_ = now;
    return false;
  }
  const int64_t budget =
      static_cast<int64_t>(world_.tables.game.passFrameBudgetMilliseconds) * kTicksPerMillisecond;
  return SaturatingSub(now, budgetStart_) >= budget;
}

void TimeManager::ReportFailure(const std::string& where, const std::string& what) {
  passFailed_ = true;
  // The same failure comes back in every pass, once a second: the player hears of it once.
  if (!reportedFailures_.insert(what).second) return;
  if (world_.services.log)
    world_.services.log->Exception(where + " failed: " + what, kFailureTrace);
}

template <typename Fn>
void TimeManager::Guarded(const char* where, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    ReportFailure(where, e.what());
  } catch (...) {
    ReportFailure(where, "unknown exception");
  }
}

void TimeManager::RebaseOnClockSetBack(int64_t now) {
  GameData& game = world_.Game();
  if (now >= game.lastUpdate) return;
  // A clock set back (daylight saving, a flight west, a wrong date put right) gives no hours, and
  // play goes on from now at once instead of waiting for the clock to come round again.
  const int64_t back = SaturatingSub(game.lastUpdate, now);
  if (world_.services.log)
    world_.services.log->Warning("The wall clock is " + std::to_string(back / kTicksPerSecond) +
                                 " s behind the last update; the clock goes on from now.");
  game.lastUpdate = now;
  // A boost keeps the real time it had left. One that had run out stays out; one never bought
  // (0) stays so.
  PlayerData& player = *game.player;
  for (int64_t* stamp :
       {&player.timeMachineStampLow, &player.timeMachineStampHigh, &player.timeMachineStampUltra}) {
    if (*stamp > now) *stamp = SaturatingSub(*stamp, back);
  }
}

Routine TimeManager::UpdateGameTime() {
  calculating_ = true;
  PassGuard guard{*this};
  GameData& game = world_.Game();
  const PlayerData& player = *game.player;
  const int64_t now = world_.NowTicks();

  RebaseOnClockSetBack(now);
  timeFactor = TimeFactorAt(world_.tables.game, player, now);

  int64_t wholeSeconds = SaturatingSub(now, game.lastUpdate) / kTicksPerSecond;
  wholeSeconds = std::clamp<int64_t>(wholeSeconds, 0, std::numeric_limits<int32_t>::max());
  const int32_t s = static_cast<int32_t>(wholeSeconds);
  const int64_t n0 = static_cast<int64_t>(
      std::floor(static_cast<float>(timeFactor) * static_cast<float>(s) / kSecondsPerHour));
  const int64_t t0 = game.time;

  const int64_t cap = world_.tables.game.maxTimeCalculationSteps;
  const int64_t n = std::min<int64_t>(n0, cap);
  if (n0 > cap) {
    // Hours beyond the cap are dropped for good, with the real time they took: the next pass
    // counts from now, however long the absence was.
    game.lastUpdate = now;
  } else {
    // Only the real time the whole hours take is used up; the rest waits for the next pass.
    const float passedSeconds =
        static_cast<float>(n0) / static_cast<float>(timeFactor) * kSecondsPerHour;
    game.lastUpdate = SaturatingAdd(
        game.lastUpdate,
        SaturatingMul(RoundToInt64(static_cast<double>(passedSeconds)), kTicksPerSecond));
  }
  game.time = SaturatingAdd(game.time, n);

  if (n > 0 || firstRun_) {
    passFailed_ = false;
    Guarded("The start of the pass", [&] {
      onPassStarted.Raise(PassSpan{wholeSeconds, n0, n, t0});
    });
    ClockPass pass{world_,
                   n,
                   t0,
                   timeFactor,
                   [this](const PassProgress& p) { onProgress.Raise(p); },
                   [this] { return FrameBudgetSpent(); }};
    // A copy: a step may add steps for later passes.
    const std::vector<NamedStep> steps = steps_;
    // A step that fails (a damaged save, a broken rule) is reported and the others still run, so
    // the pass always ends with its save and the loading panel hidden.
    for (const NamedStep& step : steps) {
      try {
        co_await step.run(pass);
      } catch (const std::exception& e) {
        ReportFailure("The hourly step \"" + step.name + "\"", e.what());
      } catch (...) {
        ReportFailure("The hourly step \"" + step.name + "\"", "unknown exception");
      }
    }
    Guarded("The attention markers", [&] { CheckNotifications(); });
    world_.Save();
    Guarded("The money display", [&] {
      if (world_.moneyDisplay) world_.moneyDisplay->UpdateDisplay();
    });
    Guarded("The end of the pass", [&] { onPassFinished.Raise(); });
    // A failure that has gone away is reported again should it come back.
    if (!passFailed_) reportedFailures_.clear();
  }

  // One ceremony for the year the pass started in, however many years it crossed.
  const int32_t startYear = GetSpecificTime(t0).year;
  if (startYear < GetSpecificTime(world_.Game().time).year && world_.events) {
    Guarded("The award ceremony", [&] { world_.events->QueueAwardCeremony(startYear); });
  }

  if (!firstRun_ && world_.frameRateProbe) world_.frameRateProbe->MeasureFPS();
  ++passesFinished_;
  // The guard sets firstRun and clears calculating.
}

void TimeManager::CheckNotifications() { onMarkers.Raise(ComputeAttentionMarkers(world_)); }

}  // namespace kt
