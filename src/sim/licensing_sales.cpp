// The daily licensing sales of released productions, booked at 06:00 of each game day a pass
// covers; a long catch-up yields a frame whenever the pass has spent its share of one.
#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "platform/format.h"
#include "platform/services.h"
#include "sim/time_manager.h"
#include "state/calendar.h"
#include "state/world_rules.h"

namespace kt {

namespace {

constexpr int kSalesHour = 6;
static_assert(TimeManager::kSalesDays == kSalesCurveDays, "the tables check the curve's length");

// Revenue is summed in 64 bits but the history cells hold 32; a larger sum is stored as the limit
// instead of wrapping.
int32_t ToHistory(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The day of the curve a movie released at game hour `release` sells on at the 06:00 `saleHour`:
// 0 at the first 06:00 after its release, one more each day after; -1 before that. Counted
// from the release itself, not from the pass, so every day is booked once however the passes
// fall around it.
int64_t CurveDay(int64_t release, int64_t saleHour) {
  const int64_t hoursTo =
      (kSalesHour - TimeManager::GetSpecificTime(release).hour + kHoursPerGameDay) %
      kHoursPerGameDay;
  const int64_t firstSale = SaturatingAdd(release, hoursTo == 0 ? kHoursPerGameDay : hoursTo);
  if (saleHour < firstSale) return -1;
  return (saleHour - firstSale) / kHoursPerGameDay;
}

}  // namespace

Routine CalculateSales(ClockPass& pass, const std::array<float, 60>& salesPerc) {
  const int passedSteps = static_cast<int>(pass.hours);
  std::vector<int64_t> saleHours;  // the 06:00s of the pass, in order
  for (int j = 1; j <= passedSteps; ++j) {
    const int64_t hour = SaturatingAdd(pass.startTime, j);
    if (TimeManager::GetSpecificTime(hour).hour == kSalesHour) saleHours.push_back(hour);
  }
  const int days = static_cast<int>(saleHours.size());
  if (days == 0) co_return;

  World& world = pass.world;
  GameData& game = world.Game();
  PlayerData& player = *game.player;
  std::vector<MoviePtr> released;
  for (const ProjectPtr& project : player.movieProjectArchive)
    if (project->movie && project->movie->releaseTime <= game.time)
      released.push_back(project->movie);
  const int count = static_cast<int>(released.size());
  Random& random = world.Rng();
  // Past the curve a production only trickles.
  const LicensingConfig& licensing = world.tables.game.licensing;

  int64_t total = 0;
  for (int i = 0; i < days; ++i) {
    std::array<int64_t, kMarkets> revenue{};
    float p = 0;
    if (i >= 1 && count > 0) {
      p = static_cast<float>(i * count + count) / static_cast<float>(count * days);
    }
    pass.report({PassProgress::Stage::SALES, p, passedSteps > 1});

    for (const MoviePtr& movie : released) {
      ProjectPtr project = player.GetMovieProjectByMovieID(movie->ID);
      // A movie released later in the pass sells from the first 06:00 after its release.
      const int64_t x = CurveDay(movie->releaseTime, saleHours[static_cast<size_t>(i)]);
      if (project && x >= 0) {
        const float fees = static_cast<float>(project->totalLicensingFees);
        float share = 0;
        if (x <= licensing.lastCurveDay) {
          share = salesPerc[static_cast<size_t>(x)];
        } else if (random.Range(0, 100) < licensing.tricklePercent) {
          share = random.Range(licensing.trickleLow, licensing.trickleHigh);
        }

        int64_t earned = RoundToInt(share * fees);
        revenue[0] += earned;
        for (int k = 1; k < kMarkets; ++k) {
          const float bonus = player.sales->countryBoni.at(static_cast<size_t>(k - 1));
          if (bonus > 0) {
            const int64_t amount = RoundToInt(share * fees * bonus);
            revenue[static_cast<size_t>(k)] += amount;
            earned += amount;
          }
        }
        project->allTimeLicensingFees += earned;
      }
      if (pass.FrameSpent()) co_await NextFrame{};
    }

    Array2D<int32_t>& history = player.sales->countryRevenueHistory;
    // Older days move one column on first, so the day just booked takes column 0 alone.
    for (int k = 0; k < kMarkets; ++k) {
      for (int d = kHistoryDays - 1; d >= 1; --d) history(k, d) = history(k, d - 1);
      history(k, 0) = ToHistory(revenue[static_cast<size_t>(k)]);
      total += revenue[static_cast<size_t>(k)];
    }
  }

  player.ChangeMoney(total, true, true, world, MoneyKind::LICENSING);
}

}  // namespace kt
