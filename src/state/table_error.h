#pragma once
#include <stdexcept>

namespace kt {

// A table file that is missing, not JSON, or breaks a rule the game relies on.
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kt
