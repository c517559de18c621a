#pragma once
// The game clock: turns real time into game hours about once a second and runs the hourly
// world over them (shows, market, ads, press, production, licensing sales), and the calendar.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "state/config_tables.h"
#include "state/game_data.h"

namespace kt {

struct ScaledTime {
  int32_t hour = 0;   // 0 to 23
  int32_t day = 1;    // 1 to 30
  int32_t month = 1;  // 1 to 12
  int32_t year = 1990;
};

// The daily licensing curve under the content directory.
inline constexpr const char* kSalesTablePath = "text/sales_percentages.csv";

class TimeManager : public Component {
 public:
  static TimeManager* Instance;

  static constexpr int kSalesDays = 60;    // entries read from the sales table
  static constexpr int kMarkers = 9;       // attention markers the scene authors
  static constexpr int kBaseTimeFactor = kGameHoursPerRealHour;
  static constexpr int kClassicOffers = 5;

  // `salesText`: the daily licensing table (tilde-separated, no header, one share per line).
  TimeManager(Engine& engine, std::string salesText);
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
  static float Inflation();

  // --- the clock ---
  void StartEventCalculation();
  Routine UpdateGameTime();

  // --- the hourly world, in the order a pass runs it ---
  void UpdatePlannedMovies();
  void UpdateMovieAvailability();
  void CheckMarketing();
  Routine CalculateShows(int nrSteps, int64_t startTime);
  void UpdateAds();
  Routine CalculateSales(int passedSteps, int64_t startTime);
  void CheckRandomEvents();
  void UpdateMovieProject();
  void CheckNotifications();

  bool Calculating() const { return calculating_; }
  bool FirstRunDone() const { return firstRun_; }
  int64_t PassesFinished() const { return passesFinished_; }

  int32_t timeFactor = kBaseTimeFactor;
  std::string salesData;
  std::array<float, kSalesDays> salesPerc{};
  std::vector<UiObject*> notifications;  // attention markers, set by the scene; null entries allowed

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

  void StartPass();
  void SetLoadingText(const std::string& text);
  void ShowLoadingPanel(bool show);
  void SetMarker(size_t index, bool shown);

  Engine& engine_;
  float checkTimeDelay_ = 0;
  bool firstRun_ = false;
  bool calculating_ = false;
  int64_t passesFinished_ = 0;
};

}  // namespace kt
