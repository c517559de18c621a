/*
 * Builds the strategy table once, on the first call, and finds an entry in it by name. The table
 * is const and lasts until the program ends, so a pointer or reference into it, like the one a Bot
 * holds, stays valid.
 */
#include "app/bot/bot_config.h"

namespace kt::bot {

const std::vector<Strategy>& Strategies() {
  static const std::vector<Strategy> table = [] {
    std::vector<Strategy> s;

    Strategy careful;
    careful.name = "careful";
    careful.summary = "opens the game three times a real day for a few minutes; closed between";
    careful.continuous = false;
    // Kept in ascending order: PlayVisits only moves the clock forward, so an hour listed after a
    // later one would be visited at once.
    careful.visitHoursOfDay = {0, 5, 12};  // a morning, an afternoon and an evening look
    careful.visitMinutes = 4;
    careful.visitLookEverySeconds = 20;
    careful.reserve = 5'000;
    careful.spendShare = 0.5f;
    careful.fillToRaise = 0.9f;
    careful.fillToLower = 0.5f;
    careful.spareMovies = 1;
    careful.keepMovies = 40;
    careful.replaceAppealGain = 0.3f;
    careful.classicAppealGain = 1.0f;
    careful.refillBelowShare = 0.3f;
    careful.refillToShare = 0.8f;
    careful.produces = true;
    careful.campaigns = false;
    careful.modernizes = true;
    careful.unlocksCountries = true;
    careful.maxStepsPerTurn = 400;
    s.push_back(careful);

    Strategy eager;
    eager.name = "eager";
    eager.summary = "keeps the game open and looks at it every few game hours";
    eager.continuous = true;
    // Has to be above zero in a continuous strategy, since PlayContinuously works out from it how
    // far to move the clock between looks.
    eager.turnEveryGameHours = 3;
    eager.reserve = 2'000;
    eager.spendShare = 0.8f;
    eager.fillToRaise = 0.85f;
    eager.fillToLower = 0.6f;
    eager.spareMovies = 2;
    eager.keepMovies = 60;
    eager.replaceAppealGain = 0.2f;
    eager.classicAppealGain = 1.0f;
    eager.refillBelowShare = 0.5f;
    eager.refillToShare = 1.0f;
    eager.produces = true;
    eager.campaigns = true;
    eager.modernizes = true;
    eager.unlocksCountries = true;
    eager.maxStepsPerTurn = 400;
    s.push_back(eager);
    return s;
  }();
  return table;
}

const Strategy* FindStrategy(const std::string& name) {
  for (const Strategy& s : Strategies())
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace kt::bot
