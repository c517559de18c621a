/*
 * Joins the money tally, the report and the checks behind a few calls that follow a run. Attach
 * comes before the game starts, Begin once it has started, Day after each game day and Finish at
 * the end; the tally outlives any one world, so its sum carries on when a game is reopened.
 */
#include "app/soak/run_watch.h"

#include <exception>

#include "app/report/charts.h"
#include "sim/time_manager.h"

namespace kt {

// The checker keeps a reference to tally_, so tally_ must stay declared before it in the class.
RunWatch::RunWatch(const Options& options) : options_(options), checker_(tally_, options.level) {
  if (!options_.reportDir.empty())
    report_ = std::make_unique<BalanceReport>(options_.reportDir, tally_, options_.level);
}

// Clears the world's pointer to the tally that is about to go, so an attached world must still be
// alive here.
RunWatch::~RunWatch() { Detach(); }

void RunWatch::Attach(World& world) {
  Detach();
  world_ = &world;
  world_->ledger = &tally_;
}

void RunWatch::Detach() {
  // Clears the ledger only if it is still this tally, so one set by someone else stays.
  if (world_ && world_->ledger == &tally_) world_->ledger = nullptr;
  world_ = nullptr;
}

std::optional<std::string> RunWatch::Checked(const GameData& game) {
  if (!options_.check) return std::nullopt;
  if (std::optional<Broken> b = checker_.Check(game))
    return "invariant broken on " + GameDate(game.time) + ": " + b->invariant + ": " + b->detail;
  const int32_t year = TimeManager::GetSpecificTime(game.time).year;
  // The reading is filed under the year just ended: on the first check in 2026, year_ is still
  // 2025 and 2025 gets the entry. Zero means no year is known yet.
  if (year != year_) {
    if (year_ != 0) memory_.Year(year_);
    year_ = year;
  }
  return std::nullopt;
}

std::optional<std::string> RunWatch::Begin(const GameData& game, double realDay) {
  if (report_) report_->Day(game, realDay);
  if (!options_.check) return std::nullopt;
  checker_.Begin(game);
  // Set before Checked, which would otherwise see a change of year on the first day.
  year_ = TimeManager::GetSpecificTime(game.time).year;
  return Checked(game);
}

std::optional<std::string> RunWatch::Day(const GameData& game, double realDay) {
  ++days_;
  // The report gets the day before the checks run, so a day that breaks an invariant is in it too.
  if (report_) report_->Day(game, realDay);
  return Checked(game);
}

bool RunWatch::Finish(std::ostream& out) {
  // The run's memory before the charts, whose drawing loads libraries of its own.
  std::string memory;
  if (options_.check) {
    memory_.Year(year_);  // the year the run ends in, as far as it went
    memory = memory_.Summary(PeakResidentBytes());
  }
  bool ok = true;
  if (report_) {
    out << "report: " << report_->CsvPath() << " (" << report_->Days() << " days)\n";
    // A chart failure is printed and turns the result false, but the check and memory lines still
    // follow.
    try {
      for (const std::string& file : report_->Finish()) out << "chart: " << file << "\n";
      if (!ChartsAvailable())
        out << "report: no charts: this build has no PLplot (install libplplot-dev)\n";
    } catch (const std::exception& e) {
      out << "report: " << e.what() << "\n";
      ok = false;
    }
  }
  // States that every invariant held, so call Finish only if neither Begin nor Day returned a
  // message. The count includes the check made by Begin.
  if (options_.check)
    out << "checks: " << checker_.SavesChecked() << " game days checked, every invariant held\n"
        << memory;
  return ok;
}

}  // namespace kt
