#pragma once
// A theatre's room in the tower. Once the company owns the theatre, the room shows the genre of
// the movie on screen and the seat fill of the last show while a show runs (the start hour of
// each show and the hour after it); otherwise the empty room.
#include <array>
#include <string>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/ui.h"
#include "state/game_data.h"

namespace kt {

class DataManager;

class TheatreRoom : public Component {
 public:
  static constexpr int kRoomSprites = kGenreCount + 1;  // the empty room, then one per genre
  static constexpr float kRefreshSeconds = 1;

  // `purchaseActions`: raised with a theatre's ID when the player buys it; may be null.
  TheatreRoom(DataManager& dataManager, UiObject& room, UiObject& fillStatus, int theatreID,
              std::array<std::string, kRoomSprites> genreSprites, Event<int>* purchaseActions);
  TheatreRoom(const TheatreRoom&) = delete;
  TheatreRoom& operator=(const TheatreRoom&) = delete;

  void OnDataLoaded();
  void CheckTheatreSale(int id);
  void Update(float dt) override;
  // Shows what runs now; called once a second while owned.
  void UpdateMovieDisplay();

  // The caption for a seat fill from 0 to 1: "38%".
  static std::string FillText(float lastFill);

  int theatreID;
  std::array<std::string, kRoomSprites> genreSprites;
  UiObject* room;
  UiObject* fillStatus;
  // A sign with the price over a room the company does not own yet, so the door reads as an
  // offer; optional.
  UiObject* saleSign = nullptr;
  TheatrePtr myData;
  bool theatreOwned = false;
  float updateMovieDisplay = 0;

 private:
  void ShowEmpty();

  DataManager& dataManager_;
  Event<int>* purchaseActions_;
  Subscription dataLoaded_;
  Subscription purchased_;
};

}  // namespace kt
