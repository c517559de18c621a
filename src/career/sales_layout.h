#pragma once
// The layout of the licensing room (SALESMAIN): the world map with a marker per market, the
// selection's title, bonus and unlock button, the revenue graph and the unlock pop-up. Builds
// objects and returns them; career_module wires them.
#include <vector>

#include "career/sales_statistics.h"
#include "state/country_table.h"
#include "state/text_table.h"

namespace kt {

// One marker per country of `countries`, placed where the map shows it.
SalesStatisticsObjects BuildSalesStatistics(const TextTable& texts,
                                            const std::vector<UiObject*>& allPanels,
                                            const std::vector<CountryItem>& countries);

}  // namespace kt
