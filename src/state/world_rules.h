#pragma once
// Free functions of the world's rules that belong to no single record.
#include <cstdint>

#include "state/calendar.h"

namespace kt {

struct InflationConfig;

// Price index at game time `gameTime` (hours): 1 in the first game year, + the table's perYear
// each year after (the tables' game.inflation).
float InflationAt(int64_t gameTime, const InflationConfig& c);

// What a level-up's crystal adds to the ultra time boost: 72 real hours, in wall-clock ticks.
inline constexpr int64_t kCrystalRewardTicks = 72LL * 3600 * 10'000'000;

// Tick and hour arithmetic that holds at the ends of the 64-bit range instead of wrapping: a
// stamp near the limit (a damaged save, a wrong wall clock) must not turn a sum into the past.
inline constexpr int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
  return r;
}
inline constexpr int64_t SaturatingSub(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? INT64_MAX : INT64_MIN;
  return r;
}
inline constexpr int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_mul_overflow(a, b, &r)) return (a < 0) == (b < 0) ? INT64_MAX : INT64_MIN;
  return r;
}

}  // namespace kt
