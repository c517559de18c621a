#pragma once
// The game's modules up to one family of screens, in the game's order (app/scene/modules.cpp):
// a test of a family builds these and links only their folders, so a change to a screen of
// another family relinks none of its tests. Each list is a prefix of the game's; WithGuide adds
// the first-run guide, which comes last.
#include <vector>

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

namespace kt::testing {

inline std::vector<ModuleEntry> WithGuide(std::vector<ModuleEntry> modules) {
  modules.push_back({"tutorial", BuildTutorialModule});
  return modules;
}

inline std::vector<ModuleEntry> ShellFamily() {
  return {
      {"shell", BuildShellModule}, {"settings", BuildSettingsModule}, {"away", BuildAwayModule}};
}

inline std::vector<ModuleEntry> TheatreFamily() {
  std::vector<ModuleEntry> m = ShellFamily();
  m.insert(m.end(), {{"theatres", BuildTheatresModule},
                     {"upgrades", BuildUpgradesModule},
                     {"office", BuildOfficeModule},
                     {"statistics", BuildStatisticsModule},
                     {"food", BuildFoodModule},
                     {"ads", BuildAdsModule}});
  return m;
}

inline std::vector<ModuleEntry> MarketFamily() {
  std::vector<ModuleEntry> m = TheatreFamily();
  m.insert(m.end(), {{"market", BuildMarketModule}, {"boxoffice", BuildBoxOfficeModule}});
  return m;
}

inline std::vector<ModuleEntry> ProductionFamily() {
  std::vector<ModuleEntry> m = MarketFamily();
  m.push_back({"production", BuildProductionModule});
  return m;
}

inline std::vector<ModuleEntry> CareerFamily() {
  std::vector<ModuleEntry> m = ProductionFamily();
  m.push_back({"career", BuildCareerModule});
  return m;
}

// The shop and the tower it stands on (the game builds them last but for the guide).
inline std::vector<ModuleEntry> ShopFamily() {
  std::vector<ModuleEntry> m = TheatreFamily();
  m.insert(m.end(), {{"shop", BuildShopModule}, {"tower", BuildTowerModule}});
  return m;
}

}  // namespace kt::testing
