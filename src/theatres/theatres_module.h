#pragma once
// The theatre screens as one module: managing an owned theatre, buying one for sale.
#include <memory>
#include <vector>

#include "platform/event.h"
#include "shell/game_context.h"
#include "theatres/manage_theatre.h"

namespace kt {

class TheatresModule : public Module {
 public:
  explicit TheatresModule(GameContext& context);

  std::unique_ptr<ManageTheatre> manageTheatre;

 private:
  std::vector<Subscription> taps_;
};

std::unique_ptr<Module> BuildTheatresModule(GameContext& context);

}  // namespace kt
