#pragma once
// Movie IDs come in three kinds that must never meet: a new release is numbered by its line in
// the catalogue (a few thousand), an offered classic counts up from kFirstClassicID (one every
// two game days at most, so a game's whole clock stays far below kFirstProductionID), and the
// movie of a production counts up from kFirstProductionID. A theatre, the market and the
// archive find a movie by its ID alone, so two movies with one ID are taken for each other.
#include <cstdint>
#include <string>
#include <vector>

#include "state/game_data.h"

namespace kt {

class MovieDataBase;

inline constexpr int32_t kFirstClassicID = 10'000;
inline constexpr int32_t kFirstProductionID = 1'000'000'000;
// Older games numbered productions from here, among the catalogue's releases.
inline constexpr int32_t kOldFirstProductionID = 1'000;

// The ID for the movie of the production the player of `game` starts now: kFirstProductionID
// plus the project number, or, when a damaged save has that one taken or out of range, the
// lowest production ID no other movie of `game` holds.
int32_t NewProductionMovieID(const GameData& game);

// One production moved to a production ID by RenumberClashingProductions.
struct RenumberedProduction {
  std::string title;
  int32_t from = 0;
  int32_t to = 0;
  std::string clash;     // what else has (or can have) the old ID
  int theatreSlots = 0;  // shown and planned slots that followed the movie
};

// Gives every production whose movie ID a release of `catalogue`, a classic, or another movie of
// the game can have (or -1, which means none) a production ID, and moves the theatres' shown
// and planned slots that meant it along. A game without such a clash is left exactly as it is.
std::vector<RenumberedProduction> RenumberClashingProductions(GameData& game,
                                                              const MovieDataBase& catalogue);

// The log line that tells of one renumbering.
std::string DescribeRenumbering(const RenumberedProduction& r);

}  // namespace kt
