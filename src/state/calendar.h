#pragma once
// The game's calendar: game time counts hours from 00:00 on 1 January 1990, a month has 30 days
// and a year 12 months (360 days). Real time is the wall clock's and has a calendar of its own.
#include <cstdint>

namespace kt {

inline constexpr int32_t kFirstGameYear = 1990;
inline constexpr int64_t kHoursPerGameDay = 24;
inline constexpr int64_t kDaysPerGameMonth = 30;
inline constexpr int64_t kMonthsPerGameYear = 12;
inline constexpr int64_t kHoursPerGameMonth = kDaysPerGameMonth * kHoursPerGameDay;
inline constexpr int64_t kHoursPerGameYear = kMonthsPerGameYear * kHoursPerGameMonth;

}  // namespace kt
