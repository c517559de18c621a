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

float Grade(const std::string& grade, const std::vector<QualityConfig::GradeValue>& table,
            float otherwise) {
  for (const QualityConfig::GradeValue& g : table)
    if (grade == g.grade) return g.value;
  return otherwise;
}

// The chances are percentages, drawn in [0, 100).
constexpr int kChanceDraws = 100;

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
  const QualityConfig& k = world.tables.quality;
  Random& random = world.Rng();
  CompanyData& company = *world.Player().company;

  float q = Grade(scriptRating, k.scriptFactors, k.plainScriptFactor);
  q += Grade(crewFitRating, k.crewFitBonus, 0.0f);

  // Every cell is read before anything changes, so a broken table leaves the project as it was.
  const CsvGrid weights = CSVReader::SplitFile(budget.budgetGenreConfig);
  float s = 0;
  for (int c = 0; c < kBudgetCategories; ++c) {
    const float w = ReadFloatCell(weights, c + 1, genre + 1, "budget-by-genre table");
    const int32_t spent = budgetNumbers[static_cast<size_t>(c)] + k.budgetCushion;
    const int32_t dearest = budget.GetMaxBudgetCost(c) + k.budgetCushion;
    s += (w / k.budgetWeightDivisor) * (static_cast<float>(spent) / static_cast<float>(dearest));
  }
  q = q + (s - k.budgetPar) * k.budgetWeight;
  qualityFactor = q;

  // Held wide so that the raises below cannot overflow; the field keeps at most the 32-bit range.
  int64_t fees = RoundToInt(q * static_cast<float>(finalBudget) * k.licensingPerBudget);
  int divisor = k.normalDivisor;
  if (q < k.flopBelow) {
    const int r = random.Range(0, kChanceDraws);
    if (r < k.flopChancePercent && company.reputation >= k.flopMinReputation)
      divisor = k.flopDivisor;
  }
  if (q > k.hitAbove) {
    const int r = random.Range(0, kChanceDraws);
    if (r < k.hitChancePercent && company.reputation > k.hitAboveReputation) {
      divisor = random.Range(k.hitDivisorFrom, k.hitDivisorTo);
      fees = RoundToInt(static_cast<float>(fees) * k.hitLicensingBonus);
    }
  }
  if (q > k.blockbusterAbove && company.reputation > k.blockbusterAboveReputation) {
    const int r = random.Range(0, kChanceDraws);
    if (r <= k.blockbusterChanceUpTo) {
      fees *= 2;
      divisor = k.blockbusterDivisor;
    }
  }
  totalLicensingFees =
      static_cast<int32_t>(std::min<int64_t>(fees, std::numeric_limits<int32_t>::max()));

  const float reputationFactor = company.GetReputationFactor(world.tables.game.reputation);
  const float spread = random.Range(k.grossSpreadLow, k.grossSpreadHigh);
  // RoundToInt keeps the gross in the 32-bit range: a gross past it is held at the largest value.
  movie->grossing =
      RoundToInt(spread * (q * ((reputationFactor / static_cast<float>(divisor)) * k.grossScale)));
  movie->CalculateRating();
  company.reputation += movie->rating;
}

}  // namespace kt
