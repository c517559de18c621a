#pragma once
// One advertising offer: the advertiser's logo and name, the minimum audience, its two favourite
// genres, the reward per show and the days left. Tapped, it opens the list of owned theatres
// (FillTheatreAdDetailItem rows) where the offer is put on or taken off.
#include <functional>
#include <memory>

#include "platform/event.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "state/game_data.h"
#include "theatres/screen_rows.h"

namespace kt {

class DataManager;
class TimeManager;

// Days an offer ending at `endTime` has left at game time `now`, counting the current one.
int32_t RemainingAdDays(int64_t endTime, int64_t now);

// One owned theatre under an expanded offer: what it shows now and a button that puts this
// offer on (or, when it already runs there, takes it off).
class FillTheatreAdDetailItem {
 public:
  using AdClicked = std::function<void(TheatrePtr)>;

  FillTheatreAdDetailItem(UiObject& row, const DataManager& data);
  FillTheatreAdDetailItem(const FillTheatreAdDetailItem&) = delete;
  FillTheatreAdDetailItem& operator=(const FillTheatreAdDetailItem&) = delete;

  void Fill(TheatrePtr toFill, const AdData& selectedAd, AdClicked clicked);
  void SelectTheatre();

  TheatrePtr saveData;
  AdClicked saveCallback;
  UiObject* theatreName;
  UiObject* shownAd;
  UiObject* rewardText;
  UiObject* seatsText;
  UiObject* remainingText;
  UiObject* genreIcon;
  UiObject* selectButton;

 private:
  const DataManager& data_;
  Subscription tap_;
};

class FillAdItem {
 public:
  static constexpr float kCollapsedHeight = 175;
  static constexpr float kTheatreRowHeight = 170;

  // `expand`: the list's ExpandAd; `resized`: the list stacks its items again.
  FillAdItem(UiObject& row, DataManager& data, TimeManager& clock, Scheduler& routines,
             const UiObject& theatreTemplate, std::function<void(FillAdItem*)> expand,
             std::function<void()> resized);
  ~FillAdItem();
  FillAdItem(const FillAdItem&) = delete;
  FillAdItem& operator=(const FillAdItem&) = delete;

  void Fill(AdPtr toFill);
  void ShowTheatres(bool refresh);
  void CollapseTheatres();
  // Puts this offer on `toAssign`, or takes it off when it runs there already.
  void AssignToTheatre(TheatrePtr toAssign);
  bool Expanded() const { return allTheatres.size() > 0; }

  AdPtr saveAD;
  RowList<FillTheatreAdDetailItem> allTheatres;
  UiObject* row;
  UiObject* logo;
  UiObject* companyName;
  UiObject* minSeatsText;
  UiObject* genreIcons[2];
  UiObject* rewardText;
  UiObject* dateText;
  UiObject* expandButton;

 private:
  void SetHeight(float height);

  DataManager& data_;
  TimeManager& clock_;
  Scheduler& routines_;
  std::function<void(FillAdItem*)> expand_;
  std::function<void()> resized_;
  Subscription tap_;
};

}  // namespace kt
