/*
 * Moves the marker objects between theatre rooms and the parking object by changing their parent.
 * PlaceMarkers works out every place afresh from the player's theatre list, so running it again
 * with the same list moves nothing.
 */
#include "tower/tower_markers.h"

#include <utility>

#include "state/data_manager.h"

namespace kt {

TowerMarkers::TowerMarkers(DataManager& dataManager, std::vector<UiObject*> markers,
                           std::map<int, UiObject*> roomsByID, UiObject& park,
                           Event<int>* purchaseActions)
    : theatreMarkers(std::move(markers)),
      rooms(std::move(roomsByID)),
      parking(&park),
      dataManager_(dataManager),
      purchaseActions_(purchaseActions) {
  dataLoaded_ = dataManager_.onDataLoaded.Subscribe([this] {
    PlaceMarkers();
    // Purchases are followed only once data has loaded; a later load replaces the handle in
    // purchased_.
    if (purchaseActions_) purchased_ = purchaseActions_->Subscribe([this](int) { PlaceMarkers(); });
  });
}

void TowerMarkers::PlaceMarkers() {
  const GameData* game = dataManager_.data.get();
  const PlayerData* player = game && game->player ? game->player.get() : nullptr;
  for (size_t i = 0; i < theatreMarkers.size(); ++i) {
    UiObject* marker = theatreMarkers[i];
    if (!marker) continue;
    UiObject* room = nullptr;
    if (player && i < player->theatres.size() && player->theatres[i]) {
      auto it = rooms.find(player->theatres[i]->ID);
      if (it != rooms.end()) room = it->second;
    }
    if (room) {
      if (marker->Parent() != room) marker->SetParent(*room);
    } else {
      if (marker->Parent() != parking) marker->SetParent(*parking);
      // This method hides markers but never shows them; TowerModule::ShowMarkers does that from
      // the clock's flags.
      marker->Hide();
    }
  }
}

}  // namespace kt
