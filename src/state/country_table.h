#pragma once
// The foreign markets (countries.json).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace kt {

// The price of a licensing step abroad: ((unlockPrice x scale x steps bought) ^ exponent + base)
// dollars, rounded to whole units. One block for all countries, copied into each.
struct CountryStepPrice {
  float scale = 0;
  float exponent = 0;
  float base = 0;    // dollars, the first step
  int32_t unit = 0;  // dollars
};

struct CountryItem {
  std::string countryName;
  int32_t unlockLevel = 0;  // company level
  int32_t unlockPrice = 0;  // dollars; also scales the price of later licensing steps
  float salePercBonus = 0;  // licensing share per step, a fraction
  float grossingPerc = 0;   // box-office share once unlocked, a fraction
  CountryStepPrice stepPrice;
  UiObject* lockedShade = nullptr;  // the map's objects; set by the scene
  UiObject* lockedLevel = nullptr;
};

// Holds the foreign markets in their fixed order (the country number).
class CountryConfig {
 public:
  static constexpr int kCountries = 6;  // the length of the saved countryBoni

  CountryConfig() = default;
  explicit CountryConfig(std::vector<CountryItem> countries);

  std::vector<CountryItem> config;
};

}  // namespace kt
