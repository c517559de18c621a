/*
 * Fills three word pools from a name list and draws company names from them. The constructor sorts
 * each line's first three cells into the pools by column, then refuses a list with an empty pool
 * or without a single pair that joins. Generate depends on both checks: it indexes the pools
 * unchecked and redraws until two parts fit.
 */
#include "state/company_names.h"

#include <cctype>

#include "state/csv_reader.h"
#include "state/table_error.h"

namespace kt {

namespace {

const std::string& Pick(const std::vector<std::string>& names, Random& random) {
  return names[static_cast<size_t>(random.Range(0, static_cast<int>(names.size())))];
}

// Ignores case, so "Wren" with "North" is refused. Neither part may be empty, which holds because
// the constructor skips empty cells.
bool Joins(const std::string& start, const std::string& end) {
  return std::tolower(static_cast<unsigned char>(start.back())) !=
         std::tolower(static_cast<unsigned char>(end.front()));
}

}  // namespace

CompanyNames::CompanyNames(std::string_view nameList, std::string_view table) {
  const CsvGrid grid = CSVReader::SplitFile(nameList);
  std::vector<std::string>* columns[] = {&starts_, &ends_, &kinds_};
  for (int line = 0; line < grid.Height(); ++line)
    for (int column = 0; column < 3; ++column) {
      std::string cell = grid.Cell(column, line).value_or("");
      if (!cell.empty() && cell.back() == '\r') cell.pop_back();
      if (!cell.empty()) columns[column]->push_back(std::move(cell));
    }
  const char* const names[] = {"first parts", "endings", "kinds of company"};
  for (int column = 0; column < 3; ++column)
    if (columns[column]->empty())
      throw TableError(std::string(table) + ": no " + names[column] + " (column " +
                       std::to_string(column) + " is empty)");
  // With one first part and one ending that cannot join, Generate would never end.
  bool anyJoin = false;
  for (const std::string& s : starts_)
    for (const std::string& e : ends_) anyJoin = anyJoin || Joins(s, e);
  if (!anyJoin) throw TableError(std::string(table) + ": no first part joins any ending");
}

std::string CompanyNames::Generate(Random& random) const {
  // A pair that does not fit is dropped whole; the kind is drawn only once a pair joins.
  for (;;) {
    const std::string& start = Pick(starts_, random);
    const std::string& end = Pick(ends_, random);
    if (Joins(start, end)) return start + end + " " + Pick(kinds_, random);
  }
}

}  // namespace kt
