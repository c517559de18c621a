/*
 * Creates the CompanyOffice on a freshly built office screen, registers it with the engine as a
 * component and provides it through the context.
 */
#include "theatres/office_module.h"

#include "shell/panel_manager.h"
#include "state/config_tables.h"
#include "theatres/office_layout.h"

namespace kt {

OfficeModule::OfficeModule(GameContext& ctx) {
  PanelManager& panels = ctx.Get<PanelManager>();
  companyOffice = std::make_unique<CompanyOffice>(
      ctx.data, panels, BuildOfficeScreen(ctx.tables.texts, panels.allPanels));
  registrations_.push_back(ctx.engine.AddComponent(*companyOffice));
  ctx.Provide(*companyOffice);
}

std::unique_ptr<Module> BuildOfficeModule(GameContext& context) {
  return std::make_unique<OfficeModule>(context);
}

}  // namespace kt
