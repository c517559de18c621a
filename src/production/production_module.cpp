/*
 * Builds the screens of a movie production and ties them to the shell. For each screen the
 * constructor has a layout function create the objects, hands them to the component that runs the
 * screen, and leads the back button of each step to the project overview. The order follows the
 * dependencies: the ongoing screen takes the overview, and the cast screen takes both databases.
 * Once all six components exist they join the engine, and the overview and the databases are
 * published through the context.
 */
#include "production/production_module.h"

#include "production/cast_layout.h"
#include "production/production_layout.h"
#include "shell/panel_manager.h"
#include "shell/security_question_popup.h"
#include "state/config_tables.h"

namespace kt {

// The position in the vector is also the number in the path, from location/0 to kItemsPerCategory
// - 1, so a larger category needs a picture for each added number.
std::vector<std::string> LocationSprites() {
  std::vector<std::string> sprites;
  for (int i = 0; i < BudgetDataBase::kItemsPerCategory; ++i)
    sprites.push_back("location/" + std::to_string(i));
  return sprites;
}

ProductionModule::ProductionModule(GameContext& ctx, const std::string& scriptWords) {
  PanelManager& panels = ctx.Get<PanelManager>();
  const std::vector<UiObject*>& all = panels.allPanels;
  // Four back buttons get a copy of this lambda, which holds the panel manager by reference, so
  // the manager must outlive registrations_.
  auto toOverview = [&panels] { panels.ShowPanel(PanelType::PROJECTOVERVIEW); };

  overview = std::make_unique<MovieProjectOverview>(ctx.data, panels,
                                                    BuildProjectOverview(ctx.tables.texts, all),
                                                    ctx.Find<SecurityQuestionPopup>());
  ongoing = std::make_unique<MovieProjectOngoing>(ctx.data, panels, *overview,
                                                  BuildProjectOngoing(ctx.tables.texts, all));

  const BasicsLayout basicsLayout = BuildProjectBasics(ctx.tables.texts, all);
  basics = std::make_unique<MovieProjectBasics>(ctx.data, panels, basicsLayout.objects);
  registrations_.push_back(basicsLayout.overviewButton->OnTap(toOverview));

  const ScriptLayout scriptLayout = BuildProjectScript(ctx.tables.texts, all);
  script = std::make_unique<MovieProjectScript>(
      ctx.data, MovieProjectScript::LoadWords(scriptWords, kScriptWordTablePath),
      scriptLayout.objects);
  registrations_.push_back(scriptLayout.overviewButton->OnTap(toOverview));

  const BudgetLayout budgetLayout = BuildProjectBudget(ctx.tables.texts, all);
  budget = std::make_unique<MovieProjectBudget>(ctx.data, ctx.tables.budgetItems, LocationSprites(),
                                                budgetLayout.objects);
  registrations_.push_back(budgetLayout.overviewButton->OnTap(toOverview));

  // Both databases must exist before the cast screen, which is handed them dereferenced. The class
  // declares them ahead of cast, so they are also destroyed after it.
  names = std::make_unique<NameDatabase>(ctx.tables.crewNames, kCrewNameTable);
  portraits = std::make_unique<PortraitDatabase>(ctx.tables.portraits, kPortraitTable);
  const CastLayout castLayout = BuildProjectCast(ctx.tables.texts, all);
  cast = std::make_unique<MovieProjectCast>(
      ctx.data, ctx.Routines(), *portraits, *names,
      MovieProjectCast::LoadGenreFit(ctx.tables.genreFit, kGenreFitTable), castLayout.objects);
  registrations_.push_back(castLayout.overviewButton->OnTap(toOverview));

  // The handles go into registrations_, the last member declared and so the first destroyed: the
  // engine lets go of the components before they are deleted.
  registrations_.push_back(ctx.engine.AddComponent(*overview));
  registrations_.push_back(ctx.engine.AddComponent(*ongoing));
  registrations_.push_back(ctx.engine.AddComponent(*basics));
  registrations_.push_back(ctx.engine.AddComponent(*script));
  registrations_.push_back(ctx.engine.AddComponent(*budget));
  registrations_.push_back(ctx.engine.AddComponent(*cast));
  ctx.Provide(*overview);
  ctx.Provide(*portraits);
  ctx.Provide(*names);
}

std::unique_ptr<Module> BuildProductionModule(GameContext& context) {
  return std::make_unique<ProductionModule>(context, context.tables.scriptWords);
}

}  // namespace kt
