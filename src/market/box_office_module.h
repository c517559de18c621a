#pragma once
// The box office chart as a module of its own.
#include <memory>
#include <vector>

#include "market/box_office.h"
#include "platform/event.h"
#include "shell/game_context.h"

namespace kt {

class BoxOfficeModule : public Module {
 public:
  explicit BoxOfficeModule(GameContext& context);

  std::unique_ptr<BoxOffice> boxOffice;

 private:
  Subscription update_;
};

std::unique_ptr<Module> BuildBoxOfficeModule(GameContext& context);

}  // namespace kt
