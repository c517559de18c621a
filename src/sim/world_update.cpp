// The hourly world around the shows: planned movies, the market's offers, marketing, ads,
// press events and the release of the company's production. Each runs once per clock pass and
// looks at the new game time only.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/format.h"
#include "platform/services.h"
#include "sim/time_manager.h"
#include "state/config_tables.h"
#include "state/game_ports.h"
#include "state/movie_data_base.h"
#include "state/world_rules.h"

namespace kt {

namespace {

// An offer leaves the market a day before its release (for a classic: before its end).
constexpr int64_t kOfferLeadHours = 24;
// New releases are offered from 90 days ahead until one hour before.
constexpr int64_t kOfferWindowHours = 2160;
constexpr int64_t kOfferMinLeadHours = 1;
constexpr int32_t kNewReleasePricePerRating = 1600;
constexpr int32_t kClassicPricePerRating = 1800;
constexpr float kPriceLow = 0.95f;
constexpr float kPriceHigh = 1.1f;
// Classic offers end two to five days after the one before; the first three days from now.
constexpr int kClassicGapMin = 48;
constexpr int kClassicGapEnd = 120;
constexpr int64_t kFirstClassicHours = 72;
constexpr int kClassicOffers = 5;  // classics on offer at any time

constexpr float kMarketingLow = 0.9f;
constexpr float kMarketingHigh = 1.1f;

constexpr int kBadPressPercent = 30;
constexpr float kBadPressLow = 0.02f;
constexpr float kBadPressHigh = 0.07f;
constexpr float kGoodPressLow = 0.05f;
constexpr float kGoodPressHigh = 0.13f;
// Each press event comes 30 minutes early to 28 min 20 s late, in steps of 100 s.
constexpr int kPressJitterMin = -18;
constexpr int kPressJitterEnd = 18;
constexpr int64_t kPressJitterStepTicks = 100 * kTicksPerSecond;
constexpr int64_t kTicksPerHour = 3600 * kTicksPerSecond;

// Show slots by game hour; -1 for an hour without a show.
int SlotOfHour(int hour) {
  switch (hour) {
    case 10:
      return 0;
    case 13:
      return 1;
    case 16:
      return 2;
    case 20:
      return 3;
    case 23:
      return 4;
    default:
      return -1;
  }
}

// Steps from one show hour straight to the next.
int StepAfterHour(int hour) {
  switch (hour) {
    case 10:
    case 13:
    case 20:
      return 3;
    case 16:
      return 4;
    case 23:
      return 11;
    default:
      return 1;
  }
}

int32_t OfferPrice(World& world, int32_t rating, int32_t perRating) {
  float factor = world.Rng().Range(kPriceLow, kPriceHigh);
  float base =
      InflationAt(world.Game().time) * static_cast<float>(rating) * static_cast<float>(perRating);
  return static_cast<int32_t>(factor * base);
}

}  // namespace

void UpdatePlannedMovies(GameData& game) {
  PlayerData& player = *game.player;
  for (const TheatrePtr& t : player.theatres) {
    if (t->plannedMovieID == -1) continue;
    MoviePtr planned = player.GetBoughtMovieByID(t->plannedMovieID);
    if (planned && planned->releaseTime < game.time) {
      t->shownMovieID = t->plannedMovieID;
      t->plannedMovieID = -1;
    }
  }
}

void UpdateMovieAvailability(World& world, const MovieDataBase* catalogue) {
  GameData& game = world.Game();
  const int64_t now = game.time;
  auto expired = [now](const MoviePtr& m) { return m->releaseTime < now + kOfferLeadHours; };

  game.availableMovies.RemoveAll(expired);
  if (catalogue) {
    const int32_t year = TimeManager::GetSpecificTime(now).year;
    for (const MovieData& movie : catalogue->allMovies) {
      if (movie.movieYear > year + 1) break;
      if (IsMovieAvailable(game, movie.ID)) continue;
      if (now + kOfferMinLeadHours < movie.releaseTime &&
          movie.releaseTime < now + kOfferWindowHours && !game.player->HasBoughtMovieID(movie.ID)) {
        auto offer = std::make_shared<MovieData>(movie);
        offer->moviePrice = OfferPrice(world, offer->rating, kNewReleasePricePerRating);
        game.availableMovies.Add(std::move(offer));
      }
    }
  }

  game.availableClassics.RemoveAll(expired);
  if (!catalogue) return;
  while (game.availableClassics.size() < static_cast<size_t>(kClassicOffers)) {
    MoviePtr classic = catalogue->GetNextClassicMovie(game);
    if (game.availableClassics.empty()) {
      classic->releaseTime = static_cast<int32_t>(static_cast<uint32_t>(now + kFirstClassicHours));
    } else {
      classic->releaseTime = game.availableClassics.back()->releaseTime +
                             world.Rng().Range(kClassicGapMin, kClassicGapEnd);
    }
    classic->ID = game.highestClassicID;
    game.highestClassicID += 1;
    classic->moviePrice = OfferPrice(world, classic->rating, kClassicPricePerRating);
    game.availableClassics.Add(std::move(classic));
  }
}

void CheckMarketing(World& world) {
  GameData& game = world.Game();
  for (const MoviePtr& m : game.player->boughtMovies) {
    Marketing& mk = m->marketing;
    if (mk.marketingEndDate == 0 || game.time < mk.marketingEndDate) continue;
    // A type outside the table is a damaged save: at() reports it instead of reading past the end.
    const MarketingItem& campaign =
        world.tables.campaigns.at(static_cast<size_t>(mk.marketingType));
    m->hypeBonus += campaign.campaignBonus * world.Rng().Range(kMarketingLow, kMarketingHigh);
    mk.marketingEndDate = 0;
  }
}

Routine CalculateShows(ClockPass& pass) {
  const int nrSteps = static_cast<int>(pass.hours);
  const int64_t startTime = pass.startTime;
  const bool catchingUp = nrSteps > 1;
  pass.report({PassProgress::Stage::TICKETS, 0, catchingUp});
  co_await NextFrame{};

  World& world = pass.world;
  const PlayerData& player = world.Player();
  float p = 0;
  int step = 1;
  while (step <= nrSteps) {
    const int hour = TimeManager::GetSpecificTime(startTime + step).hour;
    if (step % 10 == 0) pass.report({PassProgress::Stage::TICKETS, p, catchingUp});
    const int slot = SlotOfHour(hour);
    if (slot >= 0) {
      for (size_t i = 0; i < player.theatres.size(); ++i)
        player.theatres[i]->StartShow(slot, world);
    }
    p = static_cast<float>(step) / static_cast<float>(nrSteps);
    step += StepAfterHour(hour);
    if (step % 10 == 0) co_await NextFrame{};
  }
}

void UpdateAds(World& world) {
  GameData& game = world.Game();
  PlayerData& player = *game.player;
  player.ads.RemoveAll([&](const AdPtr& ad) {
    if (ad->endTime >= game.time) return false;
    for (const TheatrePtr& t : player.theatres)
      if (t->shownAdID == ad->ID) t->shownAdID = -1;
    return true;
  });
  const int64_t missing = static_cast<int64_t>(world.tables.game.nrAvailableAds) -
                          static_cast<int64_t>(player.ads.size());
  for (int64_t i = 0; i < missing; ++i) {
    auto ad = std::make_shared<AdData>();
    ad->CreateAd(game.highestAdID, world);
    player.ads.Add(std::move(ad));
    game.highestAdID += 1;
  }
}

void CheckRandomEvents(World& world, int32_t timeFactor) {
  GameData& game = world.Game();
  if (game.availableMovies.empty()) return;
  Random& random = world.Rng();

  // Offers first, then the player's unreleased movies, in a random order.
  std::vector<std::pair<ShuffleKey, MoviePtr>> keyed;
  for (const MoviePtr& m : game.availableMovies) keyed.emplace_back(random.NewKey(), m);
  for (const MoviePtr& m : game.player->boughtMovies)
    if (game.time < m->releaseTime && !m->isClassic) keyed.emplace_back(random.NewKey(), m);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<MoviePtr> candidates;
  candidates.reserve(keyed.size());
  for (auto& k : keyed) candidates.push_back(std::move(k.second));

  const int64_t now = world.NowTicks();
  // After a long absence only the events of the hours the cap lets through are caught up.
  const int64_t backlog =
      static_cast<int64_t>(world.tables.game.maxTimeCalculationSteps) * kTicksPerHour / timeFactor;
  game.lastHypeEvent = std::max(game.lastHypeEvent, now - backlog);
  const int64_t interval =
      static_cast<int64_t>(world.tables.game.hoursMeanHypeEvent) * kTicksPerHour;

  while (now >= game.lastHypeEvent + interval) {
    MovieData& movie =
        *candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    if (random.Range(0, 100) < kBadPressPercent) {
      movie.hypeBonus -= random.Range(kBadPressLow, kBadPressHigh);
      if (world.events) {
        world.events->QueueNews(
            "Test audiences not impressed!",
            movie.movieTitle + " failed to impress. Fans are sceptical of the movie's quality.", 0,
            false);
      }
    } else {
      movie.hypeBonus += random.Range(kGoodPressLow, kGoodPressHigh);
      if (world.events) {
        world.events->QueueNews("Positive press response!",
                                "The press praises an early preview of " + movie.movieTitle +
                                    ". Fans are getting excited!",
                                0, false);
      }
    }
    game.lastHypeEvent +=
        interval + random.Range(kPressJitterMin, kPressJitterEnd) * kPressJitterStepTicks;
  }
  world.Save();
}

void UpdateMovieProject(World& world) {
  GameData& game = world.Game();
  PlayerData& player = *game.player;
  ProjectPtr project = player.currentProject;
  if (!project || !project->movie) return;
  MoviePtr movie = project->movie;
  if (movie->releaseTime == 0 || game.time < movie->releaseTime) return;

  project->CalculateMovieQuality(world);
  if (world.events) world.events->QueueMoviePremiere(movie);
  player.movieProjectArchive.Add(project);
  player.countMovieProjectID += 1;
  player.currentProject = NewMovieProject(player.countMovieProjectID);
}

}  // namespace kt

namespace kt {

namespace {
// The shop's sale marker: shown from one second after the sale starts until a day has passed.
constexpr int64_t kSaleMarkerFrom = kTicksPerSecond;
constexpr int64_t kSaleMarkerUntil = 86'400 * kTicksPerSecond;
constexpr size_t kFoodMarker = 0;
constexpr size_t kAdMarker = 1;
constexpr size_t kShopMarker = 8;
}  // namespace

AttentionMarkers ComputeAttentionMarkers(const World& world) {
  AttentionMarkers on{};
  const GameData& game = world.Game();
  const PlayerData& player = *game.player;

  const int32_t level = player.company->GetLevel();
  for (const FoodConfigItem& item : world.tables.food.foodItems) {
    if (item.unlockLevel <= level &&
        player.food->foodAvailable.at(static_cast<size_t>(item.index)) == 0) {
      on[kFoodMarker] = true;
      break;
    }
  }

  for (const TheatrePtr& t : player.theatres) {
    AdPtr ad = t->shownAdID == -1 ? nullptr : player.GetAdByID(t->shownAdID);
    if (!ad || ad->endTime < game.time) {
      on[kAdMarker] = true;
      break;
    }
  }

  for (size_t i = 0; i < player.theatres.size() && i < static_cast<size_t>(kTheatreMarkers); ++i)
    on[kFirstTheatreMarker + i] = !player.HasBoughtMovieID(player.theatres[i]->shownMovieID);

  const int64_t sinceSale = world.NowTicks() - game.nextPaymentEvent;
  on[kShopMarker] =
      !game.paymentEventSeen && sinceSale >= kSaleMarkerFrom && sinceSale < kSaleMarkerUntil;
  return on;
}

}  // namespace kt
