#pragma once
// The process's memory as the soak measures it: resident now and at its peak, and whether a run
// stayed flat.
#include <cstdint>
#include <string>
#include <vector>

namespace kt {

// Resident bytes now (/proc/self/statm); 0 where that cannot be read.
int64_t ResidentBytes();
// The peak resident bytes of the process so far (getrusage).
int64_t PeakResidentBytes();

// A run's memory at each game year; flat when the last reading is within the bound of the
// reading after the first year.
class MemoryLog {
 public:
  // The bound: the end may be this share above the first year's reading, plus the slack.
  static constexpr double kFlatShare = 0.10;
  static constexpr int64_t kFlatSlackBytes = 4 << 20;

  void Year(int32_t gameYear) { readings_.push_back({gameYear, ResidentBytes()}); }
  void Year(int32_t gameYear, int64_t residentBytes) {
    readings_.push_back({gameYear, residentBytes});
  }

  struct Reading {
    int32_t year;
    int64_t bytes;
  };
  const std::vector<Reading>& Readings() const { return readings_; }
  // Needs two readings: after the first year and at the end.
  bool Flat() const;
  // The lines the run prints: each year's reading, the peak and the verdict.
  std::string Summary(int64_t peakBytes) const;

 private:
  std::vector<Reading> readings_;
};

}  // namespace kt
