/*
 * Ranks movies by what they have grossed so far and shows the ranking as rows under three tabs.
 * Showing the panel writes the game's year and selects the first chart; a tap on a tab selects
 * another. Selecting clears the rows and refills them from GetCharts, which gathers the company's
 * archived productions and the catalogue's released movies, values them through
 * GetCurrentGrossing, sorts them and cuts the list. Nothing is cached, so an open chart keeps its
 * figures until a chart is selected again.
 */
#include "market/box_office.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "sim/time_manager.h"
#include "state/calendar.h"
#include "state/data_manager.h"
#include "state/movie_data_base.h"

namespace kt {

namespace {
// The age in game hours at which a movie counts with its full gross; below it the gross is built
// up day by day.
constexpr int64_t kGrowthHours = TimeManager::kSalesDays * kHoursPerGameDay;
const Color kOtherTab{0.37f, 0.37f, 0.37f, 1};
const Color kSelectedTab{0.7f, 0.27f, 0.16f, 1};

template <class T>
T& Required(T* o, const std::string& what) {
  if (!o) throw std::invalid_argument("box office: no " + what);
  return *o;
}
}  // namespace

// Throws std::invalid_argument when a needed object is null; only the empty label may be missing.
// The tap handlers capture this object, so their subscriptions are kept in taps_.
BoxOffice::BoxOffice(DataManager& data, const MovieDataBase& catalogue, const TimeManager& clock,
                     const std::vector<CountryItem>& countries, const GameConfig& game,
                     const BoxOfficeObjects& o)
    : ShownWatcher(Required(o.panel, "panel")),
      chartContainer(&Required(o.chartContainer, "chart list")),
      chartTypeImages(o.chartTypeImages),
      yearLabel(&Required(o.yearLabel, "year label")),
      emptyLabel(o.emptyLabel),
      createdItems(*chartContainer, Required(o.rowTemplate, "row template"), 8),
      data_(data),
      catalogue_(catalogue),
      clock_(clock),
      countries_(countries),
      game_(game) {
  for (int i = 0; i < kChartTypes; ++i) {
    UiObject& tab = Required(chartTypeImages[static_cast<size_t>(i)], "tab " + std::to_string(i));
    taps_.push_back(tab.OnTap([this, i] { SelectChart(i); }));
  }
}

void BoxOffice::OnShown() {
  if (!data_.data) return;
  yearLabel->GetText().text = std::to_string(TimeManager::GetSpecificTime(data_.data->time).year);
  SelectChart(THISYEAR);
}

int64_t BoxOffice::GetCurrentGrossing(const MovieData& md) const {
  const int64_t age = data_.data->time - md.releaseTime;
  // This check also bounds the index below: a younger movie has fewer than kSalesDays full days,
  // so d stays under kSalesDays.
  if (age >= kGrowthHours) return md.grossing;
  const int64_t days = age / kHoursPerGameDay;  // toward zero: nothing before the first full day

  float reach = game_.homeGrossingReach;
  const SalesData* sales = data_.world.Player().sales.get();
  if (sales) {
    // Bonuses and countries are paired by position, and the shorter list ends the loop. A country
    // adds its share only with a bonus above zero.
    const size_t n = std::min(sales->countryBoni.size(), countries_.size());
    for (size_t i = 0; i < n; ++i)
      if (sales->countryBoni[i] > 0) reach += countries_[i].grossingPerc;
  }
  const float gross = static_cast<float>(md.grossing);
  int64_t sum = 0;
  for (int64_t d = 0; d < days; ++d) {
    const float share = clock_.salesPerc[static_cast<size_t>(d)];
    // Each day is rounded to whole dollars before it is added: with a reach of 0.5, a share of 0.1
    // and a gross of 1000, the day brings 50.
    sum += static_cast<int64_t>(std::rint(reach * (share * gross)));
  }
  return sum;
}

std::vector<BoxOffice::ChartEntry> BoxOffice::GetCharts(int type) const {
  std::vector<ChartEntry> entries;
  if (!data_.data || type < 0 || type >= kChartTypes) return entries;
  const GameData& game = *data_.data;
  const int64_t now = game.time;
  // The current year as a span of hours: the date split counts a time before 1990 (the
  // catalogue's older movies) toward 1990 itself.
  const ScaledTime t = TimeManager::GetSpecificTime(now);
  // Months and days count from 1 and hours from 0: on day 5 of month 3 at hour 7 this goes back
  // two months, four days and seven hours.
  const int64_t yearStart =
      now - (((t.month - 1) * kDaysPerGameMonth + (t.day - 1)) * kHoursPerGameDay + t.hour);
  auto thisYear = [yearStart](int64_t releaseTime) {
    return releaseTime >= yearStart && releaseTime < yearStart + kHoursPerGameYear;
  };
  auto add = [&](const MovieData& m) {
    entries.push_back({m.movieTitle.str(), GetCurrentGrossing(m), m.playerMovie});
  };

  // The company's productions first, so they stay ahead of a catalogue movie with the same gross.
  for (const ProjectPtr& project : game.player->movieProjectArchive) {
    if (!project || !project->movie) continue;
    if (type == THISYEAR && !thisYear(project->movie->releaseTime)) continue;
    add(*project->movie);
  }
  if (type != OWNMOVIES) {
    for (const MovieData& m : catalogue_.allMovies) {
      if (now < m.releaseTime) continue;
      if (type == THISYEAR && !thisYear(m.releaseTime)) continue;
      add(m);
    }
  }
  std::stable_sort(entries.begin(), entries.end(), [](const ChartEntry& a, const ChartEntry& b) {
    return a.totalGrossing > b.totalGrossing;
  });
  // Cut only after sorting, so that the lowest grosses are the ones dropped.
  if (entries.size() > static_cast<size_t>(game_.boxOfficeRows))
    entries.resize(static_cast<size_t>(game_.boxOfficeRows));
  return entries;
}

void BoxOffice::SelectChart(int type) {
  if (type < 0 || type >= kChartTypes) return;
  shownChart = type;
  createdItems.Clear();
  if (UiObject* view = chartContainer->Parent()) SetScrollPosition(*view, 0);
  for (int i = 0; i < kChartTypes; ++i)
    chartTypeImages[static_cast<size_t>(i)]->GetImage().tint = i == type ? kSelectedTab : kOtherTab;
  // Ranks follow the sorted order, so two movies with equal grosses still get successive numbers.
  int rank = 1;
  for (const ChartEntry& e : GetCharts(type))
    createdItems.Add().FillEntry(e.movieTitle, rank++, e.totalGrossing, e.playerMovie);
  if (emptyLabel) emptyLabel->SetActive(createdItems.size() == 0);
}

}  // namespace kt
