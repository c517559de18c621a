#pragma once
// The player's own production: starting it once every step is done, and cancelling it.
#include <cstdint>
#include <string>

#include "commands/command.h"
#include "state/game_table.h"
#include "state/world.h"

namespace kt {

inline constexpr int kProjectSteps = 4;  // 0 genre and title, 1 script, 2 cast, 3 budget

// Whether step `step` of `project` has been done.
bool StepDone(const MovieProjectData& project, int step);
// The cast's salaries: what the three people ask.
int64_t CastSalaries(const MovieProjectData& project);
// What the production costs at its start: the cast's salaries and the three budget choices.
int ProjectTotalBudget(const MovieProjectData& project);
// Game hours a production of `totalBudget` dollars takes, for the spread `f` drawn at the start
// (the table's timeSpreadLow to timeSpreadHigh).
int64_t ProductionHours(int totalBudget, float f, const ProductionConfig& rules);

// The project's genre (0 to 8) and its title (kept as typed; the default title counts as none).
CommandResult DoSetProjectGenre(World& world, int genre);
CommandResult DoSetProjectTitle(World& world, const std::string& title);

// Budget item `position` (of the budget table: five per category at fixed positions) for
// `category`: a position of that category, and the company's reputation its requirement.
CommandCheck CheckChooseBudget(const World& world, int category, int32_t position);
// Chooses it; its cost becomes the category's share of the total.
CommandResult DoChooseBudget(World& world, int category, int32_t position);

// The current project can start: not started yet, every step done, and the money for its total.
CommandCheck CheckStartProduction(const World& world);
// Starts it: draws its production time, owns its movie under a new ID, and pays the total.
CommandResult DoStartProduction(World& world);

// The current project can be given up (there is one).
CommandCheck CheckCancelProduction(const World& world);
// Gives it up for a new, empty one; a production under way loses its movie and gives back its
// share of the budget. Saves.
CommandResult DoCancelProduction(World& world);

}  // namespace kt
