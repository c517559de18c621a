#pragma once
// Every change of the balance a tally has heard of, summed by kind: income (the positive changes)
// for each kind, spending (the negative ones), and the net sum that the money must have moved by.
// The World keeps one from its start (the game's own screens read it); the balance report and the
// soak attach one of their own as the World's ledger, to count across several worlds.
#include <array>
#include <cstdint>

#include "state/game_data.h"
#include "state/game_ports.h"

namespace kt {

class MoneyTally : public MoneyLedger {
 public:
  void MoneyChanged(int64_t delta, MoneyKind kind) override;

  int64_t Income(MoneyKind kind) const { return income_[static_cast<size_t>(kind)]; }
  int64_t Spending() const { return spending_; }
  // The sum of every change; false when it left 64 bits (no game gets there).
  bool Net(int64_t& net) const {
    net = net_;
    return !overflowed_;
  }
  int64_t Changes() const { return changes_; }

 private:
  std::array<int64_t, kMoneyKinds> income_{};
  int64_t spending_ = 0;
  int64_t net_ = 0;
  bool overflowed_ = false;
  int64_t changes_ = 0;
};

}  // namespace kt
