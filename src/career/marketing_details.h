#pragma once
// The choice of a campaign for the movie picked on the marketing list: one start button per
// campaign kind, each open only to a company that can pay for it, and the internet kind locked
// until its year comes.
#include <array>
#include <vector>

#include "platform/event.h"
#include "platform/ui.h"
#include "shell/screen_list.h"
#include "state/campaign_table.h"
#include "state/game_data.h"

namespace kt {

class DataManager;
class MovieMarketing;
class PanelManager;

struct MarketingDetailsObjects {
  UiObject* panel = nullptr;
  UiObject* movieTitle = nullptr;
  UiObject* lockedInternet = nullptr;  // lies over the start button of `lockedCampaign`
  std::array<UiObject*, MarketingConfig::kScreenCampaigns> startButtons{};
  int lockedCampaign = 0;
};

class MarketingDetails : public ShownWatcher {
 public:
  // `campaigns`: at least as many kinds as there are start buttons (the table's check).
  MarketingDetails(DataManager& data, PanelManager& panels,
                   const std::vector<MarketingItem>& campaigns, const MovieMarketing& list,
                   int64_t internetUnlockTime, const MarketingDetailsObjects& objects);
  MarketingDetails(const MarketingDetails&) = delete;
  MarketingDetails& operator=(const MarketingDetails&) = delete;

  void OnShown() override { ShowDetails(); }
  void ShowDetails();
  // Starts campaign kind `which` for the movie and shows it running. Does nothing (false) for
  // an unknown kind, a locked one, one the company cannot pay for, or while the movie already
  // has a campaign under way.
  bool StartCampaign(int which);

  UiObject* movieTitle;
  UiObject* lockedInternet;
  std::array<UiObject*, MarketingConfig::kScreenCampaigns> startButtons;
  MoviePtr myMovie;
  int64_t internetUnlockTime;

 private:
  bool Available(int which) const;

  DataManager& data_;
  PanelManager& panels_;
  const std::vector<MarketingItem>& campaigns_;
  const MovieMarketing& list_;
  int lockedCampaign_;
  std::vector<Subscription> taps_;
};

}  // namespace kt
