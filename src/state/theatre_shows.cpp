// One show in a theatre: seat fill, tickets, food, the running ad, and the theatre's statistics.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/format.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/game_data.h"
#include "state/world_rules.h"

namespace kt {

namespace {

constexpr float kInflationPerYear = 0.07f;

constexpr int kLastSlot = kShowSlots - 1;  // the 23:00 show closes the day

// Seat fill: the rating moves the price people accept, in dollars.
struct RatingStep {
  int32_t minRating;
  int bonus;
};
constexpr RatingStep kRatingSteps[] = {{50, 2}, {35, 1}, {25, 0}, {15, -1}};
constexpr int kLowestRatingBonus = -2;

// What a ticket "should" cost in each slot before inflation.
constexpr int kReferencePrice[kShowSlots] = {6, 6, 8, 10, 9};
constexpr float kPriceCushion = 10.0f;  // keeps cheap prices from swinging the demand
constexpr int32_t kPriceCushionInt = 10;
constexpr float kDemandExponent = 3.35f;
constexpr float kDemandCap = 1.1f;

// Genre by slot: what each genre adds to the demand at each hour. Two entries in a cell are
// added one after the other.
struct SlotBonus {
  float first;
  float second;
};
constexpr SlotBonus kGenreSlotBonus[kGenreCount][kShowSlots] = {
    /* COMEDY   */ {{0.05f, 0}, {0.05f, 0}, {0.05f, 0}, {0.05f, 0}, {0, 0}},
    /* WESTERN  */ {{0.06f, 0}, {0.06f, 0}, {0.06f, 0}, {0, 0}, {0.02f, 0}},
    /* ROMANCE  */ {{0.0667f, 0}, {0.0667f, 0}, {0.0667f, 0}, {0, 0}, {0, 0}},
    /* ACTION   */ {{0, 0}, {0, 0}, {0, 0}, {0.12f, 0}, {0.08f, 0}},
    /* DRAMA    */ {{0, 0}, {0.05f, 0}, {0.08f, 0}, {0.07f, 0}, {0, 0}},
    /* THRILLER */ {{0, 0}, {0, 0}, {0, 0}, {0.08f, 0}, {0.12f, 0}},
    /* SCIFI    */ {{0, 0}, {0, 0}, {0, 0}, {0.02f, 0.08f}, {0.1f, 0}},
    /* FANTASY  */ {{0, 0}, {0, 0}, {0, 0}, {0.05f, 0.12f}, {0.03f, 0}},
    /* HORROR   */ {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0.2f, 0}},
};

// Several of the company's theatres showing one movie split its audience.
float ShareFactor(int theatresShowingIt) {
  switch (theatresShowingIt) {
    case 1:
    case 2:
      return 1.0f;
    case 3:
      return 0.8f;
    case 4:
      return 0.4f;
    default:
      return 0.1f;
  }
}

constexpr float kModernizationTicketBonus = 0.1f;  // per modernization level

// Theatre level curve.
constexpr float kTheatreLevelExponent = 0.95f;
constexpr float kTheatreLevelDivisor = 2000.0f;
constexpr float kModernizationLevelDivisor = 0.5f;  // per modernization level

constexpr float kCentsToDollars = 0.01f;

float PowF(float base, float exponent) {
  return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

GameData& Game() {
  if (!DataManager::Instance || !DataManager::Instance->data ||
      !DataManager::Instance->data->player)
    throw std::logic_error("a show needs a loaded game");
  return *DataManager::Instance->data;
}

void CheckSlot(int timeSlot) {
  if (timeSlot < 0 || timeSlot >= kShowSlots)
    throw std::out_of_range("no show slot " + std::to_string(timeSlot));
}

// 1 + the amounts of the bought upgrades of the two given kinds.
float UpgradeMultiplier(const TheatreData& theatre, UpgradeConfigItem::UpgradeType a,
                        UpgradeConfigItem::UpgradeType b) {
  float m = 1.0f;
  for (const UpgradeConfigItem& u : DataManager::Instance->upgradeConfig.upgradeItems) {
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
  for (size_t d = history.size(); d-- > 1;) history[d] = history[d - 1];
  if (!history.empty()) history[0] = 0;
}

// After the 23:00 show every history moves on by one day. The fill keeps the finished day in
// column 0 until the next day's shows overwrite it.
void RollOverDay(Statistics& s) {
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

float InflationAt(int64_t gameTime) {
  return 1.0f + kInflationPerYear * static_cast<float>(gameTime / kHoursPerGameYear);
}

float TheatreData::GetPreciseLevel() const {
  return PowF(static_cast<float>(totalRevenue), kTheatreLevelExponent) / kTheatreLevelDivisor /
             (static_cast<float>(modLevel) * kModernizationLevelDivisor + 1.0f) +
         1.0f;
}

int32_t TheatreData::GetLevel() const {
  return static_cast<int32_t>(std::floor(GetPreciseLevel()));
}

float TheatreData::CalculateSeatFill(int timeSlot, const MovieData& movie) const {
  CheckSlot(timeSlot);
  const GameData& game = Game();

  int ratingBonus = kLowestRatingBonus;
  for (const RatingStep& step : kRatingSteps) {
    if (movie.rating >= step.minRating) {
      ratingBonus = step.bonus;
      break;
    }
  }
  const float accepted = static_cast<float>(ratingBonus) +
                         static_cast<float>(kReferencePrice[timeSlot]) * InflationAt(game.time) +
                         kPriceCushion;
  const int32_t asked = ticketPrices.at(static_cast<size_t>(timeSlot)) + kPriceCushionInt;
  float c = std::min(kDemandCap, PowF(accepted / static_cast<float>(asked), kDemandExponent));

  const int genre = static_cast<int>(movie.genre);
  if (genre >= 0 && genre < kGenreCount) {
    const SlotBonus& bonus = kGenreSlotBonus[genre][timeSlot];
    c += bonus.first;
    c += bonus.second;
  }

  const float f = std::min(c * movie.GetHype(game.time), 1.0f);

  int sameMovie = 1;  // this theatre
  for (const TheatrePtr& other : game.player->theatres)
    if (other && other.get() != this && other->shownMovieID == shownMovieID) ++sameMovie;
  return f * ShareFactor(sameMovie);
}

void TheatreData::StartShow(int timeSlot) {
  CheckSlot(timeSlot);
  PlayerData& player = *Game().player;
  // A movie that is no longer owned plays like an empty screen.
  const MoviePtr movie = shownMovieID == -1 ? nullptr : player.GetBoughtMovieByID(shownMovieID);
  if (!movie) {
    stats.fillHistory(timeSlot, 0) = 0;
    if (timeSlot == kLastSlot) RollOverDay(stats);
    return;
  }

  const float fill = CalculateSeatFill(timeSlot, *movie);
  lastFill = fill;
  const int32_t seats = RoundToInt(fill * static_cast<float>(nrSeats));
  const float m = UpgradeMultiplier(*this, UpgradeConfigItem::UpgradeType::SCREEN,
                                    UpgradeConfigItem::UpgradeType::PROJECTOR);
  const int32_t gross = seats * ticketPrices.at(static_cast<size_t>(timeSlot));
  const int32_t tickets = static_cast<int32_t>(
      std::floor(m * static_cast<float>(gross) *
                 (static_cast<float>(modLevel) * kModernizationTicketBonus + 1.0f)));

  movie->revenueMade += tickets;
  player.ChangeMoney(tickets, true, false);
  CalculateFood(seats);
  CalculateAds(seats);

  stats.fillHistory(timeSlot, 0) = fill;
  AddToday(stats.ticketRevenueHistory, tickets);
  AddToday(stats.ticketsSold, seats);
  totalRevenue += tickets;
  if (timeSlot == kLastSlot) RollOverDay(stats);
}

void TheatreData::CalculateFood(int seatsSold) {
  const GameData& game = Game();
  PlayerData& player = *game.player;
  if (!player.food || !player.company) return;
  FoodData& food = *player.food;
  const int32_t level = player.company->GetLevel();
  const float inflation = InflationAt(game.time);
  const std::vector<FoodConfigItem>& items = DataManager::Instance->foodConfig.foodItems;

  int32_t total = 0;
  for (size_t i = 0;
       i < items.size() && i < food.foodAvailable.size() && i < food.foodSellingPrice.size(); ++i) {
    const FoodConfigItem& item = items[i];
    // Items unlock in list order: the first locked one ends the counter.
    if (level < item.unlockLevel) break;
    const float accepted = inflation * static_cast<float>(item.centSellTargetPrice) + kPriceCushion;
    const float asked = static_cast<float>(food.foodSellingPrice[i] + kPriceCushionInt);
    const float q = std::min(kDemandCap, PowF(accepted / asked, kDemandExponent));
    int32_t n = static_cast<int32_t>(
        std::floor(std::min(q * item.maxPercentageSell, item.maxPercentageSell) *
                   static_cast<float>(seatsSold)));
    n = std::min(n, food.foodAvailable[i]);
    food.foodAvailable[i] -= n;
    AddToday(stats.foodItemsSold, n);
    total += RoundToInt(static_cast<float>(food.foodSellingPrice[i] * n) * kCentsToDollars);
  }

  const float m = UpgradeMultiplier(*this, UpgradeConfigItem::UpgradeType::LOBBY,
                                    UpgradeConfigItem::UpgradeType::LOBBY);
  const int32_t revenue = static_cast<int32_t>(std::floor(m * static_cast<float>(total)));
  AddToday(stats.foodRevenueHistory, revenue);
  totalRevenue += revenue;
  player.ChangeMoney(revenue, true, false);
}

void TheatreData::CalculateAds(int seatsSold) {
  if (shownAdID == -1) return;
  PlayerData& player = *Game().player;
  const AdPtr ad = player.GetAdByID(shownAdID);
  if (!ad) return;  // an expired offer pays nothing
  if (seatsSold < ad->minSeats) return;

  const DataManager& dm = *DataManager::Instance;
  int32_t pay = ad->revPerShowing;
  const AdCompanyConfigItem* advertiser = dm.GetAdCompanyByID(ad->companyID);
  const MoviePtr movie = shownMovieID == -1 ? nullptr : player.GetBoughtMovieByID(shownMovieID);
  if (advertiser && movie) {
    const int32_t genre = static_cast<int32_t>(movie->genre);
    // One bonus even when both favourites match.
    if (genre == advertiser->favGenre1 || genre == advertiser->favGenre2)
      pay += dm.config.adGenreBonus;
  }
  AddToday(stats.adRevenueHistory, pay);
  totalRevenue += pay;
  player.ChangeMoney(pay, true, false);
}

}  // namespace kt
