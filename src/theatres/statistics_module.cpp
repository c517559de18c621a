/*
 * Builds the statistics screen and the DrawGraph that works on it, then registers and provides
 * that component. It takes ManageTheatre from the context, where TheatresModule puts it, so that
 * module has to be constructed first.
 */
#include "theatres/statistics_module.h"

#include "shell/panel_manager.h"
#include "state/config_tables.h"
#include "theatres/manage_theatre.h"
#include "theatres/statistics_layout.h"

namespace kt {

StatisticsModule::StatisticsModule(GameContext& ctx) {
  PanelManager& panels = ctx.Get<PanelManager>();
  drawGraph =
      std::make_unique<DrawGraph>(ctx.data, ctx.Get<ManageTheatre>(),
                                  BuildStatisticsScreen(ctx.tables.texts, panels.allPanels));
  registrations_.push_back(ctx.engine.AddComponent(*drawGraph));
  ctx.Provide(*drawGraph);
}

std::unique_ptr<Module> BuildStatisticsModule(GameContext& context) {
  return std::make_unique<StatisticsModule>(context);
}

}  // namespace kt
