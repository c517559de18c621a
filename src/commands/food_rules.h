#pragma once
// The numbers of the food market, apart from the screen: unit prices, the sale estimate, the
// storage enlargement and the wholesale cart that refills the storage in one purchase.
#include <cstdint>
#include <vector>

#include "state/food_table.h"
#include "state/game_data.h"
#include "state/show_table.h"

namespace kt {

// Dollars for one unit of `item` at price index `inflation`.
float FoodUnitPrice(const FoodConfigItem& item, float inflation);
// Whole dollars for `amount` units.
int64_t FoodCost(const FoodConfigItem& item, float inflation, int32_t amount);
// The share of the best possible sale of `item` at `sellingCents`, in whole percent (0 to 100),
// on the same demand curve the shows sell by.
int32_t FoodSoldPercent(const FoodConfigItem& item, int32_t sellingCents, float inflation,
                        const ShowConfig& shows);

// Units the next storage enlargement adds to `capacity`, and what it costs in dollars
// (the tables' food.storage).
int32_t CapacityAddAmount(int32_t capacity, const FoodStorageConfig& k);
int64_t CapacityUpgradePrice(int32_t capacity, const FoodStorageConfig& k);

struct MarketCart {
  std::vector<int32_t> itemsToBuy;  // units per unlocked item, by list position
  int64_t itemTotalCost = 0;        // dollars
};
// Fills the free storage, shared over the items unlocked at `companyLevel` in proportion to how
// much of each the spectators buy. The units left over by rounding go to the second item.
MarketCart CalculateMarketCart(const std::vector<FoodConfigItem>& items, const FoodData& food,
                               int32_t companyLevel, float inflation);

}  // namespace kt
