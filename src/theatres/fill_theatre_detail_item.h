#pragma once
// One owned theatre in the list where a movie is scheduled: what the theatre shows and has
// planned, and a button that shows, plans or cancels the movie there. What the tap does is the
// list's business; the row only reports which theatre was tapped.
#include <functional>

#include "platform/ui.h"
#include "state/game_data.h"

namespace kt {

class DataManager;

class FillTheatreDetailItem {
 public:
  using TheatreClicked = std::function<void(TheatrePtr)>;

  // The names of the row's objects, as the authored template has them.
  static constexpr const char* kTheatreName = "theatreName";
  static constexpr const char* kShowingMovie = "showingMovie";
  static constexpr const char* kPlannedMovie = "plannedMovie";
  static constexpr const char* kAssignButton = "SelectTheatre";
  static constexpr const char* kAssignBtnText = "assignBtnText";

  // Finds the labels under `row` (a copy of the template) and binds its button to SelectTheatre.
  // The row's button calls back into this object, so destroy the row before or with it.
  FillTheatreDetailItem(UiObject& row, const DataManager& data);
  FillTheatreDetailItem(const FillTheatreDetailItem&) = delete;
  FillTheatreDetailItem& operator=(const FillTheatreDetailItem&) = delete;

  // `shownTheatreCount` / `plannedTheatreCount`: the owned theatres that show / plan
  // `selectedMovie`, over all of them.
  void Fill(TheatrePtr toFill, const MovieData& selectedMovie, TheatreClicked clicked,
            int shownTheatreCount, int plannedTheatreCount);
  void SelectTheatre();

  TheatrePtr saveData;
  TheatreClicked saveCallback;
  UiObject* theatreName;
  UiObject* showingMovie;
  UiObject* plannedMovie;
  UiObject* assignBtnText;

 private:
  const DataManager& data_;
  Subscription tap_;
};

}  // namespace kt
