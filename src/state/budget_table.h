#pragma once
// The production budget items (budget.json).
#include <cstdint>
#include <string>
#include <vector>

namespace kt {

struct BudgetItem {
  int32_t category = 0;  // 0 location, 1 special effects, 2 costumes
  int32_t itemCost = 0;  // dollars
  std::string itemName;
  int32_t repRequirement = 0;  // company reputation needed
};

// The budget screen steps through five items per category at fixed positions:
// 0-4 category 0, 5-9 category 1, 10-14 category 2.
class BudgetDataBase {
 public:
  static constexpr int kCategories = 3;
  static constexpr int kItemsPerCategory = 5;

  BudgetDataBase() = default;
  explicit BudgetDataBase(std::vector<BudgetItem> items, std::string genreTable = {});

  // The largest itemCost in that category; 0 for a category without items.
  int32_t GetMaxBudgetCost(int category) const;

  std::vector<BudgetItem> budgetItemConfig;
  // The budget-by-genre weights as authored text (the tilde-separated CSV dialect), unparsed:
  // its reader splits it where it is used.
  std::string budgetGenreConfig;
};

}  // namespace kt
