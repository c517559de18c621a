#include "market/buy_movies.h"

#include <algorithm>
#include <vector>

#include "state/data_manager.h"

namespace kt {

BuyMovies* BuyMovies::Instance = nullptr;

void BuyOffer(GameData& game, List<MoviePtr>& offers, const MoviePtr& toBuy) {
  PlayerData& player = *game.player;
  player.boughtMovies.Add(toBuy);
  player.boughtMovies.Sort([](const MoviePtr& a, const MoviePtr& b) { return a->releaseTime < b->releaseTime; });
  offers.Remove(toBuy);
  player.ChangeMoney(-static_cast<int64_t>(toBuy->moviePrice), true, true);
}

BuyMovies::BuyMovies(UiObject& p, UiObject& container, const UiObject& rowTemplate)
    : ShownWatcher(p), movieContainer(&container), createdItems(container, rowTemplate) {
  Instance = this;
}

BuyMovies::~BuyMovies() {
  if (Instance == this) Instance = nullptr;
}

void BuyMovies::UpdateMovies() {
  createdItems.Clear();
  const GameData& game = *DataManager::Instance->data;
  std::vector<MoviePtr> offers(game.availableMovies.begin(), game.availableMovies.end());
  std::stable_sort(offers.begin(), offers.end(),
                   [](const MoviePtr& a, const MoviePtr& b) { return a->releaseTime < b->releaseTime; });
  for (const MoviePtr& m : offers) {
    if (!m) continue;
    createdItems.Add().Fill(m, [this](MoviePtr toBuy) { BuyMovie(std::move(toBuy)); });
  }
}

void BuyMovies::BuyMovie(MoviePtr toBuy) {
  GameData& game = *DataManager::Instance->data;
  BuyOffer(game, game.availableMovies, toBuy);
  UpdateMovies();
}

}  // namespace kt
