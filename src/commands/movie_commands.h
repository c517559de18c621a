#pragma once
// Buying the rights to a movie of the market or a classic, and deleting an owned movie.
#include <cstdint>

#include "commands/command.h"
#include "state/world.h"

namespace kt {

// Whether `offer` (of the market or the classics) can be bought: not owned yet, and the money
// for its price.
CommandCheck CheckBuyMovie(const World& world, const MovieData& offer);
// Moves the offer into the owned movies (kept in release order), off the market's offers, and
// pays for it. An offer the market has just dropped from its list is still bought.
CommandResult DoBuyMovie(World& world, const MoviePtr& offer);
// The same for a classic, off the classics on offer.
CommandResult DoBuyClassic(World& world, const MoviePtr& offer);

// Whether the owned movie `movieID` can be deleted: it is owned and not the only one.
CommandCheck CheckDeleteMovie(const World& world, int32_t movieID);
// Deletes it, taking it off every theatre's show and plan, and saves.
CommandResult DoDeleteMovie(World& world, int32_t movieID);

}  // namespace kt
