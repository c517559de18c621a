#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace kt {

// The names a new company is offered: a first part and an ending joined into one word
// ("Wren" + "mere") and a kind of company ("Pictures"), from text/company_names.csv.
class CompanyNames {
 public:
  // Throws TableError naming `table` when a column is empty.
  CompanyNames(std::string_view nameList, std::string_view table);

  // "Wrenmere Pictures". A part never starts with the letter the one before ends on.
  std::string Generate(Random& random) const;

 private:
  std::vector<std::string> starts_;
  std::vector<std::string> ends_;
  std::vector<std::string> kinds_;
};

}  // namespace kt
