#pragma once
// The budget step: one item in each of three categories (0 location, 1 special effects,
// 2 costumes), five items each, stepped through with two arrows. Dearer items are locked until
// the company's reputation reaches them: they can be looked at but not chosen. Also shows the
// cast's salaries and the total that starting the production will charge.
#include <array>
#include <string>
#include <vector>

#include "commands/production_commands.h"
#include "platform/event.h"
#include "platform/ui.h"
#include "shell/screen_list.h"
#include "state/budget_table.h"
#include "state/game_data.h"

namespace kt {

class DataManager;

struct MovieProjectBudgetObjects {
  UiObject* panel = nullptr;
  // 0 the cast's salaries, 1 to 3 the cost of categories 0 to 2, 4 the total.
  std::array<UiObject*, 5> budgetNumbers{};
  std::array<UiObject*, kBudgetCategories> budgetDescriptions{};
  UiObject* locationImage = nullptr;
  std::array<UiObject*, kBudgetCategories> lockPanel{};
  std::array<UiObject*, kBudgetCategories> lockNumbers{};
  std::array<UiObject*, kBudgetCategories> nextButtons{};  // "NextBudget"
  std::array<UiObject*, kBudgetCategories> prevButtons{};  // "PrevBudget"
};

class MovieProjectBudget : public ShownWatcher {
 public:
  // `locationSprites`: one picture per location item (positions 0 to 4).
  MovieProjectBudget(DataManager& data, std::vector<BudgetItem> budgetConfig,
                     std::vector<std::string> locationSprites,
                     const MovieProjectBudgetObjects& objects);
  MovieProjectBudget(const MovieProjectBudget&) = delete;
  MovieProjectBudget& operator=(const MovieProjectBudget&) = delete;

  void OnShown() override;
  void NextBudget(int category);
  void PrevBudget(int category);
  void UpdateBudgets();

  std::array<UiObject*, 5> budgetNumbers;
  std::array<UiObject*, kBudgetCategories> budgetDescriptions;
  UiObject* locationImage;
  std::vector<std::string> locationSprites;
  std::array<UiObject*, kBudgetCategories> lockPanel;
  std::array<UiObject*, kBudgetCategories> lockNumbers;
  std::array<int32_t, kBudgetCategories> setBudgets{-1, -1, -1};
  std::vector<BudgetItem> budgetConfig;

 private:
  MovieProjectData& Project() const;
  int32_t Reputation() const;
  // The item at `position` if it is one of `category`'s five, else null (a damaged save).
  const BudgetItem* ItemOf(int category, int32_t position) const;
  void Step(int category, int by);

  DataManager& data_;
  std::vector<Subscription> taps_;
};

}  // namespace kt
