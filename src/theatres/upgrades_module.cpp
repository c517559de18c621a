/*
 * Creates the shop and the modernization controller for the current theatre and connects them to
 * the rest of the game. The constructor needs the theatre screen to exist already, because it
 * takes the seat label from there; it then builds the widgets, hands them to the two controllers,
 * registers both with the engine and offers them through the context.
 */
#include "theatres/upgrades_module.h"

#include <stdexcept>

#include "shell/panel_manager.h"
#include "shell/security_question_popup.h"
#include "shell/widgets.h"
#include "state/config_tables.h"
#include "theatres/manage_theatre.h"
#include "theatres/upgrades_layout.h"

namespace kt {

UpgradesModule::UpgradesModule(GameContext& ctx) {
  PanelManager& panels = ctx.Get<PanelManager>();
  ManageTheatre& manage = ctx.Get<ManageTheatre>();
  UiObject* seats = PanelContent(panels.allPanels, PanelType::MANAGETHEATRE).Find("info/seatsText");
  if (!seats) throw std::logic_error("upgrades: the theatre screen has no seat label");
  const UpgradeScreenObjects o =
      BuildUpgradeScreens(ctx.tables.texts, panels.allPanels, ctx.tables.upgrades.modernization,
                          ctx.tables.shows.modernizationTicketBonus);
  buyUpgrades = std::make_unique<BuyUpgrades>(ctx.data, manage, ctx.Routines(), *seats, o.shop);
  modernizeTheatre = std::make_unique<ModernizeTheatre>(ctx.data, manage, o.modernize,
                                                        ctx.Find<SecurityQuestionPopup>());
  // registrations_ is declared after the two controllers, so it is destroyed first and the handles
  // go while the components still exist.
  registrations_.push_back(ctx.engine.AddComponent(*buyUpgrades));
  registrations_.push_back(ctx.engine.AddComponent(*modernizeTheatre));
  ctx.Provide(*buyUpgrades);
  ctx.Provide(*modernizeTheatre);
}

std::unique_ptr<Module> BuildUpgradesModule(GameContext& context) {
  return std::make_unique<UpgradesModule>(context);
}

}  // namespace kt
