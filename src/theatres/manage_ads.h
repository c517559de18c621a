#pragma once
// The advertising screen (ADVERTISEMENT): the company's current offers, each opening the list of
// owned theatres to run it in. At most one offer is open at a time; any number of theatres may
// run the same offer, each theatre one.
#include <functional>

#include "platform/routine.h"
#include "platform/ui.h"
#include "theatres/fill_ad_item.h"
#include "theatres/screen_rows.h"

namespace kt {

struct ManageAdsObjects {
  UiObject* panel = nullptr;
  UiObject* adContainer = nullptr;  // the scroll list's content
  const UiObject* adTemplate = nullptr;
  const UiObject* theatreTemplate = nullptr;
  UiObject* noAdsText = nullptr;
};

class ManageAds : public RefreshWhenShown {
 public:
  ManageAds(DataManager& data, TimeManager& clock, Scheduler& routines,
            const ManageAdsObjects& objects);
  ~ManageAds() override;
  ManageAds(const ManageAds&) = delete;
  ManageAds& operator=(const ManageAds&) = delete;

  void ShowAds();
  // Remembers `expanding` as the open offer, closing the one open before.
  void ExpandAd(FillAdItem* expanding);

  RowList<FillAdItem> allAds;
  FillAdItem* lastExpanding = nullptr;

 private:
  DataManager& data_;
  TimeManager& clock_;
  Scheduler& routines_;
  ManageAdsObjects ui_;
};

}  // namespace kt
