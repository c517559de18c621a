/*
 * Keeps the two lines of the roof board in step with the game by reading the company name and the
 * theatres' movies afresh each frame. Until a game with a player and a company is loaded, the
 * labels keep the text they have.
 */
#include "tower/marquee.h"

#include "state/data_manager.h"

namespace kt {

namespace {

void SetText(UiObject& label, const std::string& text) {
  if (label.GetText().text != text) label.GetText().text = text;
}

}  // namespace

Marquee::Marquee(DataManager& dataManager, UiObject& name, UiObject& showing)
    : companyName(&name), nowShowing(&showing), dataManager_(dataManager) {}

void Marquee::Update(float) { Refresh(); }

void Marquee::Refresh() {
  const GameData* game = dataManager_.data.get();
  if (!game || !game->player || !game->player->company) return;
  SetText(*companyName, game->player->company->companyName);
  SetText(*nowShowing, NowShowing(*game->player));
}

std::string Marquee::NowShowing(const PlayerData& player) {
  MoviePtr best;
  for (const auto& theatre : player.theatres) {
    // A negative movie ID counts as an empty screen.
    if (!theatre || theatre->shownMovieID < 0) continue;
    MoviePtr movie = player.GetBoughtMovieByID(theatre->shownMovieID);
    // The strict comparison keeps the earlier theatre on a tie: ratings 7, 9, 9 give the second
    // theatre's movie.
    if (movie && (!best || movie->rating > best->rating)) best = movie;
  }
  return best ? best->movieTitle : kNothingShowing;
}

}  // namespace kt
