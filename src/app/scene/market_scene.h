#pragma once
// The authored movie market and library: the contents of the BUYMOVIES, MOVIECLASSICS,
// MANAGEMOVIES, MOVIEDETAILS, MOVIEARCHIVE and MOVIEARCHIVEDETAILS panels, the movie row they
// share, and the screens' components wired to them.
#include <memory>
#include <vector>

#include "market/buy_classics.h"
#include "market/buy_movies.h"
#include "market/manage_movies.h"
#include "market/movie_archive.h"
#include "market/movie_archive_details.h"
#include "market/movie_details.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace kt {

inline constexpr float kMovieRowWidth = 972;
inline constexpr float kMovieRowHeight = 210;

// The row template "FillMovieBuyItem" under `parent`, inactive, with the objects a
// FillMovieBuyItem finds by name.
UiObject& BuildMovieBuyItem(UiObject& parent);

// A vertical scroll list filling `parent` (inset from the top by `top`): returns its content,
// to which rows are added top down.
UiObject& BuildScrollList(UiObject& parent, const std::string& name, float top = 0);

class MarketScreens {
 public:
  // `allPanels`: one panel per PanelType; each screen fills its panel's "frame/content".
  MarketScreens(Engine& engine, const std::vector<UiObject*>& allPanels);
  ~MarketScreens();
  MarketScreens(const MarketScreens&) = delete;
  MarketScreens& operator=(const MarketScreens&) = delete;

  std::unique_ptr<BuyMovies> buyMovies;
  std::unique_ptr<BuyClassics> buyClassics;
  std::unique_ptr<ManageMovies> manageMovies;
  std::unique_ptr<MovieDetails> movieDetails;
  std::unique_ptr<MovieArchiveDetails> movieArchiveDetails;
  std::unique_ptr<MovieArchive> movieArchive;

 private:
  Engine& engine_;
};

}  // namespace kt
