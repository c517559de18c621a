#pragma once
// One released production: script, cast, budget choices, finances and awards won.
#include <array>
#include <string>

#include "platform/ui.h"
#include "state/budget_table.h"
#include "state/game_data.h"

namespace kt {

struct MovieArchiveDetailsObjects {
  UiObject* movieTitle = nullptr;
  UiObject* movieScript = nullptr;
  UiObject* movieScriptGrade = nullptr;
  UiObject* movieCast = nullptr;
  UiObject* movieCastGrade = nullptr;
  UiObject* movieBudget = nullptr;
  UiObject* movieFinance = nullptr;
  std::array<UiObject*, kAwardCategories> awardObjects{};
  UiObject* noAwardLabel = nullptr;
};

class MovieArchiveDetails {
 public:
  MovieArchiveDetails(const std::vector<BudgetItem>& budgetItems,
                      const MovieArchiveDetailsObjects& objects);

  void ShowArchiveDetails(ProjectPtr toShow);

  // "Production Cost: ...$\nLicensing Revenue: ...$\nProfit: ...$", the profit red for a loss.
  static std::string FinanceText(int32_t finalBudget, int64_t allTimeLicensingFees);

  UiObject* movieTitle;
  UiObject* movieScript;
  UiObject* movieScriptGrade;
  UiObject* movieCast;
  UiObject* movieCastGrade;
  UiObject* movieBudget;
  UiObject* movieFinance;
  std::array<UiObject*, kAwardCategories> awardObjects;
  UiObject* noAwardLabel;

 private:
  const std::vector<BudgetItem>& budgetItems_;
};

}  // namespace kt
