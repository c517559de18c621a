#pragma once
// What must hold of a game at the end of every game day, whoever plays it: the money equals its
// ledger of changes, no float in the records is NaN or infinite, every history has its length,
// every shown or planned movie is owned, the company level never falls, and the save reads back
// as it was written. The checker reads the game; it changes nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "state/game_data.h"
#include "state/game_table.h"
#include "state/money_tally.h"

namespace kt {

struct Broken {
  std::string invariant;  // which one, in words
  std::string detail;
};

class InvariantChecker {
 public:
  // `tally` must be the World's ledger for the whole time the checker runs; `level` is the
  // tables' level curve.
  InvariantChecker(const MoneyTally& tally, LevelCurve level)
      : tally_(tally), curve_(std::move(level)) {}

  // Takes `game` as sound and remembers its money and level. A game that replaces it later (the
  // same game closed and loaded again) is checked against them and the changes booked since.
  void Begin(const GameData& game);
  // The first invariant `game` breaks, or none.
  std::optional<Broken> Check(const GameData& game);
  int64_t SavesChecked() const { return savesChecked_; }

  static constexpr const char* kLedger = "money equals its ledger of changes";
  static constexpr const char* kFinite = "no NaN or infinite value in the records";
  static constexpr const char* kHistories = "histories of their fixed lengths";
  static constexpr const char* kOwned = "every shown or planned movie owned";
  static constexpr const char* kLevel = "the company level never falls";
  static constexpr const char* kSave = "a save written and read back equal";

 private:
  const MoneyTally& tally_;
  LevelCurve curve_;
  bool begun_ = false;
  int64_t startMoney_ = 0;
  int64_t startNet_ = 0;
  int32_t level_ = 0;
  int64_t savesChecked_ = 0;
};

}  // namespace kt
