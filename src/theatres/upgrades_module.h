#pragma once
// The upgrade shop and the modernization of the current theatre as one module.
#include <memory>
#include <vector>

#include "platform/event.h"
#include "shell/game_context.h"
#include "theatres/buy_upgrades.h"
#include "theatres/modernize_theatre.h"

namespace kt {

class UpgradesModule : public Module {
 public:
  explicit UpgradesModule(GameContext& context);

  std::unique_ptr<BuyUpgrades> buyUpgrades;
  std::unique_ptr<ModernizeTheatre> modernizeTheatre;

 private:
  std::vector<Subscription> registrations_;
};

std::unique_ptr<Module> BuildUpgradesModule(GameContext& context);

}  // namespace kt
