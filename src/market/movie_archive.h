/*
 * Declares a list that is refilled on every OnShown call: UpdateList makes a row for each archived
 * production that has a movie, and MovieSelected receives the tapped row's movie.
 */
#pragma once
// The player's released productions; a tap opens the production's archive details.
#include "market/fill_movie_buy_item.h"
#include "market/screen_list.h"

namespace kt {

class MovieArchiveDetails;
class PanelManager;

class MovieArchive : public ShownWatcher {
 public:
  MovieArchive(DataManager& data, PanelManager& panels, UiObject& panel,
               UiObject& movieListContainer, const UiObject& rowTemplate, UiObject& noMoviesLabel,
               MovieArchiveDetails& details);
  ~MovieArchive() override;
  MovieArchive(const MovieArchive&) = delete;
  MovieArchive& operator=(const MovieArchive&) = delete;

  void OnShown() override { UpdateList(); }
  void UpdateList();
  void MovieSelected(MoviePtr clicked);

  UiObject* movieListContainer;
  UiObject* noMoviesLabel;
  // Not owned. It has to outlive this object, because a tap on a row writes to it.
  MovieArchiveDetails* details;
  ItemList<FillMovieBuyItem> createdItems;

 private:
  DataManager& data_;
  PanelManager& panels_;
};

}  // namespace kt
