/*
 * Fills the holders of company, country, campaign and budget records, and searches them front to
 * back for a company by ID or the highest item cost in a category.
 */
#include <algorithm>
#include <utility>

#include "state/advertiser_table.h"
#include "state/budget_table.h"
#include "state/campaign_table.h"
#include "state/country_table.h"

namespace kt {

AdCompanyConfig::AdCompanyConfig() {
  companyItems.resize(kBlankCompanies);
  for (int32_t i = 0; i < kBlankCompanies; ++i) companyItems[i].ID = i;
}

// The pointer aims into companyItems, so it goes stale once that vector reallocates.
const AdCompanyConfigItem* GetAdCompanyByID(const AdCompanyConfig& config, int32_t companyID) {
  for (const AdCompanyConfigItem& item : config.companyItems)
    if (item.ID == companyID) return &item;
  return nullptr;
}

CountryConfig::CountryConfig(std::vector<CountryItem> countries) : config(std::move(countries)) {}

MarketingConfig::MarketingConfig(std::vector<MarketingItem> items) : campaigns(std::move(items)) {}

BudgetDataBase::BudgetDataBase(std::vector<BudgetItem> items, std::string genreTable)
    : budgetItemConfig(std::move(items)), budgetGenreConfig(std::move(genreTable)) {}

int32_t BudgetDataBase::GetMaxBudgetCost(int category) const {
  int32_t best = 0;
  bool found = false;
  for (const BudgetItem& item : budgetItemConfig) {
    if (item.category != category) continue;
    // The first match replaces the starting 0, so costs of -5 and -3 give -3; no match gives 0.
    best = found ? std::max(best, item.itemCost) : item.itemCost;
    found = true;
  }
  return best;
}

}  // namespace kt
