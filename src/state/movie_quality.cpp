// A production's quality at release: licensing value, box-office gross, rating and the
// reputation it brings.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/format.h"
#include "platform/services.h"
#include "state/config_tables.h"
#include "state/csv_reader.h"
#include "state/game_data.h"
#include "state/world.h"

namespace kt {

namespace {

struct GradeValue {
  const char* grade;
  float value;
};
// Script grade: the base of the quality. "C" and no grade give 1.
constexpr GradeValue kScriptFactor[] = {
    {"A", 1.05f}, {"B", 1.03f}, {"D", 0.99f}, {"E", 0.98f}, {"F", 0.965f}};
constexpr float kPlainScript = 1.0f;
// How well the cast fits the genre, added to it.
constexpr GradeValue kCrewFitBonus[] = {{"A", 0.07f},  {"B", 0.05f},  {"C", 0.02f},
                                        {"D", -0.01f}, {"E", -0.02f}, {"F", -0.035f}};

// Budget: each category weighs in by genre, measured against the dearest item.
constexpr float kWeightDivisor = 30.0f;
constexpr int32_t kBudgetCushion = 300000;
constexpr float kBudgetPar = 0.7f;
constexpr float kBudgetWeight = 0.1f;

constexpr float kLicensingPerBudget = 1.3f;

// The gross divisor: 15 normally, lower for a hit, higher for a flop.
constexpr int kNormalDivisor = 15;
constexpr int kChanceDraws = 100;  // chances are drawn in [0, 100)

constexpr float kFlopBelow = 0.85f;
constexpr int kFlopChance = 40;
constexpr int32_t kFlopMinReputation = 1;
constexpr int kFlopDivisor = 30;

constexpr float kHitAbove = 0.95f;
constexpr int kHitChance = 40;
constexpr int32_t kHitMinReputation = 200;              // exclusive
constexpr int kHitDivisorFrom = 5, kHitDivisorTo = 14;  // [from, to)
constexpr float kHitLicensingBonus = 1.25f;

constexpr float kBlockbusterAbove = 1.05f;
constexpr int32_t kBlockbusterMinReputation = 80;  // exclusive
constexpr int kBlockbusterChanceUpTo = 14;         // inclusive
constexpr int kBlockbusterDivisor = 3;

constexpr float kGrossScale = 936662208.0f;
constexpr float kGrossSpreadLow = 0.95f, kGrossSpreadHigh = 1.05f;

float Grade(const std::string& grade, const GradeValue* table, size_t count, float otherwise) {
  for (size_t i = 0; i < count; ++i)
    if (grade == table[i].grade) return table[i].value;
  return otherwise;
}

// --- end of the stand-in.

}  // namespace

void MovieProjectData::CalculateMovieQuality(World& world) {
  if (!world.Player().company) throw std::logic_error("CalculateMovieQuality needs a company");
  if (!movie) throw std::invalid_argument("CalculateMovieQuality: the project has no movie");
  const int genre = static_cast<int>(movie->genre);
  if (genre < 0 || genre >= kGenreCount)
    throw std::invalid_argument("CalculateMovieQuality: the project has no genre (" +
                                std::to_string(genre) + ")");
  if (budgetNumbers.size() < static_cast<size_t>(kBudgetCategories))
    throw std::invalid_argument("CalculateMovieQuality: the project has " +
                                std::to_string(budgetNumbers.size()) + " budget numbers");

  const BudgetDataBase& budget = world.budget;
  Random& random = world.Rng();
  CompanyData& company = *world.Player().company;

  float q = Grade(scriptRating, kScriptFactor, std::size(kScriptFactor), kPlainScript);
  q += Grade(crewFitRating, kCrewFitBonus, std::size(kCrewFitBonus), 0.0f);

  // Every cell is read before anything changes, so a broken table leaves the project as it was.
  const CsvGrid weights = CSVReader::SplitFile(budget.budgetGenreConfig);
  float s = 0;
  for (int c = 0; c < kBudgetCategories; ++c) {
    const float w = ReadFloatCell(weights, c + 1, genre + 1, "budget-by-genre table");
    const int32_t spent = budgetNumbers[static_cast<size_t>(c)] + kBudgetCushion;
    const int32_t dearest = budget.GetMaxBudgetCost(c) + kBudgetCushion;
    s += (w / kWeightDivisor) * (static_cast<float>(spent) / static_cast<float>(dearest));
  }
  q = q + (s - kBudgetPar) * kBudgetWeight;
  qualityFactor = q;

  // Held wide so that the raises below cannot overflow; the field keeps at most the 32-bit range.
  int64_t fees = RoundToInt(q * static_cast<float>(finalBudget) * kLicensingPerBudget);
  int divisor = kNormalDivisor;
  if (q < kFlopBelow) {
    const int r = random.Range(0, kChanceDraws);
    if (r < kFlopChance && company.reputation >= kFlopMinReputation) divisor = kFlopDivisor;
  }
  if (q > kHitAbove) {
    const int r = random.Range(0, kChanceDraws);
    if (r < kHitChance && company.reputation > kHitMinReputation) {
      divisor = random.Range(kHitDivisorFrom, kHitDivisorTo);
      fees = RoundToInt(static_cast<float>(fees) * kHitLicensingBonus);
    }
  }
  if (q > kBlockbusterAbove && company.reputation > kBlockbusterMinReputation) {
    const int r = random.Range(0, kChanceDraws);
    if (r <= kBlockbusterChanceUpTo) {
      fees *= 2;
      divisor = kBlockbusterDivisor;
    }
  }
  totalLicensingFees =
      static_cast<int32_t>(std::min<int64_t>(fees, std::numeric_limits<int32_t>::max()));

  const float reputationFactor = company.GetReputationFactor();
  const float spread = random.Range(kGrossSpreadLow, kGrossSpreadHigh);
  // RoundToInt keeps the gross in the 32-bit range: a gross past it is held at the largest value.
  movie->grossing =
      RoundToInt(spread * (q * ((reputationFactor / static_cast<float>(divisor)) * kGrossScale)));
  movie->CalculateRating();
  company.reputation += movie->rating;
}

}  // namespace kt
