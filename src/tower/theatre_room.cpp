/*
 * Keeps a room's picture and fill caption in step with the game. A load replaces the held theatre
 * and the owned flag, and a purchase of the matching ID can set both later. While the flag is set,
 * Update counts down and repaints from the current game data, falling back to the empty room when
 * the theatre, the movie or a running show is missing.
 */
#include "tower/theatre_room.h"

#include <utility>

#include "platform/format.h"
#include "sim/time_manager.h"
#include "state/data_manager.h"
#include "state/show_hours.h"

namespace kt {

TheatreRoom::TheatreRoom(DataManager& dataManager, UiObject& roomObject, UiObject& fillCaption,
                         int id, std::array<std::string, kRoomSprites> sprites,
                         Event<int>* purchaseActions)
    : theatreID(id),
      genreSprites(std::move(sprites)),
      room(&roomObject),
      fillStatus(&fillCaption),
      dataManager_(dataManager),
      purchaseActions_(purchaseActions) {
  dataLoaded_ = dataManager_.onDataLoaded.Subscribe([this] { OnDataLoaded(); });
}

void TheatreRoom::OnDataLoaded() {
  // A reset or a reload brings a new game: what the room held belongs to the old one.
  myData = nullptr;
  theatreOwned = false;
  const GameData* game = dataManager_.data.get();
  if (game && game->player && game->player->ownsTheatre(theatreID)) {
    myData = game->player->GetTheatreByID(theatreID);
    // The flag follows the pointer, so an owned ID whose theatre cannot be fetched still counts as
    // not owned.
    theatreOwned = myData != nullptr;
  }
  if (purchaseActions_)
    purchased_ = purchaseActions_->Subscribe([this](int id) { CheckTheatreSale(id); });
  ShowEmpty();
  if (saleSign) saleSign->SetActive(!theatreOwned);
}

void TheatreRoom::CheckTheatreSale(int id) {
  if (id != theatreID) return;
  const GameData* game = dataManager_.data.get();
  if (!game || !game->player) return;
  TheatrePtr bought = game->player->GetTheatreByID(theatreID);
  if (!bought) return;
  myData = std::move(bought);
  theatreOwned = true;
  if (saleSign) saleSign->Hide();
}

std::string TheatreRoom::FillText(float lastFill) {
  return std::to_string(RoundToInt(lastFill * 100.0f)) + "%";
}

void TheatreRoom::ShowEmpty() {
  room->GetImage().sprite = genreSprites[0];
  fillStatus->GetText().text = "";
}

void TheatreRoom::Update(float dt) {
  if (!theatreOwned) return;
  updateMovieDisplay -= dt;
  if (updateMovieDisplay > 0) return;
  // Set afresh rather than added to: with 0.2 left and a frame of 3 seconds, the room repaints
  // once, not three times.
  updateMovieDisplay = kRefreshSeconds;
  UpdateMovieDisplay();
}

void TheatreRoom::UpdateMovieDisplay() {
  const GameData* game = dataManager_.data.get();
  if (!myData || !game || !game->player) return ShowEmpty();
  MoviePtr movie = game->player->GetBoughtMovieByID(myData->shownMovieID);
  if (!movie || !ShowRunningAt(TimeManager::GetSpecificTime(game->time).hour)) return ShowEmpty();
  int genre = static_cast<int>(movie->genre);
  // A genre outside the table (a damaged save) shows the plain room rather than reading past it.
  if (genre < 0 || genre >= kGenreCount) return ShowEmpty();
  // Sprite 0 is the empty room, so genre 0 takes sprite 1 and the last genre, kGenreCount - 1,
  // takes the array's last entry.
  room->GetImage().sprite = genreSprites[static_cast<size_t>(genre) + 1];
  fillStatus->GetText().text = FillText(myData->lastFill);
}

}  // namespace kt
