#pragma once
// What kinotrove-sim watches over a run, whoever plays it: the money tally on the World, the
// balance report (--report DIR), and the soak (--check: the invariants every game day and the
// memory at each game year). It reads the game and changes nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/report/balance_report.h"
#include "app/soak/invariants.h"
#include "app/soak/memory.h"
#include "state/money_tally.h"
#include "state/world.h"

namespace kt {

class RunWatch {
 public:
  struct Options {
    std::string reportDir;  // empty: no report
    bool check = false;
    LevelCurve level;  // the tables' level curve
  };

  // Makes the report directory (a ReportError says why it cannot).
  explicit RunWatch(const Options& options);
  ~RunWatch();
  RunWatch(const RunWatch&) = delete;
  RunWatch& operator=(const RunWatch&) = delete;

  // Sets the tally as the world's money ledger, before the game starts so that every change is
  // counted. A game closed and opened again is a new world: detach before it goes.
  void Attach(World& world);
  void Detach();

  // The started game: its first report row and the checks' starting point. A message when it
  // already breaks an invariant.
  std::optional<std::string> Begin(const GameData& game, double realDay);
  // The end of a game day: its report row and checks. A message naming the broken invariant and
  // the game date, or none.
  std::optional<std::string> Day(const GameData& game, double realDay);
  // Draws the charts and prints what was written and the memory; false if the charts failed.
  bool Finish(std::ostream& out);

 private:
  std::optional<std::string> Checked(const GameData& game);

  World* world_ = nullptr;
  Options options_;
  MoneyTally tally_;
  std::unique_ptr<BalanceReport> report_;
  InvariantChecker checker_;
  MemoryLog memory_;
  int32_t year_ = 0;
  int64_t days_ = 0;
};

}  // namespace kt
