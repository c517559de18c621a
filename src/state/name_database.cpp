/*
 * Splits the authored list into three columns of names and joins random picks from them into full
 * names. Construction fails if a column stays empty, so GetName has something to draw from.
 */
#include "state/name_database.h"

#include "state/csv_reader.h"
#include "state/table_error.h"

namespace kt {

namespace {

// The upper bound is exclusive: three names give an index of 0, 1 or 2.
const std::string& Pick(const std::vector<std::string>& names, Random& random) {
  return names[static_cast<size_t>(random.Range(0, static_cast<int>(names.size())))];
}

}  // namespace

NameDatabase::NameDatabase(std::string_view nameList, std::string_view table) {
  const CsvGrid grid = CSVReader::SplitFile(nameList);
  // The order follows the table's columns, and the labels used in the error below must keep it
  // too.
  std::vector<std::string>* columns[] = {&femaleNames, &maleNames, &lastNames};
  for (int line = 0; line < grid.Height(); ++line)
    for (int column = 0; column < 3; ++column) {
      const std::optional<std::string> name = grid.Cell(column, line);
      // A line ending in a carriage return keeps it on its last cell.
      std::string cleaned = name.value_or("");
      if (!cleaned.empty() && cleaned.back() == '\r') cleaned.pop_back();
      // Blank cells are skipped, so the columns may differ in length.
      if (!cleaned.empty()) columns[column]->push_back(std::move(cleaned));
    }
  const char* const names[] = {"female first names", "male first names", "last names"};
  for (int column = 0; column < 3; ++column)
    if (columns[column]->empty())
      throw TableError(std::string(table) + ": no " + names[column] + " (column " +
                       std::to_string(column) + " is empty)");
}

std::string NameDatabase::GetName(bool male, Random& random) const {
  const std::string& first = Pick(male ? maleNames : femaleNames, random);
  return first + " " + Pick(lastNames, random);
}

}  // namespace kt
