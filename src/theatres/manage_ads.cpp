/*
 * Rebuilds the list of advertising offers from the player's data and keeps at most one of them
 * expanded. Each row reports its expansion back through a callback to ExpandAd, and asks for a new
 * layout through another.
 */
#include "theatres/manage_ads.h"

#include <stdexcept>

#include "state/data_manager.h"

namespace kt {

namespace {
template <typename T>
T& Required(T* o, const char* what) {
  if (!o) throw std::invalid_argument(std::string("advertising screen: no ") + what);
  return *o;
}
}  // namespace

ManageAds::ManageAds(DataManager& data, TimeManager& clock, Scheduler& routines,
                     const ManageAdsObjects& objects)
    : ShownWatcher(Required(objects.panel, "panel")),
      allAds(Required(objects.adContainer, "list"), Required(objects.adTemplate, "template")),
      data_(data),
      clock_(clock),
      routines_(routines),
      ui_(objects) {
  Required(ui_.theatreTemplate, "theatre row");
}

ManageAds::~ManageAds() { routines_.StopAll(this); }

void ManageAds::ShowAds() {
  // Clear destroys the rows, so the remembered one is forgotten first.
  lastExpanding = nullptr;
  allAds.Clear();
  for (const AdPtr& ad : data_.world.Player().ads) {
    if (!ad) continue;
    allAds
        .Add(
            data_, clock_, routines_, *ui_.theatreTemplate,
            [this](FillAdItem* item) { ExpandAd(item); }, [this] { allAds.Layout(); })
        .Fill(ad);
  }
  if (ui_.noAdsText) ui_.noAdsText->SetActive(allAds.size() == 0);
}

void ManageAds::ExpandAd(FillAdItem* expanding) {
  if (lastExpanding && expanding && lastExpanding != expanding)
    lastExpanding->ShowTheatres(false);  // collapses it and clears the memory
  // Set after the collapse, because collapsing the old row clears this field and would wipe out
  // the new one.
  lastExpanding = expanding;
}

}  // namespace kt
