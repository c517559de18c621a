/*
 * Lists the movies on offer by release time and buys the one tapped. A purchase that succeeds
 * schedules a rebuild of the list; the destructor stops what is still scheduled for this object.
 */
#include "market/buy_movies.h"

#include <algorithm>
#include <vector>

#include "commands/movie_commands.h"
#include "state/data_manager.h"

namespace kt {

BuyMovies::BuyMovies(DataManager& data, Scheduler& routines, UiObject& p, UiObject& container,
                     const UiObject& rowTemplate)
    : ShownWatcher(p),
      movieContainer(&container),
      createdItems(container, rowTemplate),
      data_(data),
      routines_(routines) {}

BuyMovies::~BuyMovies() { routines_.StopAll(this); }

void BuyMovies::UpdateMovies() {
  createdItems.Clear();
  const GameData& game = *data_.data;
  // Sorting a copy leaves the game's own order of offers as it is.
  std::vector<MoviePtr> offers(game.availableMovies.begin(), game.availableMovies.end());
  std::stable_sort(offers.begin(), offers.end(), [](const MoviePtr& a, const MoviePtr& b) {
    return a->releaseTime < b->releaseTime;
  });
  for (const MoviePtr& m : offers) {
    if (!m) continue;
    createdItems.Add(data_).Fill(m, [this](MoviePtr toBuy) { BuyMovie(std::move(toBuy)); });
  }
  if (noMoviesLabel) noMoviesLabel->SetActive(createdItems.size() == 0);
}

void BuyMovies::BuyMovie(MoviePtr toBuy) {
  if (!DoBuyMovie(data_.world, toBuy)) return;
  // Delayed because the tapped row, which a rebuild destroys, is still running its handler.
  routines_.Later([this] { UpdateMovies(); }, this);
}

}  // namespace kt
