#pragma once
// The award ceremony (awards.json).
#include <cstdint>
#include <string>
#include <vector>

namespace kt {

struct AwardCategoryItem {
  std::string categoryName;  // one of the seven names the ceremony knows; selects the rule
  int32_t basePrize = 0;     // the prize is about basePrize x prizeScale dollars, by reputation
  std::string catSprite;     // optional category picture, a sprite path; empty for none
};

// The company's chances at the ceremony. Chances are percent: a draw in [0, 100) below the
// chance wins. Acting and direction need a cast graded A, the script a script graded A.
struct AwardCeremonyConfig {
  int32_t actingChance = 0;     // per lead role of the award's sex
  int32_t directionChance = 0;  // the director
  int32_t scriptChance = 0;
  // Best Movie: rated above goodRating, goodChance; failing that, rated above greatRating,
  // greatChance.
  int32_t goodRating = 0;
  int32_t goodChance = 0;
  int32_t greatRating = 0;
  int32_t greatChance = 0;
  // Special effects and costumes: a draw in [0, perLevel x budget level + offset) at or above
  // craftWin wins.
  int32_t craftPerLevel = 0;
  int32_t effectsOffset = 0;
  int32_t costumesOffset = 0;
  int32_t craftWin = 0;
  // A won award pays round(reputation factor x basePrize x prizeScale x prizeRound) x prizeUnit
  // dollars, each step in single precision.
  float prizeScale = 0;
  float prizeRound = 0;
  int32_t prizeUnit = 0;
};

struct AwardConfig {
  static constexpr int kCategories = 7;  // the length of a project's wonAwards
  AwardCeremonyConfig ceremony;
  // Position = award flag index = order of the award marks in the archive.
  std::vector<AwardCategoryItem> awards;
};

}  // namespace kt
