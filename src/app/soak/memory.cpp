/*
 * Reads the process's resident memory from Linux and judges a series of yearly readings. The two
 * free functions supply bytes, with 0 for a failed reading; MemoryLog compares its last reading
 * with its first and words the result.
 */
#include "app/soak/memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace kt {

namespace {

// Counts 1024 x 1024 bytes to the megabyte, so 1572864 becomes "1.5 MB".
std::string Megabytes(int64_t bytes) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return buf;
}

}  // namespace

int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  // The first two fields of statm are total and resident size in pages, so the first is read only
  // to reach the second. 25600 pages of 4096 bytes make 100 MB.
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
}

int64_t PeakResidentBytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<int64_t>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
}

bool MemoryLog::Flat() const {
  if (readings_.size() < 2) return false;
  // The share and the slack add up: from 100 MB the end may reach 114 MB. Readings between the
  // first and last play no part.
  const double first = static_cast<double>(readings_.front().bytes);
  return static_cast<double>(readings_.back().bytes) <=
         first * (1.0 + kFlatShare) + static_cast<double>(kFlatSlackBytes);
}

std::string MemoryLog::Summary(int64_t peakBytes) const {
  // The kernel updates the peak lazily; a reading can be above it.
  for (const Reading& r : readings_) peakBytes = std::max(peakBytes, r.bytes);
  std::string s = "memory (resident) at each game year:";
  for (const Reading& r : readings_)
    s += " " + std::to_string(r.year) + " " + Megabytes(r.bytes) + ";";
  s += "\npeak resident memory " + Megabytes(peakBytes) + "\n";
  // Flat is also false for a short run, so this case leaves early with its own wording.
  if (readings_.size() < 2) return s + "memory: too short a run to tell whether it is flat\n";
  char bound[96];
  std::snprintf(bound, sizeof bound, "within %d%% + %s of the first year's %s",
                static_cast<int>(kFlatShare * 100), Megabytes(kFlatSlackBytes).c_str(),
                Megabytes(readings_.front().bytes).c_str());
  return s + (Flat() ? "memory flat: the end is " : "memory NOT flat: the end is not ") + bound +
         "\n";
}

}  // namespace kt
