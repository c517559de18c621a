#include "career/marketing_details.h"

#include <stdexcept>
#include <string>

#include "career/movie_marketing.h"
#include "shell/panel_manager.h"
#include "state/data_manager.h"

namespace kt {

namespace {}  // namespace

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
  if (campaigns_.size() < startButtons.size())
    throw std::invalid_argument("campaign screen: fewer campaign kinds than start buttons");
  for (size_t i = 0; i < startButtons.size(); ++i) {
    UiObject& button = Required(startButtons[i], "start button " + std::to_string(i));
    taps_.push_back(button.OnTap([this, i] { StartCampaign(static_cast<int>(i)); }));
  }
}

bool MarketingDetails::Available(int which) const {
  if (which < 0 || static_cast<size_t>(which) >= startButtons.size()) return false;
  const GameData& game = *data_.data;
  if (which == lockedCampaign_ && game.time < internetUnlockTime) return false;
  return game.player->Money() >= campaigns_[static_cast<size_t>(which)].campaignCost;
}

void MarketingDetails::ShowDetails() {
  myMovie = list_.GetCurrentMovie();
  if (!data_.data) return;
  movieTitle->GetText().text = myMovie ? myMovie->movieTitle.str() : "";
  lockedInternet->SetActive(data_.data->time < internetUnlockTime);
  for (size_t i = 0; i < startButtons.size(); ++i)
    startButtons[i]->GetButton().enabled = myMovie && Available(static_cast<int>(i));
}

bool MarketingDetails::StartCampaign(int which) {
  if (!myMovie || !data_.data || !Available(which)) return false;
  GameData& game = *data_.data;
  // A second tap before the screen changes must not buy the same campaign twice.
  if (MovieMarketing::CampaignRunning(*myMovie, game.time)) return false;
  const MarketingItem& kind = campaigns_[static_cast<size_t>(which)];
  Marketing& mk = myMovie->marketing;
  mk.marketingType = which;
  mk.marketingEndDate = game.time + kind.campaignDuration;
  mk.marketingBonus = kind.campaignBonus;
  game.player->ChangeMoney(-static_cast<int64_t>(kind.campaignCost), true, true, data_.world);
  // The running campaign takes the choice's place: Back goes to the movies, not to a choice
  // already made.
  panels_.OpenInPlace(
      [this] { panels_.ShowPanelInstant(static_cast<int>(PanelType::MARKETINGONGOING)); });
  return true;
}

}  // namespace kt
