#pragma once
// Plays a strategy in a session, as its player would spend the real days, or plays back a
// recorded run line by line without deciding anything.
#include <cstdint>
#include <functional>
#include <istream>
#include <string>

#include "app/bot/bot.h"
#include "app/bot/session.h"

namespace kt::bot {

// How long a run lasts: real days of the wall clock, or game hours that pass in the game.
struct RunLength {
  int64_t realDays = -1;
  int64_t gameHours = -1;
};

// What the game stood at when the player last put it down.
struct Snapshot {
  int64_t gameTime = 0;
  int64_t money = 0;
  int64_t revenue = 0;
  int32_t level = 0;
};

struct RunHooks {
  // After each whole real day since the start (1, 2, ...), with the game as last seen.
  std::function<void(int64_t day, const Snapshot& last)> onRealDay;
};

// Plays until the length is reached, then leaves the game closed (and so saved). False with
// `error` set when a command could not run.
bool PlayStrategy(Session& session, Bot& bot, const RunLength& length, const RunHooks& hooks,
                  std::string& error);

// Runs every command line of a recorded run after its header; blank lines and lines starting
// with '#' are skipped.
bool PlayRecorded(Session& session, std::istream& commands, std::string& error);

Snapshot SnapshotOf(Scene& scene);

// The whole seconds after lastUpdate at which a clock pass at factor `f` sees `hours` game
// hours, by the clock's own single-precision rule.
int64_t SecondsForHours(int64_t hours, int32_t f);

}  // namespace kt::bot
