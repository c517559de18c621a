#include "shell/movie_premiere.h"

#include <string>

namespace kt {

MoviePremiere::MoviePremiere(Scheduler& scheduler, UiObject& panel, UiObject& title,
                             UiObject& rating)
    : moviePremierePanel(&panel), movieTitle(&title), movieRating(&rating), scheduler_(scheduler) {
  moviePremierePanel->Hide();
}

MoviePremiere::~MoviePremiere() { scheduler_.StopAll(this); }

void MoviePremiere::ShowPremiere(const EventData& data, EventClosed callback) {
  saveCallback_ = std::move(callback);
  ratingShown = false;
  movieRating->GetText().text = "";
  moviePremierePanel->Show();
  if (closeButton) closeButton->GetButton().enabled = false;
  saveMovie = data.premiereMovie;
  movieTitle->GetText().text = saveMovie ? saveMovie->movieTitle.str() : "";
  scheduler_.Stop(showRating_);
  showRating_ = scheduler_.Invoke(
      kRatingDelaySeconds, [this] { ShowRating(); }, this);
}

void MoviePremiere::ShowRating() {
  movieRating->GetText().text = saveMovie ? std::to_string(saveMovie->rating) : "";
  ratingShown = true;
  if (closeButton) closeButton->GetButton().enabled = true;
}

void MoviePremiere::ClosePremiere() {
  if (!ratingShown || !moviePremierePanel->ActiveSelf()) return;
  moviePremierePanel->Hide();
  saveMovie = nullptr;
  EventClosed callback = std::move(saveCallback_);
  saveCallback_ = nullptr;
  if (callback) callback();
}

}  // namespace kt
