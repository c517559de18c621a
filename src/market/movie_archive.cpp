#include "market/movie_archive.h"

#include "market/movie_archive_details.h"
#include "shell/panel_manager.h"
#include "state/data_manager.h"

namespace kt {

MovieArchive* MovieArchive::Instance = nullptr;

MovieArchive::MovieArchive(UiObject& p, UiObject& container, const UiObject& rowTemplate, UiObject& noMovies,
                           MovieArchiveDetails& d)
    : ShownWatcher(p),
      movieListContainer(&container),
      noMoviesLabel(&noMovies),
      details(&d),
      createdItems(container, rowTemplate) {
  Instance = this;
}

MovieArchive::~MovieArchive() {
  if (Instance == this) Instance = nullptr;
}

void MovieArchive::UpdateList() {
  createdItems.Clear();
  const auto& archive = DataManager::Instance->data->player->movieProjectArchive;
  for (const ProjectPtr& p : archive) {
    if (!p || !p->movie) continue;
    createdItems.Add().Fill(p->movie, [this](MoviePtr clicked) { MovieSelected(std::move(clicked)); });
  }
  noMoviesLabel->SetActive(archive.empty());
}

void MovieArchive::MovieSelected(MoviePtr clicked) {
  if (!clicked) return;
  if (PanelManager::Instance)
    PanelManager::Instance->ShowPanelInstant(static_cast<int>(PanelType::MOVIEARCHIVEDETAILS));
  for (const ProjectPtr& p : DataManager::Instance->data->player->movieProjectArchive)
    if (p && p->movie && p->movie->ID == clicked->ID) details->ShowArchiveDetails(p);
}

}  // namespace kt
