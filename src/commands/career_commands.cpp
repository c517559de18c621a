/*
 * Starts marketing campaigns for owned movies and sells licensing steps in countries abroad. Both
 * pairs work the same way: the check tests its conditions in a fixed order and carries the price,
 * and the command runs that check itself before it touches the records, so a refusal changes
 * nothing. The amount charged is the one the check returned. The record is changed and the log
 * line written before ChangeMoney runs.
 */
#include "commands/career_commands.h"

#include <string>

#include "commands/command_log.h"
#include "commands/movie_commands.h"
#include "platform/format.h"
#include "state/config_tables.h"

namespace kt {

namespace {
const char* const kNoSuchCampaign = "No such campaign.";
const char* const kNotOwnedMovie = "This movie is not owned.";
const char* const kInternetLater = "Internet campaigns are not available yet.";
const char* const kRunning = "A campaign for this movie is already running.";
const char* const kNoSuchCountry = "No such country.";
const char* const kCountryLevel = "The company's level is too low.";

// A country must be in both the config table and the player's bonus list, since the callers index
// both: with 6 countries in the table and 5 bonuses, index 5 is refused. HasGame comes first
// because Player() is used behind it.
bool ValidCountry(const World& world, int c) {
  return world.HasGame() && c >= 0 && static_cast<size_t>(c) < world.tables.countries.size() &&
         static_cast<size_t>(c) < world.Player().sales->countryBoni.size();
}
}  // namespace

CommandCheck CheckStartCampaign(const World& world, int32_t movieID, int which) {
  if (!world.HasGame()) return CommandCheck::No(kNoGame);
  if (which < 0 || which >= MarketingConfig::kScreenCampaigns ||
      static_cast<size_t>(which) >= world.tables.campaigns.size())
    return CommandCheck::No(kNoSuchCampaign);
  const int64_t price = world.tables.campaigns[static_cast<size_t>(which)].campaignCost;
  const MoviePtr movie = world.Player().GetBoughtMovieByID(movieID);
  if (!movie) return CommandCheck::No(kNotOwnedMovie, price);
  const int64_t now = world.Game().time;
  if (which == kInternetCampaign && now < world.tables.game.internetUnlockTime)
    return CommandCheck::No(kInternetLater, price);
  // Money is tested before a running campaign, so a player short of it gets that reason in either
  // case.
  if (world.Player().Money() < price) return CommandCheck::No(kNotEnoughMoney, price);
  // A second tap before the screen changes must not buy the same campaign twice.
  if (now < movie->marketing.marketingEndDate) return CommandCheck::No(kRunning, price);
  return CommandCheck::Yes(price);
}

CommandResult DoStartCampaign(World& world, int32_t movieID, int which) {
  const CommandCheck check = CheckStartCampaign(world, movieID, which);
  if (!check) return CommandResult::Refused(check);
  const MarketingItem& kind = world.tables.campaigns[static_cast<size_t>(which)];
  Marketing& mk = world.Player().GetBoughtMovieByID(movieID)->marketing;
  mk.marketingType = which;
  // The end is an absolute game time: started at 1000 with a duration of 300, the campaign blocks
  // another one through 1299, and at 1300 the next may start.
  mk.marketingEndDate = world.Game().time + kind.campaignDuration;
  mk.marketingBonus = kind.campaignBonus;
  LogCommand(world, "campaign " + std::to_string(movieID) + " " + std::to_string(which));
  world.Player().ChangeMoney(-check.price, true, true, world);
  return CommandResult::Done(check.price);
}

int64_t CountryStepCost(const World& world, int country) {
  if (!ValidCountry(world, country)) return 0;
  const SalesData& sales = *world.Player().sales;
  // A bonus of 0 marks a country that is not unlocked yet; once a step has made it non-zero, the
  // upgrade cost applies.
  if (sales.countryBoni[static_cast<size_t>(country)] == 0)
    return world.tables.countries[static_cast<size_t>(country)].unlockPrice;
  return sales.GetUpgradeCost(country, world.tables.countries);
}

CommandCheck CheckBuyCountryStep(const World& world, int country) {
  if (!world.HasGame()) return CommandCheck::No(kNoGame);
  if (!ValidCountry(world, country)) return CommandCheck::No(kNoSuchCountry);
  const CountryItem& item = world.tables.countries[static_cast<size_t>(country)];
  const int64_t price = CountryStepCost(world, country);
  const PlayerData& player = world.Player();
  // The level is asked for at each step, upgrades as well as the unlock.
  if (player.company->GetLevel(world.tables.game.level) < item.unlockLevel)
    return CommandCheck::No(kCountryLevel, price);
  // With a price of 500 and 320 in hand, the text asks for 180 more.
  if (player.Money() < price)
    return CommandCheck::No("You need " + FormatMoney(price - player.Money()) + " more.", price);
  return CommandCheck::Yes(price);
}

CommandResult DoBuyCountryStep(World& world, int country) {
  const CommandCheck check = CheckBuyCountryStep(world, country);
  if (!check) return CommandResult::Refused(check);
  const CountryItem& item = world.tables.countries[static_cast<size_t>(country)];
  world.Player().sales->countryBoni.at(static_cast<size_t>(country)) += item.salePercBonus;
  LogCommand(world, "country " + std::to_string(country));
  world.Player().ChangeMoney(-check.price, true, true, world);
  return CommandResult::Done(check.price);
}

}  // namespace kt
