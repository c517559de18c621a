// Money, company level and reputation, and the price of the licensing steps abroad.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/format.h"
#include "platform/services.h"
#include "state/config_tables.h"
#include "state/game_data.h"
#include "state/game_ports.h"
#include "state/world.h"
#include "state/world_rules.h"

namespace kt {

namespace {

const char* const kLevelNewsTitle = "Movie Company on the Rise!";
const char* const kLevelNewsText = " is so successful, it reached a whole new level: ";

float PowF(float base, float exponent) {
  return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

int32_t LevelBonus(int32_t level, const LevelUpConfig& c) {
  return level <= c.steepUntilLevel ? c.steepPerLevel * level + c.steepBase
                                    : c.slowPerLevel * level + c.slowBase;
}

bool LevelGivesCrystal(int32_t level, const LevelUpConfig& c) {
  return std::find(c.crystalLevels.begin(), c.crystalLevels.end(), level) !=
             c.crystalLevels.end() ||
         (c.crystalEvery > 0 && level % c.crystalEvery == 0);
}

}  // namespace

void PlayerData::ChangeMoney(int64_t delta, bool countToCompanyRevenue, bool saveUpdate,
                             World& world, MoneyKind kind) {
  world.tally.MoneyChanged(delta, kind);
  if (world.ledger) world.ledger->MoneyChanged(delta, kind);
  if (delta < 0 && world.moneyDisplay) world.moneyDisplay->ShowSpent(-delta);
  // The balance saturates at the ends of what the stored offset value can hold.
  int64_t balance = 0;
  if (__builtin_add_overflow(Money(), delta, &balance))
    balance = delta > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  money = std::max(balance, std::numeric_limits<int64_t>::min() + kMoneyOffset) - kMoneyOffset;
  if (delta > 0 && company) {
    const int32_t old = company->GetLevel(world.tables.game.level);
    if (countToCompanyRevenue &&
        __builtin_add_overflow(company->allTimeRevenue, delta, &company->allTimeRevenue))
      company->allTimeRevenue = std::numeric_limits<int64_t>::max();
    // One announcement per level crossed, lowest first.
    for (int32_t i = 1; i - 1 < company->GetLevel(world.tables.game.level) - old; ++i) {
      const int32_t level = old + i;
      if (world.events) {
        world.events->QueueNews(kLevelNewsTitle,
                                company->companyName + (kLevelNewsText + std::to_string(level)),
                                LevelBonus(level, world.tables.game.levelUp),
                                LevelGivesCrystal(level, world.tables.game.levelUp));
      }
      if (world.services.analytics)
        world.services.analytics->Event("levelup", {{"newlevel", std::to_string(level)}});
    }
  }
  if (saveUpdate) {
    if (world.moneyDisplay) world.moneyDisplay->UpdateDisplay();
    world.Save();
  }
}

void PayLevelReward(World& world, int32_t bonus, bool crystal) {
  PlayerData& player = world.Player();
  if (crystal) {
    const int64_t now = world.NowTicks();
    if (player.timeMachineStampUltra < now) player.timeMachineStampUltra = now;
    player.timeMachineStampUltra = SaturatingAdd(player.timeMachineStampUltra, kCrystalRewardTicks);
  }
  // Stamp first, so the save that comes with the payment keeps the boost too.
  player.ChangeMoney(bonus, false, true, world);
}

float LevelAt(const LevelCurve& curve, float revenue) {
  if (curve.bands.empty()) return 1;
  // The band whose start the revenue is past (the first one from 0 on).
  size_t i = 0;
  while (i + 1 < curve.bands.size() && revenue > curve.bands[i + 1].from) ++i;
  const LevelBand& b = curve.bands[i];
  return PowF(revenue / b.divisor + b.shift, b.exponent) + b.base;
}

float CompanyData::GetPreciseLevel(const LevelCurve& curve) const {
  // A negative revenue (only a damaged save has one) counts as none.
  return LevelAt(curve, static_cast<float>(std::max<int64_t>(allTimeRevenue, 0)));
}

int32_t CompanyData::GetLevel(const LevelCurve& curve) const {
  // Saturates: a revenue near the 64-bit limit gives a level beyond 32 bits.
  const double level = std::floor(static_cast<double>(GetPreciseLevel(curve)));
  if (!(level < static_cast<double>(std::numeric_limits<int32_t>::max())))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(level);
}

float CompanyData::GetReputationFactor(const ReputationConfig& c) const {
  return PowF(static_cast<float>(reputation), c.exponent) * c.weight + c.base;
}

int64_t SalesData::GetUpgradeCost(int index, const std::vector<CountryItem>& countries) const {
  if (index < 0 || static_cast<size_t>(index) >= countries.size() ||
      static_cast<size_t>(index) >= countryBoni.size())
    throw std::out_of_range("GetUpgradeCost: no foreign country " + std::to_string(index));
  const CountryItem& country = countries[static_cast<size_t>(index)];
  const int steps = RoundToInt(countryBoni[static_cast<size_t>(index)] / country.salePercBonus);
  // A base price plus a curve in the steps already bought.
  const CountryStepPrice& price = country.stepPrice;
  const float curve =
      PowF(static_cast<float>(country.unlockPrice) * price.scale * static_cast<float>(steps),
           price.exponent);
  const float perUnit = 1.0f / static_cast<float>(price.unit);
  return static_cast<int64_t>(RoundToInt((curve + price.base) * perUnit)) * price.unit;
}

}  // namespace kt
