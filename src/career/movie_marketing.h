#pragma once
// The company's coming movies that a campaign can still promote; a tap opens the running
// campaign of that movie, or the choice of one.
#include "market/fill_movie_buy_item.h"
#include "shell/screen_list.h"

namespace kt {

class PanelManager;

class MovieMarketing : public ShownWatcher {
 public:
  // `panel`: the screen, rebuilt whenever it is shown; rows are copies of `rowTemplate` under
  // `movieContainer`; `noMoviesLabel` shows while no movie can be marketed.
  MovieMarketing(DataManager& data, PanelManager& panels, UiObject& panel, UiObject& movieContainer,
                 const UiObject& rowTemplate, UiObject& noMoviesLabel);
  MovieMarketing(const MovieMarketing&) = delete;
  MovieMarketing& operator=(const MovieMarketing&) = delete;

  void OnShown() override { ShowMovies(); }
  void ShowMovies();
  void MovieSelected(MoviePtr selected);
  const MoviePtr& GetCurrentMovie() const { return saveMovie; }

  // Whether a campaign for `movie` is still under way at game hour `now`.
  static bool CampaignRunning(const MovieData& movie, int64_t now);

  UiObject* movieContainer;
  UiObject* noMoviesLabel;
  ItemList<FillMovieBuyItem> createdItems;
  MoviePtr saveMovie;

 private:
  DataManager& data_;
  PanelManager& panels_;
};

}  // namespace kt
