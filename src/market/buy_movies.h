#pragma once
// The market of new releases: every offer, soonest release first; a tap buys the rights.
#include "market/fill_movie_buy_item.h"
#include "shell/screen_list.h"

namespace kt {

class BuyMovies : public ShownWatcher {
 public:
  // `panel`: the screen, rebuilt whenever it is shown; rows are copies of `rowTemplate` under
  // `movieContainer` (the scroll list's content).
  BuyMovies(DataManager& data, Scheduler& routines, UiObject& panel, UiObject& movieContainer,
            const UiObject& rowTemplate);
  ~BuyMovies() override;
  BuyMovies(const BuyMovies&) = delete;
  BuyMovies& operator=(const BuyMovies&) = delete;

  void OnShown() override { UpdateMovies(); }
  void UpdateMovies();
  void BuyMovie(MoviePtr toBuy);

  UiObject* movieContainer;
  ItemList<FillMovieBuyItem> createdItems;
  UiObject* noMoviesLabel = nullptr;  // optional: the line shown while there is nothing on offer

 private:
  DataManager& data_;
  Scheduler& routines_;
};

}  // namespace kt
