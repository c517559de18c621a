/*
 * Builds the advertising screen and its controller from the game context, which must already hold
 * the panel manager, then registers the controller with the engine and provides it through the
 * same context.
 */
#include "theatres/ads_module.h"

#include "shell/panel_manager.h"
#include "state/config_tables.h"
#include "theatres/ads_layout.h"

namespace kt {

AdsModule::AdsModule(GameContext& ctx) {
  PanelManager& panels = ctx.Get<PanelManager>();
  manageAds = std::make_unique<ManageAds>(ctx.data, ctx.clock, ctx.Routines(),
                                          BuildAdScreen(ctx.tables.texts, panels.allPanels));
  registrations_.push_back(ctx.engine.AddComponent(*manageAds));
  ctx.Provide(*manageAds);
}

std::unique_ptr<Module> BuildAdsModule(GameContext& context) {
  return std::make_unique<AdsModule>(context);
}

}  // namespace kt
