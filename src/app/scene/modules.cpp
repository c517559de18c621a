// The game's modules in the order they are built. A new screen adds its module here, after the
// modules whose parts it uses.
#include "app/scene/scene.h"
#include "career/career_module.h"
#include "market/box_office_module.h"
#include "market/market_module.h"
#include "production/production_module.h"
#include "shell/away_module.h"
#include "shell/settings_module.h"
#include "shell/shell_module.h"
#include "shell/tutorial_module.h"
#include "shop/shop_module.h"
#include "theatres/ads_module.h"
#include "theatres/food_module.h"
#include "theatres/office_module.h"
#include "theatres/statistics_module.h"
#include "theatres/theatres_module.h"
#include "theatres/upgrades_module.h"
#include "tower/tower_module.h"

namespace kt {

const std::vector<ModuleEntry>& GameModules() {
  static const std::vector<ModuleEntry> modules = {
      {"shell", BuildShellModule},        // panels, top bar, dialog, events: every screen uses them
      {"settings", BuildSettingsModule},  // notifications, music and the switches for both
      {"away", BuildAwayModule},          // what happened while the game was away
      {"theatres", BuildTheatresModule},  // theatre management and purchase
      {"upgrades", BuildUpgradesModule},  // upgrades and modernization of the current theatre
      {"office", BuildOfficeModule},      // the company office: name, logo, figures, revenue
      {"statistics", BuildStatisticsModule},  // the 30-day graphs of the current theatre
      {"food", BuildFoodModule},              // the snack market of the shared food storage
      {"ads", BuildAdsModule},              // the advertising offers and the theatres running them
      {"market", BuildMarketModule},        // movie market, classics, owned movies, archive
      {"boxoffice", BuildBoxOfficeModule},  // the chart of what the movies have grossed
      {"production", BuildProductionModule},  // the player's own movies, from genre to release
      {"career", BuildCareerModule},          // marketing campaigns for the coming movies
      {"shop", BuildShopModule},              // money packs, the store, the time machine
      {"tower", BuildTowerModule},            // the home screen; its doors open the screens above
      {"tutorial", BuildTutorialModule},      // the first-run guide, pointing into all of them
  };
  return modules;
}

}  // namespace kt
