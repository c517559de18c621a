// A new advertising offer: audience class, duration class, pay and advertiser, in that order of
// draws.
#include <cmath>
#include <stdexcept>

#include "platform/services.h"
#include "state/game_data.h"
#include "state/world.h"
#include "state/world_rules.h"

namespace kt {

namespace {

// Audience classes: a higher minimum audience pays more.
constexpr int kAudienceClasses = 3;
constexpr float kNoMinimumFactor = 1.0f;
constexpr int kSmallAudienceFrom = 30, kSmallAudienceTo = 70;  // [from, to)
constexpr float kSmallAudienceFactor = 1.2f;
constexpr int kLargeAudienceFrom = 70, kLargeAudienceTo = 150;
constexpr float kLargeAudienceFactor = 1.5f;
constexpr float kSeatsToTens = 0.1f;
constexpr int32_t kSeatStep = 10;

// Duration classes: a shorter contract pays more per show.
constexpr int kDurationClasses = 3;
constexpr int kLongFrom = 17, kLongTo = 30;
constexpr int kMediumFrom = 7, kMediumTo = 16;
constexpr float kMediumBonus = 0.1f;
constexpr int kShortFrom = 3, kShortTo = 6;
constexpr float kShortBonus = 0.2f;

constexpr float kPayTens = 12.0f;  // tens of dollars per show at factor 1, before inflation
constexpr int32_t kPayStep = 10;

// The first day boundary at or after `time`.
int64_t CeilDays(int64_t time) {
  int64_t days = time / kHoursPerGameDay;
  if (time % kHoursPerGameDay > 0) ++days;
  return days;
}

}  // namespace

void AdData::CreateAd(int setID, const World& world) {
  Random& random = world.Rng();
  const int64_t now = world.Game().time;

  ID = setID;

  float factor = kNoMinimumFactor;
  minSeats = 0;
  switch (random.Range(0, kAudienceClasses)) {
    case 1:
      minSeats = static_cast<int32_t>(std::floor(
                     static_cast<float>(random.Range(kSmallAudienceFrom, kSmallAudienceTo)) *
                     kSeatsToTens)) *
                 kSeatStep;
      factor = kSmallAudienceFactor;
      break;
    case 2:
      minSeats = static_cast<int32_t>(std::floor(
                     static_cast<float>(random.Range(kLargeAudienceFrom, kLargeAudienceTo)) *
                     kSeatsToTens)) *
                 kSeatStep;
      factor = kLargeAudienceFactor;
      break;
    default:
      break;
  }

  int days = 0;
  switch (random.Range(0, kDurationClasses)) {
    case 2:
      days = random.Range(kLongFrom, kLongTo);
      break;
    case 1:
      days = random.Range(kMediumFrom, kMediumTo);
      factor += kMediumBonus;
      break;
    default:
      days = random.Range(kShortFrom, kShortTo);
      factor += kShortBonus;
      break;
  }

  endTime = (static_cast<int64_t>(days) + CeilDays(now)) * kHoursPerGameDay;
  revPerShowing = static_cast<int32_t>(std::floor(factor * InflationAt(now) * kPayTens)) * kPayStep;
  companyID = random.Range(0, static_cast<int>(world.tables.advertisers.companyItems.size()));
}

}  // namespace kt
