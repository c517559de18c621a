/*
 * Takes the player's movie project from planning to a running production, or gives it up. The
 * planning commands write genre, title and budget choices into the current project, and StepDone
 * reads the progress back from those fields, with no separate flags. Starting requires all the
 * steps and the full cost, then sets a release time, which from then on marks the project as
 * started. Cancelling looks at that same mark to decide whether there is a movie to remove and
 * money to return.
 */
#include "commands/production_commands.h"

#include <cmath>

#include "commands/command_log.h"
#include "commands/movie_commands.h"
#include "platform/format.h"
#include "state/config_tables.h"
#include "state/movie_ids.h"

namespace kt {

namespace {
const char* const kNoProject = "There is no movie project.";
const char* const kStarted = "The production has already started.";
const char* const kStepsLeft = "Every step of the project has to be done first.";
const char* const kTooLittleMoney = "Not enough money for this production.";
const char* const kNoGenre = "No such genre.";
const char* const kNoBudget = "No such budget item.";
const char* const kReputation = "The company's reputation is too low for it.";

// A head sprite of -1 marks a crew record that is not filled in yet; it counts the same as no
// member at all.
bool Generated(const CrewPtr& member) { return member && member->headSprite != -1; }

// Null with no game, no project, or a project without a movie. A non-null result therefore lets
// the callers use the project's movie without testing it again.
const MovieProjectData* ProjectOf(const World& world) {
  if (!world.HasGame()) return nullptr;
  const ProjectPtr& project = world.Player().currentProject;
  return project && project->movie ? project.get() : nullptr;
}
}  // namespace

bool StepDone(const MovieProjectData& p, int step) {
  switch (step) {
    case 0:
      // Both halves are needed: a genre chosen under the default title leaves the step undone, and
      // so does a new title without a genre.
      return p.movie && p.movie->movieTitle.str() != kDefaultMovieTitle &&
             p.movie->genre != MovieGenre::NONE;
    case 1:
      return !p.scriptRating.str().empty();
    case 2:
      return Generated(p.role1) && Generated(p.role2) && Generated(p.director);
    case 3:
      // An array too short to hold all the categories is an unfinished budget, not an error. In a
      // full one, -1 stands for a category without a choice.
      if (p.budgets.size() < static_cast<size_t>(kBudgetCategories)) return false;
      for (int32_t b : p.budgets)
        if (b == -1) return false;
      return true;
    default:
      return false;
  }
}

int64_t CastSalaries(const MovieProjectData& project) {
  int64_t sum = 0;
  // Roles still empty add nothing, so the sum can be shown while the cast is being chosen.
  for (const CrewPtr& member : {project.role1, project.role2, project.director})
    if (member) sum += member->salary;
  return sum;
}

int ProjectTotalBudget(const MovieProjectData& project) {
  int64_t total = CastSalaries(project);
  // These are the costs stored when the items were chosen, not looked up in the table again.
  // Salaries of 100, 200 and 300 with costs of 1000, 0 and 500 give 2100.
  for (int32_t cost : project.budgetNumbers) total += cost;
  return static_cast<int>(total);
}

// The budget's share is raised to the exponent, the base hours are added, and the spread scales
// the whole sum, base hours included. For example, a budget of 400 with a share of 0.25, an
// exponent of 0.5, 2 base hours and a spread of 1.5 gives 100, then 10, then 12, then 18 hours.
int64_t ProductionHours(int totalBudget, float f, const ProductionConfig& rules) {
  const float base = static_cast<float>(totalBudget) * rules.budgetShare;
  const float p = static_cast<float>(std::pow(static_cast<double>(base), rules.timeExponent));
  return RoundToInt((p + rules.baseHours) * f);
}

CommandResult DoSetProjectGenre(World& world, int genre) {
  if (!ProjectOf(world)) return CommandResult::Refused(CommandCheck::No(kNoProject));
  // The range has to be tested before the cast below, which would turn any number into a genre
  // value.
  if (genre < 0 || genre >= kGenreCount) return CommandResult::Refused(CommandCheck::No(kNoGenre));
  world.Player().currentProject->movie->genre = static_cast<MovieGenre>(genre);
  LogCommand(world, "project-genre " + std::to_string(genre));
  world.Save();
  return CommandResult::Done(0);
}

CommandResult DoSetProjectTitle(World& world, const std::string& title) {
  if (!ProjectOf(world)) return CommandResult::Refused(CommandCheck::No(kNoProject));
  world.Player().currentProject->movie->movieTitle = title;
  // Only the log gets the escaped text; the project keeps the title as it was passed in.
  LogCommand(world, "project-title " + EscapeLogText(title));
  world.Save();
  return CommandResult::Done(0);
}

CommandCheck CheckChooseBudget(const World& world, int category, int32_t position) {
  if (!ProjectOf(world)) return CommandCheck::No(kNoProject);
  // Positions count through the whole budget table, not within a category: with five items each,
  // category 1 owns positions 5 to 9. The test below also compares with the table's real size, so
  // a position in range but past the last row is refused.
  const int32_t first = category * BudgetDataBase::kItemsPerCategory;
  if (category < 0 || category >= kBudgetCategories || position < first ||
      position >= first + BudgetDataBase::kItemsPerCategory ||
      static_cast<size_t>(position) >= world.tables.budgetItems.size())
    return CommandCheck::No(kNoBudget);
  const BudgetItem& item = world.tables.budgetItems[static_cast<size_t>(position)];
  const CompanyPtr& company = world.Player().company;
  // A player without a company is treated as having reputation 0, so items that require nothing
  // stay open.
  if ((company ? company->reputation : 0) < item.repRequirement)
    return CommandCheck::No(kReputation, item.itemCost);
  return CommandCheck::Yes(item.itemCost);
}

CommandResult DoChooseBudget(World& world, int category, int32_t position) {
  const CommandCheck check = CheckChooseBudget(world, category, position);
  if (!check) return CommandResult::Refused(check);
  MovieProjectData& project = *world.Player().currentProject;
  // Older or damaged records may hold shorter arrays.
  project.budgets.resize(kBudgetCategories, -1);
  // Zero adds nothing to the total for a category not chosen yet, while the -1 filled in above
  // keeps that category undone for StepDone.
  project.budgetNumbers.resize(kBudgetCategories, 0);
  project.budgets[static_cast<size_t>(category)] = position;
  project.budgetNumbers[static_cast<size_t>(category)] = static_cast<int32_t>(check.price);
  LogCommand(world, "budget " + std::to_string(category) + " " + std::to_string(position));
  world.Save();
  return CommandResult::Done(0);
}

CommandCheck CheckStartProduction(const World& world) {
  if (!world.HasGame()) return CommandCheck::No(kNoGame);
  const MovieProjectData* project = ProjectOf(world);
  if (!project) return CommandCheck::No(kNoProject);
  // A release time of 0 means still in planning; DoStartProduction sets the real one.
  if (project->movie->releaseTime != 0) return CommandCheck::No(kStarted);
  for (int step = 0; step < kProjectSteps; ++step)
    if (!StepDone(*project, step)) return CommandCheck::No(kStepsLeft);
  const int64_t total = ProjectTotalBudget(*project);
  if (world.Player().Money() < total) return CommandCheck::No(kTooLittleMoney, total);
  return CommandCheck::Yes(total);
}

CommandResult DoStartProduction(World& world) {
  const CommandCheck check = CheckStartProduction(world);
  if (!check) return CommandResult::Refused(check);
  PlayerData& player = world.Player();
  MovieProjectData& project = *player.currentProject;
  // The check widened an int total to 64 bits, so going back to int loses nothing.
  const int total = static_cast<int>(check.price);
  const ProductionConfig& rules = world.tables.game.production;
  const int64_t hours =
      ProductionHours(total, world.Rng().Range(rules.timeSpreadLow, rules.timeSpreadHigh), rules);
  // The release time is a moment on the game clock, not a duration: 48 hours started at time 1000
  // give 1048. DoAssignMovie compares it with the clock to choose between planning and showing the
  // movie.
  project.movie->releaseTime = static_cast<int32_t>(world.Game().time + hours);
  // The list and the project refer to the same movie, so the ID set next is seen through both.
  player.boughtMovies.Add(project.movie);
  // Apart from every catalogue and classic ID, so the market and the theatres never mix them up.
  project.movie->ID = NewProductionMovieID(world.Game());
  // Kept because a later cancel works out its refund from this amount.
  project.finalBudget = total;
  LogCommand(world, "start-production");
  player.ChangeMoney(-check.price, true, true, world);
  return CommandResult::Done(check.price);
}

CommandCheck CheckCancelProduction(const World& world) {
  if (!world.HasGame()) return CommandCheck::No(kNoGame);
  if (!ProjectOf(world)) return CommandCheck::No(kNoProject);
  return CommandCheck::Yes();
}

CommandResult DoCancelProduction(World& world) {
  const CommandCheck check = CheckCancelProduction(world);
  if (!check) return CommandResult::Refused(check);
  PlayerData& player = world.Player();
  MovieProjectData& project = *player.currentProject;
  int64_t refund = 0;
  LogCommand(world, "cancel-production");
  // Only a started production owns its movie: a project still in planning shares the default
  // movie ID 0 with no record of its own, and removing by that ID could take another movie.
  if (project.movie->releaseTime != 0) {
    player.RemoveMovieByID(project.movie->ID, world);
    // The share applies to the budget paid at the start: 10000 dollars at a share of 0.5 give back
    // 5000.
    refund = RoundToInt(static_cast<float>(project.finalBudget) *
                        world.tables.game.production.refundShare);
    // Money given back is no income: counted as revenue, a start and a cancel bought levels.
    player.ChangeMoney(refund, false, true, world);
  }
  // Replaced only now, because the steps above still read the movie's ID and the budget through a
  // reference to the old project.
  player.currentProject = NewMovieProject(player.countMovieProjectID);
  world.Save();
  // The result counts money spent as positive, so a refund of 5000 is reported as -5000.
  return CommandResult::Done(-refund);
}

}  // namespace kt
