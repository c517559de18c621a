#pragma once
// The owned movies, bought or produced, in release order; a tap opens the movie's details.
#include "market/fill_movie_buy_item.h"
#include "shell/screen_list.h"

namespace kt {

class MovieDetails;
class PanelManager;
class Tutorial;

class ManageMovies : public ShownWatcher {
 public:
  // `tutorialMask`: the overlay the first-run tutorial puts over the list (a child of the
  // container, hidden until then). A tap on a movie opens it in `details`.
  ManageMovies(DataManager& data, PanelManager& panels, MovieDetails& details, UiObject& panel,
               UiObject& movieContainer, const UiObject& rowTemplate, UiObject& tutorialMask,
               Tutorial* tutorial);
  ~ManageMovies() override;
  ManageMovies(const ManageMovies&) = delete;
  ManageMovies& operator=(const ManageMovies&) = delete;

  void OnShown() override { UpdateMovies(); }
  void UpdateMovies();
  void ShowMovie(MoviePtr toShow);

  UiObject* movieContainer;
  UiObject* tutorialMask;
  ItemList<FillMovieBuyItem> createdItems;

 private:
  DataManager& data_;
  PanelManager& panels_;
  MovieDetails& details_;
  Tutorial* tutorial_;  // null: no guide
};

}  // namespace kt
