#pragma once
// Free functions of the world's rules that belong to no single record.
#include <cstdint>

namespace kt {

// Price index at game time `gameTime` (hours): 1 in the first game year, +0.07 each year after.
float InflationAt(int64_t gameTime);

// Game hours in a game year (12 months of 30 days).
inline constexpr int64_t kHoursPerGameYear = 8640;
inline constexpr int64_t kHoursPerGameDay = 24;

// What a level-up's crystal adds to the ultra time boost: 72 real hours, in wall-clock ticks.
inline constexpr int64_t kCrystalRewardTicks = 72LL * 3600 * 10'000'000;

}  // namespace kt
