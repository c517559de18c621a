#pragma once
// One owned movie: revenue, premiere countdown or run time, and the owned theatres, where a tap
// shows, plans or takes off the movie. The movie can be deleted while the player has others.
#include <memory>
#include <string>
#include <vector>

#include "platform/routine.h"
#include "platform/ui.h"
#include "shell/screen_list.h"
#include "state/game_data.h"
#include "theatres/fill_theatre_detail_item.h"

namespace kt {

class DataManager;
class PanelManager;
class SecurityQuestionPopup;
class TimeManager;
class Tutorial;

struct MovieDetailsObjects {
  UiObject* movieTitle = nullptr;
  UiObject* totalRevenue = nullptr;
  UiObject* premiereLabel = nullptr;
  UiObject* premiereIn = nullptr;
  UiObject* genreImage = nullptr;
  UiObject* deleteButton = nullptr;
  UiObject* theatreDetailContainer = nullptr;  // shown and hidden as the theatre list
  UiObject* theatreRowContainer = nullptr;     // where the rows go (the list's scroll content)
  const UiObject* theatreRowTemplate = nullptr;
};

class MovieDetails {
 public:
  MovieDetails(DataManager& data, TimeManager& clock, PanelManager& panels, Scheduler& routines,
               const MovieDetailsObjects& objects, Tutorial* tutorial,
               SecurityQuestionPopup* dialog);
  ~MovieDetails();
  MovieDetails(const MovieDetails&) = delete;
  MovieDetails& operator=(const MovieDetails&) = delete;

  void ShowMovie(MoviePtr toShow);
  void ToggleTheatreDetails();
  Routine ShowTheatreDetails();
  void NewTheatreAssigned(TheatrePtr td);
  void ArchiveMovie();
  void TrashMovie(bool doIt);

  // "in 1 year(s) 2 month(s) 3 day(s)" before the premiere, "1 year(s) 2 month(s) 3 day(s)"
  // after it; hours are dropped.
  static std::string DurationText(int64_t hours, bool remaining);

  UiObject* movieTitle;
  UiObject* totalRevenue;
  UiObject* premiereLabel;
  UiObject* premiereIn;
  UiObject* genreImage;
  UiObject* deleteButton;
  UiObject* theatreDetailContainer;
  ItemList<FillTheatreDetailItem> createdItems;
  MoviePtr saveMovie;

 private:
  void StartTheatreRefresh();

  DataManager& data_;
  TimeManager& clock_;
  PanelManager& panels_;
  Scheduler& routines_;
  Tutorial* tutorial_;             // null: no guide
  SecurityQuestionPopup* dialog_;  // null: nothing is deleted
  RoutineId refresh_ = 0;
};

}  // namespace kt
