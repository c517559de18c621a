#pragma once
// The movie production as one module: the project overview, the step screens (genre and
// title, script, cast, budget) and the production in progress. Publishes the portrait parts
// for the screens that show crew portraits later.
#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"
#include "production/movie_project_basics.h"
#include "production/movie_project_budget.h"
#include "production/movie_project_cast.h"
#include "production/movie_project_ongoing.h"
#include "production/movie_project_overview.h"
#include "production/movie_project_script.h"
#include "shell/game_context.h"
#include "state/name_database.h"
#include "state/portrait_database.h"

namespace kt {

class ProductionModule : public Module {
 public:
  // `scriptWords`: the word table's text.
  ProductionModule(GameContext& context, const std::string& scriptWords);

  std::unique_ptr<MovieProjectOverview> overview;
  std::unique_ptr<MovieProjectOngoing> ongoing;
  std::unique_ptr<MovieProjectBasics> basics;
  std::unique_ptr<MovieProjectScript> script;
  std::unique_ptr<MovieProjectBudget> budget;
  std::unique_ptr<NameDatabase> names;
  std::unique_ptr<PortraitDatabase> portraits;
  std::unique_ptr<MovieProjectCast> cast;

 private:
  std::vector<Subscription> registrations_;  // taps and per-frame updates; undone first
};

// The location pictures of the budget screen, one per location item.
std::vector<std::string> LocationSprites();

std::unique_ptr<Module> BuildProductionModule(GameContext& context);

}  // namespace kt
