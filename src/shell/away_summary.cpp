/*
 * Measures what a long clock pass changed and tells it on one panel. When a pass starts, the
 * running tallies are copied as a baseline; when it finishes, the differences are added to
 * figures_, the texts are written and the panel is shown. Passes below the minimum length are
 * ignored. While the panel is up, Update rewrites only the waiting line, and Close hides the panel
 * and empties the figures.
 */
#include "shell/away_summary.h"

#include <algorithm>

#include "platform/format.h"
#include "state/calendar.h"

namespace kt {

namespace {

constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerDay = 86'400;
constexpr size_t kTitlesNamed = 3;  // the rest of the released movies are counted

std::string Count(int64_t n, const char* one, const char* many) {
  return FormatN0(n) + " " + (n == 1 ? one : many);
}

// "5 days", "3 days 4 hours", "7 hours".
std::string DaysAndHours(int64_t hours) {
  const int64_t days = hours / kHoursPerGameDay;
  const int64_t rest = hours % kHoursPerGameDay;
  if (days == 0) return Count(rest, "hour", "hours");
  std::string text = Count(days, "day", "days");
  if (rest > 0) text += " " + Count(rest, "hour", "hours");
  return text;
}

// The separator goes in front of a part once there is text before it, so the result never starts
// or ends with one.
std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string text;
  for (const std::string& p : parts) text += (text.empty() ? "" : separator) + p;
  return text;
}

}  // namespace

// The handlers capture this, so the class can be neither copied nor assigned. Their subscriptions
// are the last members and are released before the figures they write to.
AwaySummary::AwaySummary(World& world, TimeManager& clock, const EventManager& events,
                         int32_t minMinutes, int64_t capHours, const AwayObjects& objects)
    : ui(objects),
      world_(world),
      events_(events),
      minSeconds_(static_cast<int64_t>(minMinutes) * kSecondsPerMinute),
      capHours_(capHours) {
  started_ = clock.onPassStarted.Subscribe([this](const PassSpan& s) { OnPassStarted(s); });
  finished_ = clock.onPassFinished.Subscribe([this] { OnPassFinished(); });
}

// The unit gets coarser as the absence grows: minutes below an hour, hours and minutes below a
// day, then days and hours with the minutes dropped. For example, 5,430 seconds give 1 hour and a
// remainder of 1,830 seconds, so "1 hour 30 minutes". A negative span counts as zero and reads "0
// minutes".
std::string AwaySummary::TimeAwayText(int64_t realSeconds) {
  const int64_t s = std::max<int64_t>(realSeconds, 0);
  std::string span;
  if (s >= kSecondsPerDay) {
    span = DaysAndHours(s / kSecondsPerHour);
  } else if (s >= kSecondsPerHour) {
    span = Count(s / kSecondsPerHour, "hour", "hours");
    const int64_t minutes = s % kSecondsPerHour / kSecondsPerMinute;
    if (minutes > 0) span += " " + Count(minutes, "minute", "minutes");
  } else {
    span = Count(s / kSecondsPerMinute, "minute", "minutes");
  }
  return "You were away for " + span + ".";
}

std::string AwaySummary::HoursRunText(int64_t hours) {
  if (hours <= 0) return "No game time passed.";
  return "The clock made up " + DaysAndHours(hours) + " of game time.";
}

// The hours left out are those due minus those run: 200 due and 150 run leave 50 to report.
std::string AwaySummary::HoursSkippedText(const PassSpan& span, int64_t capHours) {
  const int64_t skipped = span.hoursDue - span.hoursRun;
  if (skipped <= 0) return "";
  return "It makes up at most " + DaysAndHours(capHours) + " at a time, so " +
         DaysAndHours(skipped) + " went by without shows or income.";
}

// Only a gain gets the plus sign; zero and losses appear as FormatMoney writes them.
std::string AwaySummary::IncomeText(int64_t amount) {
  return (amount > 0 ? "+" : "") + FormatMoney(amount);
}

std::string AwaySummary::ShowsText(const ShowTally& shows) {
  std::vector<std::string> lines;
  if (shows.empty > 0)
    lines.push_back(Count(shows.empty, "show", "shows") + " played to empty seats");
  if (shows.withoutSnacks > 0)
    lines.push_back(Count(shows.withoutSnacks, "show", "shows") + " had no snacks to sell");
  if (shows.dark > 0)
    lines.push_back(Count(shows.dark, "show time", "show times") + " had no movie on");
  // Problems come first, and the fallbacks apply only when there are none. Show times without a
  // movie are therefore reported even if no show was played.
  if (!lines.empty()) return Join(lines, "\n");
  if (shows.played == 0) return "No shows ran.";
  return "Every show had an audience and snacks.";
}

std::string AwaySummary::ReleasedText(const std::vector<std::string>& titles) {
  if (titles.empty()) return "None of your movies came out.";
  // The minimum keeps the end iterator inside a short list. Five titles give three names and "and
  // 2 more"; three or fewer give no such ending.
  std::vector<std::string> named(
      titles.begin(),
      titles.begin() + static_cast<std::ptrdiff_t>(std::min(titles.size(), kTitlesNamed)));
  std::string text = "Out now: " + Join(named, ", ");
  if (titles.size() > named.size())
    text += " and " + FormatN0(static_cast<int64_t>(titles.size() - named.size())) + " more";
  return text;
}

std::string AwaySummary::WaitingText(const AwayWaiting& w) {
  std::vector<std::string> parts;
  if (w.news > 0) parts.push_back(Count(w.news, "news story", "news stories"));
  if (w.levelUps > 0) parts.push_back(Count(w.levelUps, "level-up", "level-ups"));
  if (w.premieres > 0) parts.push_back(Count(w.premieres, "premiere", "premieres"));
  if (w.ceremonies > 0) parts.push_back(Count(w.ceremonies, "award ceremony", "award ceremonies"));
  // An empty result blanks the line on the panel when nothing waits.
  if (parts.empty()) return "";
  return "Waiting for you: " + Join(parts, ", ") + ".";
}

AwayWaiting AwaySummary::Waiting(const std::deque<EventManager::EventData>& queue) {
  AwayWaiting w;
  for (const EventManager::EventData& e : queue) {
    if (!e.Showable()) continue;
    if (const NewsEvent* news = e.News()) {
      // A level-up is the news that carries a reward.
      if (news->levelUpBonus > 0 || news->crystalReward)
        ++w.levelUps;
      else
        ++w.news;
    } else if (e.Premiere()) {
      ++w.premieres;
    } else {
      // Whatever is showable but neither news nor a premiere is counted as a ceremony, so a new
      // kind of event needs its own branch above.
      ++w.ceremonies;
    }
  }
  return w;
}

// The tallies keep running totals, so one reading means nothing alone; OnPassFinished subtracts
// two of them.
AwaySummary::Baseline AwaySummary::Now() const {
  Baseline b;
  for (int k = 0; k < kMoneyKinds; ++k)
    b.income[static_cast<size_t>(k)] = world_.tally.Income(static_cast<MoneyKind>(k));
  b.shows = world_.shows;
  return b;
}

void AwaySummary::OnPassStarted(const PassSpan& span) {
  // The limit is inclusive: with a minimum of 30 minutes, a pass of exactly 1,800 seconds is told.
  // A shorter pass clears the flag, which makes OnPassFinished return at once.
  pending_ = span.realSeconds >= minSeconds_;
  if (!pending_) return;
  pendingSpan_ = span;
  baseline_ = Now();
}

void AwaySummary::OnPassFinished() {
  if (!pending_) return;
  pending_ = false;
  // A second long absence before the panel was closed adds to what it tells.
  if (!Showing()) {
    figures_ = AwayFigures{};
    figures_.span.startTime = pendingSpan_.startTime;
  }
  figures_.span.realSeconds += pendingSpan_.realSeconds;
  figures_.span.hoursDue += pendingSpan_.hoursDue;
  figures_.span.hoursRun += pendingSpan_.hoursRun;
  // Only the growth during this pass is added. A ticket tally of 1,000 at the start and 1,450 now
  // adds 450, on top of what an unclosed panel already holds.
  const Baseline now = Now();
  for (size_t k = 0; k < figures_.income.size(); ++k)
    figures_.income[k] += now.income[k] - baseline_.income[k];
  figures_.shows.played += now.shows.played - baseline_.shows.played;
  figures_.shows.empty += now.shows.empty - baseline_.shows.empty;
  figures_.shows.withoutSnacks += now.shows.withoutSnacks - baseline_.shows.withoutSnacks;
  figures_.shows.dark += now.shows.dark - baseline_.shows.dark;

  // The player's movies whose release fell into the time made up: bought ones that were not out
  // yet, and the company's own productions.
  figures_.released.clear();
  // The list is rebuilt from the first pass's start up to now, not added to, so with a second
  // absence it also covers the time between the passes. The start is excluded and the end
  // included: from 100 to 160, a release at 100 was already out and one at 160 counts.
  const int64_t from = figures_.span.startTime;
  const int64_t to = world_.Game().time;
  auto released = [&](const MoviePtr& m) {
    return m && m->releaseTime > from && m->releaseTime <= to;
  };
  const PlayerData& player = world_.Player();
  std::vector<const MovieData*> seen;
  auto add = [&](const MoviePtr& m) {
    // Movies are compared by address, so one found in both lists is named once, while two
    // different movies sharing a title are both named.
    if (!released(m) || std::find(seen.begin(), seen.end(), m.get()) != seen.end()) return;
    seen.push_back(m.get());
    figures_.released.push_back(m->movieTitle.str());
  };
  for (const MoviePtr& m : player.boughtMovies) add(m);
  for (const ProjectPtr& p : player.movieProjectArchive)
    if (p) add(p->movie);

  Fill();
  ui.panel->Show();
}

void AwaySummary::Fill() {
  ui.timeAway->GetText().text = TimeAwayText(figures_.span.realSeconds);
  ui.hoursRun->GetText().text = HoursRunText(figures_.span.hoursRun);
  ui.hoursSkipped->GetText().text = HoursSkippedText(figures_.span, capHours_);
  // The total sums just the kinds listed, so it always matches the rows above it; other income
  // stays in figures_ without being shown. Each row finds its amount through its kind, since the
  // panel's order need not be that of MoneyKind.
  int64_t total = 0;
  for (size_t i = 0; i < kAwayIncomeKinds.size(); ++i) {
    const int64_t amount = figures_.income[static_cast<size_t>(kAwayIncomeKinds[i])];
    total += amount;
    ui.income[i]->GetText().text = IncomeText(amount);
  }
  ui.incomeTotal->GetText().text = IncomeText(total);
  ui.shows->GetText().text = ShowsText(figures_.shows);
  ui.released->GetText().text = ReleasedText(figures_.released);
  // Kept so that Update can tell whether the queue's counts have changed since the line was
  // written.
  shownWaiting_ = Waiting(events_.queuedEvents);
  ui.waiting->GetText().text = WaitingText(shownWaiting_);
}

// Runs each frame but writes the text only when a count differs. A hidden panel needs no upkeep,
// because Fill counts the queue afresh before it is shown.
void AwaySummary::Update(float) {
  if (!Showing()) return;
  const AwayWaiting now = Waiting(events_.queuedEvents);
  if (now == shownWaiting_) return;
  shownWaiting_ = now;
  ui.waiting->GetText().text = WaitingText(now);
}

// Hiding is what ends the adding up: the next long pass finds the panel closed and starts from
// empty figures with its own start time.
void AwaySummary::Close() {
  ui.panel->Hide();
  figures_ = AwayFigures{};
}

}  // namespace kt
