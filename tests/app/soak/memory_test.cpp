#include "app/soak/memory.h"

#include <gtest/gtest.h>

#include <string>

namespace kt {
namespace {

constexpr int64_t kMB = 1 << 20;

// The verdict on given readings (the soak measures them; this checks only the bound).
TEST(MemoryLog, FlatWhenTheEndIsWithinTheBoundOfTheFirstYear) {
  struct Case {
    int64_t first, end;
    bool flat;
  };
  const Case cases[] = {
      {100 * kMB, 100 * kMB, true},
      {100 * kMB, 90 * kMB, true},
      {100 * kMB, 114 * kMB, true},  // 10% + 4 MB
      {100 * kMB, 115 * kMB, false},
      {8 * kMB, 12 * kMB, true},  // the slack carries a small process
      {8 * kMB, 14 * kMB, false},
  };
  for (const Case& c : cases) {
    MemoryLog log;
    log.Year(1990, c.first);
    log.Year(1991, (c.first + c.end) / 2);
    log.Year(1992, c.end);
    EXPECT_EQ(log.Flat(), c.flat) << c.first << " -> " << c.end;
    EXPECT_NE(log.Summary(0).find(c.flat ? "memory flat" : "memory NOT flat"), std::string::npos);
  }
}

TEST(MemoryLog, OneReadingCannotTell) {
  MemoryLog log;
  log.Year(1990, 10 * kMB);
  EXPECT_FALSE(log.Flat());
  EXPECT_NE(log.Summary(0).find("too short"), std::string::npos);
  // The peak printed is at least the highest reading.
  EXPECT_NE(log.Summary(0).find("peak resident memory 10.0 MB"), std::string::npos);
}

}  // namespace
}  // namespace kt
