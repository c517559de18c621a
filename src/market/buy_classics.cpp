#include "market/buy_classics.h"

#include "market/buy_movies.h"
#include "state/data_manager.h"

namespace kt {

BuyClassics* BuyClassics::Instance = nullptr;

BuyClassics::BuyClassics(UiObject& p, UiObject& container, const UiObject& rowTemplate)
    : ShownWatcher(p), itemContainer(&container), createdItems(container, rowTemplate) {
  Instance = this;
}

BuyClassics::~BuyClassics() {
  if (Instance == this) Instance = nullptr;
}

void BuyClassics::UpdateClassics() {
  createdItems.Clear();
  for (const MoviePtr& m : DataManager::Instance->data->availableClassics) {
    if (!m) continue;
    createdItems.Add().Fill(m, [this](MoviePtr toBuy) { ClassicBought(std::move(toBuy)); });
  }
}

void BuyClassics::ClassicBought(MoviePtr toBuy) {
  GameData& game = *DataManager::Instance->data;
  BuyOffer(game, game.availableClassics, toBuy);
  UpdateClassics();
}

}  // namespace kt
