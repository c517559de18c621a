#include "state/config_tables.h"

#include <algorithm>
#include <utility>

namespace kt {

AdCompanyConfig::AdCompanyConfig() {
  companyItems.resize(kBlankCompanies);
  for (int32_t i = 0; i < kBlankCompanies; ++i) companyItems[i].ID = i;
}

const AdCompanyConfigItem* GetAdCompanyByID(const AdCompanyConfig& config, int32_t companyID) {
  for (const AdCompanyConfigItem& item : config.companyItems)
    if (item.ID == companyID) return &item;
  return nullptr;
}

// The single instances. A destructor clears Instance only if it still points at itself, so a
// second component created before the first is destroyed stays reachable.

CountryConfig* CountryConfig::Instance = nullptr;
CountryConfig::CountryConfig() { Instance = this; }
CountryConfig::CountryConfig(std::vector<CountryItem> countries) : config(std::move(countries)) {
  Instance = this;
}
CountryConfig::~CountryConfig() {
  if (Instance == this) Instance = nullptr;
}

MarketingConfig* MarketingConfig::Instance = nullptr;
MarketingConfig::MarketingConfig() { Instance = this; }
MarketingConfig::MarketingConfig(std::vector<MarketingItem> items) : campaigns(std::move(items)) {
  Instance = this;
}
MarketingConfig::~MarketingConfig() {
  if (Instance == this) Instance = nullptr;
}

BudgetDataBase* BudgetDataBase::Instance = nullptr;
BudgetDataBase::BudgetDataBase() { Instance = this; }
BudgetDataBase::BudgetDataBase(std::vector<BudgetItem> items, std::string genreTable)
    : budgetItemConfig(std::move(items)), budgetGenreConfig(std::move(genreTable)) {
  Instance = this;
}
BudgetDataBase::~BudgetDataBase() {
  if (Instance == this) Instance = nullptr;
}

int32_t BudgetDataBase::GetMaxBudgetCost(int category) const {
  int32_t best = 0;
  bool found = false;
  for (const BudgetItem& item : budgetItemConfig) {
    if (item.category != category) continue;
    best = found ? std::max(best, item.itemCost) : item.itemCost;
    found = true;
  }
  return best;
}

}  // namespace kt
