#pragma once
// All the authored tuning tables together, and the loader that reads content/tables/*.json.
// Each table's records are in a header of its own (state/<table>_table.h): a file that reads one
// table includes that one. The game never writes these tables. A broken table stops the game at
// start with one TableError line naming the file and the problem; nothing here falls back to a
// default for a missing or mistyped field.
#include <string>
#include <string_view>
#include <vector>

#include "state/advertiser_table.h"
#include "state/award_table.h"
#include "state/budget_table.h"
#include "state/campaign_table.h"
#include "state/country_table.h"
#include "state/food_table.h"
#include "state/game_table.h"
#include "state/quality_table.h"
#include "state/save_table.h"
#include "state/shop_table.h"
#include "state/show_table.h"
#include "state/table_error.h"
#include "state/table_files.h"
#include "state/text_table.h"
#include "state/theatre_table.h"
#include "state/tower_table.h"
#include "state/tutorial_table.h"
#include "state/upgrade_table.h"

namespace kt {

// Everything read from content/tables, checked.
struct ContentTables {
  GameConfig game;
  FoodConfig food;
  UpgradeConfig upgrades;
  AdCompanyConfig advertisers;
  std::vector<CountryItem> countries;
  std::vector<MarketingItem> campaigns;
  std::vector<BudgetItem> budgetItems;
  std::vector<TheatreConfigItem> theatres;
  AwardConfig awards;
  ShopConfig shop;
  ShowConfig shows;
  TowerConfig tower;
  TutorialConfig tutorial;
  QualityConfig quality;
  TextTable texts;            // the screens' words by key
  std::string tutorialTexts;  // the guide's texts by panel, CSV text
  std::string budgetGenre;    // the budget-by-genre weights, CSV text
  std::string scriptWords;    // the script words by slot and genre, CSV text
  std::string crewNames;      // the cast's first and last names, CSV text
  std::string companyNames;   // the parts of the names a new company is offered, CSV text
  std::string genreFit;       // actor skill weights by genre, CSV text
  std::string portraits;      // the portrait parts and colours, CSV text
  SaveConfig saves;
};

// Reads and checks every table under contentDir + "/tables". Throws TableError.
ContentTables LoadContentTables(const std::string& contentDir);

// A whole authored file as text; TableError naming the path when it cannot be read.
std::string ReadContentFile(const std::string& path);

// One table from its JSON text. `file` names it in error messages. Each throws TableError.
GameConfig ParseGameConfig(std::string_view json, const std::string& file);
FoodConfig ParseFoodConfig(std::string_view json, const std::string& file);
UpgradeConfig ParseUpgradeConfig(std::string_view json, const std::string& file);
AdCompanyConfig ParseAdCompanyConfig(std::string_view json, const std::string& file);
std::vector<CountryItem> ParseCountries(std::string_view json, const std::string& file);
std::vector<MarketingItem> ParseCampaigns(std::string_view json, const std::string& file);
std::vector<BudgetItem> ParseBudgetItems(std::string_view json, const std::string& file);
std::vector<TheatreConfigItem> ParseTheatres(std::string_view json, const std::string& file);
AwardConfig ParseAwardConfig(std::string_view json, const std::string& file);
ShopConfig ParseShopConfig(std::string_view json, const std::string& file);
ShowConfig ParseShowConfig(std::string_view json, const std::string& file);
TowerConfig ParseTowerConfig(std::string_view json, const std::string& file);
SaveConfig ParseSaveConfig(std::string_view json, const std::string& file);
TutorialConfig ParseTutorialConfig(std::string_view json, const std::string& file);
QualityConfig ParseQualityConfig(std::string_view json, const std::string& file);

}  // namespace kt
