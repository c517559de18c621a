#pragma once
// The theatres for sale (theatres.json).
#include <cstdint>
#include <string>

namespace kt {

// One purchasable theatre. ID 0 is the starting theatre every game owns; it is not in the table.
struct TheatreConfigItem {
  int32_t theatreID = 0;  // a tower room; stored as the bought theatre's ID
  int32_t unlockPrice = 0;
  int32_t nrSeats = 0;  // before seat upgrades
  std::string startName;
};

}  // namespace kt
