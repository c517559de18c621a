#pragma once
// Every movie the world will ever release, and the pool of classics the market cycles through.
// Read once per run from two text tables; the records here are templates: whoever hands one to
// the game (an offer, a purchase) hands out a copy, so a price or an ID given to an offer never
// changes the catalogue.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "state/game_data.h"

namespace kt {

// The tables under the content directory.
inline constexpr const char* kMovieTablePath = "text/movies.csv";
inline constexpr const char* kClassicTablePath = "text/classics.csv";

class MovieDataBase : public Component {
 public:
  // Reads both tables from `contentDir`; TableError when one cannot be read.
  explicit MovieDataBase(const std::filesystem::path& contentDir);
  // The two table texts as they are; `movieName` and `classicName` name them in error messages.
  MovieDataBase(std::string movieText, std::string classicText, std::string movieName = "movieData",
                std::string classicName = "classicData");
  ~MovieDataBase() override;
  MovieDataBase(const MovieDataBase&) = delete;
  MovieDataBase& operator=(const MovieDataBase&) = delete;

  std::string movieData;    // new releases: title~gross~year~genre~day of year, after a header
  std::string classicData;  // classics: title~gross~genre, after a header
  std::vector<MovieData> allMovies;      // table order, sorted by year; ID = line number
  std::vector<MovieData> classicMovies;  // table order

  // Fills both lists from the texts, replacing what they held. Throws TableError for a number
  // column without a number (nothing is changed then).
  void InitDataBase();

  // Advances `classicIndex` of `game` (back to 0 past the end) and returns a fresh copy of the
  // classic there. Throws std::logic_error when there are no classics.
  MoviePtr GetNextClassicMovie(GameData& game) const;

 private:
  std::string movieName_;
  std::string classicName_;
};

// True if a new-release offer with that ID is on the market (classic offers are not searched).
bool IsMovieAvailable(const GameData& game, int32_t movieID);

// The genre a table names: the nine words in capitals, matched exactly; COMEDY for anything else.
MovieGenre GenreFromWord(std::string_view word);

}  // namespace kt
