/*
 * Holds the arithmetic of the food market: unit prices, the share of customers who accept a price,
 * storage growth and the wholesale cart. The functions read only their arguments and change
 * nothing outside, so the same stock, level and inflation give the same result. Costs are turned
 * into whole dollars by FoodCost, which the cart uses as well.
 */
#include "commands/food_rules.h"

#include <algorithm>
#include <cmath>

#include "platform/format.h"

namespace kt {

namespace {
constexpr float kCentsToDollars = 0.01f;

// The wholesale cart puts the units left over by rounding on this item.
constexpr size_t kLeftoverItem = 1;

float PowF(float base, float exponent) {
  return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}
}  // namespace

float FoodUnitPrice(const FoodConfigItem& item, float inflation) {
  // The config price is in cents and the result in dollars: 250 cents at an inflation of 1.2 is
  // 3.00.
  return inflation * static_cast<float>(item.centBuyPrice) * kCentsToDollars;
}

int64_t FoodCost(const FoodConfigItem& item, float inflation, int32_t amount) {
  // Rounds once, on the total: 100 units at 0.35 cost 35 dollars, where rounding the unit price
  // first would make them free.
  return RoundToInt64(
      static_cast<double>(FoodUnitPrice(item, inflation) * static_cast<float>(amount)));
}

int32_t FoodSoldPercent(const FoodConfigItem& item, int32_t sellingCents, float inflation,
                        const ShowConfig& shows) {
  const float accepted = inflation * static_cast<float>(item.centSellTargetPrice) +
                         static_cast<float>(shows.priceCushion);
  const float asked = static_cast<float>(sellingCents + shows.priceCushion);
  // At the accepted price the ratio is 1 and so is the factor. With inflation 1, a target of 300,
  // a cushion of 100, an exponent of 2 and a cap of 1, asking 700 gives 400 / 800 = 0.5, squared
  // 0.25, so 25 percent.
  const float f = std::min(shows.demandCap, PowF(accepted / asked, shows.demandExponent));
  const float best = item.maxPercentageSell;
  // Also keeps the division by `best` below from dividing by zero.
  if (best <= 0) return 0;
  return static_cast<int32_t>(std::floor(std::min(f * best, best) / best * 100));
}

int32_t CapacityAddAmount(int32_t capacity, const FoodStorageConfig& k) {
  const float c = static_cast<float>(capacity);
  // Rounding down comes before the multiplication, so the growth is a whole multiple of
  // growthUnit.
  return static_cast<int32_t>(
             std::floor((c / k.growthBlock * k.growthPerBlock + k.growthBase) * k.growthScale)) *
         k.growthUnit;
}

int64_t CapacityUpgradePrice(int32_t capacity, const FoodStorageConfig& k) {
  const float c = static_cast<float>(capacity);
  return static_cast<int64_t>(std::floor(PowF(c, k.priceExponent) * k.priceScale)) *
         static_cast<int64_t>(k.priceUnit);
}

MarketCart CalculateMarketCart(const std::vector<FoodConfigItem>& items, const FoodData& food,
                               int32_t companyLevel, float inflation) {
  MarketCart cart;
  const int32_t total = food.GetAllFoodCount();
  const int32_t free = food.storageCapacity - total;
  size_t unlocked = 0;
  float shares = 0;
  // Counts an unbroken run from the start of the table: the first item above the company's level
  // ends it, even if a later one would be open.
  while (unlocked < items.size() && unlocked < food.foodAvailable.size() &&
         items[unlocked].unlockLevel <= companyLevel) {
    shares += items[unlocked].maxPercentageSell;
    ++unlocked;
  }
  cart.itemsToBuy.assign(unlocked, 0);
  // An over-full storage (stock above capacity) buys nothing; it never sells stock back.
  if (unlocked == 0 || free <= 0 || shares <= 0) return cart;

  int32_t placed = 0;
  for (size_t i = 0; i < unlocked; ++i) {
    const float share = items[i].maxPercentageSell / shares;
    // The target is the item's share of the storage filled up, less what is in stock. With two
    // equal shares, stocks of 10 and 30 and 60 free, the first wants 20 + 30 - 10 = 40 and the
    // second 20 + 30 - 30 = 20.
    int32_t want = static_cast<int32_t>(std::ceil(share * static_cast<float>(total))) +
                   static_cast<int32_t>(std::floor(share * static_cast<float>(free))) -
                   food.foodAvailable[i];
    // An overstocked item buys 0, and `placed` cannot pass `free`, so the upper bound stays at 0
    // or more, as std::clamp requires.
    want = std::clamp(want, 0, free - placed);
    cart.itemsToBuy[i] = want;
    cart.itemTotalCost += FoodCost(items[i], inflation, want);
    placed += want;
  }
  // Three equal shares of an empty storage with 100 free get 33 each; the 1 left over goes to
  // index 1.
  const int32_t leftover = std::max(free - placed, 0);
  // With one item unlocked, the leftover stays with it.
  const size_t to = std::min(kLeftoverItem, unlocked - 1);
  cart.itemsToBuy[to] += leftover;
  cart.itemTotalCost += FoodCost(items[to], inflation, leftover);
  return cart;
}

}  // namespace kt
