#pragma once
// Random names for the cast's candidates, from the authored name list: a table without a
// heading whose lines hold a female first name, a male first name and a last name (any of them
// may be empty).
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace kt {

class NameDatabase {
 public:
  // TableError naming `table` when a column holds no name at all.
  explicit NameDatabase(std::string_view nameList, std::string_view table = "nameList");

  // A first name of that sex, a space, a last name.
  std::string GetName(bool male, Random& random) const;

  std::vector<std::string> femaleNames;
  std::vector<std::string> maleNames;
  std::vector<std::string> lastNames;
};

}  // namespace kt
