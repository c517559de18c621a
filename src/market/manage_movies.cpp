#include "market/manage_movies.h"

#include "market/movie_details.h"
#include "market/tutorial_hooks.h"
#include "shell/panel_manager.h"
#include "state/data_manager.h"

namespace kt {

ManageMovies* ManageMovies::Instance = nullptr;

ManageMovies::ManageMovies(UiObject& p, UiObject& container, const UiObject& rowTemplate, UiObject& mask)
    : ShownWatcher(p), movieContainer(&container), tutorialMask(&mask), createdItems(container, rowTemplate) {
  Instance = this;
}

ManageMovies::~ManageMovies() {
  if (Instance == this) Instance = nullptr;
}

void ManageMovies::UpdateMovies() {
  createdItems.Clear();
  for (const MoviePtr& m : DataManager::Instance->data->player->boughtMovies) {
    if (!m) continue;
    createdItems.Add().Fill(m, [this](MoviePtr toShow) { ShowMovie(std::move(toShow)); });
  }
  if (BaseTutorialIndex() == kTutorialMovieStep) {
    HideTutorialFinger();
    tutorialMask->Show();
    tutorialMask->SetSiblingIndex(movieContainer->Children().size());
    SendTutorialStep("2b");
  }
}

void ManageMovies::ShowMovie(MoviePtr toShow) {
  if (PanelManager::Instance) PanelManager::Instance->ShowPanelInstant(static_cast<int>(PanelType::MOVIEDETAILS));
  if (MovieDetails::Instance) MovieDetails::Instance->ShowMovie(toShow);
  if (BaseTutorialIndex() == kTutorialMovieStep) {
    tutorialMask->Hide();
    HideTutorialFinger();
    SendTutorialStep("2c");
  }
}

}  // namespace kt
