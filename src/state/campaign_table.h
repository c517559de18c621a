#pragma once
// The marketing campaigns (campaigns.json).
#include <cstdint>
#include <string>
#include <vector>

namespace kt {

struct MarketingItem {
  std::string marketingName;
  int32_t campaignCost = 0;      // dollars
  int32_t campaignDuration = 0;  // game hours
  float campaignBonus = 0;       // hype added when it ends
};

// A movie's marketingType is a position in campaigns.
class MarketingConfig {
 public:
  static constexpr int kScreenCampaigns = 4;  // the campaign screen has four start buttons

  MarketingConfig() = default;
  explicit MarketingConfig(std::vector<MarketingItem> items);

  std::vector<MarketingItem> campaigns;
};

}  // namespace kt
