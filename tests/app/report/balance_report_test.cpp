/*
 * Books money on a real player, lets the report write a row per call to Day, and reads back the
 * CSV, the chart series and the SVG drawings. ChangeMoney reaches the MoneyTally through the
 * world's ledger, and Day combines that tally with the state of the game. Finish must come before
 * the CSV is read, because it closes the file. Other cases cover a directory that cannot be made
 * and the averaging of long series into buckets.
 */
#include "app/report/balance_report.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/report/charts.h"
#include "platform/fake_services.h"
#include "state/config_tables.h"
#include "state/game_data.h"
#include "state/money_tally.h"
#include "state/world.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

// Loaded on first use and shared by the tests, which only read it. Being static, it outlives every
// World that is built on it.
const ContentTables& Tables() {
  static const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  return tables;
}

struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable string
    // and not a literal.
    std::string pattern = (fs::temp_directory_path() / "kt-report-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path); }
};

// getline drops the line ends and a final newline adds no empty entry, so the size is the header
// plus the rows.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// PLplot's SVG device writes each character of a text as a hex character reference.
std::string SvgText(const std::string& text) {
  std::string out;
  char buf[16];
  // Taken as unsigned, so a byte above 127 is not sign-extended into a long hex number. "R", for
  // instance, becomes "&#x52;".
  for (unsigned char c : text) {
    std::snprintf(buf, sizeof buf, "&#x%x;", c);
    out += buf;
  }
  return out;
}

// The fakes are declared before the world because it is built from their services. The tally is
// attached in the constructor body, when all members exist.
struct Played {
  FakeServiceSet fakes;
  World world{Tables(), fakes.services};
  MoneyTally tally;
  Played() {
    world.game = GameData::New(0);
    // Without the ledger, ChangeMoney would still move the player's money but nothing would reach
    // the tally.
    world.ledger = &tally;
  }
  PlayerData& player() { return *world.game->player; }
};

TEST(BalanceReport, OneRowADayWithTheRevenueOfThatDayByKind) {
  TempDir dir;
  Played r;
  // Shows up in the first row's money, 20000 + 999 = 20999, but not in its revenue: the report
  // counts from the tally as it stood when the report was made.
  r.player().ChangeMoney(999, true, false, r.world, MoneyKind::ADS);  // before the report
  BalanceReport report((dir.path / "deep" / "er").string(), r.tally, Tables().game.level);
  // No time has passed and nothing was booked since the report was made, so this row is a baseline
  // of zeros.
  report.Day(*r.world.game, 0);
  r.player().ChangeMoney(100, true, false, r.world, MoneyKind::TICKETS);
  r.player().ChangeMoney(40, true, false, r.world, MoneyKind::FOOD);
  r.player().ChangeMoney(250, true, false, r.world, MoneyKind::LICENSING);
  // A negative amount with no kind given lands in the spending column, with its sign kept.
  r.player().ChangeMoney(-60, true, false, r.world);
  r.world.game->time += 24;
  report.Day(*r.world.game, 0.5);
  r.player().ChangeMoney(10, true, false, r.world, MoneyKind::TICKETS);
  // Two awards for a released movie, one for the one in production; a ceremony is not an award.
  ProjectPtr released = NewMovieProject(7);
  released->wonAwards[0] = released->wonAwards[3] = true;
  r.player().movieProjectArchive.Add(released);
  r.player().currentProject->wonAwards[1] = true;
  r.player().awardCount = 5;
  r.world.game->time += 24;
  report.Day(*r.world.game, 1.25);

  EXPECT_EQ(report.Days(), 3);
  report.Finish();  // closes the file; the charts are checked below
  const std::vector<std::string> lines = Lines(report.CsvPath());
  // The header and one row for each of the three calls to Day.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(
      lines[0],
      "date,real_day,game_hours,money,level,reputation,revenue_tickets,revenue_food,revenue_ads,"
      "revenue_licensing,revenue_awards,revenue_other,spending,theatres,movies_owned,"
      "movies_produced,awards_won");
  EXPECT_EQ(lines[1], "1990-01-01,0.0000,0,20999,1,0,0,0,0,0,0,0,0,1,3,0,0");
  // Money is 20999 + 100 + 40 + 250 - 60 = 21329. The game hours and amounts are those since the
  // row before, not running totals.
  EXPECT_EQ(lines[2], "1990-01-02,0.5000,24,21329,1,0,100,40,0,250,0,0,-60,1,3,0,0");
  // Only the 10 booked since the second row counts as tickets. The awards are 2 + 1 = 3, taken
  // from the projects and not from awardCount, which was set to 5.
  EXPECT_EQ(lines[3], "1990-01-03,1.2500,24,21339,1,0,10,0,0,0,0,0,0,1,3,1,3");
}

TEST(BalanceReport, ChartsRevenuePerGameDayOverRunsOfAtLeastADay) {
  // A careful player's rows: a start's catch-up of five days, then a pass of three hours during
  // the visit with a show slot's takings, then the next catch-up. The catch-up charts as its
  // mean; the short row joins the next one instead of charting as a spike.
  TempDir dir;
  Played r;
  BalanceReport report(dir.path.string(), r.tally, Tables().game.level);
  report.Day(*r.world.game, 0);
  struct Row {
    int64_t hours;
    int32_t tickets;
  } rows[] = {{5 * 24, 5 * 2400}, {3, 1500}, {45, 4500}, {2, 100}};
  // The rows fall into three runs. The first is 12000 over 5 days, or 2400 a day. The next joins 3
  // and 45 hours, 1500 + 4500 = 6000 over 2 days, or 3000. The last is 100 in 2 hours, scaled to
  // 1200 a day.
  for (const Row& row : rows) {
    r.player().ChangeMoney(row.tickets, true, false, r.world, MoneyKind::TICKETS);
    r.world.game->time += row.hours;
    report.Day(*r.world.game, 1);
  }
  report.Finish();
  const std::vector<Chart> charts = ChartsOfReport(report.CsvPath());
  // Looked up by stem, so the test does not depend on the order of the charts.
  auto revenue = std::find_if(charts.begin(), charts.end(),
                              [](const Chart& c) { return c.stem == "revenue"; });
  ASSERT_NE(revenue, charts.end());
  ASSERT_FALSE(revenue->series.empty());
  EXPECT_EQ(revenue->series[0].name, "tickets");
  // The last run is shorter than a day: the run ends there.
  EXPECT_EQ(revenue->series[0].y, (std::vector<double>{2400, 3000, 1200}));
  EXPECT_EQ(revenue->x.size(), 3u);
  auto money =
      std::find_if(charts.begin(), charts.end(), [](const Chart& c) { return c.stem == "money"; });
  ASSERT_NE(money, charts.end());
  // A balance is not averaged as revenue is: each point is the last value of its run, starting
  // from 20000 + 12000 = 32000.
  EXPECT_EQ(money->series[0].y,
            (std::vector<double>{32000, 32000 + 1500 + 4500, 32000 + 1500 + 4500 + 100}))
      << "the money at the end of each run";
}

TEST(BalanceReport, APathThatCannotBeADirectoryIsNamed) {
  TempDir dir;
  const fs::path file = dir.path / "taken";
  // The temporary stream is closed at the end of the statement, so the file is on disk before a
  // report tries its path.
  std::ofstream(file) << "x";
  Played r;
  // One path is itself a file, the other has a file where a parent directory should be; neither
  // can be made a directory.
  for (const fs::path& bad : {file, file / "below"}) {
    try {
      BalanceReport report(bad.string(), r.tally, Tables().game.level);
      // Records a failure without leaving the loop, so the second path is tried even if the first
      // was accepted.
      ADD_FAILURE() << bad << " was taken as a report directory";
    } catch (const ReportError& e) {
      EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
    }
  }
}

TEST(BalanceReport, DrawsTheThreeChartsOrSaysWhyNot) {
  TempDir dir;
  Played r;
  BalanceReport report(dir.path.string(), r.tally, Tables().game.level);
  for (int day = 0; day < 40; ++day) {
    // Takings rise by 50 a day, from 1000 to 2950, so the series is long and not flat.
    r.player().ChangeMoney(1000 + 50 * day, true, false, r.world, MoneyKind::TICKETS);
    r.player().ChangeMoney(300, true, false, r.world, MoneyKind::FOOD);
    r.world.game->time += 24;
    report.Day(*r.world.game, day / 10.0);
  }
  if (!ChartsAvailable()) {  // a build without PLplot writes the CSV only
    EXPECT_TRUE(report.Finish().empty());
    // The header and 40 rows: the data is complete even when no chart can be drawn.
    EXPECT_EQ(Lines(report.CsvPath()).size(), 41u);
    return;
  }
  const std::vector<std::string> files = report.Finish();
  for (const char* stem : {"level", "money", "revenue"}) {
    const fs::path svg = dir.path / (std::string(stem) + ".svg");
    // Looks for membership only, so neither the order of the returned files nor further entries
    // matter.
    EXPECT_NE(std::find(files.begin(), files.end(), svg.string()), files.end()) << svg;
    std::ifstream in(svg);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("<svg"), std::string::npos) << svg;
  }
  std::ifstream revenue(dir.path / "revenue.svg");
  std::stringstream text;
  text << revenue.rdbuf();
  // Titled, with titled axes and a legend that names every kind.
  for (const char* label :
       {"Revenue by kind per game day", "real days since the start", "revenue ($ per game day)",
        "tickets", "food", "ads", "licensing", "awards", "other"})
    EXPECT_NE(text.str().find(SvgText(label)), std::string::npos) << label;
}

// Fewer values than buckets come back unchanged. Six values in three buckets average in pairs.
// Five in two split unevenly: (1 + 2) / 2 = 1.5 and (3 + 4 + 5) / 3 = 4.
TEST(MeanBuckets, AveragesRunsOfValuesAndKeepsShortSeries) {
  EXPECT_EQ(MeanBuckets({1, 2, 3}, 5), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(MeanBuckets({1, 3, 5, 7, 9, 11}, 3), (std::vector<double>{2, 6, 10}));
  EXPECT_EQ(MeanBuckets({1, 2, 3, 4, 5}, 2), (std::vector<double>{1.5, 4}));
}

}  // namespace
}  // namespace kt
