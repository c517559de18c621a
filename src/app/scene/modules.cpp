// The game's modules in the order they are built. A new screen adds its module here, after the
// modules whose parts it uses.
#include "app/scene/scene.h"
#include "market/market_module.h"
#include "production/production_module.h"
#include "shell/settings_module.h"
#include "shell/shell_module.h"
#include "shop/shop_module.h"
#include "theatres/ads_module.h"
#include "theatres/food_module.h"
#include "theatres/theatres_module.h"
#include "tower/tower_module.h"

namespace kt {

const std::vector<ModuleEntry>& GameModules() {
  static const std::vector<ModuleEntry> modules = {
      {"shell", BuildShellModule},        // panels, top bar, dialog, events: every screen uses them
      {"settings", BuildSettingsModule},  // notifications, music and the switches for both
      {"theatres", BuildTheatresModule},  // theatre management and purchase
      {"food", BuildFoodModule},          // the snack market of the shared food storage
      {"ads", BuildAdsModule},            // the advertising offers and the theatres running them
      {"market", BuildMarketModule},      // movie market, classics, owned movies, archive
      {"production", BuildProductionModule},  // the player's own movies, from genre to release
      {"shop", BuildShopModule},              // money packs, the store, the time machine
      {"tower", BuildTowerModule},            // the home screen; its doors open the screens above
  };
  return modules;
}

}  // namespace kt
