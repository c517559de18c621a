#pragma once
// The snacks (food.json).
#include <cstdint>
#include <string>
#include <vector>

namespace kt {

struct FoodConfigItem {
  int32_t index = 0;  // equals the position in foodItems and in the player's food arrays
  std::string itemName;
  int32_t centBuyPrice = 0;         // per unit, before inflation
  int32_t centSellTargetPrice = 0;  // full demand at or below this price, before inflation
  float maxPercentageSell = 0;      // largest share of spectators buying one unit
  std::string iconName;             // sprite "food/" + iconName
  int32_t unlockLevel = 0;          // company level
};

// The snack market's own numbers.
struct FoodMarketConfig {
  int64_t unlockPrice = 0;            // dollars, the wholesale market, bought once
  int32_t priceStepCents = 0;         // one tap of a price arrow
  int32_t maxPriceCents = 0;          // the highest selling price
  int32_t startBelowTargetCents = 0;  // a new company's prices sit this far below the targets
  int32_t maxTypedAmount = 0;         // units the amount field accepts
  int32_t amountGrid = 0;             // typed amounts snap down to a multiple of this
  int32_t buttonStep = 0;             // units per tap of plus or minus
};

// Enlarging the snack storage of `c` units. The step grows with the storage:
// floor((c / growthBlock x growthPerBlock + growthBase) x growthScale) whole growthUnits; the
// price a little faster: floor(c ^ priceExponent x priceScale) whole priceUnits of dollars.
struct FoodStorageConfig {
  float growthBlock = 0;
  float growthPerBlock = 0;
  float growthBase = 0;
  float growthScale = 0;
  int32_t growthUnit = 0;  // units
  float priceExponent = 0;
  float priceScale = 0;
  int32_t priceUnit = 0;  // dollars
};

struct FoodConfig {
  std::vector<FoodConfigItem> foodItems;  // unlock levels never decrease along the list
  FoodMarketConfig market;
  FoodStorageConfig storage;
};

}  // namespace kt
