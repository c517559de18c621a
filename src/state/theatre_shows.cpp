// One show in a theatre: seat fill, tickets, food, the running ad, and the theatre's statistics.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/format.h"
#include "state/config_tables.h"
#include "state/game_data.h"
#include "state/world.h"
#include "state/world_rules.h"

namespace kt {

namespace {

constexpr int kLastSlot = kShowSlots - 1;  // the 23:00 show closes the day

// Share of the audience when `theatresShowingIt` of the company's theatres show one movie.
float ShareFactor(const ShowConfig& shows, int theatresShowingIt) {
  // A count below 1 reads as 1, and a count past the table takes the last factor: with 3 factors,
  // 5 theatres give index min(4, 2) = 2. The list must not be empty, or size() - 1 wraps around.
  const size_t i = static_cast<size_t>(std::max(theatresShowingIt, 1) - 1);
  return shows.shareFactors[std::min(i, shows.shareFactors.size() - 1)];
}

// Theatre level curve.
constexpr float kTheatreLevelExponent = 0.95f;
constexpr float kTheatreLevelDivisor = 2000.0f;
constexpr float kModernizationLevelDivisor = 0.5f;  // per modernization level

constexpr float kCentsToDollars = 0.01f;

float PowF(float base, float exponent) {
  return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

void CheckSlot(int timeSlot) {
  if (timeSlot < 0 || timeSlot >= kShowSlots)
    throw std::out_of_range("no show slot " + std::to_string(timeSlot));
}

// 1 + the amounts of the bought upgrades of the two given kinds.
float UpgradeMultiplier(const TheatreData& theatre, const UpgradeConfig& upgrades,
                        UpgradeConfigItem::UpgradeType a, UpgradeConfigItem::UpgradeType b) {
  // Amounts add up and do not compound: bought upgrades of 0.25 and 0.5 give 1.75. The loop visits
  // each table item once, so passing the same kind as a and b does not count it twice.
  float m = 1.0f;
  for (const UpgradeConfigItem& u : upgrades.upgradeItems) {
    if (u.upgradeType != a && u.upgradeType != b) continue;
    if (std::find(theatre.boughtUpgrades.begin(), theatre.boughtUpgrades.end(), u.index) ==
        theatre.boughtUpgrades.end())
      continue;
    m += u.upgradeAmount;
  }
  return m;
}

template <typename T>
void ShiftDays(std::vector<T>& history) {
  // Runs from the oldest day down, so each value is copied before it is overwritten: 7, 4, 2
  // becomes 0, 7, 4 and the oldest day drops out.
  for (size_t d = history.size(); d-- > 1;) history[d] = history[d - 1];
  if (!history.empty()) history[0] = 0;
}

// After the 23:00 show every history moves on by one day. The fill keeps the finished day in
// column 0 until the next day's shows overwrite it.
void RollOverDay(Statistics& s) {
  // Right after this, columns 0 and 1 are equal. During the next day column 0 mixes that day's
  // shows so far with the finished day's later slots.
  for (int32_t slot = 0; slot < s.fillHistory.rows; ++slot)
    for (int32_t d = s.fillHistory.cols - 1; d >= 1; --d)
      s.fillHistory(slot, d) = s.fillHistory(slot, d - 1);
  ShiftDays(s.ticketRevenueHistory);
  ShiftDays(s.foodRevenueHistory);
  ShiftDays(s.ticketsSold);
  ShiftDays(s.foodItemsSold);
  ShiftDays(s.adRevenueHistory);
}

void AddToday(std::vector<int32_t>& history, int32_t amount) {
  if (!history.empty()) history[0] += amount;
}

}  // namespace

// The integer division drops the part year, so the index steps up at a year's end and by a fixed
// amount: 0.05 per year gives 1.1 all through the third year.
float InflationAt(int64_t gameTime, const InflationConfig& c) {
  return 1.0f + c.perYear * static_cast<float>(gameTime / kHoursPerGameYear);
}

// Starts at 1 with no revenue and grows a little slower than revenue does. A totalRevenue of 2000
// gives about 1.68; modLevel 2 halves the growth, for about 1.34. The revenue must not be
// negative, as the fractional power would be NaN.
float TheatreData::GetPreciseLevel() const {
  return PowF(static_cast<float>(totalRevenue), kTheatreLevelExponent) / kTheatreLevelDivisor /
             (static_cast<float>(modLevel) * kModernizationLevelDivisor + 1.0f) +
         1.0f;
}

int32_t TheatreData::GetLevel() const {
  return static_cast<int32_t>(std::floor(GetPreciseLevel()));
}

// Demand is the accepted price over the asked one, raised to an exponent; genre, hype and sharing
// then adjust it. Sharing is counted by shownMovieID, so the movie passed in must be the one with
// that ID.
float TheatreData::CalculateSeatFill(int timeSlot, const MovieData& movie, const GameData& game,
                                     const ContentTables& tables) const {
  CheckSlot(timeSlot);
  if (!game.player) throw std::logic_error("a show needs a loaded game");
  const ShowConfig& shows = tables.shows;

  int32_t ratingBonus = shows.lowestRatingBonus;
  // The first match wins, so the steps must run from the highest minRating down.
  for (const ShowConfig::RatingStep& step : shows.ratingSteps) {
    if (movie.rating >= step.minRating) {
      ratingBonus = step.bonus;
      break;
    }
  }
  const size_t slot = static_cast<size_t>(timeSlot);
  const float accepted = static_cast<float>(ratingBonus) +
                         static_cast<float>(shows.referencePrice[slot]) *
                             InflationAt(game.time, tables.game.inflation) +
                         static_cast<float>(shows.priceCushion);
  // The cushion stands on both sides and softens price differences: with 10 accepted and 20 asked,
  // a cushion of 5 gives 15 / 25 = 0.6 instead of 0.5.
  const int32_t asked = ticketPrices.at(slot) + shows.priceCushion;
  float c =
      std::min(shows.demandCap, PowF(accepted / static_cast<float>(asked), shows.demandExponent));

  const int genre = static_cast<int>(movie.genre);
  // Added after demandCap, so a bonus can lift demand above that cap. A genre outside the table
  // gets none.
  if (genre >= 0 && genre < kGenreCount) {
    for (float bonus : shows.genreSlotBonus[static_cast<size_t>(genre)][slot]) c += bonus;
  }

  // Capped at a full house before sharing: demand of 1.6 with a share factor of 0.5 fills 0.5 of
  // the seats, not 0.8.
  const float f = std::min(c * movie.GetHype(game.time), 1.0f);

  int sameMovie = 1;  // this theatre
  for (const TheatrePtr& other : game.player->theatres)
    if (other && other.get() != this && other->shownMovieID == shownMovieID) ++sameMovie;
  return f * ShareFactor(shows, sameMovie);
}

void TheatreData::StartShow(int timeSlot, World& world) {
  CheckSlot(timeSlot);
  const GameData& game = world.Game();
  PlayerData& player = *game.player;
  // A movie that is no longer owned plays like an empty screen.
  const MoviePtr movie = shownMovieID == -1 ? nullptr : player.GetBoughtMovieByID(shownMovieID);
  if (!movie) {
    ++world.shows.dark;
    // Column 0 still holds the finished day's fill for this slot, so the zero has to be written.
    stats.fillHistory(timeSlot, 0) = 0;
    // The day turns over on this path too, or a dark 23:00 show would leave the histories a day
    // behind.
    if (timeSlot == kLastSlot) RollOverDay(stats);
    return;
  }

  const float fill = CalculateSeatFill(timeSlot, *movie, game, world.tables);
  lastFill = fill;
  const int32_t seats = RoundToInt(fill * static_cast<float>(nrSeats));
  const float m =
      UpgradeMultiplier(*this, world.tables.upgrades, UpgradeConfigItem::UpgradeType::SCREEN,
                        UpgradeConfigItem::UpgradeType::PROJECTOR);
  const int32_t gross = seats * ticketPrices.at(static_cast<size_t>(timeSlot));
  // 50 seats at a price of 8 gross 400; with m at 1.25, modLevel 2 and a bonus of 0.25 the takings
  // are 1.25 * 400 * 1.5 = 750.
  const int32_t tickets = static_cast<int32_t>(std::floor(
      m * static_cast<float>(gross) *
      (static_cast<float>(modLevel) * world.tables.shows.modernizationTicketBonus + 1.0f)));

  ++world.shows.played;
  if (seats == 0) ++world.shows.empty;
  movie->revenueMade += tickets;
  player.ChangeMoney(tickets, true, false, world, MoneyKind::TICKETS);
  CalculateFood(seats, world);
  CalculateAds(seats, world);

  stats.fillHistory(timeSlot, 0) = fill;
  AddToday(stats.ticketRevenueHistory, tickets);
  AddToday(stats.ticketsSold, seats);
  // Tickets only: CalculateFood and CalculateAds have already added their own takings.
  totalRevenue += tickets;
  // Comes last, since the 23:00 show's own figures belong to the day being closed.
  if (timeSlot == kLastSlot) RollOverDay(stats);
}

void TheatreData::CalculateFood(int seatsSold, World& world) {
  const GameData& game = world.Game();
  const ShowConfig& shows = world.tables.shows;
  PlayerData& player = *game.player;
  if (!player.food || !player.company) return;
  FoodData& food = *player.food;
  const int32_t level = player.company->GetLevel(world.tables.game.level);
  const float inflation = InflationAt(game.time, world.tables.game.inflation);
  const std::vector<FoodConfigItem>& items = world.tables.food.foodItems;

  int32_t total = 0;
  bool stocked = false;
  for (size_t i = 0;
       i < items.size() && i < food.foodAvailable.size() && i < food.foodSellingPrice.size(); ++i) {
    const FoodConfigItem& item = items[i];
    // Items unlock in list order: the first locked one ends the counter.
    if (level < item.unlockLevel) break;
    // Checked before the sale, so a show that sells the last item does not count as one without
    // snacks.
    if (food.foodAvailable[i] > 0) stocked = true;
    const float accepted = inflation * static_cast<float>(item.centSellTargetPrice) +
                           static_cast<float>(shows.priceCushion);
    const float asked = static_cast<float>(food.foodSellingPrice[i] + shows.priceCushion);
    const float q = std::min(shows.demandCap, PowF(accepted / asked, shows.demandExponent));
    // A low price cannot push sales past maxPercentageSell: with 0.25 of 200 seats, a q of 1.4
    // sells 50 and a q of 0.5 sells 25.
    int32_t n = static_cast<int32_t>(
        std::floor(std::min(q * item.maxPercentageSell, item.maxPercentageSell) *
                   static_cast<float>(seatsSold)));
    n = std::min(n, food.foodAvailable[i]);
    food.foodAvailable[i] -= n;
    AddToday(stats.foodItemsSold, n);
    // Each item's cents are rounded to whole dollars before they are summed; the lobby multiplier
    // works on that sum.
    total += RoundToInt(static_cast<float>(food.foodSellingPrice[i] * n) * kCentsToDollars);
  }

  if (!stocked && seatsSold > 0) ++world.shows.withoutSnacks;

  const float m =
      UpgradeMultiplier(*this, world.tables.upgrades, UpgradeConfigItem::UpgradeType::LOBBY,
                        UpgradeConfigItem::UpgradeType::LOBBY);
  const int32_t revenue = static_cast<int32_t>(std::floor(m * static_cast<float>(total)));
  AddToday(stats.foodRevenueHistory, revenue);
  totalRevenue += revenue;
  player.ChangeMoney(revenue, true, false, world, MoneyKind::FOOD);
}

void TheatreData::CalculateAds(int seatsSold, World& world) {
  if (shownAdID == -1) return;
  PlayerData& player = world.Player();
  const AdPtr ad = player.GetAdByID(shownAdID);
  if (!ad) return;  // an expired offer pays nothing
  // An audience of exactly minSeats is enough, and the pay does not grow with more seats.
  if (seatsSold < ad->minSeats) return;

  int32_t pay = ad->revPerShowing;
  const AdCompanyConfigItem* advertiser = GetAdCompanyByID(world.tables.advertisers, ad->companyID);
  const MoviePtr movie = shownMovieID == -1 ? nullptr : player.GetBoughtMovieByID(shownMovieID);
  if (advertiser && movie) {
    const int32_t genre = static_cast<int32_t>(movie->genre);
    // One bonus even when both favourites match.
    if (genre == advertiser->favGenre1 || genre == advertiser->favGenre2)
      pay += world.tables.game.adGenreBonus;
  }
  AddToday(stats.adRevenueHistory, pay);
  totalRevenue += pay;
  player.ChangeMoney(pay, true, false, world, MoneyKind::ADS);
}

}  // namespace kt
