/*
 * Shows the title and remaining time of the running production and wires the cancel button to the
 * overview screen's CancelMovieProduction. Update repeats ShowProgress while the panel is active,
 * reading the project afresh each time, so a release time of 0 makes this screen hand over to the
 * overview.
 */
#include "production/movie_project_ongoing.h"

#include <stdexcept>

#include "market/movie_details.h"
#include "production/movie_project_overview.h"
#include "shell/panel_manager.h"
#include "state/data_manager.h"

namespace kt {

namespace {}  // namespace

MovieProjectOngoing::MovieProjectOngoing(DataManager& data, PanelManager& panels,
                                         MovieProjectOverview& overview,
                                         const MovieProjectOngoingObjects& o)
    : ShownWatcher(Required(o.panel, "panel")),
      movieTitle(&Required(o.movieTitle, "title label")),
      movieReleaseLeft(&Required(o.movieReleaseLeft, "time label")),
      data_(data),
      panels_(panels) {
  // The tap keeps a reference to overview, which must outlive the subscription held in cancelTap_.
  cancelTap_ = Required(o.cancelButton, "cancel button").OnTap([&overview] {
    overview.CancelMovieProduction();
  });
}

void MovieProjectOngoing::Update(float /*dt*/) {
  if (panel->ActiveInHierarchy()) ShowProgress();
}

void MovieProjectOngoing::ShowProgress() {
  if (!data_.world.HasGame() || !data_.world.Player().currentProject) return;
  const MovieProjectData& project = *data_.world.Player().currentProject;
  if (!project.movie) return;
  if (project.movie->releaseTime == 0) {
    // Released (or never started): the next project is planned on the overview.
    if (panels_.openPanel == PanelType::PROJECTONGOING)
      panels_.OpenInPlace(
          [this] { panels_.ShowPanelInstant(static_cast<int>(PanelType::PROJECTOVERVIEW)); });
    return;
  }
  movieTitle->GetText().text = project.movie->movieTitle.str();
  // Once the release time has passed the difference is negative and is shown as zero: release 500
  // at clock 520 gives -20, so 0.
  const int64_t left = project.movie->releaseTime - data_.data->time;
  movieReleaseLeft->GetText().text = MovieDetails::DurationText(left > 0 ? left : 0, true);
}

}  // namespace kt
