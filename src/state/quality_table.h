#pragma once
// A production's quality (quality.json).
#include <cstdint>
#include <string>
#include <vector>

namespace kt {

// A production's quality at release, its licensing value and its box-office gross.
struct QualityConfig {
  struct GradeValue {
    std::string grade;
    float value = 0;
  };
  // The script grade is the base of the quality; a grade not listed gives plainScriptFactor.
  std::vector<GradeValue> scriptFactors;
  float plainScriptFactor = 0;
  // How well the cast fits the genre, added to the quality; a grade not listed adds nothing.
  std::vector<GradeValue> crewFitBonus;
  // Budget: each category weighs in by its genre weight / weightDivisor, measured as
  // (spent + cushion) / (dearest item + cushion); the sum adds (sum - par) * weight.
  float budgetWeightDivisor = 0;
  int32_t budgetCushion = 0;  // dollars
  float budgetPar = 0;
  float budgetWeight = 0;
  float licensingPerBudget = 0;  // licensing value = quality x budget x this
  // The gross is spread x quality x reputation factor / divisor x grossScale.
  int32_t normalDivisor = 0;
  // Flop: below this quality, with chance percent, at a reputation of at least minReputation.
  float flopBelow = 0;
  int32_t flopChancePercent = 0;
  int32_t flopMinReputation = 0;
  int32_t flopDivisor = 0;
  // Hit: above this quality, with chance percent, at a reputation above aboveReputation; the
  // divisor is drawn in [divisorFrom, divisorTo) and the licensing value raised.
  float hitAbove = 0;
  int32_t hitChancePercent = 0;
  int32_t hitAboveReputation = 0;
  int32_t hitDivisorFrom = 0;
  int32_t hitDivisorTo = 0;
  float hitLicensingBonus = 0;
  // Blockbuster: above this quality and reputation, when a draw in [0, 100) is at most
  // chanceUpTo; the licensing value doubles.
  float blockbusterAbove = 0;
  int32_t blockbusterAboveReputation = 0;
  int32_t blockbusterChanceUpTo = 0;
  int32_t blockbusterDivisor = 0;
  float grossScale = 0;
  float grossSpreadLow = 0;  // the gross is drawn between these factors
  float grossSpreadHigh = 0;
  // A grade letter from a points total: the first step the total reaches (steps from the highest
  // down), else the lowest grade.
  struct GradeStep {
    int32_t from = 0;
    std::string grade;
  };
  struct PointGrades {
    std::vector<GradeStep> steps;
    std::string lowest;
  };
  // A script's points per word: a neutral word, one of the movie's genre, one of another genre.
  int32_t scriptNeutralPoints = 0;
  int32_t scriptGenrePoints = 0;
  int32_t scriptOtherPoints = 0;
  PointGrades scriptGrades;
  float castDirectorWeight = 0;  // cast points per unit of the director's skill in the genre
  PointGrades castGrades;
};

// The grade of `total` points.
inline const std::string& GradeFor(const QualityConfig::PointGrades& grades, int total) {
  for (const QualityConfig::GradeStep& step : grades.steps)
    if (total >= step.from) return step.grade;
  return grades.lowest;
}

}  // namespace kt
