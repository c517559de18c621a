// The shipped sales curve and budget weights, read the way their users read them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "state/csv_reader.h"
#include "state/movie_data_base.h"

namespace kt {
namespace {

// Opens in binary mode so the bytes, line ends included, reach the splitter as they are on disk. A
// file that can't be opened fails the running case but does not stop it: the function then returns
// an empty string.
std::string ReadContent(const std::string& name) {
  std::ifstream in(std::string(KT_CONTENT_DIR) + "/text/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SalesPercentages, SixtyFrontLoadedSharesThatAddUpToTheWhole) {
  const std::string table = "sales_percentages.csv";
  CsvGrid g = CSVReader::SplitFile(ReadContent(table));
  // An assertion that ends the case, since the loop below would otherwise read past a table that
  // is too short.
  ASSERT_GE(g.Height() - 1, 60) << "no header; lines 0 to 59 are read";
  double sum = 0;
  // Starting at 1 bounds the first day's share by the whole. Equal neighbours pass, so the curve
  // may stay level but never rise.
  float previous = 1;
  for (int day = 0; day < 60; ++day) {
    float share = ReadFloatCell(g, 0, day, table);
    EXPECT_GT(share, 0.0f) << "day " << day;
    EXPECT_LE(share, previous) << "day " << day << ": a movie sells most in its first days";
    previous = share;
    sum += share;
  }
  EXPECT_NEAR(sum, 1.0, 1e-5);
  float first = ReadFloatCell(g, 0, 0, table), last = ReadFloatCell(g, 0, 59, table);
  EXPECT_GT(first, 20 * last);
}

TEST(BudgetGenreWeights, EveryGenreWeighsTheThreeCategoriesAlike) {
  const std::string table = "budget_genre.csv";
  CsvGrid g = CSVReader::SplitFile(ReadContent(table));
  ASSERT_GE(g.Height() - 1, 10);
  ASSERT_GE(g.Width() - 1, 4);
  double firstTotal = 0;
  for (int genre = 0; genre < kGenreCount; ++genre) {
    const int line = genre + 1;
    EXPECT_EQ(static_cast<int>(GenreFromWord(g.Cell(0, line).value_or(""))), genre)
        << "line " << line << " is genre " << genre;
    double total = 0;
    for (int column = 1; column <= 3; ++column) {
      const std::optional<std::string> cell = g.Cell(column, line);
      ASSERT_TRUE(cell.has_value());
      EXPECT_NE(cell->find('.'), std::string::npos) << "written with a point: " << *cell;
      float w = ReadFloatCell(g, column, line, table);
      EXPECT_GT(w, 0.0f);
      total += w;
    }
    // The first genre's total becomes the yardstick for the others.
    if (genre == 0) firstTotal = total;
    // No genre is easier to make than another: only which category counts differs.
    EXPECT_DOUBLE_EQ(total, firstTotal) << "line " << line;
  }
  EXPECT_DOUBLE_EQ(firstTotal, 30.0) << "full budgets then give a budget sum of 1";
}

}  // namespace
}  // namespace kt
