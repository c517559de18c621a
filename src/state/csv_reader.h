#pragma once
// The game's text tables: lines of fields separated by tildes, authored by hand or in a sheet
// editor. The reader splits a whole text into a grid indexed [column, line]; each table's user
// says what its columns hold and reads its cells through the checked readers below.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// A split table. It is one column wider than the longest line and one line taller than the
// text, so the last column and the last line never hold a value; neither do the cells past the
// end of a shorter line. Asking for a cell outside the grid also gives no value.
class CsvGrid {
 public:
  CsvGrid() = default;
  explicit CsvGrid(std::vector<std::vector<std::string>> lines);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Field `column` of line `line` (both from 0); nullopt where no field is.
  std::optional<std::string> Cell(int column, int line) const;
  bool HasValue(int column, int line) const;
  // The fields of one line (empty past the last line).
  const std::vector<std::string>& Line(int line) const;

 private:
  std::vector<std::vector<std::string>> lines_;
  int width_ = 1;
  int height_ = 1;
};

class CSVReader {
 public:
  // Splits at line feeds only (a carriage return stays on its line) and every line into fields.
  static CsvGrid SplitFile(std::string_view csvText);

  // The fields of one line. At each position the first form that fits is read:
  //   empty:  a tilde, CR or LF comes next (a tilde is consumed);
  //   quoted: "...", where the text holds no lone double quote; pairs of quotes stay pairs;
  //   plain:  everything up to the next tilde, CR or LF, quotes included.
  // A tilde after a quoted or plain field is consumed. Nothing is trimmed.
  static std::vector<std::string> SplitCsvLineTild(std::string_view line);
};

// Numbers in cells. Both accept surrounding white space and a sign; no thousands separators.
// Decimals use a point whatever the locale. nullopt when the text is not such a number.
std::optional<int64_t> ParseInteger(std::string_view text);
std::optional<double> ParseDecimal(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

// Checked cell readers: a cell with no value or without such a number throws TableError naming
// `table`, the line and the column.
int64_t ReadIntegerCell(const CsvGrid& grid, int column, int line, std::string_view table);
int32_t ReadInt32Cell(const CsvGrid& grid, int column, int line, std::string_view table);
double ReadDecimalCell(const CsvGrid& grid, int column, int line, std::string_view table);
float ReadFloatCell(const CsvGrid& grid, int column, int line, std::string_view table);

}  // namespace kt
