/*
 * Lists the player's movies in their stored order and opens the details of the one tapped. During
 * one step of the tutorial it also lays a mask over the list and reports two sub-steps, one when
 * the list is shown and one when a movie is opened. Without a game the list must not be updated.
 */
#include "market/manage_movies.h"

#include "market/movie_details.h"
#include "market/tutorial_hooks.h"
#include "shell/panel_manager.h"
#include "state/data_manager.h"

namespace kt {

ManageMovies::ManageMovies(DataManager& data, PanelManager& panels, MovieDetails& details,
                           UiObject& p, UiObject& container, const UiObject& rowTemplate,
                           UiObject& mask, Tutorial* tutorial)
    : ShownWatcher(p),
      movieContainer(&container),
      tutorialMask(&mask),
      createdItems(container, rowTemplate),
      data_(data),
      panels_(panels),
      details_(details),
      tutorial_(tutorial) {}

ManageMovies::~ManageMovies() = default;

void ManageMovies::UpdateMovies() {
  createdItems.Clear();
  for (const MoviePtr& m : data_.world.Player().boughtMovies) {
    if (!m) continue;
    createdItems.Add(data_).Fill(m, [this](MoviePtr toShow) { ShowMovie(std::move(toShow)); });
  }
  if (BaseTutorialIndex(tutorial_) == kTutorialMovieStep) {
    HideTutorialFinger(tutorial_);
    tutorialMask->Show();
    // Rows are added after the mask among the container's children, so it is moved to the end to
    // lie above them.
    tutorialMask->SetSiblingIndex(movieContainer->Children().size());
    SendTutorialStep(tutorial_, "2b");
  }
}

void ManageMovies::ShowMovie(MoviePtr toShow) {
  panels_.ShowPanelInstant(static_cast<int>(PanelType::MOVIEDETAILS));
  details_.ShowMovie(toShow);
  if (BaseTutorialIndex(tutorial_) == kTutorialMovieStep) {
    // The mask belongs to the list only and goes once a movie has been picked.
    tutorialMask->Hide();
    HideTutorialFinger(tutorial_);
    SendTutorialStep(tutorial_, "2c");
  }
}

}  // namespace kt
