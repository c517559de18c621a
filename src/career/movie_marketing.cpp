/*
 * Lists the unreleased movies the company owns and remembers the one tapped. That choice, kept in
 * saveMovie, is what the two campaign screens read through GetCurrentMovie.
 */
#include "career/movie_marketing.h"

#include <utility>

#include "shell/panel_manager.h"
#include "state/data_manager.h"

namespace kt {

MovieMarketing::MovieMarketing(DataManager& data, PanelManager& panels, UiObject& p,
                               UiObject& container, const UiObject& rowTemplate, UiObject& noMovies)
    : ShownWatcher(p),
      movieContainer(&container),
      noMoviesLabel(&noMovies),
      createdItems(container, rowTemplate),
      data_(data),
      panels_(panels) {}

bool MovieMarketing::CampaignRunning(const MovieData& movie, int64_t now) {
  return now < movie.marketing.marketingEndDate;
}

void MovieMarketing::ShowMovies() {
  // Old rows go first, so a repeated showing does not list a movie twice; without a loaded game
  // the list stays empty and the label appears.
  createdItems.Clear();
  if (data_.data) {
    const GameData& game = *data_.data;
    // Only what is still to come can be promoted; classics are already known to everyone.
    for (const MoviePtr& m : game.player->boughtMovies) {
      if (!m || m->isClassic || game.time >= m->releaseTime) continue;
      createdItems.Add(data_).Fill(m,
                                   [this](MoviePtr chosen) { MovieSelected(std::move(chosen)); });
    }
  }
  noMoviesLabel->SetActive(createdItems.size() == 0);
}

void MovieMarketing::MovieSelected(MoviePtr selected) {
  if (!selected || !data_.data) return;
  // Stored before the panel changes, because the screen opened below asks for the current movie as
  // it is shown.
  saveMovie = std::move(selected);
  const PanelType next = CampaignRunning(*saveMovie, data_.data->time)
                             ? PanelType::MARKETINGONGOING
                             : PanelType::MARKETINGDETAILS;
  panels_.ShowPanelInstant(static_cast<int>(next));
}

}  // namespace kt
