/*
 * Builds the box office layout, creates the chart on it and registers it with the engine.
 */
#include "market/box_office_module.h"

#include "market/box_office_layout.h"
#include "shell/panel_manager.h"
#include "state/config_tables.h"

namespace kt {

BoxOfficeModule::BoxOfficeModule(GameContext& ctx) {
  PanelManager& panels = ctx.Get<PanelManager>();
  boxOffice = std::make_unique<BoxOffice>(ctx.data, ctx.catalogue, ctx.clock, ctx.tables.countries,
                                          ctx.tables.game,
                                          BuildBoxOffice(ctx.tables.texts, panels.allPanels));
  // update_ is declared after boxOffice, so it is destroyed first, while the chart it refers to
  // still exists.
  update_ = ctx.engine.AddComponent(*boxOffice);
}

std::unique_ptr<Module> BuildBoxOfficeModule(GameContext& context) {
  return std::make_unique<BoxOfficeModule>(context);
}

}  // namespace kt
