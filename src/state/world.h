#pragma once
// What the rules on the records reach besides the records: the run's game, the authored tables,
// the services (random numbers, wall clock, analytics), and the ports up to the screens and the
// save. The data manager keeps the run's one World; a test of the rules makes its own from the
// tables and fake services, with no engine and no screens.
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/services.h"
#include "state/budget_table.h"
#include "state/game_data.h"
#include "state/game_ports.h"
#include "state/money_tally.h"

namespace kt {

struct ContentTables;

// The shows since the World was made, by how they went; read around a clock pass to tell the player
// what happened while the game was away.
struct ShowTally {
  int64_t played = 0;         // shows of an owned movie
  int64_t empty = 0;          // of those, shows that sold no seat
  int64_t withoutSnacks = 0;  // shows with an audience and a snack stand with nothing to sell
  int64_t dark = 0;           // show times of a theatre with no movie on
};

struct World {
  World(const ContentTables& contentTables, Services& runServices);
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Whether a game with its player is loaded.
  bool HasGame() const { return game && game->player; }
  // The game being played; a logic_error when none is loaded.
  GameData& Game() const {
    if (!game || !game->player) throw std::logic_error("no game is loaded");
    return *game;
  }
  PlayerData& Player() const { return *Game().player; }
  Random& Rng() const {
    if (!services.random) throw std::logic_error("the random service is missing");
    return *services.random;
  }
  int64_t NowTicks() const { return services.clock ? services.clock->NowTicks() : 0; }
  void Save() const {
    if (save) save();
  }

  GamePtr game;
  const ContentTables& tables;
  Services& services;
  BudgetDataBase budget;  // the budget items and the budget-by-genre weights
  // Ports; null while the screen behind them is absent (tools, tests of the rules alone).
  EventQueue* events = nullptr;
  MoneyDisplay* moneyDisplay = nullptr;
  FrameRateProbe* frameRateProbe = nullptr;
  MoneyLedger* ledger = nullptr;  // tools that watch the money
  std::function<void()> save;     // the data manager's SaveState
  // Hears each command of the player carried out, as a line of the command log (commands/).
  std::function<void(const std::string&)> commandLog;
  MoneyTally tally;  // every change of the balance since the World was made
  ShowTally shows;
};

// A level-up's reward, paid when its news is read: the bonus, and with a crystal the ultra time
// boost (extended when it runs, from now when it has run out). Saves.
void PayLevelReward(World& world, int32_t bonus, bool crystal);

}  // namespace kt
