/*
 * Runs the player's food market: opening it, buying stock singly or as a cart, enlarging the
 * storage and setting selling prices. The amounts and costs come from the food rules, fed with the
 * player's stock, the company level and the inflation at the present game time. The paid commands
 * repeat their check, change the records, log and then charge the checked price. The wholesale
 * cart is worked out once, shown, and handed back for buying, so it is checked as given and not
 * calculated again.
 */
#include "commands/food_commands.h"

#include <algorithm>
#include <numeric>

#include "commands/command_log.h"
#include "commands/movie_commands.h"
#include "state/config_tables.h"
#include "state/world_rules.h"

namespace kt {

namespace {
const char* const kUnlocked = "The market is already open.";
const char* const kLocked = "The market is not open yet.";
const char* const kNoSuchFood = "No such food.";
const char* const kNoAmount = "Choose an amount first.";
const char* const kNoRoom = "Not enough room in the storage.";
const char* const kEmptyCart = "The storage is full.";

// Finds the config entry by its `index` field, not by its place in the table. The index must also
// lie within the player's stock list, which is what lets callers use it on the player's food
// lists. Null means no game, an index out of range or no such entry.
const FoodConfigItem* FoodOf(const World& world, int32_t index) {
  if (!world.HasGame()) return nullptr;
  const FoodData& food = *world.Player().food;
  if (index < 0 || static_cast<size_t>(index) >= food.foodAvailable.size()) return nullptr;
  for (const FoodConfigItem& item : world.tables.food.foodItems)
    if (item.index == index) return &item;
  return nullptr;
}
}  // namespace

float InflationNow(const World& world) {
  // Without a game the time counts as 0, so the price index can be asked for at any moment.
  return InflationAt(world.game ? world.game->time : 0, world.tables.game.inflation);
}

CommandCheck CheckUnlockFoodMarket(const World& world) {
  // Read from the tables before the game test, so even the refusal without a game carries the
  // price.
  const int64_t price = world.tables.food.market.unlockPrice;
  if (!world.HasGame()) return CommandCheck::No(kNoGame, price);
  if (world.Player().unlockedMarket) return CommandCheck::No(kUnlocked, price);
  if (world.Player().Money() < price) return CommandCheck::No(kNotEnoughMoney, price);
  return CommandCheck::Yes(price);
}

CommandResult DoUnlockFoodMarket(World& world) {
  const CommandCheck check = CheckUnlockFoodMarket(world);
  if (!check) return CommandResult::Refused(check);
  world.Player().unlockedMarket = true;
  LogCommand(world, "unlock-food");
  world.Player().ChangeMoney(-check.price, true, true, world);
  return CommandResult::Done(check.price);
}

CommandCheck CheckBuyFood(const World& world, int32_t itemIndex, int32_t amount) {
  if (!world.HasGame()) return CommandCheck::No(kNoGame);
  const FoodConfigItem* item = FoodOf(world, itemIndex);
  if (!item) return CommandCheck::No(kNoSuchFood);
  // A negative amount is priced as 0 units, so the refusal below does not carry a negative price.
  const int64_t price = FoodCost(*item, InflationNow(world), std::max(amount, 0));
  if (amount <= 0) return CommandCheck::No(kNoAmount, price);
  if (world.Player().food->GetFreeCapacity() < amount) return CommandCheck::No(kNoRoom, price);
  if (world.Player().Money() < price) return CommandCheck::No(kNotEnoughMoney, price);
  return CommandCheck::Yes(price);
}

CommandResult DoBuyFood(World& world, int32_t itemIndex, int32_t amount) {
  const CommandCheck check = CheckBuyFood(world, itemIndex, amount);
  if (!check) return CommandResult::Refused(check);
  // The check has matched the index to the stock list and the amount to the free room, so the sum
  // stays within the capacity.
  world.Player().food->foodAvailable.at(static_cast<size_t>(itemIndex)) += amount;
  LogCommand(world, "buy-food " + std::to_string(itemIndex) + " " + std::to_string(amount));
  world.Player().ChangeMoney(-check.price, true, true, world);
  return CommandResult::Done(check.price);
}

MarketCart WholesaleCart(const World& world) {
  if (!world.HasGame()) return {};
  const PlayerData& player = world.Player();
  return CalculateMarketCart(world.tables.food.foodItems, *player.food,
                             player.company->GetLevel(world.tables.game.level),
                             InflationNow(world));
}

CommandCheck CheckWholesale(const World& world, const MarketCart& cart) {
  const int64_t price = cart.itemTotalCost;
  if (!world.HasGame()) return CommandCheck::No(kNoGame, price);
  const PlayerData& player = world.Player();
  if (!player.unlockedMarket) return CommandCheck::No(kLocked, price);
  // A cart that costs nothing is taken as one with nothing to buy, which is what a full storage
  // leads to.
  if (price <= 0) return CommandCheck::No(kEmptyCart, price);
  // The 64-bit start value makes the whole sum 64-bit; with a plain 0, large unit counts could
  // overflow before they are compared with the free room.
  const int64_t units = std::accumulate(cart.itemsToBuy.begin(), cart.itemsToBuy.end(), int64_t{0});
  if (units > player.food->GetFreeCapacity()) return CommandCheck::No(kNoRoom, price);
  if (player.Money() < price) return CommandCheck::No(kNotEnoughMoney, price);
  return CommandCheck::Yes(price);
}

CommandResult DoWholesale(World& world, const MarketCart& cart) {
  const CommandCheck check = CheckWholesale(world, cart);
  if (!check) return CommandResult::Refused(check);
  PlayerData& player = world.Player();
  // The cart holds entries for the unlocked foods only and can be shorter than the stock list, so
  // the loop stops at the shorter of the two.
  for (size_t i = 0; i < cart.itemsToBuy.size() && i < player.food->foodAvailable.size(); ++i)
    player.food->foodAvailable[i] += cart.itemsToBuy[i];
  // The whole cart goes into the line, because working it out again on a replay could give other
  // units or another total.
  std::string line = "wholesale " + std::to_string(cart.itemTotalCost);
  for (int32_t units : cart.itemsToBuy) line += " " + std::to_string(units);
  LogCommand(world, line);
  player.ChangeMoney(-check.price, true, true, world);
  return CommandResult::Done(check.price);
}

CommandCheck CheckEnlargeStorage(const World& world) {
  if (!world.HasGame()) return CommandCheck::No(kNoGame);
  // The price depends on the capacity as it is now, so each enlargement has its own.
  const int64_t price =
      CapacityUpgradePrice(world.Player().food->storageCapacity, world.tables.food.storage);
  if (world.Player().Money() < price) return CommandCheck::No(kNotEnoughMoney, price);
  return CommandCheck::Yes(price);
}

CommandResult DoEnlargeStorage(World& world) {
  const CommandCheck check = CheckEnlargeStorage(world);
  if (!check) return CommandResult::Refused(check);
  FoodData& food = *world.Player().food;
  // The added amount is worked out from the old capacity, like the price in the check above; the
  // next call sees the enlarged one for both.
  food.storageCapacity += CapacityAddAmount(food.storageCapacity, world.tables.food.storage);
  LogCommand(world, "storage");
  world.Player().ChangeMoney(-check.price, true, true, world);
  return CommandResult::Done(check.price);
}

CommandResult DoChangeFoodPrice(World& world, int32_t itemIndex, bool increase) {
  if (!FoodOf(world, itemIndex))
    return CommandResult::Refused(CommandCheck::No(world.HasGame() ? kNoSuchFood : kNoGame));
  const FoodMarketConfig& market = world.tables.food.market;
  // A reference into the player's list, so the steps below change the stored price directly.
  int32_t& price = world.Player().food->foodSellingPrice.at(static_cast<size_t>(itemIndex));
  // Clamped, so a price off the 10-cent grid (an edited save) cannot step below 0 or past the top.
  if (increase && price < market.maxPriceCents)
    price = std::min(price + market.priceStepCents, market.maxPriceCents);
  else if (!increase && price > 0)
    price = std::max(price - market.priceStepCents, 0);
  // A price already at its limit stays as it is, yet the command still logs, saves and reports
  // success.
  LogCommand(world, "food-price " + std::to_string(itemIndex) + (increase ? " up" : " down"));
  world.Save();
  return CommandResult::Done(0);
}

}  // namespace kt
