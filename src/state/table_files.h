/*
 * Gives the authored tables' file names as compile-time strings, so the code that opens a table
 * and the code that names it in an error can share one spelling. Being inline constexpr, a
 * constant has one definition however many sources include the header. The values are plain char
 * pointers: compare them as text, since == compares addresses.
 */
#pragma once
// Where each authored table lives.

namespace kt {

// File names under the content directory.
inline constexpr const char* kTablesDir = "tables";
inline constexpr const char* kGameTable = "game.json";
inline constexpr const char* kFoodTable = "food.json";
inline constexpr const char* kUpgradeTable = "upgrades.json";
inline constexpr const char* kAdvertiserTable = "advertisers.json";
inline constexpr const char* kCountryTable = "countries.json";
inline constexpr const char* kCampaignTable = "campaigns.json";
inline constexpr const char* kBudgetTable = "budget.json";
inline constexpr const char* kTheatreTable = "theatres.json";
inline constexpr const char* kAwardTable = "awards.json";
inline constexpr const char* kShopTable = "shop.json";
inline constexpr const char* kShowTable = "shows.json";
inline constexpr const char* kTowerTable = "tower.json";
inline constexpr const char* kSaveTable = "saves.json";
inline constexpr const char* kTutorialTable = "tutorial.json";
// The subfolder is part of the name here and in the other csv entries, so code that joins a path
// must not add it again.
inline constexpr const char* kTutorialTextTable = "text/tutorial.csv";
inline constexpr const char* kTextTable = "text/texts.csv";
inline constexpr const char* kQualityTable = "quality.json";
inline constexpr const char* kBudgetGenreTable = "text/budget_genre.csv";
inline constexpr const char* kScriptWordTable = "text/script_words.csv";
inline constexpr const char* kCrewNameTable = "text/crew_names.csv";
inline constexpr const char* kCompanyNameTable = "text/company_names.csv";
inline constexpr const char* kGenreFitTable = "text/genre_fit.csv";
inline constexpr const char* kPortraitTable = "text/portraits.csv";

}  // namespace kt
