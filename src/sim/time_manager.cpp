#include "sim/time_manager.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/format.h"
#include "platform/services.h"
#include "state/config_tables.h"
#include "state/csv_reader.h"
#include "state/data_manager.h"
#include "state/game_ports.h"
#include "state/world_rules.h"

namespace kt {

TimeManager* TimeManager::Instance = nullptr;

namespace {

constexpr int64_t kHoursPerDay = 24;
constexpr int64_t kHoursPerMonth = 720;
constexpr int64_t kHoursPerYear = 8640;
constexpr int32_t kFirstYear = 1990;
constexpr float kSecondsPerHour = 3600.0f;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;

// Boosts add to the base factor while now is before their stamp.
constexpr int32_t kLowBoost = 3;
constexpr int32_t kHighBoost = 30;
constexpr int32_t kUltraBoost = 30;

// The shop's sale marker: shown from one second after the sale starts until a day has passed.
constexpr int64_t kSaleMarkerFrom = kTicksPerSecond;
constexpr int64_t kSaleMarkerUntil = 86'400 * kTicksPerSecond;

constexpr size_t kFoodMarker = 0;
constexpr size_t kAdMarker = 1;
constexpr size_t kFirstTheatreMarker = 2;
constexpr size_t kShopMarker = 8;

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int64_t NowTicks() { return Services::Instance->clock->NowTicks(); }
GameData& Game() { return *DataManager::Instance->data; }

}  // namespace

TimeManager::TimeManager(Engine& engine, std::string salesText) : salesData(std::move(salesText)), engine_(engine) {
  Instance = this;
}

TimeManager::~TimeManager() {
  // The pass belongs to this component; ending it now keeps it from touching a dead clock.
  engine_.Routines().StopAll(this);
  if (Instance == this) Instance = nullptr;
}

std::string TimeManager::ReadSalesTable(const std::string& contentDir) {
  return ReadContentFile(contentDir + "/" + kSalesTablePath);
}

// ---------------------------------------------------------------- calendar

ScaledTime TimeManager::GetSpecificTime(int64_t timeToGet, bool debug) {
  int64_t y = timeToGet / kHoursPerYear;
  int64_t r = timeToGet - y * kHoursPerYear;
  int64_t m = r / kHoursPerMonth;
  int64_t d = (r - m * kHoursPerMonth) / kHoursPerDay;
  int64_t h = r - m * kHoursPerMonth - d * kHoursPerDay;
  if (debug && Services::Instance && Services::Instance->log) {
    Services::Instance->log->Info("y: " + std::to_string(y) + " m: " + std::to_string(m) + " d: " + std::to_string(d));
  }
  ScaledTime t;
  t.hour = static_cast<int32_t>(h);
  t.day = static_cast<int32_t>(d + 1);
  t.month = static_cast<int32_t>(m + 1);
  t.year = static_cast<int32_t>(y + kFirstYear);
  return t;
}

ScaledTime TimeManager::GetCurrentTime() const { return GetSpecificTime(Game().time); }

std::string TimeManager::GetMonthString(int month) {
  if (month < 1 || month > 12) return "n/a";
  return kMonths[month - 1];
}

int32_t TimeManager::GetSecondsTillNextHour() const {
  int64_t elapsed = (NowTicks() - Game().lastUpdate) / kTicksPerSecond;
  return RoundToInt(kSecondsPerHour / static_cast<float>(timeFactor)) - static_cast<int32_t>(elapsed);
}

int32_t TimeManager::GetMinuteInterpolation() const {
  float e = static_cast<float>(NowTicks() - Game().lastUpdate) / static_cast<float>(kTicksPerMinute);
  return std::max(RoundToInt(e * static_cast<float>(timeFactor)) - 1, 0);
}

float TimeManager::Inflation() { return InflationAt(Game().time); }

// ---------------------------------------------------------------- the clock

void TimeManager::StartEventCalculation() {
  CsvGrid grid = CSVReader::SplitFile(salesData);
  for (int i = 0; i < kSalesDays; ++i) salesPerc[static_cast<size_t>(i)] = ReadFloatCell(grid, 0, i, "salesData");
  StartPass();
  CheckNotifications();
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

Routine TimeManager::UpdateGameTime() {
  calculating_ = true;
  PassGuard guard{*this};
  GameData& game = Game();
  const PlayerData& player = *game.player;
  const int64_t now = NowTicks();

  timeFactor = kBaseTimeFactor;
  if (now < player.timeMachineStampLow) timeFactor += kLowBoost;
  if (now < player.timeMachineStampHigh) timeFactor += kHighBoost;
  if (now < player.timeMachineStampUltra) timeFactor += kUltraBoost;

  // A clock set back gives no hours and leaves lastUpdate alone: game time never runs backwards.
  int64_t wholeSeconds = (now - game.lastUpdate) / kTicksPerSecond;
  wholeSeconds = std::clamp<int64_t>(wholeSeconds, 0, std::numeric_limits<int32_t>::max());
  const int32_t s = static_cast<int32_t>(wholeSeconds);
  const int64_t n0 = static_cast<int64_t>(
      std::floor(static_cast<float>(timeFactor) * static_cast<float>(s) / kSecondsPerHour));
  const int64_t t0 = game.time;

  // Only the real time the whole hours take is used up; the rest waits for the next pass.
  const float passedSeconds = static_cast<float>(n0) / static_cast<float>(timeFactor) * kSecondsPerHour;
  game.lastUpdate += RoundToInt64(static_cast<double>(passedSeconds)) * kTicksPerSecond;

  // Hours beyond the cap are dropped for good.
  const int64_t n = std::min<int64_t>(n0, DataManager::Instance->config.maxTimeCalculationSteps);
  game.time += n;

  if (n > 0 || firstRun_) {
    UpdatePlannedMovies();
    UpdateMovieAvailability();
    CheckMarketing();
    co_await CalculateShows(static_cast<int>(n), t0);
    UpdateAds();
    co_await CalculateSales(static_cast<int>(n), t0);
    CheckRandomEvents();
    UpdateMovieProject();
    CheckNotifications();
    DataManager::Instance->SaveState();
    if (MoneyDisplay::Instance) MoneyDisplay::Instance->UpdateDisplay();
    ShowLoadingPanel(false);
  }

  // One ceremony for the year the pass started in, however many years it crossed.
  const int32_t startYear = GetSpecificTime(t0).year;
  if (startYear < GetSpecificTime(Game().time).year && EventQueue::Instance) {
    EventQueue::Instance->QueueAwardCeremony(startYear);
  }

  if (!firstRun_ && FrameRateProbe::Instance) FrameRateProbe::Instance->MeasureFPS();
  ++passesFinished_;
  // The guard sets firstRun and clears calculating.
}

// ---------------------------------------------------------------- loading panel and markers

void TimeManager::SetLoadingText(const std::string& text) {
  UiObject* panel = DataManager::Instance->loadingPanel;
  if (!panel) return;
  if (UiObject* label = panel->FindDescendant("loadingText")) label->GetText().text = text;
}

void TimeManager::ShowLoadingPanel(bool show) {
  if (UiObject* panel = DataManager::Instance->loadingPanel) panel->SetActive(show);
}

void TimeManager::SetMarker(size_t index, bool shown) {
  if (index < notifications.size() && notifications[index]) notifications[index]->SetActive(shown);
}

void TimeManager::CheckNotifications() {
  DataManager& dm = *DataManager::Instance;
  const GameData& game = *dm.data;
  const PlayerData& player = *game.player;

  bool foodOut = false;
  const int32_t level = player.company->GetLevel();
  for (const FoodConfigItem& item : dm.foodConfig.foodItems) {
    if (item.unlockLevel <= level && player.food->foodAvailable.at(static_cast<size_t>(item.index)) == 0) {
      foodOut = true;
      break;
    }
  }
  SetMarker(kFoodMarker, foodOut);

  bool adMissing = false;
  for (const TheatrePtr& t : player.theatres) {
    AdPtr ad = t->shownAdID == -1 ? nullptr : player.GetAdByID(t->shownAdID);
    if (!ad || ad->endTime < game.time) {
      adMissing = true;
      break;
    }
  }
  SetMarker(kAdMarker, adMissing);

  for (size_t i = 0; i < player.theatres.size(); ++i) {
    SetMarker(kFirstTheatreMarker + i, !player.HasBoughtMovieID(player.theatres[i]->shownMovieID));
  }

  const int64_t sinceSale = NowTicks() - game.nextPaymentEvent;
  SetMarker(kShopMarker, !game.paymentEventSeen && sinceSale >= kSaleMarkerFrom && sinceSale < kSaleMarkerUntil);
}

}  // namespace kt
