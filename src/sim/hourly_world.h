#pragma once
// The hourly world as functions over the game state and the tables: what a clock pass runs, in
// this order (the clock registers them so): the company's production due for release is rated
// and released, planned movies start, the market's offers change, campaigns end, the shows play,
// expired ads are replaced, licensing sales are booked, press events come. None of them touches
// a screen.
#include <array>
#include <cstdint>

#include "platform/routine.h"
#include "state/movie_data_base.h"
#include "state/world.h"

namespace kt {

struct ClockPass;

// How far a long step of a pass has come.
struct PassProgress {
  enum class Stage { TICKETS, SALES };
  Stage stage = Stage::TICKETS;
  float fraction = 0;       // 0 to 1
  bool catchingUp = false;  // the pass covers more than one game hour
};

// The attention markers of the tower, in this order: food, ads, six theatres, the shop's offer.
inline constexpr int kMarkers = 9;
inline constexpr int kFirstTheatreMarker = 2;
inline constexpr int kTheatreMarkers = 6;
using AttentionMarkers = std::array<bool, kMarkers>;

// A production's movie before its release has given it a rating.
inline bool IsUnrated(const MovieData& movie) { return movie.rating < 0; }

// Gives the company's production its quality and rating once its release has come. Returns the
// project then (rated now or before), else null.
ProjectPtr RateReleasedProduction(World& world);
// Moves a planned movie to the screen once it is released and rated; an unrated one on a screen
// goes back to waiting.
void UpdatePlannedMovies(GameData& game);
// `catalogue` may be null (no catalogue loaded): the offers only expire then.
void UpdateMovieAvailability(World& world, const MovieDataBase* catalogue);
void CheckMarketing(World& world);
// A news item for each bought movie released in the game hours (from, to].
void AnnounceReleases(World& world, int64_t from, int64_t to);
Routine CalculateShows(ClockPass& pass);
void UpdateAds(World& world);
// `salesPerc`: the share of a production's fees sold on each of its first days.
Routine CalculateSales(ClockPass& pass, const std::array<float, 60>& salesPerc);
// `timeFactor`: the clock's speed, which bounds how far back a long absence is caught up.
void CheckRandomEvents(World& world, int32_t timeFactor);
// Rates and archives the production once its release has come, before the pass's shows and
// sales: it plays with its real rating from the first show after its release and sells from the
// first 06:00 after it, also when the release falls inside a catch-up.
void UpdateMovieProject(World& world);
AttentionMarkers ComputeAttentionMarkers(const World& world);

}  // namespace kt
