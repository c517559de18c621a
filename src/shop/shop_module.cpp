/*
 * Wires the purchase manager to the two screens that sell through it. The manager is built first
 * because both screens keep a reference to it, and its callbacks lead back to them: a granted high
 * boost to the time machine, result texts to both.
 */
#include "shop/shop_module.h"

#include <stdexcept>

#include "shell/panel_manager.h"
#include "shell/security_question_popup.h"
#include "shop/shop_layout.h"
#include "state/config_tables.h"

namespace kt {

ShopModule::ShopModule(GameContext& ctx) {
  if (!ctx.services.store) throw std::logic_error("the store service is missing");
  PanelManager& panels = ctx.Get<PanelManager>();
  // The dialog is passed as a pointer because the manager accepts null, in which case nothing is
  // bought.
  iapManager = std::make_unique<MyIAPManager>(ctx.data, *ctx.services.store,
                                              ctx.Find<SecurityQuestionPopup>());
  timeMachine = std::make_unique<TimeMachine>(
      ctx.data, *iapManager,
      BuildTimeMachineScreen(ctx.tables.texts, panels.allPanels, ctx.tables.game, ctx.tables.shop));
  iapShop = std::make_unique<IAPShop>(ctx.data, ctx.clock, *iapManager,
                                      BuildShopScreen(ctx.tables.texts, panels.allPanels));
  iapManager->onHighBoost = [this] { timeMachine->OnHighActivated(); };
  // The outcome of a purchase shows on the screen it was started from.
  registrations_.push_back(iapManager->onResult.Subscribe([this](const std::string& text) {
    // The result text does not say which screen started the purchase, so both get it.
    iapShop->ShowStatus(text);
    timeMachine->ui.message->GetText().text = text;
  }));
  registrations_.push_back(ctx.engine.AddComponent(*timeMachine));
  registrations_.push_back(ctx.engine.AddComponent(*iapShop));
  ctx.Provide(*iapManager);
  ctx.Provide(*timeMachine);
  ctx.Provide(*iapShop);
}

std::unique_ptr<Module> BuildShopModule(GameContext& context) {
  return std::make_unique<ShopModule>(context);
}

}  // namespace kt
