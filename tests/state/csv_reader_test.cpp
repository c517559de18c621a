#include "state/csv_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
// g++ 12 reports a false maybe-uninitialized inside <regex> once optimising.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <string>
#include <vector>

#include "state/table_error.h"

namespace kt {
namespace {

using Fields = std::vector<std::string>;

// The line rule written as one regular expression, the way the tables were first read:
//   (((?<x>(?=[~\r\n]+))|"(?<x>([^"]|"")+)"|(?<x>[^~\r\n]+))~?)
// ECMAScript has no named groups, so the one field group becomes two numbered ones; the empty
// form captures nothing. The iterator moves one character on after an empty match, as the
// scanner's reference did.
// `quotedFields` counts the fields read in the quoted form.
Fields OracleSplit(const std::string& line, int* quotedFields = nullptr) {
  static const std::regex kField("(?:(?=[~\\r\\n])|\"((?:[^\"]|\"\")+)\"|([^~\\r\\n]+))~?");
  Fields fields;
  for (std::sregex_iterator it(line.begin(), line.end(), kField), end; it != end; ++it) {
    const std::smatch& m = *it;
    if (quotedFields && m[1].matched) ++*quotedFields;
    fields.push_back(m[1].matched ? m[1].str() : m[2].matched ? m[2].str() : std::string());
  }
  return fields;
}

std::string Show(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return "[" + out + "]";
}

struct LineCase {
  std::string line;
  Fields fields;
};

void ExpectSplits(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    SCOPED_TRACE("line " + Show(c.line));
    EXPECT_EQ(CSVReader::SplitCsvLineTild(c.line), c.fields);
    EXPECT_EQ(OracleSplit(c.line), c.fields) << "the table disagrees with the regular expression";
  }
}

TEST(SplitCsvLineTild, ReadsTheDialectsOwnExamples) {
  ExpectSplits({
      {"a~~b", {"a", "", "b"}},                           // two tildes: an empty field
      {"~a", {"", "a"}},                                  // leading tilde
      {"a~", {"a"}},                                      // trailing tilde: no extra field
      {"a~b\r", {"a", "b", ""}},                          // trailing CR: one extra empty field
      {"\"Say \"\"Hi\"\"\"~2", {"Say \"\"Hi\"\"", "2"}},  // pairs of quotes stay pairs
      {"\"up~down\"~3", {"up~down", "3"}},                // a quoted field holds tildes
      {"\"\"", {"\"\""}},                                 // two quotes alone: plain text
      {"Title~1000~1995~DRAMA~45", {"Title", "1000", "1995", "DRAMA", "45"}},
  });
}

TEST(SplitCsvLineTild, ReadsTrickyLinesLikeTheRegularExpression) {
  ExpectSplits({
      {"", {}},
      {"~", {""}},
      {"~~", {"", ""}},
      {"a~~", {"a", ""}},
      {" a ~ b ", {" a ", " b "}},  // no trimming
      {"a\"b~c", {"a\"b", "c"}},    // a quote inside a plain field
      {"a\"\"b", {"a\"\"b"}},
      {"\"a\"b", {"a", "b"}},  // text right after a closing quote: a new field
      {"\"a\"~", {"a"}},
      {"~\"b\"", {"", "b"}},
      {"\"~\"", {"~"}},
      {"\"", {"\""}},
      {"\"\"\"", {"\"\"\""}},              // a pair is the only piece: not a quoted field
      {"\"\"\"\"", {"\"\""}},              // a quoted pair of quotes
      {"\"a\"\"", {"a", "\""}},            // ends at the pair when no quote closes it
      {"\"a\"\"b\"\"", {"a\"\"b", "\""}},  // ... at the last such pair
      {"\"a\"\"\"~x", {"a\"\"", "x"}},
      {"\"open~x", {"\"open", "x"}},  // never closed: plain
      {"\"\"~x", {"\"\"", "x"}},
      {"\"x\ry\"", {"x\ry"}},    // a CR inside quotes is text
      {"a\rb", {"a", "", "b"}},  // a CR inside a line ends a field
      {"a\r\r", {"a", "", ""}},
      {"\r", {""}},
      {"a~\r", {"a", ""}},
      {"a\nb", {"a", "", "b"}},
      {"Caf\xC3\xA9~\xE6\x97\xA5\xE6\x9C\xAC~\xF0\x9F\x8E\xAC",
       {"Caf\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC", "\xF0\x9F\x8E\xAC"}},
      {"1,000~2.5", {"1,000", "2.5"}},  // commas are text
  });
}

TEST(SplitCsvLineTild, AgreesWithTheRegularExpressionOnRandomLines) {
  const char kAlphabet[] = {'~', '"', ',', 'a', ' ', '\r', '\n'};
  std::mt19937 gen(20240611u);
  std::uniform_int_distribution<int> length(0, 16);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kAlphabet) - 1);
  int quotedFields = 0;
  for (int i = 0; i < 5000; ++i) {
    std::string line;
    for (int n = length(gen); n > 0; --n) line += kAlphabet[pick(gen)];
    Fields fields = CSVReader::SplitCsvLineTild(line);
    ASSERT_EQ(fields, OracleSplit(line, &quotedFields)) << "line " << Show(line);
  }
  EXPECT_GT(quotedFields, 500) << "the random lines should exercise the quoted form";
}

TEST(SplitFile, GridIsOneWiderAndOneTallerThanTheText) {
  // Lines with 3, 5 and 4 fields.
  CsvGrid g = CSVReader::SplitFile("a~b~c\n1~2~3~4~5\nw~x~y~z");
  EXPECT_EQ(g.Width(), 6);
  EXPECT_EQ(g.Height(), 4);
  EXPECT_FALSE(g.Cell(4, 0).has_value());
  EXPECT_EQ(g.Cell(4, 1), "5");
  EXPECT_EQ(g.Cell(3, 2), "z");
  EXPECT_EQ(g.Cell(0, 2), "w");
  for (int line = 0; line < g.Height(); ++line) EXPECT_FALSE(g.HasValue(5, line)) << "last column";
  for (int col = 0; col < g.Width(); ++col) EXPECT_FALSE(g.HasValue(col, 3)) << "last line";
  EXPECT_FALSE(g.Cell(-1, 0).has_value());
  EXPECT_FALSE(g.Cell(0, 99).has_value());
}

TEST(SplitFile, EmptyFieldsHoldAValueUnfilledCellsDoNot) {
  CsvGrid g = CSVReader::SplitFile("a~~b\nc");
  ASSERT_TRUE(g.Cell(1, 0).has_value());
  EXPECT_EQ(*g.Cell(1, 0), "");
  EXPECT_FALSE(g.Cell(1, 1).has_value());
}

TEST(SplitFile, SplitsAtLineFeedsOnly) {
  struct Case {
    std::string text;
    int width, height;
    std::vector<Fields> lines;
  };
  const std::vector<Case> cases = {
      {"", 1, 2, {{}}},
      {"a", 2, 2, {{"a"}}},
      {"a\n", 2, 3, {{"a"}, {}}},                                // a final line feed: an empty line
      {"a~b\r\nc~d\r", 4, 3, {{"a", "b", ""}, {"c", "d", ""}}},  // CR stays on its line
      {"\n\n", 1, 4, {{}, {}, {}}},
      {"x\r\ry", 5, 2, {{"x", "", "", "y"}}},  // a lone CR does not split lines
      {"\"a\nb\"", 2, 3, {{"\"a"}, {"b\""}}},  // nor may a quoted field span lines
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text " + Show(c.text));
    CsvGrid g = CSVReader::SplitFile(c.text);
    EXPECT_EQ(g.Width(), c.width);
    EXPECT_EQ(g.Height(), c.height);
    ASSERT_EQ(static_cast<size_t>(g.Height() - 1), c.lines.size());
    for (size_t l = 0; l < c.lines.size(); ++l) {
      EXPECT_EQ(g.Line(static_cast<int>(l)), c.lines[l]);
      for (size_t f = 0; f < c.lines[l].size(); ++f)
        EXPECT_EQ(g.Cell(static_cast<int>(f), static_cast<int>(l)), c.lines[l][f]);
    }
  }
}

TEST(SplitFile, AgreesWithTheRegularExpressionLineByLine) {
  const char kAlphabet[] = {'~', '"', 'a', ' ', '\r', '\n'};
  std::mt19937 gen(7u);
  std::uniform_int_distribution<int> length(0, 40);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kAlphabet) - 1);
  for (int i = 0; i < 1000; ++i) {
    std::string text;
    for (int n = length(gen); n > 0; --n) text += kAlphabet[pick(gen)];
    CsvGrid g = CSVReader::SplitFile(text);
    std::vector<Fields> expected;
    size_t start = 0, widest = 0;
    while (true) {
      size_t feed = text.find('\n', start);
      expected.push_back(OracleSplit(
          text.substr(start, feed == std::string::npos ? std::string::npos : feed - start)));
      widest = std::max(widest, expected.back().size());
      if (feed == std::string::npos) break;
      start = feed + 1;
    }
    SCOPED_TRACE("text " + Show(text));
    ASSERT_EQ(g.Height(), static_cast<int>(expected.size()) + 1);
    ASSERT_EQ(g.Width(), static_cast<int>(widest) + 1);
    for (size_t l = 0; l < expected.size(); ++l)
      for (int c = 0; c < g.Width(); ++c) {
        std::optional<std::string> want;
        if (static_cast<size_t>(c) < expected[l].size()) want = expected[l][static_cast<size_t>(c)];
        ASSERT_EQ(g.Cell(c, static_cast<int>(l)), want) << "cell [" << c << ", " << l << "]";
      }
  }
}

// ---------------------------------------------------------------- numbers

TEST(ParseInteger, AcceptsASignAndSurroundingSpaceOnly) {
  struct Case {
    const char* text;
    std::optional<int64_t> value;
  };
  const Case cases[] = {
      {"42", 42},
      {" -7 ", -7},
      {"+5", 5},
      {"\t12\r", 12},
      {"007", 7},
      {"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"1,000", std::nullopt},
      {"1 000", std::nullopt},
      {"1.0", std::nullopt},
      {"12a", std::nullopt},
      {"0x10", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"- 1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << "text [" << c.text << "]";
}

TEST(ParseDecimal, ReadsAPointWhateverTheLocale) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"0.25", 0.25},
      {" 1.5 ", 1.5},
      {"-0.125", -0.125},
      {"+2", 2.0},
      {".5", 0.5},
      {"3", 3.0},
      {"1e-3", 0.001},
      {"1,5", std::nullopt},
      {"1.5.2", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"-inf", std::nullopt},
      {"1e999", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"+-1", std::nullopt},
      {"0x1p3", std::nullopt},
      {"one", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << "text [" << c.text << "]";
  // Single precision is read directly, to the nearest float.
  EXPECT_EQ(ParseFloat("0.1"), 0.1f);
  EXPECT_EQ(ParseFloat("0.06990"), 0.0699f);
  EXPECT_EQ(ParseFloat("16777217"), 16777216.0f);
  EXPECT_EQ(ParseFloat("1e39"), std::nullopt) << "beyond the float range";
}

TEST(CellReaders, FailWithTheTableLineAndColumn) {
  CsvGrid g = CSVReader::SplitFile("head~er\nx~12~ 3.5~abc~~2147483648\n");
  EXPECT_EQ(ReadIntegerCell(g, 1, 1, "t.csv"), 12);
  EXPECT_EQ(ReadInt32Cell(g, 1, 1, "t.csv"), 12);
  EXPECT_EQ(ReadDecimalCell(g, 2, 1, "t.csv"), 3.5);
  EXPECT_EQ(ReadFloatCell(g, 2, 1, "t.csv"), 3.5f);
  EXPECT_EQ(ReadIntegerCell(g, 5, 1, "t.csv"), 2147483648);

  struct Case {
    int column, line;
    std::vector<std::string> inMessage;
  };
  const Case cases[] = {
      {3, 1, {"t.csv", "line 1", "column 3", "\"abc\""}},   // not a number
      {4, 1, {"t.csv", "line 1", "column 4", "\"\""}},      // an empty field
      {0, 2, {"t.csv", "line 2", "column 0", "no value"}},  // the line after the final line feed
      {9, 1, {"t.csv", "line 1", "column 9", "no value"}},  // beyond the line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("cell [" + std::to_string(c.column) + ", " + std::to_string(c.line) + "]");
    for (auto read :
         {+[](const CsvGrid&gr, int col, int ln) { (void)ReadIntegerCell(gr, col, ln, "t.csv"); },
          +[](const CsvGrid&gr, int col, int ln) { (void)ReadFloatCell(gr, col, ln, "t.csv"); }}) {
      try {
        read(g, c.column, c.line);
        ADD_FAILURE() << "no TableError";
      } catch (const TableError& e) {
        for (const std::string& part : c.inMessage)
          EXPECT_THAT(e.what(), ::testing::HasSubstr(part));
      }
    }
  }
  EXPECT_THROW(ReadInt32Cell(g, 5, 1, "t.csv"), TableError) << "2147483648 does not fit 32 bits";
}

}  // namespace
}  // namespace kt
