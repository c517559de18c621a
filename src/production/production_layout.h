#pragma once
// The layout of the production screens: the contents of the PROJECTOVERVIEW, PROJECTBASICS,
// PROJECTSCRIPT, PROJECTBUDGET and PROJECTONGOING panels. Each function builds objects and
// returns them; production_module wires them.
#include <vector>

#include "platform/ui.h"
#include "production/movie_project_basics.h"
#include "production/movie_project_budget.h"
#include "production/movie_project_ongoing.h"
#include "production/movie_project_overview.h"
#include "production/movie_project_script.h"
#include "state/text_table.h"

namespace kt {

// Each step screen has a button back to the overview.
struct BasicsLayout {
  MovieProjectBasicsObjects objects;
  UiObject* overviewButton = nullptr;
};
struct ScriptLayout {
  MovieProjectScriptObjects objects;
  UiObject* overviewButton = nullptr;
};
struct BudgetLayout {
  MovieProjectBudgetObjects objects;
  UiObject* overviewButton = nullptr;
};

MovieProjectOverviewObjects BuildProjectOverview(const TextTable& texts,
                                                 const std::vector<UiObject*>& allPanels);
BasicsLayout BuildProjectBasics(const TextTable& texts, const std::vector<UiObject*>& allPanels);
ScriptLayout BuildProjectScript(const TextTable& texts, const std::vector<UiObject*>& allPanels);
BudgetLayout BuildProjectBudget(const TextTable& texts, const std::vector<UiObject*>& allPanels);
MovieProjectOngoingObjects BuildProjectOngoing(const TextTable& texts,
                                               const std::vector<UiObject*>& allPanels);

}  // namespace kt
