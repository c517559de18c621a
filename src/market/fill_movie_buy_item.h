#pragma once
// One movie in a list: title, genre, rating, hype, price (or "Select" for an owned movie) and
// release date. The same row serves the market, the owned movies, the archive and every other
// screen that lets the player pick a movie; the screen decides what a tap means.
#include <functional>
#include <string>

#include "platform/ui.h"
#include "state/data_manager.h"
#include "state/game_data.h"
#include "state/text_table.h"

namespace kt {

class FillMovieBuyItem {
 public:
  using MovieSelectAction = std::function<void(MoviePtr)>;

  // Finds its labels, icon and button among the row's children by their field names and binds
  // the button to MovieClicked. The row must outlive this component.
  FillMovieBuyItem(UiObject& row, const DataManager& data);
  FillMovieBuyItem(const FillMovieBuyItem&) = delete;
  FillMovieBuyItem& operator=(const FillMovieBuyItem&) = delete;

  void Fill(MoviePtr toFill, MovieSelectAction toCall);
  void MovieClicked();

  // The release date line: "Release date: MM/DD/YYYY", green once the movie is out.
  static std::string ReleaseDateText(const TextTable& texts, int64_t releaseTime, int64_t now);

  UiObject* row;
  UiObject* movieTitle;
  UiObject* movieRating;
  UiObject* movieHype;
  UiObject* moviePrice;
  UiObject* releaseDate;
  UiObject* genreIcon;
  UiObject* buyButton;
  MoviePtr saveMovie;
  MovieSelectAction saveAction;

 private:
  const DataManager& data_;
  Subscription tap_;
};

// The genre icon's sprite, or "" for a genre outside the icon table (a damaged save).
std::string GenreIconOf(const DataManager& data, MovieGenre genre);

}  // namespace kt
