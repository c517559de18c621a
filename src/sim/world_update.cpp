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
#include "state/show_hours.h"
#include "state/world_rules.h"

namespace kt {

namespace {

constexpr int64_t kTicksPerHour = 3600 * kTicksPerSecond;

// The opening offer: released on or before the game's first hour, so no later offer is taken for
// it (those are offered ahead of their release).
bool IsOpeningOffer(const MovieData& m) { return m.releaseTime <= 0; }

// The new company's first movie (see MarketConfig), priced without a draw so that offering it
// moves no later draw of the world; null when none fits.
MoviePtr OpeningOffer(World& world, const MovieDataBase& catalogue) {
  const MarketConfig& market = world.tables.game.market;
  const float inflation = InflationAt(world.Game().time, world.tables.game.inflation);
  auto priceOf = [&](const MovieData& m) {
    return static_cast<int32_t>(market.priceLow * inflation * static_cast<float>(m.rating) *
                                static_cast<float>(market.newReleasePricePerRating));
  };
  const MovieData* best = nullptr;
  for (const MovieData& m : catalogue.allMovies) {
    if (m.releaseTime > 0 || m.releaseTime <= -static_cast<int64_t>(market.openingOfferMaxAgeHours))
      continue;
    if (priceOf(m) > market.openingOfferMaxPrice) continue;
    if (!best || m.rating > best->rating) best = &m;
  }
  if (!best) return nullptr;
  auto offer = std::make_shared<MovieData>(*best);
  offer->moviePrice = priceOf(*best);
  // It reaches the company's town on its first day: as fresh (and as hyped) as a new release.
  offer->releaseTime = 0;
  return offer;
}

int32_t OfferPrice(World& world, int32_t rating, int32_t perRating) {
  const MarketConfig& market = world.tables.game.market;
  float factor = world.Rng().Range(market.priceLow, market.priceHigh);
  float base = InflationAt(world.Game().time, world.tables.game.inflation) *
               static_cast<float>(rating) * static_cast<float>(perRating);
  return static_cast<int32_t>(factor * base);
}

}  // namespace

void UpdatePlannedMovies(GameData& game) {
  PlayerData& player = *game.player;
  for (const TheatrePtr& t : player.theatres) {
    // A production has no rating until its release gives it one (or while a damaged one cannot
    // be released); it waits off the screen until then instead of playing without one.
    MoviePtr shown = t->shownMovieID == -1 ? nullptr : player.GetBoughtMovieByID(t->shownMovieID);
    if (shown && IsUnrated(*shown)) {
      if (t->plannedMovieID == -1) t->plannedMovieID = t->shownMovieID;
      t->shownMovieID = -1;
    }
    if (t->plannedMovieID == -1) continue;
    MoviePtr planned = player.GetBoughtMovieByID(t->plannedMovieID);
    if (planned && planned->releaseTime < game.time && !IsUnrated(*planned)) {
      t->shownMovieID = t->plannedMovieID;
      t->plannedMovieID = -1;
    }
  }
}

void UpdateMovieAvailability(World& world, const MovieDataBase* catalogue) {
  GameData& game = world.Game();
  const int64_t now = game.time;
  const MarketConfig& market = world.tables.game.market;
  const int64_t leaveAt = SaturatingAdd(now, market.leaveHoursBefore);
  const bool opening = now < market.openingOfferHours;
  // Offers leave a day before their release; the opening offer stays for the company's first days.
  auto expired = [leaveAt, opening](const MoviePtr& m) {
    return m->releaseTime < leaveAt && !(opening && IsOpeningOffer(*m));
  };

  game.availableMovies.RemoveAll(expired);
  if (catalogue && opening) {
    MoviePtr first = OpeningOffer(world, *catalogue);
    if (first && !IsMovieAvailable(game, first->ID) && !game.player->HasBoughtMovieID(first->ID))
      game.availableMovies.Add(std::move(first));
  }
  if (catalogue) {
    const int32_t year = TimeManager::GetSpecificTime(now).year;
    const int64_t windowStart = SaturatingAdd(now, market.offerMinLeadHours);
    const int64_t windowEnd = SaturatingAdd(now, market.offerWindowHours);
    for (const MovieData& movie : catalogue->allMovies) {
      if (movie.movieYear > year + 1) break;
      // The window first: it is two comparisons, and it leaves out nearly the whole catalogue
      // before the searches of the offers and the owned movies.
      if (windowStart < movie.releaseTime && movie.releaseTime < windowEnd &&
          !IsMovieAvailable(game, movie.ID) && !game.player->HasBoughtMovieID(movie.ID)) {
        auto offer = std::make_shared<MovieData>(movie);
        offer->moviePrice = OfferPrice(world, offer->rating, market.newReleasePricePerRating);
        game.availableMovies.Add(std::move(offer));
      }
    }
  }

  game.availableClassics.RemoveAll(expired);
  if (!catalogue) return;
  while (game.availableClassics.size() < static_cast<size_t>(market.classicOffers)) {
    MoviePtr classic = catalogue->GetNextClassicMovie(game);
    if (game.availableClassics.empty()) {
      classic->releaseTime =
          static_cast<int32_t>(static_cast<uint32_t>(SaturatingAdd(now, market.firstClassicHours)));
    } else {
      classic->releaseTime =
          game.availableClassics.back()->releaseTime +
          world.Rng().Range(market.classicGapMinHours, market.classicGapEndHours);
    }
    classic->ID = game.highestClassicID;
    game.highestClassicID += 1;
    classic->moviePrice = OfferPrice(world, classic->rating, market.classicPricePerRating);
    game.availableClassics.Add(std::move(classic));
  }
}

void AnnounceReleases(World& world, int64_t from, int64_t to) {
  if (!world.events) return;
  for (const MoviePtr& m : world.Player().boughtMovies) {
    // The company's own productions have their premiere instead.
    if (!m || m->playerMovie || m->releaseTime <= from || m->releaseTime > to) continue;
    world.events->QueueNews("Out now: " + m->movieTitle.str(),
                            m->movieTitle.str() +
                                " is in cinemas from today. Put it on a screen in one of your "
                                "theatres and sell tickets!",
                            0, false);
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
    m->hypeBonus +=
        campaign.campaignBonus * world.Rng().Range(world.tables.game.press.campaignBonusLow,
                                                   world.tables.game.press.campaignBonusHigh);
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
  int step = 1;
  while (step <= nrSteps) {
    const int hour = TimeManager::GetSpecificTime(SaturatingAdd(startTime, step)).hour;
    const int slot = ShowSlotOfHour(hour);
    if (slot >= 0) {
      for (size_t i = 0; i < player.theatres.size(); ++i)
        player.theatres[i]->StartShow(slot, world);
    }
    const float p = static_cast<float>(step) / static_cast<float>(nrSteps);
    step += HoursToNextShow(hour);
    // The rest waits for the next frame once this one's share is spent; the panel shows how far.
    if (step <= nrSteps && pass.FrameSpent()) {
      pass.report({PassProgress::Stage::TICKETS, p, catchingUp});
      co_await NextFrame{};
    }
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
  const PressConfig& press = world.tables.game.press;
  const int64_t jitterStep = SaturatingMul(press.jitterStepSeconds, kTicksPerSecond);

  // Offers first, then the player's unreleased movies, in a random order.
  std::vector<std::pair<ShuffleKey, MoviePtr>> keyed;
  // Press previews are of movies still to come: an offer already out (the opening one) has none.
  for (const MoviePtr& m : game.availableMovies)
    if (game.time < m->releaseTime) keyed.emplace_back(random.NewKey(), m);
  for (const MoviePtr& m : game.player->boughtMovies)
    if (game.time < m->releaseTime && !m->isClassic) keyed.emplace_back(random.NewKey(), m);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<MoviePtr> candidates;
  candidates.reserve(keyed.size());
  for (auto& k : keyed) candidates.push_back(std::move(k.second));

  const int64_t now = world.NowTicks();
  // After a long absence only the events of the hours the cap lets through are caught up.
  const int64_t backlog = SaturatingMul(world.tables.game.maxTimeCalculationSteps, kTicksPerHour) /
                          std::max(timeFactor, 1);
  game.lastHypeEvent = std::max(game.lastHypeEvent, SaturatingSub(now, backlog));
  const int64_t interval = SaturatingMul(world.tables.game.hoursMeanHypeEvent, kTicksPerHour);
  // Every event moves the next one on by at least this much, so the backlog holds at most
  // backlog / shortestGap + 1 of them; the bound also holds where the stamps saturate.
  const int64_t shortestGap = std::max<int64_t>(interval + press.jitterMin * jitterStep, 1);
  const int64_t mostEvents = backlog / shortestGap + 1;

  for (int64_t queued = 0;
       queued < mostEvents && now >= SaturatingAdd(game.lastHypeEvent, interval); ++queued) {
    MovieData& movie =
        *candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    if (random.Range(0, 100) < press.badPercent) {
      movie.hypeBonus -= random.Range(press.badLow, press.badHigh);
      if (world.events) {
        world.events->QueueNews(
            "Test audiences not impressed!",
            movie.movieTitle + " failed to impress. Fans are sceptical of the movie's quality.", 0,
            false);
      }
    } else {
      movie.hypeBonus += random.Range(press.goodLow, press.goodHigh);
      if (world.events) {
        world.events->QueueNews("Positive press response!",
                                "The press praises an early preview of " + movie.movieTitle +
                                    ". Fans are getting excited!",
                                0, false);
      }
    }
    const int64_t jitter = random.Range(press.jitterMin, press.jitterEnd) * jitterStep;
    game.lastHypeEvent = SaturatingAdd(game.lastHypeEvent, SaturatingAdd(interval, jitter));
  }
  world.Save();
}

ProjectPtr RateReleasedProduction(World& world) {
  GameData& game = world.Game();
  ProjectPtr project = game.player->currentProject;
  if (!project || !project->movie) return nullptr;
  const MovieData& movie = *project->movie;
  if (movie.releaseTime == 0 || game.time < movie.releaseTime) return nullptr;
  // Rated once, by the first step of the pass that reaches the release.
  if (IsUnrated(movie)) project->CalculateMovieQuality(world);
  return project;
}

void UpdateMovieProject(World& world) {
  // A project that cannot be rated (a damaged save) throws here and stays as it is.
  ProjectPtr project = RateReleasedProduction(world);
  if (!project) return;
  PlayerData& player = world.Player();
  if (world.events) world.events->QueueMoviePremiere(project->movie);
  // The cast is kept; the pools it was chosen from are read only while casting, and over a long
  // career they would be most of the save.
  project->actorCandidates.Clear();
  project->directorCandidates.Clear();
  player.movieProjectArchive.Add(project);
  player.countMovieProjectID += 1;
  player.currentProject = NewMovieProject(player.countMovieProjectID);
}

}  // namespace kt

namespace kt {

namespace {
// The shop's sale marker shows from one second after the sale starts until the sale ends.
constexpr int64_t kSaleMarkerFrom = kTicksPerSecond;
constexpr size_t kFoodMarker = 0;
constexpr size_t kAdMarker = 1;
constexpr size_t kShopMarker = 8;
}  // namespace

AttentionMarkers ComputeAttentionMarkers(const World& world) {
  AttentionMarkers on{};
  const GameData& game = world.Game();
  const PlayerData& player = *game.player;

  const int32_t level = player.company->GetLevel(world.tables.game.level);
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

  const int64_t sinceSale = SaturatingSub(world.NowTicks(), game.nextPaymentEvent);
  on[kShopMarker] =
      !game.paymentEventSeen && sinceSale >= kSaleMarkerFrom &&
      sinceSale < static_cast<int64_t>(world.tables.shop.saleLengthSeconds) * kTicksPerSecond;
  return on;
}

}  // namespace kt
