/*
 * Creates the absence panel, places it among the root's layers and connects it to the clock, the
 * engine and the event manager. The button and the cover entry both close it through
 * AwaySummary::Close.
 */
#include "shell/away_module.h"

#include <algorithm>

#include "shell/away_layout.h"
#include "state/config_tables.h"

namespace kt {

AwayModule::AwayModule(GameContext& ctx) : events_(ctx.Get<EventManager>()) {
  UiObject& root = ctx.Root();
  const AwayObjects objects = BuildAwaySummary(root, ctx.tables.texts);
  // Over the panels and the events, under the door's fade and the loading panel.
  if (UiObject* door = root.Find("doorImage")) objects.panel->SetSiblingIndex(door->SiblingIndex());

  summary = std::make_unique<AwaySummary>(ctx.world, ctx.clock, events_,
                                          ctx.tables.game.awaySummaryMinutes,
                                          ctx.tables.game.maxTimeCalculationSteps, objects);
  registrations_.push_back(objects.closeButton->OnTap([this] { summary->Close(); }));
  registrations_.push_back(ctx.engine.AddComponent(*summary));
  events_.covers.push_back({objects.panel, [this] { summary->Close(); }});
  ctx.Provide(*summary);
}

// The cover's callback holds this module, so the entry must leave the event manager's list here.
// It is found by its panel, which is read from summary while that still exists.
AwayModule::~AwayModule() {
  std::erase_if(events_.covers,
                [this](const EventManager::Cover& c) { return c.panel == summary->ui.panel; });
  registrations_.clear();
}

std::unique_ptr<Module> BuildAwayModule(GameContext& context) {
  return std::make_unique<AwayModule>(context);
}

}  // namespace kt
