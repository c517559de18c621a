/*
 * Builds the snack market screen, registers it with the engine, offers it to other modules through
 * the context, and has an hourly clock step refresh its sold stock. PanelManager must already be
 * in the context.
 */
#include "theatres/food_module.h"

#include "shell/panel_manager.h"
#include "state/config_tables.h"
#include "theatres/food_layout.h"

namespace kt {

FoodModule::FoodModule(GameContext& ctx) {
  PanelManager& panels = ctx.Get<PanelManager>();
  buyFood = std::make_unique<BuyFood>(
      ctx.data, ctx.clock, ctx.Routines(),
      BuildFoodScreen(ctx.tables.texts, panels.allPanels, ctx.tables.food.market));
  registrations_.push_back(ctx.engine.AddComponent(*buyFood));
  ctx.Provide(*buyFood);
  // The clock outlives the module: the step does nothing once the screen is gone.
  ctx.clock.AddHourlyStep(
      "foodScreen",
      Immediate([screen = std::weak_ptr<bool>(alive_), food = buyFood.get()](ClockPass&) {
        // alive_ is declared after buyFood and therefore destroyed before it, so the weak pointer
        // has expired by the time `food` dangles.
        if (!screen.expired()) food->ShowSoldStock();
      }),
      "shows");
}

std::unique_ptr<Module> BuildFoodModule(GameContext& context) {
  return std::make_unique<FoodModule>(context);
}

}  // namespace kt
