#pragma once
// Marketing campaigns for a movie still to come, and the licensing steps abroad.
#include <cstdint>

#include "commands/command.h"
#include "state/campaign_table.h"
#include "state/world.h"

namespace kt {

// The campaign kind that opens only at the tables' internetUnlockTime: the last of the screen's.
inline constexpr int kInternetCampaign = MarketingConfig::kScreenCampaigns - 1;

// Campaign kind `which` for owned movie `movieID`: a kind of the screen, open by now, no
// campaign of the movie running, and the money.
CommandCheck CheckStartCampaign(const World& world, int32_t movieID, int which);
// Starts it: its end and its bonus on the movie; pays for it.
CommandResult DoStartCampaign(World& world, int32_t movieID, int which);

// The price of the next licensing step in foreign country `country`: its unlock, then its
// upgrades.
int64_t CountryStepCost(const World& world, int country);
// The next step in `country`: the company's level reached, and the money.
CommandCheck CheckBuyCountryStep(const World& world, int country);
// Adds the country's bonus to the licensing sales there; pays for it.
CommandResult DoBuyCountryStep(World& world, int country);

}  // namespace kt
