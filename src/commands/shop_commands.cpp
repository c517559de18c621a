/*
 * Runs the timed offers of the shop and grants what is bought there. One stamp in the game, the
 * start of the sale, drives everything about it: SaleAt turns it into a state, ScheduleSale moves
 * it on, MarkSaleSeen records that it was shown, and DoGrantPurchase doubles money packs by it.
 * The two boosts are kept as end stamps on the player, so they run out by the clock without being
 * switched off. Times are in ticks, lengths in the tables in seconds.
 */
#include "commands/shop_commands.h"

#include <cmath>

#include "commands/command_log.h"
#include "commands/movie_commands.h"
#include "platform/format.h"
#include "state/config_tables.h"
#include "state/world_rules.h"

namespace kt {

namespace {
const char* const kBoostRunning = "The boost is already running.";
const char* const kUnknownProduct = "Not a product of this game.";
}  // namespace

// Before the start the difference is negative, so secondsLeft exceeds the sale's length. With a
// length of 3600 seconds, 100 seconds before the stamp gives 3700 and inactive, 10 seconds after
// it gives 3590 and active, and 3600 seconds after it gives 0 and inactive.
SaleState SaleAt(const ShopConfig& shop, int64_t nextPaymentEvent, int64_t now) {
  const int64_t d = SaturatingSub(now, nextPaymentEvent);
  const int64_t s = d / kTicksPerSecond;
  SaleState state;
  state.secondsLeft = shop.saleLengthSeconds - s;
  // From one second after the stamp up to, not including, the sale's length.
  state.active = s < shop.saleLengthSeconds && d >= kTicksPerSecond;
  return state;
}

// At level 1 the power is 1. A scale of 5000 and a fraction of 0.001 make that 5; with a base of
// 10, a factor of 2 and a unit of 1000 dollars the pack grants 15 times 2, or 30 units, which is
// 30000 dollars.
int64_t MoneyPackAmount(int32_t level, float packFactor, const ShopConfig& shop) {
  const float power = static_cast<float>(
      std::pow(static_cast<double>(static_cast<float>(level)), double{shop.packLevelExponent}));
  // Step by step in single precision: scaling by 5000 and then by 0.001 is not the same float
  // as scaling by 5, and the difference decides the rounding of some packs.
  const float scaled = power * shop.packLevelScale;
  const float base = scaled * shop.packLevelFraction + shop.packBase;
  const float amount = base * packFactor;
  // Rounding comes before the unit, so a pack is a whole number of units.
  return static_cast<int64_t>(RoundHalfEven(amount)) * shop.packUnitDollars;
}

int64_t MoneyPackDollars(const World& world, const std::string& productId) {
  if (!world.HasGame()) return 0;
  const ShopConfig& shop = world.tables.shop;
  for (const MoneyPackItem& pack : shop.moneyPacks) {
    if (pack.productID != productId) continue;
    return MoneyPackAmount(world.Player().company->GetLevel(world.tables.game.level),
                           pack.packFactor, shop);
  }
  return 0;
}

bool ScheduleSale(World& world) {
  if (!world.HasGame()) return false;
  GameData& game = world.Game();
  const ShopConfig& shop = world.tables.shop;
  const int64_t now = world.NowTicks();
  // A stamp of 0 means no sale has been scheduled yet. This first one only sets the delay and
  // reports false.
  if (game.nextPaymentEvent == 0) {
    game.nextPaymentEvent =
        SaturatingAdd(now, int64_t{shop.saleFirstDelaySeconds} * kTicksPerSecond);
    return false;
  }
  // Seconds left are positive both while a sale is awaited and while it runs, so one test protects
  // both from being moved.
  if (SaleAt(shop, game.nextPaymentEvent, now).secondsLeft > 0) return false;
  const int gap = world.Rng().Range(shop.saleMinGapSeconds, shop.saleMaxGapSeconds);
  // The gap counts from this call, not from the end of the last sale, so a long absence does not
  // leave a sale already past.
  game.nextPaymentEvent = SaturatingAdd(now, int64_t{gap} * kTicksPerSecond);
  // Cleared for the new sale; otherwise MarkSaleSeen would take it for one already shown.
  game.paymentEventSeen = false;
  world.Save();
  return true;
}

bool MarkSaleSeen(World& world) {
  if (!world.HasGame()) return false;
  GameData& game = world.Game();
  // A sale still awaited must not be marked, or its real start would pass as seen.
  if (game.paymentEventSeen ||
      !SaleAt(world.tables.shop, game.nextPaymentEvent, world.NowTicks()).active)
    return false;
  game.paymentEventSeen = true;
  world.Save();
  return true;
}

CommandCheck CheckLowBoost(const World& world) {
  const int64_t price = world.tables.shop.lowBoostPrice;
  if (!world.HasGame()) return CommandCheck::No(kNoGame, price);
  const PlayerData& player = world.Player();
  // The stamp is the boost's end, and at that exact tick a new one may be bought.
  if (world.NowTicks() < player.timeMachineStampLow) return CommandCheck::No(kBoostRunning, price);
  if (player.Money() < price) return CommandCheck::No(kNotEnoughMoney, price);
  return CommandCheck::Yes(price);
}

CommandResult DoLowBoost(World& world) {
  const CommandCheck check = CheckLowBoost(world);
  if (!check) return CommandResult::Refused(check);
  PlayerData& player = world.Player();
  player.timeMachineStampLow =
      SaturatingAdd(world.NowTicks(), int64_t{world.tables.shop.lowBoostSeconds} * kTicksPerSecond);
  LogCommand(world, "low-boost");
  player.ChangeMoney(-check.price, true, true, world);
  return CommandResult::Done(check.price);
}

PurchaseGranted DoGrantPurchase(World& world, const std::string& productId) {
  if (!world.HasGame()) return {CommandResult::Refused(CommandCheck::No(kNoGame))};
  const ShopConfig& shop = world.tables.shop;
  PlayerData& player = world.Player();
  const int64_t now = world.NowTicks();
  if (productId == shop.timeMachineProductID) {
    // A purchase always restarts the boost; it never stacks on a later end.
    player.timeMachineStampHigh =
        SaturatingAdd(now, int64_t{shop.highBoostSeconds} * kTicksPerSecond);
    LogCommand(world, "purchase " + productId);
    world.Save();
    return {CommandResult::Done(0), true, false};
  }
  const int64_t amount = MoneyPackDollars(world, productId);
  // Not a product of this game: nothing to grant, and no money made up for it.
  if (amount <= 0) return {CommandResult::Refused(CommandCheck::No(kUnknownProduct))};
  // Judged at the moment of the grant: a pack of 30000 dollars pays 60000 while the sale is
  // active.
  const bool doubled = SaleAt(shop, world.Game().nextPaymentEvent, now).active;
  const int64_t paid = doubled ? 2 * amount : amount;
  LogCommand(world, "purchase " + productId);
  // The first flag is false to keep bought money out of the revenue, unlike a money drop, which
  // passes true.
  player.ChangeMoney(paid, false, true, world);
  return {CommandResult::Done(-paid), false, doubled};
}

CommandResult DoCollectMoneyDrop(World& world, int64_t dollars) {
  if (!world.HasGame()) return CommandResult::Refused(CommandCheck::No(kNoGame));
  LogCommand(world, "money-drop " + std::to_string(dollars));
  world.Player().ChangeMoney(dollars, true, true, world);
  // Money received is reported as a negative payment, as for a pack.
  return CommandResult::Done(-dollars);
}

}  // namespace kt
