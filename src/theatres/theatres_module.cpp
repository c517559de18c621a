/*
 * Builds both theatre screens, gives their objects to a new ManageTheatre and provides it through
 * the context. The two buttons that merely open another panel are wired here, and each finished
 * pass of the clock refreshes the earnings.
 */
#include "theatres/theatres_module.h"

#include "shell/panel_manager.h"
#include "shell/tutorial.h"
#include "shell/widgets.h"
#include "state/config_tables.h"
#include "theatres/theatre_layout.h"

namespace kt {

TheatresModule::TheatresModule(GameContext& ctx) {
  PanelManager& panels = ctx.Get<PanelManager>();
  const TheatreScreenObjects o = BuildTheatreScreens(
      ctx.tables.texts, PanelContent(panels.allPanels, PanelType::MANAGETHEATRE),
      PanelContent(panels.allPanels, PanelType::BUYTHEATRE));
  manageTheatre = std::make_unique<ManageTheatre>(ctx.data, panels, ctx.tables.theatres, o.screens,
                                                  ctx.Find<Tutorial>());
  // `panels` is itself a reference, so the lambda refers to the context's PanelManager and stays
  // valid after this constructor returns.
  taps_.push_back(
      o.upgradesButton->OnTap([&panels] { panels.ShowPanel(PanelType::THEATREUPGRADE); }));
  taps_.push_back(o.modernizeButton->OnTap([&panels] { panels.ShowPanel(PanelType::MODERNIZE); }));
  // Captures the module, so the subscription must not outlive it. taps_ is declared after
  // manageTheatre and is therefore destroyed first.
  taps_.push_back(ctx.clock.onPassFinished.Subscribe([this] { manageTheatre->RefreshEarnings(); }));
  ctx.Provide(*manageTheatre);
}

std::unique_ptr<Module> BuildTheatresModule(GameContext& context) {
  return std::make_unique<TheatresModule>(context);
}

}  // namespace kt
