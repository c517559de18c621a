// Splits arbitrary text: it must never crash, and the grid must have the shape tables rely on:
// one line per line feed plus one, one column more than the longest line, no value in the last
// column or line, and every field a piece of its line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "state/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kt::CsvGrid grid = kt::CSVReader::SplitFile(text);

  std::vector<std::string_view> lines;
  for (size_t start = 0;;) {
    size_t feed = text.find('\n', start);
    lines.push_back(
        text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start));
    if (feed == std::string_view::npos) break;
    start = feed + 1;
  }
  if (grid.Height() != static_cast<int>(lines.size()) + 1) std::abort();

  size_t widest = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    const std::vector<std::string>& fields = grid.Line(static_cast<int>(l));
    if (fields != kt::CSVReader::SplitCsvLineTild(lines[l])) std::abort();
    widest = std::max(widest, fields.size());
    size_t total = 0;
    for (const std::string& f : fields) {
      if (f.size() > lines[l].size() || lines[l].find(f) == std::string_view::npos) std::abort();
      total += f.size();
    }
    if (total > lines[l].size() || fields.size() > lines[l].size()) std::abort();
    if (grid.HasValue(grid.Width() - 1, static_cast<int>(l))) std::abort();
  }
  if (grid.Width() != static_cast<int>(widest) + 1) std::abort();
  for (int c = 0; c < grid.Width(); ++c)
    if (grid.HasValue(c, grid.Height() - 1)) std::abort();

  // Number readers take any cell text.
  if (grid.HasValue(0, 0)) {
    std::string cell = *grid.Cell(0, 0);
    (void)kt::ParseInteger(cell);
    (void)kt::ParseDecimal(cell);
    (void)kt::ParseFloat(cell);
  }
  return 0;
}
