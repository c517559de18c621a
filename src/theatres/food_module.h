#pragma once
// The snack market as one module: the shared food storage, bought and priced item by item.
#include <memory>
#include <vector>

#include "platform/event.h"
#include "shell/game_context.h"
#include "theatres/buy_food.h"

namespace kt {

class FoodModule : public Module {
 public:
  explicit FoodModule(GameContext& context);

  std::unique_ptr<BuyFood> buyFood;

 private:
  std::vector<Subscription> registrations_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

std::unique_ptr<Module> BuildFoodModule(GameContext& context);

}  // namespace kt
