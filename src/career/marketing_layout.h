#pragma once
// The layout of the marketing screens: the MARKETINGOVERVIEW list of movies, the
// MARKETINGDETAILS campaign cards and the MARKETINGONGOING view. Each function builds objects
// and returns them; career_module wires them.
#include <string>
#include <vector>

#include "career/marketing_details.h"
#include "career/marketing_ongoing.h"
#include "market/market_layout.h"
#include "state/campaign_table.h"
#include "state/text_table.h"

namespace kt {

// The picture of campaign kind `kind` ("campaign/0").
std::string CampaignSprite(int kind);

struct MovieMarketingLayout {
  MovieListObjects list;
  UiObject* noMoviesLabel = nullptr;
};
MovieMarketingLayout BuildMovieMarketing(const TextTable& texts,
                                         const std::vector<UiObject*>& allPanels);

// One card per start button with the kind's picture, name, effect, length and price;
// `lockedKind`: the card the internet lock covers.
MarketingDetailsObjects BuildMarketingDetails(const TextTable& texts,
                                              const std::vector<UiObject*>& allPanels,
                                              const std::vector<MarketingItem>& campaigns,
                                              int lockedKind, int64_t unlockTime);
MarketingOngoingObjects BuildMarketingOngoing(const TextTable& texts,
                                              const std::vector<UiObject*>& allPanels);

}  // namespace kt
