/*
 * Runs the campaign choice for one movie. Each time the screen is shown, ShowDetails takes the
 * list's current movie and enables the start buttons whose campaign passes CheckStartCampaign. A
 * tap goes to StartCampaign, which starts the campaign and switches to the panel of the running
 * one. A button's index is also its campaign kind throughout.
 */
#include "career/marketing_details.h"

#include <stdexcept>
#include <string>

#include "career/movie_marketing.h"
#include "commands/career_commands.h"
#include "shell/panel_manager.h"
#include "state/data_manager.h"

namespace kt {

MarketingDetails::MarketingDetails(DataManager& data, PanelManager& panels,
                                   const std::vector<MarketingItem>& campaigns,
                                   const MovieMarketing& list, int64_t unlockTime,
                                   const MarketingDetailsObjects& o)
    : ShownWatcher(Required(o.panel, "panel")),
      movieTitle(&Required(o.movieTitle, "title label")),
      lockedInternet(&Required(o.lockedInternet, "internet lock")),
      startButtons(o.startButtons),
      internetUnlockTime(unlockTime),
      data_(data),
      panels_(panels),
      campaigns_(campaigns),
      list_(list),
      lockedCampaign_(o.lockedCampaign) {
  // Extra kinds in the table simply get no button; too few would leave a button without a
  // campaign.
  if (campaigns_.size() < startButtons.size())
    throw std::invalid_argument("campaign screen: fewer campaign kinds than start buttons");
  for (size_t i = 0; i < startButtons.size(); ++i) {
    UiObject& button = Required(startButtons[i], "start button " + std::to_string(i));
    taps_.push_back(button.OnTap([this, i] { StartCampaign(static_cast<int>(i)); }));
  }
}

bool MarketingDetails::Available(int which) const {
  // The negative test comes first, since the cast would turn -1 into a huge index.
  if (which < 0 || static_cast<size_t>(which) >= startButtons.size() || !myMovie) return false;
  return CheckStartCampaign(data_.world, myMovie->ID, which).ok;
}

void MarketingDetails::ShowDetails() {
  myMovie = list_.GetCurrentMovie();
  if (!data_.data) return;
  movieTitle->GetText().text = myMovie ? myMovie->movieTitle.str() : "";
  // The lock goes at the exact unlock time, not one step later.
  lockedInternet->SetActive(data_.data->time < internetUnlockTime);
  // Without a movie every button is disabled.
  for (size_t i = 0; i < startButtons.size(); ++i)
    startButtons[i]->GetButton().enabled = myMovie && Available(static_cast<int>(i));
}

// The buttons are refreshed only by ShowDetails, so the start itself can still be refused here.
// DoStartCampaign stands last in the condition and runs only with a movie and a valid index.
bool MarketingDetails::StartCampaign(int which) {
  if (!myMovie || which < 0 || static_cast<size_t>(which) >= startButtons.size() ||
      !DoStartCampaign(data_.world, myMovie->ID, which))
    return false;
  // The running campaign takes the choice's place: Back goes to the movies, not to a choice
  // already made.
  panels_.OpenInPlace(
      [this] { panels_.ShowPanelInstant(static_cast<int>(PanelType::MARKETINGONGOING)); });
  return true;
}

}  // namespace kt
