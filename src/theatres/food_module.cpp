#include "theatres/food_module.h"

#include "shell/panel_manager.h"
#include "theatres/food_layout.h"

namespace kt {

FoodModule::FoodModule(GameContext& ctx) {
  PanelManager& panels = ctx.Get<PanelManager>();
  buyFood = std::make_unique<BuyFood>(ctx.data, ctx.clock, ctx.Routines(),
                                      BuildFoodScreen(panels.allPanels));
  registrations_.push_back(ctx.engine.AddComponent(*buyFood));
  ctx.Provide(*buyFood);
}

std::unique_ptr<Module> BuildFoodModule(GameContext& context) {
  return std::make_unique<FoodModule>(context);
}

}  // namespace kt
