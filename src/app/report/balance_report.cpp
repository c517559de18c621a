/*
 * Writes a CSV row for each call of Day and turns the finished file into charts. The constructor
 * opens the file and notes the tally's totals, Day writes what has changed since the previous row,
 * and Finish closes the file and reads it back. The rows read are joined into runs of at least a
 * game day, thinned to a limited number of points and handed to the drawing code. Day must not be
 * called after Finish, which has closed the stream.
 */
#include "app/report/balance_report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/report/charts.h"
#include "sim/time_manager.h"
#include "state/calendar.h"

namespace kt {

namespace {

// A century of days draws as this many points a line.
constexpr size_t kChartPoints = 1500;

// Indexed by the MoneyKind value, so the order must follow that enum. The names serve both as CSV
// column suffixes and as chart legends. An entry left without a name would be a null pointer,
// which the string building below can't take.
constexpr const char* kKindNames[kMoneyKinds] = {"tickets",   "food",   "ads",
                                                 "licensing", "awards", "other"};

// The columns the charts draw, read back from the CSV.
struct Columns {
  std::vector<double> day, hours, level, money;
  std::vector<std::vector<double>> revenue = std::vector<std::vector<double>>(kMoneyKinds);
};

// Field positions in a line as ReportLine writes it, counted from 0. The date (0) and the
// reputation (5) aren't charted. Moving a column there means changing these too.
constexpr size_t kDayColumn = 1;
constexpr size_t kHoursColumn = 2;
constexpr size_t kMoneyColumn = 3;
constexpr size_t kLevelColumn = 4;
constexpr size_t kFirstRevenueColumn = 6;

Columns ReadColumns(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ReportError("cannot read back " + path);
  Columns c;
  std::string line;
  std::getline(in, line);  // the header
  const size_t want = kFirstRevenueColumn + kMoneyKinds;
  for (int64_t n = 2; std::getline(in, line); ++n) {
    std::vector<double> v;
    size_t from = 0;
    // Stops once the last revenue column is in, so the fields after it are neither parsed nor
    // checked.
    while (v.size() < want) {
      const size_t comma = line.find(',', from);
      const std::string field =
          line.substr(from, comma == std::string::npos ? comma : comma - from);
      char* end = nullptr;
      // The date goes through strtod as well: "2025-01-01" yields 2025, which nobody reads but
      // which keeps the indices of v equal to the column numbers. The check below therefore starts
      // with the second field.
      v.push_back(std::strtod(field.c_str(), &end));
      if (v.size() > 1 && (field.empty() || *end != '\0'))
        throw ReportError(path + " line " + std::to_string(n) + ": not a number: " + field);
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    if (v.size() < want)
      throw ReportError(path + " line " + std::to_string(n) + " has too few fields");
    c.day.push_back(v[kDayColumn]);
    c.hours.push_back(v[kHoursColumn]);
    c.money.push_back(v[kMoneyColumn]);
    c.level.push_back(v[kLevelColumn]);
    for (size_t k = 0; k < kMoneyKinds; ++k) c.revenue[k].push_back(v[kFirstRevenueColumn + k]);
  }
  return c;
}

// The rows joined into runs of at least a game day each, their revenue per game day over the
// run. A visit's passes of a few game hours would otherwise chart as spikes and dips: a show slot
// or the level bonuses read at a start fall into one short row.
Columns WholeDays(const Columns& c) {
  // For example, with 24 hours to a game day, rows of 10, 8 and 12 hours join into one run of 30.
  // If they earned 300 together, the run charts as 300 * 24 / 30 = 240 per day. Level and money
  // are taken from the run's last row, not averaged.
  Columns w;
  double hours = 0;
  std::vector<double> sums(kMoneyKinds, 0);
  for (size_t i = 0; i < c.day.size(); ++i) {
    hours += c.hours[i];
    for (size_t k = 0; k < kMoneyKinds; ++k) sums[k] += c.revenue[k][i];
    // The last row closes its run even when that is short of a day, so the end of the report isn't
    // dropped. Its revenue is then scaled up to a full day.
    if (hours < static_cast<double>(kHoursPerGameDay) && i + 1 < c.day.size()) continue;
    // Only the last row can get here with no hours, as in a report of a single row. Going on would
    // divide by zero.
    if (hours <= 0) continue;  // the first row: no time has passed
    w.day.push_back(c.day[i]);
    w.hours.push_back(hours);
    w.level.push_back(c.level[i]);
    w.money.push_back(c.money[i]);
    for (size_t k = 0; k < kMoneyKinds; ++k) {
      w.revenue[k].push_back(sums[k] * static_cast<double>(kHoursPerGameDay) / hours);
      sums[k] = 0;
    }
    hours = 0;
  }
  return w;
}

std::vector<Chart> ChartsOf(const Columns& rows) {
  const Columns c = WholeDays(rows);
  const std::vector<double>& day = c.day;
  const std::vector<double>& level = c.level;
  const std::vector<double>& money = c.money;
  const std::vector<std::vector<double>>& revenue = c.revenue;
  // The x values and every series go through the same bucketing with the same limit, which keeps
  // them equally long and each mean beside its own days.
  const std::vector<double> x = MeanBuckets(day, kChartPoints);
  const bool averaged = day.size() > kChartPoints;
  std::vector<Chart> charts;
  charts.push_back({"level",
                    "Company level",
                    "real days since the start",
                    "level",
                    x,
                    {{"level", MeanBuckets(level, kChartPoints)}}});
  charts.push_back({"money",
                    "Money",
                    "real days since the start",
                    "money ($)",
                    x,
                    {{"money", MeanBuckets(money, kChartPoints)}}});
  Chart byKind{"revenue",
               averaged ? "Revenue by kind (mean per game day)" : "Revenue by kind per game day",
               "real days since the start",
               "revenue ($ per game day)",
               x,
               {}};
  for (int k = 0; k < kMoneyKinds; ++k)
    byKind.series.push_back(
        {kKindNames[k], MeanBuckets(revenue[static_cast<size_t>(k)], kChartPoints)});
  charts.push_back(byKind);
  return charts;
}

}  // namespace

std::vector<Chart> ChartsOfReport(const std::string& csvPath) {
  return ChartsOf(ReadColumns(csvPath));
}

std::string GameDate(int64_t time) {
  const ScaledTime t = TimeManager::GetSpecificTime(time);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
  return buf;
}

// The names must stay in the order in which ReportLine writes the values.
std::string ReportHeader() {
  std::string h = "date,real_day,game_hours,money,level,reputation";
  for (const char* k : kKindNames) h += std::string(",revenue_") + k;
  return h + ",spending,theatres,movies_owned,movies_produced,awards_won";
}

std::string ReportLine(const ReportRow& r) {
  char realDay[32];
  std::snprintf(realDay, sizeof realDay, "%.4f", r.realDay);
  std::string line = r.date + ',' + realDay + ',' + std::to_string(r.gameHours) + ',' +
                     std::to_string(r.money) + ',' + std::to_string(r.level) + ',' +
                     std::to_string(r.reputation);
  for (int64_t v : r.revenue) line += ',' + std::to_string(v);
  line += ',' + std::to_string(r.spending) + ',' + std::to_string(r.theatres) + ',' +
          std::to_string(r.moviesOwned) + ',' + std::to_string(r.moviesProduced) + ',' +
          std::to_string(r.awardsWon);
  return line;
}

// Keeps a reference to the tally, which must outlive the report.
BalanceReport::BalanceReport(const std::string& dir, const MoneyTally& tally, LevelCurve level)
    : dir_(dir), tally_(tally), curve_(std::move(level)) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir))
    throw ReportError("cannot make the report directory " + dir +
                      (ec ? ": " + ec.message() : ": a file of that name is in the way"));
  csvPath_ = (std::filesystem::path(dir) / kDailyFile).string();
  // Truncates, so a report already in the directory is overwritten.
  csv_.open(csvPath_, std::ios::trunc);
  if (!csv_) throw ReportError("cannot write " + csvPath_);
  csv_ << ReportHeader() << '\n';
  // Income and spending booked before this point become the baseline and don't show up in the
  // first row.
  for (int k = 0; k < kMoneyKinds; ++k)
    incomeBefore_[static_cast<size_t>(k)] = tally_.Income(static_cast<MoneyKind>(k));
  spendingBefore_ = tally_.Spending();
}

void BalanceReport::Day(const GameData& game, double realDay) {
  ReportRow r;
  r.date = GameDate(game.time);
  r.realDay = realDay;
  // A negative timeBefore_ marks that no row has been written yet.
  r.gameHours = timeBefore_ < 0 ? 0 : game.time - timeBefore_;
  timeBefore_ = game.time;
  // Without a player these fields stay 0, but the row is still written, with its revenue and
  // spending.
  if (const PlayerData* p = game.player.get()) {
    r.money = p->Money();
    if (p->company) {
      r.level = p->company->GetLevel(curve_);
      r.reputation = p->company->reputation;
    }
    r.theatres = static_cast<int64_t>(p->theatres.size());
    r.moviesOwned = static_cast<int64_t>(p->boughtMovies.size());
    r.moviesProduced = static_cast<int64_t>(p->movieProjectArchive.size());
    // The awards the player's movies won (awardCount counts the ceremonies held).
    auto won = [](const ProjectPtr& project) {
      return project ? static_cast<int32_t>(
                           std::count(project->wonAwards.begin(), project->wonAwards.end(), true))
                     : 0;
    };
    // The project in progress and the archived ones are counted afresh for every row, so this is a
    // running total, unlike revenue.
    r.awardsWon = won(p->currentProject);
    for (size_t i = 0; i < p->movieProjectArchive.size(); ++i)
      r.awardsWon += won(p->movieProjectArchive[i]);
  }
  // The tally holds running totals. If tickets stood at 1000 at the previous row and are at 1500
  // now, the row gets 500 and 1500 becomes the new baseline.
  for (int k = 0; k < kMoneyKinds; ++k) {
    const auto i = static_cast<size_t>(k);
    const int64_t now = tally_.Income(static_cast<MoneyKind>(k));
    r.revenue[i] = now - incomeBefore_[i];
    incomeBefore_[i] = now;
  }
  r.spending = tally_.Spending() - spendingBefore_;
  spendingBefore_ = tally_.Spending();
  csv_ << ReportLine(r) << '\n';
  ++days_;
}

std::vector<std::string> BalanceReport::Finish() {
  // Closing flushes what is still buffered, and it has to happen before the file is read back. A
  // stream's error state stays set, so the one check below also catches a write that failed in an
  // earlier Day.
  csv_.close();
  if (!csv_) throw ReportError("cannot write " + csvPath_);
  if (!ChartsAvailable()) return {};  // a build without PLplot writes the CSV only
  return DrawCharts(dir_, ChartsOfReport(csvPath_));
}

}  // namespace kt
