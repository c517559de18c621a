#pragma once
// The shop as one module: the purchase manager over the store, the money packs screen and the
// time machine that sells the boosts.
#include <memory>
#include <vector>

#include "platform/event.h"
#include "shell/game_context.h"
#include "shop/iap_shop.h"
#include "shop/my_iap_manager.h"
#include "shop/time_machine.h"

namespace kt {

class ShopModule : public Module {
 public:
  explicit ShopModule(GameContext& context);

  std::unique_ptr<MyIAPManager> iapManager;
  std::unique_ptr<TimeMachine> timeMachine;
  std::unique_ptr<IAPShop> iapShop;

 private:
  std::vector<Subscription> registrations_;
};

std::unique_ptr<Module> BuildShopModule(GameContext& context);

}  // namespace kt
