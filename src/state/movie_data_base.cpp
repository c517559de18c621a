/*
 * Turns the two table texts into lists of movie records and hands out classics from them one at a
 * time. Construction only stores the texts, so both lists stay empty until InitDataBase parses
 * them, and GetNextClassicMovie throws before that. The position in the classics cycle lives in
 * the GameData passed in, not here, so one catalogue can serve several games.
 */
#include "state/movie_data_base.h"

#include <array>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "state/calendar.h"
#include "state/config_tables.h"
#include "state/csv_reader.h"

namespace kt {

namespace {

// Columns of the new-release table.
constexpr int kMovieTitleColumn = 0;
constexpr int kMovieGrossColumn = 1;
constexpr int kMovieYearColumn = 2;
constexpr int kMovieGenreColumn = 3;
constexpr int kMovieDayColumn = 4;
// Columns of the classics table.
constexpr int kClassicTitleColumn = 0;
constexpr int kClassicGrossColumn = 1;
constexpr int kClassicGenreColumn = 2;
// Both tables start with a header line.
constexpr int kFirstDataLine = 1;

constexpr std::array<std::pair<const char*, MovieGenre>, kGenreCount> kGenreWords = {{
    {"COMEDY", MovieGenre::COMEDY},
    {"WESTERN", MovieGenre::WESTERN},
    {"ROMANCE", MovieGenre::ROMANCE},
    {"ACTION", MovieGenre::ACTION},
    {"DRAMA", MovieGenre::DRAMA},
    {"THRILLER", MovieGenre::THRILLER},
    {"SCIFI", MovieGenre::SCIFI},
    {"FANTASY", MovieGenre::FANTASY},
    {"HORROR", MovieGenre::HORROR},
}};

std::string ReadText(const std::filesystem::path& path) { return ReadContentFile(path.string()); }

// A cell the grid does not have reads as empty text, so a short row gives an empty title rather
// than an error, and a missing genre matches no word and ends as COMEDY.
std::string TextCell(const CsvGrid& grid, int column, int line) {
  return grid.Cell(column, line).value_or(std::string());
}

}  // namespace

MovieGenre GenreFromWord(std::string_view word) {
  for (const auto& [name, genre] : kGenreWords)
    if (word == name) return genre;
  return MovieGenre::COMEDY;
}

// The delegated constructor runs first and stores the two paths as names, which the body then uses
// to load the texts.
MovieDataBase::MovieDataBase(const std::filesystem::path& contentDir)
    : MovieDataBase(std::string(), std::string(), (contentDir / kMovieTablePath).string(),
                    (contentDir / kClassicTablePath).string()) {
  movieData = ReadText(movieName_);
  classicData = ReadText(classicName_);
}

MovieDataBase::MovieDataBase(std::string movieText, std::string classicText, std::string movieName,
                             std::string classicName)
    : movieData(std::move(movieText)),
      classicData(std::move(classicText)),
      movieName_(std::move(movieName)),
      classicName_(std::move(classicName)) {}

MovieDataBase::~MovieDataBase() {}

void MovieDataBase::InitDataBase() {
  std::vector<MovieData> movies;
  CsvGrid grid = CSVReader::SplitFile(movieData);
  for (int line = kFirstDataLine; line <= grid.Height() - 2; ++line) {
    MovieData m;
    m.movieTitle = TextCell(grid, kMovieTitleColumn, line);
    m.grossing = ReadIntegerCell(grid, kMovieGrossColumn, line, movieName_);
    m.movieYear = ReadInt32Cell(grid, kMovieYearColumn, line, movieName_);
    m.genre = GenreFromWord(TextCell(grid, kMovieGenreColumn, line));
    int64_t day = ReadInt32Cell(grid, kMovieDayColumn, line, movieName_);
    // Worked out wide: a year or day far off would otherwise wrap into a plausible time.
    int64_t release = (m.movieYear - kFirstGameYear) * kHoursPerGameYear + day * kHoursPerGameDay;
    if (release < std::numeric_limits<int32_t>::min() ||
        release > std::numeric_limits<int32_t>::max())
      throw TableError(movieName_ + ": line " + std::to_string(line) +
                       ": the year and day give a release time outside the game's clock");
    m.releaseTime = static_cast<int32_t>(release);
    m.ID = line;
    m.CalculateRating();
    movies.push_back(std::move(m));
  }

  std::vector<MovieData> classics;
  grid = CSVReader::SplitFile(classicData);
  for (int line = kFirstDataLine; line <= grid.Height() - 2; ++line) {
    MovieData m;
    m.movieTitle = TextCell(grid, kClassicTitleColumn, line);
    m.grossing = ReadIntegerCell(grid, kClassicGrossColumn, line, classicName_);
    m.genre = GenreFromWord(TextCell(grid, kClassicGenreColumn, line));
    m.CalculateRating();
    // Unlike a new release, a classic gets no ID or release time from its table row.
    m.isClassic = true;
    classics.push_back(std::move(m));
  }

  // Both lists are replaced only after both tables have parsed, so an error in the second table
  // leaves the old pair intact.
  allMovies = std::move(movies);
  classicMovies = std::move(classics);
}

MoviePtr MovieDataBase::GetNextClassicMovie(GameData& game) const {
  // Without this check the wrap to 0 below would index into an empty list.
  if (classicMovies.empty()) throw std::logic_error("the classics pool is empty: " + classicName_);
  // Wide, so that a damaged save's index can neither overflow nor point outside the pool.
  int64_t next = static_cast<int64_t>(game.classicIndex) + 1;
  // With three classics, index 2 steps to 3 and wraps to 0; a stored -5 steps to -4 and also
  // restarts at 0.
  if (next < 0 || next >= static_cast<int64_t>(classicMovies.size())) next = 0;
  game.classicIndex = static_cast<int32_t>(next);
  return std::make_shared<MovieData>(classicMovies[static_cast<size_t>(next)]);
}

bool IsMovieAvailable(const GameData& game, int32_t movieID) {
  for (const MoviePtr& m : game.availableMovies)
    if (m && m->ID == movieID) return true;
  return false;
}

}  // namespace kt
