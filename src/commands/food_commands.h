#pragma once
// The food market: unlocking it, buying one food, the wholesale cart, the storage enlargement,
// and the selling prices.
#include <cstdint>

#include "commands/command.h"
#include "commands/food_rules.h"
#include "state/world.h"

namespace kt {

// The price index now.
float InflationNow(const World& world);

CommandCheck CheckUnlockFoodMarket(const World& world);
CommandResult DoUnlockFoodMarket(World& world);

// `amount` units of the food at `itemIndex` (of the food table): more than none, what the free
// storage holds, and the money.
CommandCheck CheckBuyFood(const World& world, int32_t itemIndex, int32_t amount);
CommandResult DoBuyFood(World& world, int32_t itemIndex, int32_t amount);

// The cart that fills the free storage now, and whether it can be bought: the market unlocked,
// something in it, room for it and the money.
MarketCart WholesaleCart(const World& world);
CommandCheck CheckWholesale(const World& world, const MarketCart& cart);
// Buys `cart` (the one the player was shown).
CommandResult DoWholesale(World& world, const MarketCart& cart);

// The next storage enlargement.
CommandCheck CheckEnlargeStorage(const World& world);
CommandResult DoEnlargeStorage(World& world);

// One step of the selling price of the food at `itemIndex` up (or down), within 0 and the top.
CommandResult DoChangeFoodPrice(World& world, int32_t itemIndex, bool increase);

}  // namespace kt
