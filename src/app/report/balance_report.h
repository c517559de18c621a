#pragma once
// The balance report of a run: one row a game day in DIR/daily.csv, read from the game and the
// money tally (it changes neither), and at the end charts of it in DIR, drawn from the file (the
// rows are not kept: a century of days leaves the run's memory as it was).
#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/report/charts.h"
#include "state/game_data.h"
#include "state/game_table.h"
#include "state/money_tally.h"

namespace kt {

class ReportError : public std::runtime_error {
 public:
  explicit ReportError(const std::string& m) : std::runtime_error(m) {}
};

struct ReportRow {
  std::string date;  // the game date, YYYY-MM-DD
  double realDay = 0;
  // The game hours since the previous row (0 for the first): a start's catch-up is one row of
  // several days, a visit's first pass after it a row of a few hours.
  int64_t gameHours = 0;
  int64_t money = 0;
  int32_t level = 0;
  int32_t reputation = 0;
  std::array<int64_t, kMoneyKinds> revenue{};  // income since the previous row, by kind
  int64_t spending = 0;                        // the same for spending (0 or less)
  int64_t theatres = 0;
  int64_t moviesOwned = 0;
  int64_t moviesProduced = 0;
  int32_t awardsWon = 0;
};

class BalanceReport {
 public:
  static constexpr const char* kDailyFile = "daily.csv";

  // Makes `dir` (with its parents) and starts DIR/daily.csv; a ReportError names what failed.
  // `level` is the tables' level curve.
  BalanceReport(const std::string& dir, const MoneyTally& tally, LevelCurve level);

  // Adds the row of `game` as it is now; `realDay`: real hours since the run began, over 24.
  void Day(const GameData& game, double realDay);
  // Closes the CSV and draws the charts of its rows; returns the files written (none in a build
  // without PLplot). A ReportError when the file cannot be written or read back.
  std::vector<std::string> Finish();

  int64_t Days() const { return days_; }
  const std::string& CsvPath() const { return csvPath_; }

 private:
  std::string dir_;
  std::string csvPath_;
  const MoneyTally& tally_;
  LevelCurve curve_;
  std::ofstream csv_;
  std::array<int64_t, kMoneyKinds> incomeBefore_{};
  int64_t timeBefore_ = -1;  // the game time of the previous row
  int64_t spendingBefore_ = 0;
  int64_t days_ = 0;
};

// A game time's date as the report writes it: YYYY-MM-DD.
std::string GameDate(int64_t time);

// The CSV's header and one row, as written.
std::string ReportHeader();
std::string ReportLine(const ReportRow& row);

// The charts of a report's CSV (what Finish draws), over runs of rows of at least a game day
// each: the level and money at the end of each run, and each kind of revenue per game day over
// the run. A ReportError when the file cannot be read or a row is broken.
std::vector<Chart> ChartsOfReport(const std::string& csvPath);

}  // namespace kt
