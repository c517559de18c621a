#pragma once
// The licensing room (SALESMAIN): a world map of the home market and the foreign countries in
// their lock states, the 30-day licensing revenue of the world, the home market or one country,
// and the pop-up that unlocks a country or raises its sales bonus by one step.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/geometry.h"
#include "platform/ui.h"
#include "shell/line_graph.h"
#include "shell/screen_list.h"
#include "state/country_table.h"
#include "state/save_list.h"

namespace kt {

class DataManager;
class PanelManager;

// The map's objects of one foreign country.
struct CountryMapObjects {
  UiObject* button = nullptr;       // selects the country
  UiObject* lockedShade = nullptr;  // over the country while it is locked
  UiObject* lockPicture = nullptr;  // the parent of `lockedLevel`
  UiObject* lockedLevel = nullptr;  // the level needed, while the company is below it
  UiObject* shareBadge = nullptr;   // the bought share, once unlocked
  UiObject* selectedRing = nullptr;
};

struct SalesStatisticsObjects {
  UiObject* panel = nullptr;
  UiObject* homeButton = nullptr;
  UiObject* homeRing = nullptr;
  std::vector<CountryMapObjects> countries;  // in the table's order
  UiObject* titleText = nullptr;
  UiObject* bonusText = nullptr;
  UiObject* countryInfoButton = nullptr;  // "ShowCountryInfo": unlock or upgrade
  UiObject* statisticsPanel = nullptr;
  LineGraphObjects graph;
  UiObject* upgradePopup = nullptr;
  UiObject* popupTitle = nullptr;
  UiObject* popupText = nullptr;
  UiObject* popupNote = nullptr;  // what is missing to buy
  UiObject* buyButton = nullptr;  // "UpgradeCountry"
  UiObject* closeButton = nullptr;
  UiObject* messageText = nullptr;  // what the last purchase did
  // Element 0: the level is too low; element 1: the country can be unlocked.
  std::array<std::string, 2> lockStatusSprites;
  std::array<std::string, 2> badgeSprites;  // unlocked once, upgraded
};

enum class CountryState { LOCKED_BY_LEVEL, CAN_UNLOCK, UNLOCKED, UPGRADED };
CountryState StateOfCountry(const CountryItem& country, float bonus, int32_t companyLevel);

// The 30 daily values (day 0 the latest) of market `which`: a country number, kHomeMarket or
// kWorldWide (the sum of all markets). Days or rows missing from the history count as 0.
std::vector<int64_t> MarketRevenue(const Array2D<int32_t>& history, int which);

class SalesStatistics : public ShownWatcher {
 public:
  static constexpr int kHomeMarket = -1;
  static constexpr int kWorldWide = -2;
  static constexpr int kNoCountry = -5;

  SalesStatistics(DataManager& data, PanelManager& panels,
                  const std::vector<CountryItem>& countries, const SalesStatisticsObjects& objects);
  SalesStatistics(const SalesStatistics&) = delete;
  SalesStatistics& operator=(const SalesStatistics&) = delete;

  void OnShown() override { Prepare(); }
  void Prepare();
  void SelectCountry(int which);
  void ShowCountryInfo();
  // Unlocks the selected country or raises its bonus by one step. Does nothing (false) with no
  // country selected, a company level below the country's, or less money than the price.
  bool UpgradeCountry();
  void CloseUpgradeCountry();
  void DrawRevenue(int country);
  void UpdateMap();
  void DrawLines(const std::vector<Vec2>& pricePoints, Color lineColor, int anchorIndex);
  // The price of the next step of country `c`: the unlock price while it is locked.
  int64_t StepPrice(int c) const;

  int saveLastSelected = 0;
  std::unique_ptr<LineGraph> revenueGraph;
  std::vector<UiObject*>& revenueLines() { return revenueGraph->lines; }

 private:
  bool ValidCountry(int c) const;
  int32_t Level() const;
  float Bonus(int c) const;

  DataManager& data_;
  PanelManager& panels_;
  const std::vector<CountryItem>& countries_;
  SalesStatisticsObjects ui_;
  std::vector<Subscription> taps_;
};

}  // namespace kt
