#pragma once
// The day's shows: each theatre plays at the same five hours, and a show runs into the hour
// after its start (the last one past midnight).
#include <array>
#include <cstddef>

#include "state/calendar.h"

namespace kt {

inline constexpr int kShowSlots = 5;
inline constexpr std::array<int, kShowSlots> kShowHours{10, 13, 16, 20, 23};

// The show slot that starts at `hour` (0 = 10:00 ... 4 = 23:00), or -1 for an hour without one.
constexpr int ShowSlotOfHour(int hour) {
  for (int slot = 0; slot < kShowSlots; ++slot)
    if (kShowHours[static_cast<std::size_t>(slot)] == hour) return slot;
  return -1;
}

constexpr bool IsShowHour(int hour) { return ShowSlotOfHour(hour) >= 0; }

// Whether a show is on at `hour`: its start hour or the one after.
constexpr bool ShowRunningAt(int hour) {
  const int day = static_cast<int>(kHoursPerGameDay);
  return IsShowHour(hour) || IsShowHour((hour + day - 1) % day);
}

// Hours from a show's start to the next one's (the last show's to the next day's first); 1 from
// an hour without a show.
constexpr int HoursToNextShow(int hour) {
  const int slot = ShowSlotOfHour(hour);
  if (slot < 0) return 1;
  const int next = slot + 1 < kShowSlots ? kShowHours[static_cast<std::size_t>(slot + 1)]
                                         : kShowHours[0] + static_cast<int>(kHoursPerGameDay);
  return next - hour;
}

}  // namespace kt
