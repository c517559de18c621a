#pragma once
// What the player is told after a long absence: the "While you were away" panel, over the
// panels and events, shown before the queued events.
#include <memory>
#include <vector>

#include "platform/event.h"
#include "shell/away_summary.h"
#include "shell/game_context.h"

namespace kt {

class AwayModule : public Module {
 public:
  explicit AwayModule(GameContext& context);
  ~AwayModule() override;

  std::unique_ptr<AwaySummary> summary;

 private:
  EventManager& events_;
  std::vector<Subscription> registrations_;
};

std::unique_ptr<Module> BuildAwayModule(GameContext& context);

}  // namespace kt
