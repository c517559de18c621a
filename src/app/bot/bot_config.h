#pragma once
// The playing bot's strategies: every number the bot decides by, in one table (bot_config.cpp).
#include <cstdint>
#include <string>
#include <vector>

namespace kt::bot {

struct Strategy {
  std::string name;
  std::string summary;  // one line for --help

  // How the player plays. A continuous player keeps the game open and looks at it every
  // `turnEveryGameHours`; a visiting one opens it at `visitHoursOfDay` (real hours after the run's
  // start, each real day) for `visitMinutes`, and the game is closed in between.
  bool continuous = false;
  int32_t turnEveryGameHours = 0;
  std::vector<int32_t> visitHoursOfDay;
  int32_t visitMinutes = 0;
  int32_t visitLookEverySeconds = 0;  // real seconds between looks during a visit

  // Money: what the bot keeps in hand before it spends on anything, as dollars, and the share of
  // the balance above that reserve one purchase may take.
  int64_t reserve = 0;
  float spendShare = 0;

  // Ticket prices: after a day whose fill stayed at or above `fillToRaise` the price of each
  // show goes one step up, at or below `fillToLower` one step down.
  float fillToRaise = 0;
  float fillToLower = 0;

  // Movies: how many coming (not yet released) movies the bot keeps bought ahead. A movie's
  // appeal is its rating times its hype today; a shown movie is replaced by one whose appeal is
  // at least (1 + `replaceAppealGain`) times its own, and a classic (dear) is bought only to
  // replace the weakest movie on show by (1 + `classicAppealGain`) times its appeal.
  int32_t spareMovies = 0;
  // The library: at this many movies the weakest released one that no theatre shows or plans is
  // deleted, and nothing more is bought but for a theatre with nothing to show (0: no limit), as
  // a player clears out what runs no more.
  int32_t keepMovies = 0;
  float replaceAppealGain = 0;
  float classicAppealGain = 0;

  // Food: stock is bought when the storage is below `refillBelowShare` of its capacity, up to
  // `refillToShare` of it, spread over the items on sale.
  float refillBelowShare = 0;
  float refillToShare = 0;

  // What the bot plays at all.
  bool produces = false;    // makes its own movies
  bool campaigns = false;   // runs marketing campaigns for its coming productions
  bool modernizes = false;  // modernizes theatres when it may
  bool unlocksCountries = false;

  int32_t maxStepsPerTurn = 0;  // a turn that wants more steps than this stops (a guard)
};

// The strategies by name; null for an unknown name.
const Strategy* FindStrategy(const std::string& name);
const std::vector<Strategy>& Strategies();

}  // namespace kt::bot
