/*
 * Moves movies from a list of offers to the player's owned movies, and removes owned ones. Both
 * purchases make sure a game exists before they reach for its offer list, then share one helper
 * that checks, updates the two lists and takes the money. Deletion has its own check and leaves
 * the removal to the player's record. The checks take a const world and change nothing, so a
 * refused command leaves the lists and the money as they were.
 */
#include "commands/movie_commands.h"

#include "commands/command_log.h"

namespace kt {

namespace {
const char* const kOwned = "Already owned.";
const char* const kNotOwned = "This movie is not owned.";
const char* const kLastMovie = "The last movie cannot be deleted.";

CommandResult BuyOffer(World& world, List<MoviePtr>& offers, const MoviePtr& toBuy) {
  if (!toBuy) return CommandResult::Refused(CommandCheck::No(kNotOwned));
  const CommandCheck check = CheckBuyMovie(world, *toBuy);
  if (!check) return CommandResult::Refused(check);
  PlayerData& player = world.Player();
  player.boughtMovies.Add(toBuy);
  // The new movie is added at the end, so the list is sorted again by release time.
  player.boughtMovies.Sort(
      [](const MoviePtr& a, const MoviePtr& b) { return a->releaseTime < b->releaseTime; });
  offers.Remove(toBuy);
  // Both purchases come through here; the address of the list tells which one it is and picks the
  // word for the log.
  LogCommand(world, std::string(&offers == &world.Game().availableClassics ? "buy-classic "
                                                                           : "buy-movie ") +
                        std::to_string(toBuy->ID));
  player.ChangeMoney(-check.price, true, true, world);
  return CommandResult::Done(check.price);
}
}  // namespace

CommandCheck CheckBuyMovie(const World& world, const MovieData& offer) {
  const int64_t price = offer.moviePrice;
  if (!world.HasGame()) return CommandCheck::No(kNoGame, price);
  const PlayerData& player = world.Player();
  if (offer.playerMovie || player.HasBoughtMovieID(offer.ID))
    return CommandCheck::No(kOwned, price);
  // Money equal to the price is enough: 500 dollars buy a movie at 500.
  if (player.Money() < price) return CommandCheck::No(kNotEnoughMoney, price);
  return CommandCheck::Yes(price);
}

CommandResult DoBuyMovie(World& world, const MoviePtr& offer) {
  if (!world.HasGame()) return CommandResult::Refused(CommandCheck::No(kNoGame));
  return BuyOffer(world, world.Game().availableMovies, offer);
}

CommandResult DoBuyClassic(World& world, const MoviePtr& offer) {
  if (!world.HasGame()) return CommandResult::Refused(CommandCheck::No(kNoGame));
  return BuyOffer(world, world.Game().availableClassics, offer);
}

CommandCheck CheckDeleteMovie(const World& world, int32_t movieID) {
  if (!world.HasGame()) return CommandCheck::No(kNoGame);
  const PlayerData& player = world.Player();
  if (!player.HasBoughtMovieID(movieID)) return CommandCheck::No(kNotOwned);
  // Ownership is tested first, so an unknown ID gets the not-owned answer even when one movie is
  // left.
  if (player.boughtMovies.size() <= 1) return CommandCheck::No(kLastMovie);
  return CommandCheck::Yes();
}

CommandResult DoDeleteMovie(World& world, int32_t movieID) {
  const CommandCheck check = CheckDeleteMovie(world, movieID);
  if (!check) return CommandResult::Refused(check);
  LogCommand(world, "delete-movie " + std::to_string(movieID));
  world.Player().RemoveMovieByID(movieID, world);  // saves
  return CommandResult::Done(0);
}

}  // namespace kt
