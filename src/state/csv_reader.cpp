#include "state/csv_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>

#include "state/table_error.h"

namespace kt {

namespace {

constexpr char kSeparator = '~';
constexpr char kQuote = '"';

bool EndsField(char c) { return c == kSeparator || c == '\r' || c == '\n'; }

// A quoted field starting at `start` (a double quote). Returns the position just past the
// closing quote, or npos when the text there is not a quoted field. The content is one or more
// pieces, each a character other than a quote or a pair of quotes. It runs as far as it can;
// when the line ends before a closing quote, the field ends instead at the last pair that is not
// its first piece, whose first quote then closes it.
size_t ScanQuoted(std::string_view line, size_t start) {
  const size_t n = line.size();
  size_t i = start + 1;
  size_t pieces = 0;
  // Fallback for a line that ends unclosed: "a""b gives the field a, and the scan result points at
  // the second quote of the pair, so the caller goes on with "b as a plain field.
  size_t lastPairAfterFirstPiece = std::string_view::npos;
  while (i < n) {
    if (line[i] != kQuote) {
      ++i;
    } else if (i + 1 < n && line[i + 1] == kQuote) {
      if (pieces > 0) lastPairAfterFirstPiece = i;
      i += 2;
    } else {
      break;
    }
    ++pieces;
  }
  // With no piece before it the lone quote closes nothing, so a bare "" is no quoted field and the
  // caller keeps it as plain text, both quotes included.
  if (i < n) return pieces > 0 ? i + 1 : std::string_view::npos;  // line[i] is a lone quote
  if (lastPairAfterFirstPiece == std::string_view::npos) return std::string_view::npos;
  return lastPairAfterFirstPiece + 1;
}

// The range from tab to carriage return also takes in line feed, vertical tab and form feed, so a
// carriage return left at a line's end does not spoil a number.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off a leading sign; the rest must start with a digit (or a point for decimals).
bool SplitSign(std::string_view& s, bool& negative, bool allowPoint) {
  negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  char c = s.front();
  // from_chars would accept a minus of its own for decimals, so without this test "--5" would come
  // out as 5; it also turns away "inf" and "nan".
  return (c >= '0' && c <= '9') || (allowPoint && c == '.');
}

template <typename T>
std::optional<T> ParseReal(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!SplitSign(s, negative, true)) return std::nullopt;
  T value{};
#if defined(__cpp_lib_to_chars)
  auto [end, ec] =
      std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
#else
  // A standard library without floating-point from_chars (the browser build's): strtof and
  // strtod read the same plain decimals in the C locale, which the game never changes; what
  // only they would accept (hexadecimal, "inf", spaces, a second sign) is refused first.
  if (s.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return std::nullopt;
  const std::string copy(s);
  char* end = nullptr;
  if constexpr (std::is_same_v<T, float>)
    value = std::strtof(copy.c_str(), &end);
  else
    value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
#endif
  return negative ? -value : value;
}

[[noreturn]] void CellFailure(const CsvGrid& grid, int column, int line, std::string_view table,
                              std::string_view expected) {
  std::string where = std::string(table) + ": line " + std::to_string(line) + ", column " +
                      std::to_string(column) + " (both counted from 0)";
  // Fetched again only to tell a cell without a field from one whose text does not parse; an empty
  // field is of the second kind and is shown as "".
  std::optional<std::string> cell = grid.Cell(column, line);
  if (!cell)
    throw TableError(where + " holds no value where " + std::string(expected) +
                     " belongs (a short or blank line, or a line feed at the end of the table?)");
  throw TableError(where + " holds \"" + *cell + "\", which is not " + std::string(expected));
}

template <typename T, typename Parse>
T ReadCell(const CsvGrid& grid, int column, int line, std::string_view table,
           std::string_view expected, Parse parse) {
  std::optional<std::string> cell = grid.Cell(column, line);
  if (cell) {
    std::optional<T> value = parse(*cell);
    if (value) return *value;
  }
  CellFailure(grid, column, line, table, expected);
}

}  // namespace

// ---------------------------------------------------------------- CsvGrid

CsvGrid::CsvGrid(std::vector<std::vector<std::string>> lines) : lines_(std::move(lines)) {
  size_t widest = 0;
  for (const auto& fields : lines_) widest = std::max(widest, fields.size());
  // One below the largest int, so that adding the extra column and line cannot overflow.
  constexpr size_t kMaxExtent = static_cast<size_t>(std::numeric_limits<int>::max()) - 1;
  if (widest > kMaxExtent || lines_.size() > kMaxExtent)
    throw std::length_error("text table too large to index");
  width_ = static_cast<int>(widest) + 1;
  height_ = static_cast<int>(lines_.size()) + 1;
}

std::optional<std::string> CsvGrid::Cell(int column, int line) const {
  if (!HasValue(column, line)) return std::nullopt;
  return lines_[static_cast<size_t>(line)][static_cast<size_t>(column)];
}

bool CsvGrid::HasValue(int column, int line) const {
  if (column < 0 || line < 0 || static_cast<size_t>(line) >= lines_.size()) return false;
  // Compared with this line's own length, not width_: lines of 3 and 1 fields give a width of 4,
  // yet column 1 of the second line has no value.
  return static_cast<size_t>(column) < lines_[static_cast<size_t>(line)].size();
}

const std::vector<std::string>& CsvGrid::Line(int line) const {
  // Static, so the returned reference outlives the call; a reference to a real line lasts only as
  // long as the grid.
  static const std::vector<std::string> kNoFields;
  if (line < 0 || static_cast<size_t>(line) >= lines_.size()) return kNoFields;
  return lines_[static_cast<size_t>(line)];
}

// ---------------------------------------------------------------- CSVReader

CsvGrid CSVReader::SplitFile(std::string_view csvText) {
  std::vector<std::vector<std::string>> lines;
  size_t start = 0;
  while (true) {
    size_t feed = csvText.find('\n', start);
    // The text after the last feed is a line too, even when empty: "a\n" gives two lines, the
    // second without fields, and an empty text gives one. Feeds are cut before quotes are looked
    // at, so a quoted field cannot span lines.
    if (feed == std::string_view::npos) {
      lines.push_back(SplitCsvLineTild(csvText.substr(start)));
      break;
    }
    lines.push_back(SplitCsvLineTild(csvText.substr(start, feed - start)));
    start = feed + 1;
  }
  return CsvGrid(std::move(lines));
}

std::vector<std::string> CSVReader::SplitCsvLineTild(std::string_view line) {
  std::vector<std::string> fields;
  const size_t n = line.size();
  size_t pos = 0;
  while (pos < n) {
    char c = line[pos];
    if (EndsField(c)) {
      // An empty field. A tilde is consumed; at a CR or LF nothing is, and reading goes on
      // one character further, past it.
      fields.emplace_back();
      ++pos;
      continue;
    }
    size_t end = std::string_view::npos;
    if (c == kQuote) end = ScanQuoted(line, pos);
    if (end != std::string_view::npos) {
      // Drops the two outer quotes: for "ab" at pos 0, end is 4 and the content is 2 characters
      // from index 1.
      fields.emplace_back(line.substr(pos + 1, end - pos - 2));
    } else {
      end = pos;
      while (end < n && !EndsField(line[end])) ++end;
      fields.emplace_back(line.substr(pos, end - pos));
    }
    pos = end;
    // A tilde ends the field before it and opens none, so "a~" gives one field and "a~~b" three. A
    // carriage return is left in place and becomes an empty field on the next round, so "a\r"
    // gives two.
    if (pos < n && line[pos] == kSeparator) ++pos;
  }
  return fields;
}

// ---------------------------------------------------------------- numbers

std::optional<int64_t> ParseInteger(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!SplitSign(s, negative, false)) return std::nullopt;
  // Read unsigned because the sign is already split off and the magnitude of the lowest int64_t,
  // 9223372036854775808, does not fit the signed type.
  uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (!negative) {
    if (magnitude > kMaxPositive) return std::nullopt;
    return static_cast<int64_t>(magnitude);
  }
  if (magnitude > kMaxPositive + 1) return std::nullopt;
  // Handled apart, since this magnitude cannot be cast to int64_t and then negated.
  if (magnitude == kMaxPositive + 1) return std::numeric_limits<int64_t>::min();
  return -static_cast<int64_t>(magnitude);
}

std::optional<double> ParseDecimal(std::string_view text) { return ParseReal<double>(text); }

std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }

int64_t ReadIntegerCell(const CsvGrid& grid, int column, int line, std::string_view table) {
  return ReadCell<int64_t>(grid, column, line, table, "a whole number", ParseInteger);
}

int32_t ReadInt32Cell(const CsvGrid& grid, int column, int line, std::string_view table) {
  return ReadCell<int32_t>(grid, column, line, table, "a 32-bit whole number",
                           [](std::string_view s) -> std::optional<int32_t> {
                             // Parsed at 64 bits first, so 3000000000 is refused by the range test
                             // instead of wrapping when narrowed.
                             std::optional<int64_t> v = ParseInteger(s);
                             if (!v || *v < std::numeric_limits<int32_t>::min() ||
                                 *v > std::numeric_limits<int32_t>::max())
                               return std::nullopt;
                             return static_cast<int32_t>(*v);
                           });
}

double ReadDecimalCell(const CsvGrid& grid, int column, int line, std::string_view table) {
  return ReadCell<double>(grid, column, line, table, "a decimal number", ParseDecimal);
}

float ReadFloatCell(const CsvGrid& grid, int column, int line, std::string_view table) {
  return ReadCell<float>(grid, column, line, table, "a decimal number", ParseFloat);
}

}  // namespace kt
