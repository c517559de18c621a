// A new advertising offer: audience class, duration class, pay and advertiser, in that order of
// draws.
#include <cmath>
#include <stdexcept>

#include "platform/services.h"
#include "state/config_tables.h"
#include "state/game_data.h"
#include "state/world.h"
#include "state/world_rules.h"

namespace kt {

namespace {

// The draw of the audience class and of the duration class: three of each.
constexpr int kAudienceClasses = 3;
constexpr int kDurationClasses = 3;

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

  const AdOfferConfig& k = world.tables.game.adOffers;
  const float seatsToSteps = 1.0f / static_cast<float>(k.seatStep);
  auto drawSeats = [&](const AdOfferConfig::Range& r) {
    return static_cast<int32_t>(
               std::floor(static_cast<float>(random.Range(r.from, r.to)) * seatsToSteps)) *
           k.seatStep;
  };
  float factor = k.anyAudienceFactor;
  minSeats = 0;
  switch (random.Range(0, kAudienceClasses)) {
    case 1:
      minSeats = drawSeats(k.smallAudience);
      factor = k.smallAudience.value;
      break;
    case 2:
      minSeats = drawSeats(k.largeAudience);
      factor = k.largeAudience.value;
      break;
    default:
      break;
  }

  // Shorter contracts pay more per show.
  int days = 0;
  switch (random.Range(0, kDurationClasses)) {
    case 2:
      days = random.Range(k.longDays.from, k.longDays.to);
      factor += k.longDays.value;
      break;
    case 1:
      days = random.Range(k.mediumDays.from, k.mediumDays.to);
      factor += k.mediumDays.value;
      break;
    default:
      days = random.Range(k.shortDays.from, k.shortDays.to);
      factor += k.shortDays.value;
      break;
  }

  endTime = (static_cast<int64_t>(days) + CeilDays(now)) * kHoursPerGameDay;
  revPerShowing = static_cast<int32_t>(std::floor(
                      factor * InflationAt(now, world.tables.game.inflation) * k.basePay)) *
                  k.payStep;
  companyID = random.Range(0, static_cast<int>(world.tables.advertisers.companyItems.size()));
}

}  // namespace kt
