#pragma once
// The campaign under way for the movie picked on the marketing list: its picture, the time
// left, how much of it has run and the hype the movie should have once it pays out.
#include <string>
#include <vector>

#include "platform/ui.h"
#include "shell/screen_list.h"
#include "state/campaign_table.h"
#include "state/game_data.h"
#include "state/text_table.h"

namespace kt {

class DataManager;
class MovieMarketing;

struct MarketingOngoingObjects {
  UiObject* panel = nullptr;
  UiObject* movieTitle = nullptr;
  UiObject* campaignImage = nullptr;
  UiObject* timeLeft = nullptr;
  UiObject* progressBar = nullptr;  // its image's fill shows the share already run
  UiObject* hypeLabel = nullptr;
};

class MarketingOngoing : public ShownWatcher {
 public:
  // `campaignSprites`: one picture per campaign kind, by kind number.
  MarketingOngoing(DataManager& data, const std::vector<MarketingItem>& campaigns,
                   const MovieMarketing& list, std::vector<std::string> campaignSprites,
                   const MarketingOngoingObjects& objects);
  MarketingOngoing(const MarketingOngoing&) = delete;
  MarketingOngoing& operator=(const MarketingOngoing&) = delete;

  void OnShown() override { ShowCampaign(); }
  void ShowCampaign();

  // "Time left: 1 day(s) 12 hour(s)" for 36 hours; nothing below 0.
  static std::string TimeLeftText(const TextTable& texts, int64_t hoursLeft);
  // The share of a campaign of `duration` hours ending at `endDate` that has run by `now`, 0 to 1.
  static float Progress(int64_t now, int64_t endDate, int32_t duration);

  UiObject* movieTitle;
  UiObject* campaignImage;
  UiObject* timeLeft;
  UiObject* progressBar;
  UiObject* hypeLabel;
  MoviePtr myMovie;
  std::vector<std::string> campaignSprites;

 private:
  DataManager& data_;
  const std::vector<MarketingItem>& campaigns_;
  const MovieMarketing& list_;
};

}  // namespace kt
