#pragma once
// The owned movies, bought or produced, in release order; a tap opens the movie's details.
#include "market/fill_movie_buy_item.h"
#include "market/screen_list.h"

namespace kt {

class ManageMovies : public ShownWatcher {
 public:
  static ManageMovies* Instance;

  // `tutorialMask`: the overlay the first-run tutorial puts over the list (a child of the
  // container, hidden until then).
  ManageMovies(UiObject& panel, UiObject& movieContainer, const UiObject& rowTemplate, UiObject& tutorialMask);
  ~ManageMovies() override;
  ManageMovies(const ManageMovies&) = delete;
  ManageMovies& operator=(const ManageMovies&) = delete;

  void OnShown() override { UpdateMovies(); }
  void UpdateMovies();
  void ShowMovie(MoviePtr toShow);

  UiObject* movieContainer;
  UiObject* tutorialMask;
  ItemList<FillMovieBuyItem> createdItems;
};

}  // namespace kt
