#pragma once
// The advertisers (advertisers.json).
#include <cstdint>
#include <string>
#include <vector>

namespace kt {

struct AdCompanyConfigItem {
  int32_t ID = 0;  // equals the position: offers draw a position and look the advertiser up by ID
  std::string companyName;
  int32_t favGenre1 = 0;  // MovieGenre values
  int32_t favGenre2 = 0;
};

struct AdCompanyConfig {
  // An unauthored table holds this many blank advertisers, ID 0 upwards.
  static constexpr int32_t kBlankCompanies = 17;

  AdCompanyConfig();
  std::vector<AdCompanyConfigItem> companyItems;
};

// The first advertiser with that ID, or null.
const AdCompanyConfigItem* GetAdCompanyByID(const AdCompanyConfig& config, int32_t companyID);

}  // namespace kt
