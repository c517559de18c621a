#pragma once
// The shop: the low time boost bought with game money, and what a completed store purchase
// grants (the high time boost, or a money pack, doubled while the sale runs); and the money
// drops of the tower.
#include <cstdint>
#include <string>

#include "commands/command.h"
#include "state/shop_table.h"
#include "state/world.h"

namespace kt {

// Where the sale stands at a moment: seconds left of it (may be negative or past its length
// when no sale runs) and whether it runs.
struct SaleState {
  int64_t secondsLeft = 0;
  bool active = false;
};
SaleState SaleAt(const ShopConfig& shop, int64_t nextPaymentEvent, int64_t now);
// The dollars a pack of `packFactor` grants at company level `level`, before any sale.
int64_t MoneyPackAmount(int32_t level, float packFactor, const ShopConfig& shop);
// The dollars the pack `productId` grants now before any sale; 0 for no pack of the shop.
int64_t MoneyPackDollars(const World& world, const std::string& productId);

// The sale's schedule as the shop opens: the first sale a while after the shop first opened,
// the next a random gap after one has ended. True when a new sale was scheduled (saved).
bool ScheduleSale(World& world);
// The running sale has been shown in the shop. True when it had not been before (saved).
bool MarkSaleSeen(World& world);

// The low boost: not running, and the money.
CommandCheck CheckLowBoost(const World& world);
// Runs it from now for the table's length; pays for it.
CommandResult DoLowBoost(World& world);

struct PurchaseGranted {
  CommandResult result;  // paid: the dollars granted, as a negative amount
  bool highBoost = false;
  bool doubled = false;  // a money pack bought during the sale
};
// What the store's completed purchase of `productId` grants. A product the shop does not sell
// grants nothing. Saves.
PurchaseGranted DoGrantPurchase(World& world, const std::string& productId);

// A money drop of `dollars` tapped in the tower; counts as revenue.
CommandResult DoCollectMoneyDrop(World& world, int64_t dollars);

}  // namespace kt
