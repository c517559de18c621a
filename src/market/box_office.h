#pragma once
// The box office chart: the released movies of the catalogue and the company's own
// productions ranked by what they have grossed so far, for this year, for all time or for the
// company's productions alone.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "market/fill_chart_entry.h"
#include "platform/event.h"
#include "shell/screen_list.h"
#include "state/country_table.h"
#include "state/game_data.h"
#include "state/game_table.h"

namespace kt {

class DataManager;
class MovieDataBase;
class TimeManager;

inline constexpr int kChartTypes = 3;  // this year, all time, own movies

struct BoxOfficeObjects {
  UiObject* panel = nullptr;
  UiObject* chartContainer = nullptr;  // the scroll list's content
  const UiObject* rowTemplate = nullptr;
  std::array<UiObject*, kChartTypes> chartTypeImages{};  // the tabs; a tap selects the chart
  UiObject* yearLabel = nullptr;
  UiObject* emptyLabel = nullptr;  // optional: shown while the chart has no movie
};

class BoxOffice : public ShownWatcher {
 public:
  struct ChartEntry {
    std::string movieTitle;
    int64_t totalGrossing = 0;  // dollars
    bool playerMovie = false;
  };
  enum ChartType : int { THISYEAR = 0, ALLTIME = 1, OWNMOVIES = 2 };

  // `countries` and `game`: the reach of each licensing country and the home market's, and the
  // chart's length.
  BoxOffice(DataManager& data, const MovieDataBase& catalogue, const TimeManager& clock,
            const std::vector<CountryItem>& countries, const GameConfig& game,
            const BoxOfficeObjects& objects);
  BoxOffice(const BoxOffice&) = delete;
  BoxOffice& operator=(const BoxOffice&) = delete;

  void OnShown() override;
  // Shows chart `type` (0 to 2) from the top; another number is ignored.
  void SelectChart(int type);
  std::vector<ChartEntry> GetCharts(int type) const;
  // What `md` has grossed by now: its daily shares over its first days in theatres, scaled by
  // the company's reach abroad, then all of it.
  int64_t GetCurrentGrossing(const MovieData& md) const;

  UiObject* chartContainer;
  std::array<UiObject*, kChartTypes> chartTypeImages;
  UiObject* yearLabel;
  UiObject* emptyLabel;
  ItemList<FillChartEntry> createdItems;
  int shownChart = THISYEAR;

 private:
  DataManager& data_;
  const MovieDataBase& catalogue_;
  const TimeManager& clock_;
  const std::vector<CountryItem>& countries_;
  const GameConfig& game_;
  std::vector<Subscription> taps_;
};

}  // namespace kt
