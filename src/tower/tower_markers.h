#pragma once
// Keeps the theatre markers of the clock on the rooms they speak of. Marker 2 + i belongs to
// the i-th theatre the company owns, so it follows the purchase order rather than the tower's
// layout: after every load and purchase each of those markers moves onto its theatre's room.
// Markers without an owned theatre wait, hidden, in a parking object.
#include <map>
#include <vector>

#include "platform/event.h"
#include "platform/ui.h"

namespace kt {

class DataManager;

class TowerMarkers {
 public:
  static constexpr size_t kFirstTheatreMarker = 2;

  // `theatreMarkers`: the clock's markers 2, 3, ... in order. `rooms`: room object by theatre ID.
  TowerMarkers(DataManager& dataManager, std::vector<UiObject*> theatreMarkers,
               std::map<int, UiObject*> rooms, UiObject& parking, Event<int>* purchaseActions);
  TowerMarkers(const TowerMarkers&) = delete;
  TowerMarkers& operator=(const TowerMarkers&) = delete;

  void PlaceMarkers();

  std::vector<UiObject*> theatreMarkers;
  std::map<int, UiObject*> rooms;
  UiObject* parking;

 private:
  DataManager& dataManager_;
  Event<int>* purchaseActions_;
  Subscription dataLoaded_;
  Subscription purchased_;
};

}  // namespace kt
