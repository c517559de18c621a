#pragma once
// The shop: money packs, sales and the time machine (shop.json).
#include <cstdint>
#include <string>
#include <vector>

namespace kt {

struct MoneyPackItem {
  std::string productID;  // store product identifier
  float packFactor = 0;   // multiple of the level-based base amount
};

struct ShopConfig {
  std::vector<MoneyPackItem> moneyPacks;  // the shop's rows, in order
  std::string timeMachineProductID;       // the high time boost, sold on the time machine panel
  // A pack grants round((level ^ levelExponent * levelScale * levelFraction + base) * packFactor)
  // * unitDollars, each step in single precision.
  float packLevelExponent = 0;
  float packLevelScale = 0;
  float packLevelFraction = 0;
  float packBase = 0;
  int32_t packUnitDollars = 0;
  // The sale doubles every pack for saleLengthSeconds; the first begins saleFirstDelaySeconds
  // after the shop is first opened, each later one a drawn gap in [min, max) seconds ahead.
  int32_t saleFirstDelaySeconds = 0;
  int32_t saleLengthSeconds = 0;
  int32_t saleMinGapSeconds = 0;
  int32_t saleMaxGapSeconds = 0;
  // The time machine: the low boost's price, each boost's run, the ultra bar's full length.
  int32_t lowBoostPrice = 0;
  int32_t lowBoostSeconds = 0;
  int32_t highBoostSeconds = 0;
  int32_t ultraBarSeconds = 0;
};

}  // namespace kt
