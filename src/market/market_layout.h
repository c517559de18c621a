#pragma once
// The layout of the movie market and library: the contents of the BUYMOVIES, MOVIECLASSICS,
// MANAGEMOVIES, MOVIEDETAILS, MOVIEARCHIVE and MOVIEARCHIVEDETAILS panels and the movie row
// they share. Each function builds objects and returns them; market_module wires them.
#include <string>
#include <vector>

#include "market/movie_archive_details.h"
#include "market/movie_details.h"
#include "platform/ui.h"
#include "shell/panel_manager.h"
#include "state/award_table.h"
#include "state/text_table.h"

namespace kt {

inline constexpr float kMovieRowWidth = 972;
inline constexpr float kMovieRowHeight = 210;

// The row template "FillMovieBuyItem" under `parent`, inactive, with the objects a
// FillMovieBuyItem finds by name.
UiObject& BuildMovieBuyItem(UiObject& parent);

// A panel holding a scroll list of movie rows.
struct MovieListObjects {
  UiObject* panel = nullptr;
  UiObject* container = nullptr;  // the scroll list's content, renamed `containerName`
  const UiObject* rowTemplate = nullptr;
};
MovieListObjects BuildMovieList(const std::vector<UiObject*>& allPanels, PanelType type,
                                const std::string& listName, const std::string& containerName);
// The first-run tutorial's overlay over the owned movies, hidden.
UiObject& BuildOwnedMoviesMask(const MovieListObjects& ownedMovies);

struct MovieDetailsLayout {
  MovieDetailsObjects objects;
  UiObject* toggle = nullptr;  // "ToggleTheatreDetails"
};
MovieDetailsLayout BuildMovieDetails(const TextTable& texts, UiObject& content);
// `awards`: the category names under the badges.
MovieArchiveDetailsObjects BuildMovieArchiveDetails(const TextTable& texts, UiObject& content,
                                                    const AwardConfig& awards);
UiObject& BuildNoMoviesLabel(const TextTable& texts, UiObject& content);
// A line in the middle of a list's panel for when the list is empty, hidden.
UiObject& BuildEmptyListLabel(UiObject& content, const std::string& name, const std::string& text);

}  // namespace kt
