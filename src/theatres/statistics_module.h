#pragma once
// The statistics of the current theatre as one module.
#include <memory>
#include <vector>

#include "platform/event.h"
#include "shell/game_context.h"
#include "theatres/draw_graph.h"

namespace kt {

class StatisticsModule : public Module {
 public:
  explicit StatisticsModule(GameContext& context);

  std::unique_ptr<DrawGraph> drawGraph;

 private:
  std::vector<Subscription> registrations_;
};

std::unique_ptr<Module> BuildStatisticsModule(GameContext& context);

}  // namespace kt
