/*
 * Lists the player's archived productions as movie rows and opens the record of the one tapped. A
 * row hands back only its movie, so the production is looked up again by movie ID.
 */
#include "market/movie_archive.h"

#include "market/movie_archive_details.h"
#include "shell/panel_manager.h"
#include "state/data_manager.h"

namespace kt {

MovieArchive::MovieArchive(DataManager& data, PanelManager& panels, UiObject& p,
                           UiObject& container, const UiObject& rowTemplate, UiObject& noMovies,
                           MovieArchiveDetails& d)
    : ShownWatcher(p),
      movieListContainer(&container),
      noMoviesLabel(&noMovies),
      details(&d),
      createdItems(container, rowTemplate),
      data_(data),
      panels_(panels) {}

MovieArchive::~MovieArchive() = default;

void MovieArchive::UpdateList() {
  // Old rows go first, so repeated calls do not pile up duplicates.
  createdItems.Clear();
  const auto& archive = data_.world.Player().movieProjectArchive;
  for (const ProjectPtr& p : archive) {
    // Fill needs a movie, so a production without one gets no row.
    if (!p || !p->movie) continue;
    createdItems.Add(data_).Fill(p->movie,
                                 [this](MoviePtr clicked) { MovieSelected(std::move(clicked)); });
  }
  noMoviesLabel->SetActive(archive.empty());
}

// Leaves the rows alone, so the tapped row outlives its own callback.
void MovieArchive::MovieSelected(MoviePtr clicked) {
  if (!clicked) return;
  panels_.ShowPanelInstant(static_cast<int>(PanelType::MOVIEARCHIVEDETAILS));
  for (const ProjectPtr& p : data_.world.Player().movieProjectArchive)
    if (p && p->movie && p->movie->ID == clicked->ID) details->ShowArchiveDetails(p);
}

}  // namespace kt
