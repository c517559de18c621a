/*
 * Runs a premiere in two steps: ShowPremiere resets the panel and schedules ShowRating, which
 * fills in the score and unlocks ClosePremiere. Closing hides the panel and hands control back
 * through the stored callback.
 */
#include "shell/movie_premiere.h"

#include <algorithm>
#include <string>

namespace kt {

MoviePremiere::MoviePremiere(Scheduler& scheduler, UiObject& panel, UiObject& title,
                             UiObject& rating)
    : moviePremierePanel(&panel), movieTitle(&title), movieRating(&rating), scheduler_(scheduler) {
  moviePremierePanel->Hide();
}

MoviePremiere::~MoviePremiere() { scheduler_.StopAll(this); }

void MoviePremiere::ShowPremiere(const PremiereEvent& data, EventClosed callback) {
  saveCallback_ = std::move(callback);
  ratingShown = false;
  movieRating->GetText().text = "";
  moviePremierePanel->Show();
  if (closeButton) closeButton->GetButton().enabled = false;
  for (UiObject* star : stars) star->GetImage().fillAmount = 0;
  saveMovie = data.movie;
  movieTitle->GetText().text = saveMovie ? saveMovie->movieTitle.str() : "";
  // A reveal still pending from an earlier premiere would otherwise show this one's rating too
  // soon.
  scheduler_.Stop(showRating_);
  showRating_ = scheduler_.Invoke(
      kRatingDelaySeconds, [this] { ShowRating(); }, this);
}

void MoviePremiere::ShowRating() {
  movieRating->GetText().text = saveMovie ? std::to_string(saveMovie->rating) : "";
  for (size_t i = 0; i < stars.size(); ++i)
    stars[i]->GetImage().fillAmount =
        saveMovie ? StarFill(saveMovie->rating, static_cast<int>(i)) : 0;
  ratingShown = true;
  if (closeButton) closeButton->GetButton().enabled = true;
}

float MoviePremiere::StarFill(int32_t rating, int index) {
  // A rating of 50 is 2.5 stars: index 1 gives 1.5, clamped to 1, index 2 gives 0.5, and index 3
  // gives -0.5, clamped to 0.
  const float stars = static_cast<float>(rating) / kRatingPerStar;
  return std::clamp(stars - static_cast<float>(index), 0.0f, 1.0f);
}

void MoviePremiere::ClosePremiere() {
  if (!ratingShown || !moviePremierePanel->ActiveSelf()) return;
  moviePremierePanel->Hide();
  saveMovie = nullptr;
  // Moved out before the call, because the callback may start another premiere that stores its
  // own.
  EventClosed callback = std::move(saveCallback_);
  saveCallback_ = nullptr;
  if (callback) callback();
}

}  // namespace kt
