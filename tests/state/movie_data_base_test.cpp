/*
 * Checks how the movie tables become records and how the game draws on them. A MovieDataBase holds
 * the two table texts; InitDataBase parses them into allMovies and classicMovies, and
 * GetNextClassicMovie then hands out copies from the classic pool, keeping its place in the
 * GameData it is given. The first tests use small tables written in the code, including broken
 * ones. The last group reads the shipped tables once and checks the rules that the rest of the
 * game relies on, such as IDs that match line numbers and genre words spelled exactly.
 */
#include "state/movie_data_base.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "state/csv_reader.h"
#include "state/table_error.h"

namespace kt {
namespace {

using ::testing::HasSubstr;

// Each row brings a special case: spaces around a title, a title equal to the header word, a genre
// in lower case, a quoted separator, and a year before the game starts. There is no final line
// feed, because it would count as another, empty movie.
const std::string kMovies =
    "Title~Gross~Year~Genre~Day\n"
    "Opening Night~100000000~1990~COMEDY~0\n"
    "  Spaced Out ~1010000000~1994~SCIFI~359\n"
    "Title~1000~1995~DRAMA~45\n"
    "Lower Case~5000000~1995~drama~3\n"
    "\"Up~Down\"~0~1996~HORROR~10\n"
    "Before~20000000~1985~WESTERN~100";
// Classics have no year or day. The gross of each row is its position times one million, which the
// loop in ReadsTheClassics uses.
const std::string kClassics =
    "Title~Gross~Genre\n"
    "Zero~1000000~ROMANCE\n"
    "One~2000000~FANTASY\n"
    "Two~3000000~THRILLER\n"
    "Three~4000000~ACTION";

TEST(InitDataBase, ReadsEveryNewReleaseLine) {
  MovieDataBase db(kMovies, kClassics);
  db.InitDataBase();
  ASSERT_EQ(db.allMovies.size(), 6u);
  for (size_t i = 0; i < db.allMovies.size(); ++i)
    EXPECT_EQ(db.allMovies[i].ID, static_cast<int32_t>(i + 1)) << "the ID is the line number";

  const MovieData& line3 = db.allMovies[2];
  EXPECT_EQ(line3.movieTitle, "Title");
  EXPECT_EQ(line3.grossing, 1000);
  EXPECT_EQ(line3.movieYear, 1995);
  EXPECT_EQ(line3.genre, MovieGenre::DRAMA);
  // A game year has 360 days of 24 hours, 8,640 hours, and hour 0 is the start of 1990. So 1995,
  // day 45 gives 5 x 8,640 + 45 x 24 = 44,280.
  EXPECT_EQ(line3.releaseTime, 44280) << "5 years and 45 days in";

  EXPECT_EQ(db.allMovies[0].rating, 19) << "a gross of 100,000,000";
  EXPECT_EQ(db.allMovies[1].rating, 100) << "a gross of 1,010,000,000";
  EXPECT_EQ(db.allMovies[1].releaseTime, 4 * 8640 + 359 * 24);
  EXPECT_EQ(db.allMovies[1].movieTitle, "  Spaced Out ") << "titles are taken as they stand";
  EXPECT_EQ(db.allMovies[3].genre, MovieGenre::COMEDY) << "genre words are case-sensitive";
  // The quotes protect the separator inside the title and are not part of the result.
  EXPECT_EQ(db.allMovies[4].movieTitle, "Up~Down");
  EXPECT_EQ(db.allMovies[4].rating, 0);
  EXPECT_EQ(db.allMovies[5].releaseTime, -5 * 8640 + 100 * 24) << "before game time: negative";
  for (const MovieData& m : db.allMovies) {
    EXPECT_EQ(m.hypeFactor, 1.0f);
    EXPECT_FALSE(m.isClassic);
    EXPECT_FALSE(m.playerMovie);
  }
}

TEST(InitDataBase, ReadsTheClassics) {
  MovieDataBase db(kMovies, kClassics);
  db.InitDataBase();
  ASSERT_EQ(db.classicMovies.size(), 4u);
  const MovieGenre genres[] = {MovieGenre::ROMANCE, MovieGenre::FANTASY, MovieGenre::THRILLER,
                               MovieGenre::ACTION};
  for (size_t i = 0; i < 4; ++i) {
    const MovieData& c = db.classicMovies[i];
    EXPECT_EQ(c.grossing, static_cast<int64_t>(i + 1) * 1000000);
    EXPECT_EQ(c.genre, genres[i]);
    EXPECT_TRUE(c.isClassic);
    EXPECT_EQ(c.ID, 0) << "classics get their IDs when offered";
    EXPECT_EQ(c.releaseTime, 0);
    EXPECT_EQ(c.hypeFactor, 1.0f);
  }
  // The rating is worked out from the same gross instead of being written as a number, so the test
  // survives a change of the curve. The check for more than 0 keeps two zeros from passing.
  MovieData expected;
  expected.grossing = 4000000;
  expected.CalculateRating();
  EXPECT_EQ(db.classicMovies[3].rating, expected.rating);
  EXPECT_GT(expected.rating, 0);
}

TEST(InitDataBase, ReadsTablesWrittenWithCarriageReturns) {
  std::string crlf;
  // The day is the last column, so a carriage return left in place would end up in a number cell
  // and spoil the release time.
  for (char c : kMovies) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  MovieDataBase plain(kMovies, kClassics), windows(crlf, kClassics);
  plain.InitDataBase();
  windows.InitDataBase();
  ASSERT_EQ(windows.allMovies.size(), plain.allMovies.size());
  for (size_t i = 0; i < plain.allMovies.size(); ++i) {
    EXPECT_EQ(windows.allMovies[i].movieTitle, plain.allMovies[i].movieTitle);
    EXPECT_EQ(windows.allMovies[i].releaseTime, plain.allMovies[i].releaseTime);
    EXPECT_EQ(windows.allMovies[i].genre, plain.allMovies[i].genre);
  }
}

// The IDs are line numbers, so entries added a second time would repeat every ID.
TEST(InitDataBase, RunningAgainReplacesInsteadOfAdding) {
  MovieDataBase db(kMovies, kClassics);
  db.InitDataBase();
  db.InitDataBase();
  EXPECT_EQ(db.allMovies.size(), 6u);
  EXPECT_EQ(db.classicMovies.size(), 4u);
}

TEST(InitDataBase, BrokenNumberColumnsNameTheTableLineAndColumn) {
  struct Case {
    std::string movies, classics;
    std::vector<std::string> inMessage;
  };
  const std::string header = "Title~Gross~Year~Genre~Day\n";
  const std::string classicHeader = "Title~Gross~Genre\n";
  // In the year 300000 the release hour would be (300000 - 1990) x 8,640, about 2.57 billion,
  // while a 32-bit hour ends at 2,147,483,647.
  const std::vector<Case> cases = {
      {header + "A~1~1990~DRAMA~1\n",
       classicHeader + "C~1~DRAMA",
       {"movieData", "line 2", "no value"}},
      {header + "A~1,000~1990~DRAMA~1",
       classicHeader + "C~1~DRAMA",
       {"movieData", "line 1", "column 1", "1,000"}},
      {header + "A~1~nineteen~DRAMA~1",
       classicHeader + "C~1~DRAMA",
       {"line 1", "column 2", "nineteen"}},
      {header + "A~1~1990~DRAMA", classicHeader + "C~1~DRAMA", {"line 1", "column 4", "no value"}},
      {header + "A~1~1990~DRAMA~1.5", classicHeader + "C~1~DRAMA", {"column 4", "1.5"}},
      {header + "A~1~1990~DRAMA~1",
       classicHeader + "C~1~DRAMA\n",
       {"classicData", "line 2", "no value"}},
      {header + "A~1~1990~DRAMA~1",
       classicHeader + "C~~DRAMA",
       {"classicData", "line 1", "column 1"}},
      // Far-off years and days would wrap a 32-bit game hour.
      {header + "A~1~300000~DRAMA~1",
       classicHeader + "C~1~DRAMA",
       {"movieData", "line 1", "release time"}},
      {header + "A~1~1990~DRAMA~2000000000",
       classicHeader + "C~1~DRAMA",
       {"line 1", "release time"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.movies + " | " + c.classics);
    MovieDataBase db(kMovies, kClassics);
    // A good read comes first, so that there are lists for the failed read to leave alone.
    db.InitDataBase();
    db.movieData = c.movies;
    db.classicData = c.classics;
    try {
      db.InitDataBase();
      ADD_FAILURE() << "no TableError";
    } catch (const TableError& e) {
      for (const std::string& part : c.inMessage) EXPECT_THAT(e.what(), HasSubstr(part));
    }
    // This also holds when only the classics are broken. The valid one-line movie table must not
    // replace the six movies, so neither list may change before both tables have been read.
    EXPECT_EQ(db.allMovies.size(), 6u) << "a failed read keeps what was read before";
    EXPECT_EQ(db.classicMovies.size(), 4u);
  }
}

TEST(InitDataBase, AcceptsSignsAndSpacesAroundNumbers) {
  // The first line is skipped whatever it says. A day of -1 is accepted and moves the release back
  // 24 hours from the start of 1991.
  MovieDataBase db("h\nA~ +1500 ~ 1991 ~ACTION~\t-1", "h\nC~ 7 ~DRAMA");
  db.InitDataBase();
  ASSERT_EQ(db.allMovies.size(), 1u);
  EXPECT_EQ(db.allMovies[0].grossing, 1500);
  EXPECT_EQ(db.allMovies[0].releaseTime, 8640 - 24);
  EXPECT_EQ(db.classicMovies.at(0).grossing, 7);
}

// Any other text gives COMEDY without an error, including a word with a space at its end. The word
// NONE does not give the genre NONE either.
TEST(GenreFromWord, KnowsTheNineWordsExactly) {
  const std::map<std::string, MovieGenre> words = {
      {"COMEDY", MovieGenre::COMEDY},   {"WESTERN", MovieGenre::WESTERN},
      {"ROMANCE", MovieGenre::ROMANCE}, {"ACTION", MovieGenre::ACTION},
      {"DRAMA", MovieGenre::DRAMA},     {"THRILLER", MovieGenre::THRILLER},
      {"SCIFI", MovieGenre::SCIFI},     {"FANTASY", MovieGenre::FANTASY},
      {"HORROR", MovieGenre::HORROR},   {"drama", MovieGenre::COMEDY},
      {"DRAMA ", MovieGenre::COMEDY},   {"SCI-FI", MovieGenre::COMEDY},
      {"", MovieGenre::COMEDY},         {"NONE", MovieGenre::COMEDY},
  };
  for (const auto& [word, genre] : words)
    EXPECT_EQ(GenreFromWord(word), genre) << "[" << word << "]";
}

// ---------------------------------------------------------------- the classic pool

TEST(GetNextClassicMovie, TurnsThePoolStartingAtTheSecond) {
  // The index moves on before the entry is read, so a game at index 0 gets the second classic
  // first. On the fourth call it goes from 3 back to 0, which gives Zero.
  MovieDataBase db(kMovies, kClassics);
  db.InitDataBase();
  GameData game;
  const std::vector<std::string> expected = {"One", "Two", "Three", "Zero", "One", "Two"};
  for (size_t i = 0; i < expected.size(); ++i) {
    MoviePtr m = db.GetNextClassicMovie(game);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->movieTitle, expected[i]) << "call " << i;
    EXPECT_EQ(game.classicIndex, static_cast<int32_t>((i + 1) % 4));
    EXPECT_TRUE(m->isClassic);
  }
}

TEST(GetNextClassicMovie, HandsOutFreshCopies) {
  MovieDataBase db(kMovies, kClassics);
  db.InitDataBase();
  GameData game;
  MoviePtr first = db.GetNextClassicMovie(game);
  first->ID = 10000;
  first->moviePrice = 12345;
  first->releaseTime = 72;
  // Setting the index back makes the next call return the same classic, so that changes to the
  // first copy would show up in the second.
  game.classicIndex = 0;
  MoviePtr again = db.GetNextClassicMovie(game);
  EXPECT_NE(first.get(), again.get());
  EXPECT_EQ(again->ID, 0);
  EXPECT_EQ(again->moviePrice, 0);
  EXPECT_EQ(db.classicMovies[1].moviePrice, 0) << "the template is untouched";
  EXPECT_EQ(db.classicMovies[1].releaseTime, 0);
}

TEST(GetNextClassicMovie, StartsOverOnAnIndexOutsideThePool) {
  MovieDataBase db(kMovies, kClassics);
  db.InitDataBase();
  // What a damaged or hand-edited save could hold.
  const int32_t indices[] = {
      3, 4, 99, -2, -1, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
  // Index 3 is valid and simply wraps. The others are outside the pool or become 0 when moved on;
  // the largest value cannot be increased at all without overflowing, so it has to be caught
  // before the addition.
  for (int32_t index : indices) {
    GameData game;
    game.classicIndex = index;
    MoviePtr m = db.GetNextClassicMovie(game);
    EXPECT_EQ(game.classicIndex, 0) << "index " << index;
    EXPECT_EQ(m->movieTitle, "Zero") << "index " << index;
  }
}

TEST(GetNextClassicMovie, FailsClearlyWithoutClassics) {
  // A table with only its header is read without an error, so an empty pool is first noticed when
  // a classic is asked for. The failed call must leave the index as it was.
  MovieDataBase db(kMovies, "Title~Gross~Genre");
  db.InitDataBase();
  EXPECT_TRUE(db.classicMovies.empty());
  GameData game;
  EXPECT_THROW(db.GetNextClassicMovie(game), std::logic_error);
  EXPECT_EQ(game.classicIndex, 0);
}

// ---------------------------------------------------------------- offers

TEST(IsMovieAvailable, SearchesTheNewReleaseOffersOnly) {
  GameData game;
  auto offer = [](int32_t id) {
    auto m = std::make_shared<MovieData>();
    m->ID = id;
    return m;
  };
  game.availableMovies.Add(offer(12));
  // An empty entry in the middle: the search has to step over it and still find 557 behind it.
  game.availableMovies.Add(nullptr);
  game.availableMovies.Add(offer(557));
  game.availableClassics.Add(offer(10000));
  struct Case {
    int32_t id;
    bool available;
  };
  const Case cases[] = {{12, true},     {557, true}, {13, false},
                        {10000, false}, {0, false},  {-1, false}};
  for (const Case& c : cases) EXPECT_EQ(IsMovieAvailable(game, c.id), c.available) << "ID " << c.id;
  EXPECT_FALSE(IsMovieAvailable(GameData{}, 12)) << "an empty market";
}

// ---------------------------------------------------------------- the component

TEST(MovieDataBase, IsFilledByInitDataBaseNotBefore) {
  MovieDataBase db(kMovies, kClassics);
  EXPECT_TRUE(db.allMovies.empty());
}

TEST(MovieDataBase, NamesAMissingTable) {
  try {
    // The constructor itself reads the tables from the directory, so a missing one is reported
    // before InitDataBase is called.
    MovieDataBase db(std::filesystem::path("/nonexistent/content"));
    ADD_FAILURE() << "no TableError";
  } catch (const TableError& e) {
    EXPECT_THAT(e.what(), HasSubstr("/nonexistent/content/text/movies.csv"));
  }
}

// ---------------------------------------------------------------- the shipped catalogue

// Read once for the suite; the component itself is gone again before the tests run.
struct Shipped {
  // The order of the members matters, because the suite setup fills them by position.
  std::string movieData, classicData;
  std::vector<MovieData> allMovies, classicMovies;
};

// The tables are parsed once before the first test of the suite and freed after the last. All its
// tests share this one copy, so they must only read it.
class ShippedCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    MovieDataBase db(std::filesystem::path(KT_CONTENT_DIR));
    db.InitDataBase();
    db_ = new Shipped{db.movieData, db.classicData, db.allMovies, db.classicMovies};
  }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
  }
  static Shipped* db_;
};
Shipped* ShippedCatalogue::db_ = nullptr;

// Game hour 0 is the start of this year; releases from earlier years have negative times.
constexpr int32_t kFirstYear = 1990;
constexpr int32_t kLastPlannedYear = 2040;

TEST_F(ShippedCatalogue, ReadsEveryLine) {
  CsvGrid grid = CSVReader::SplitFile(db_->movieData);
  EXPECT_EQ(db_->allMovies.size(), static_cast<size_t>(grid.Height() - 2));
  EXPECT_NE(db_->movieData.back(), '\n') << "a final line feed would read as an empty movie";
  EXPECT_NE(db_->classicData.back(), '\n');
  EXPECT_EQ(grid.Width(), 6) << "five columns on every line";
  for (int line = 1; line <= grid.Height() - 2; ++line) {
    ASSERT_EQ(grid.Line(line).size(), 5u) << "line " << line;
    // A misspelt genre would silently read as COMEDY.
    const std::string& word = grid.Line(line)[3];
    // COMEDY is both a real genre and the answer to an unknown word. A line passes only if it says
    // COMEDY or if its word gives some other genre.
    EXPECT_TRUE(word == "COMEDY" || GenreFromWord(word) != MovieGenre::COMEDY)
        << "line " << line << " genre [" << word << "]";
  }
}

TEST_F(ShippedCatalogue, OwnsTheStartMoviesAtTheirLines) {
  struct Start {
    int32_t id;
    const char* title;
    int64_t grossing;
    MovieGenre genre;
    int32_t releaseTime;
  };
  const Start starts[] = {
      {555, "Ski Course", 450000, MovieGenre::COMEDY, 0},
      {556, "Rottenface: Florida Chainsaw Slaughtering III", 500000, MovieGenre::HORROR, 240},
      {557, "Feral Tulip", 460000, MovieGenre::ROMANCE, 48},
  };
  for (const Start& s : starts) {
    ASSERT_GE(db_->allMovies.size(), static_cast<size_t>(s.id));
    // IDs start at 1 and the list at 0, hence the - 1.
    const MovieData& m = db_->allMovies[static_cast<size_t>(s.id - 1)];
    EXPECT_EQ(m.ID, s.id);
    EXPECT_EQ(m.movieTitle, s.title);
    EXPECT_EQ(m.grossing, s.grossing);
    EXPECT_EQ(m.genre, s.genre);
    EXPECT_EQ(m.releaseTime, s.releaseTime);
    EXPECT_EQ(m.movieYear, kFirstYear);
  }
  // The records a new company starts with agree with the catalogue.
  auto player = PlayerData::New();
  // A new player gets its start movies without a catalogue, so the same facts are kept in two
  // places and this loop holds them together. The rating is left out: the start movies carry a
  // fixed 10, not the value their gross would give.
  for (const MoviePtr& owned : player->boughtMovies) {
    const MovieData& m = db_->allMovies.at(static_cast<size_t>(owned->ID - 1));
    EXPECT_EQ(owned->movieTitle, m.movieTitle);
    EXPECT_EQ(owned->grossing, m.grossing);
    EXPECT_EQ(owned->genre, m.genre);
    EXPECT_EQ(owned->releaseTime, m.releaseTime);
  }
}

TEST_F(ShippedCatalogue, IsSortedByYearWithTheWorldsPastFirst) {
  std::map<int32_t, int> perYear;
  for (size_t i = 0; i < db_->allMovies.size(); ++i) {
    const MovieData& m = db_->allMovies[i];
    if (i > 0) {
      ASSERT_GE(m.movieYear, db_->allMovies[i - 1].movieYear) << "ID " << m.ID;
    }
    // Holds in both directions: a movie has a negative release time exactly when its year lies
    // before the first game year.
    EXPECT_EQ(m.releaseTime < 0, m.movieYear < kFirstYear) << "ID " << m.ID;
    EXPECT_EQ(m.ID, static_cast<int32_t>(i + 1));
    ++perYear[m.movieYear];
  }
  for (int32_t year = kFirstYear; year <= kLastPlannedYear; ++year) {
    // Reading a missing year from the map adds it with a count of 0, so a gap in the catalogue
    // fails this check.
    EXPECT_GE(perYear[year], 30) << year;
    EXPECT_LE(perYear[year], 50) << year;
  }
  // The map is sorted, so its first key is the earliest year. The loop above can only have added
  // later ones.
  EXPECT_LT(perYear.begin()->first, kFirstYear);
}

TEST_F(ShippedCatalogue, SpreadsReleasesOverTheYear) {
  CsvGrid grid = CSVReader::SplitFile(db_->movieData);
  std::set<int> quarters;
  for (int line = 1; line <= grid.Height() - 2; ++line) {
    int32_t day = ReadInt32Cell(grid, 4, line, "movies");
    ASSERT_GE(day, 0) << "line " << line;
    ASSERT_LT(day, 360) << "line " << line;
    // The quarters are days 0 to 89, 90 to 179, 180 to 269 and 270 to 359. One year serves as the
    // sample.
    if (db_->allMovies[static_cast<size_t>(line - 1)].movieYear == 2000) quarters.insert(day / 90);
  }
  EXPECT_EQ(quarters.size(), 4u);
}

TEST_F(ShippedCatalogue, RatingsMostlyBetweenFiveAndSixtyWithAFewHits) {
  int counted = 0, usual = 0, hits = 0;
  std::set<MovieGenre> genres;
  for (const MovieData& m : db_->allMovies) {
    genres.insert(m.genre);
    EXPECT_EQ(m.hypeFactor, 1.0f);
    // Movies from before the game and the three start movies do not count towards the spread.
    // Their genres do, since those were collected before this line.
    if (m.movieYear < kFirstYear || (m.ID >= 555 && m.ID <= 557)) continue;
    ++counted;
    if (m.rating >= 5 && m.rating <= 60) ++usual;
    if (m.rating > 100) ++hits;
  }
  EXPECT_GT(usual, counted * 3 / 4);
  EXPECT_GE(hits, 10);
  // At least 30 releases in each of the 51 planned years make 1,527 or more after the start movies
  // are taken out, so the limit is 76 hits or higher.
  EXPECT_LT(hits, counted / 20);
  EXPECT_EQ(genres.size(), static_cast<size_t>(kGenreCount));
}

TEST_F(ShippedCatalogue, HasEnoughClassicsAndUniqueTitles) {
  EXPECT_GE(db_->classicMovies.size(), 60u);
  std::set<MovieGenre> genres;
  // One set serves both lists, so a classic may not share its title with a new release either.
  std::set<std::string> titles;
  auto check = [&](const MovieData& m) {
    const std::string& t = m.movieTitle;
    EXPECT_FALSE(t.empty());
    EXPECT_TRUE(titles.insert(t).second) << "title used twice: " << t;
    // The separator, the quote and the carriage return have a meaning in the table format. One of
    // them in a title points to a line that was split or quoted wrongly.
    EXPECT_EQ(t.find_first_of("~\"\r"), std::string::npos) << t;
    EXPECT_TRUE(t.front() != ' ' && t.back() != ' ') << "[" << t << "]";
  };
  for (const MovieData& m : db_->allMovies) check(m);
  for (const MovieData& m : db_->classicMovies) {
    check(m);
    genres.insert(m.genre);
    EXPECT_GT(m.rating, 0) << m.movieTitle.str();
    EXPECT_TRUE(m.isClassic);
  }
  EXPECT_EQ(genres.size(), static_cast<size_t>(kGenreCount));
}

}  // namespace
}  // namespace kt
