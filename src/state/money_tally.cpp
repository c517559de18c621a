#include "state/money_tally.h"

#include <limits>

namespace kt {

namespace {

// Saturates: the report's sums stay readable even past the 64-bit limit.
void AddSaturating(int64_t& sum, int64_t delta) {
  if (__builtin_add_overflow(sum, delta, &sum))
    sum = delta > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

void MoneyTally::MoneyChanged(int64_t delta, MoneyKind kind) {
  ++changes_;
  if (__builtin_add_overflow(net_, delta, &net_)) overflowed_ = true;
  const auto k = static_cast<size_t>(kind);
  if (delta > 0 && k < income_.size()) AddSaturating(income_[k], delta);
  if (delta < 0) AddSaturating(spending_, delta);
}

}  // namespace kt
