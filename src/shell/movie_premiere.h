#pragma once
// The premiere of the player's own movie: its title at once, its rating after a drum roll of
// 2.3 s; the player can leave only once the rating is out.
#include <cstdint>
#include <vector>

#include "platform/routine.h"
#include "platform/ui.h"
#include "shell/event_manager.h"

namespace kt {

class MoviePremiere {
 public:
  using EventClosed = EventManager::EventClosed;

  static constexpr float kRatingDelaySeconds = 2.3f;
  // The rating out of 100 as five stars, each worth 20 points and filled in part.
  static constexpr int kStars = 5;
  static constexpr float kRatingPerStar = 20;
  // How much of star `index` (from 0) the rating fills, from 0 to 1.
  static float StarFill(int32_t rating, int index);

  MoviePremiere(Scheduler& scheduler, UiObject& moviePremierePanel, UiObject& movieTitle,
                UiObject& movieRating);
  ~MoviePremiere();
  MoviePremiere(const MoviePremiere&) = delete;
  MoviePremiere& operator=(const MoviePremiere&) = delete;

  void ShowPremiere(const PremiereEvent& premiere, EventClosed callback);
  // The premiere's close control; does nothing until the rating shows.
  void ClosePremiere();

  UiObject* moviePremierePanel;
  UiObject* movieTitle;
  UiObject* movieRating;
  bool ratingShown = false;
  MoviePtr saveMovie;
  UiObject* closeButton = nullptr;  // optional: disabled until the rating shows
  std::vector<UiObject*> stars;     // optional: empty until the rating shows, then filled by it

 private:
  void ShowRating();

  Scheduler& scheduler_;
  EventClosed saveCallback_;
  RoutineId showRating_ = 0;
};

}  // namespace kt
