/*
 * Turns a strategy, or a recorded list of commands, into lines that a Session executes. Both
 * playing loops work through Player, which asks the bot for commands until it has none, keeps the
 * latest snapshot and reports the real days that have ended. The continuous loop opens the game
 * once and moves the wall clock to when the next wanted game hours are due before it asks for a
 * pass. The visiting loop opens and closes the game around each planned hour. A command that fails
 * ends the run, with the session's error text passed up.
 */
#include "app/bot/runner.h"

#include <cmath>

#include "sim/time_manager.h"
#include "state/data_manager.h"

namespace kt::bot {

namespace {

constexpr int64_t kTicksPerRealDay = 24LL * 3600 * kTicksPerSecond;
constexpr int64_t kTicksPerRealHour = 3600LL * kTicksPerSecond;

class Player {
 public:
  Player(Session& session, Bot& bot, const RunHooks& hooks, std::string& error)
      : session_(session), bot_(bot), hooks_(hooks), error_(error) {}

  bool Run(const std::string& line) { return session_.Execute(line, error_); }

  // One look at the game: the bot's commands until it has nothing more to do.
  bool Look() {
    bot_.StartLook();
    while (std::optional<std::string> c = bot_.Next(*session_.GetScene()))
      if (!Run(*c)) return false;
    // Taken after the bot's last command, as a copy, so ReportDays can still hand it out once the
    // game is closed.
    last_ = SnapshotOf(*session_.GetScene());
    return true;
  }

  // Tells the hooks about every real day that has ended by now.
  void ReportDays(int64_t startTicks) {
    // One clock jump can cross several days. Going from day 0.5 to day 3.2 reports 1, 2 and 3 in
    // turn, all with the same snapshot, since nobody looked at the game in between.
    while (session_.WallTicks() >= startTicks + (reportedDays_ + 1) * kTicksPerRealDay) {
      ++reportedDays_;
      if (hooks_.onRealDay) hooks_.onRealDay(reportedDays_, last_);
    }
  }

  Snapshot& Last() { return last_; }

 private:
  Session& session_;
  Bot& bot_;
  const RunHooks& hooks_;
  std::string& error_;
  Snapshot last_;
  int64_t reportedDays_ = 0;
};

bool PlayContinuously(Session& session, Bot& bot, const RunLength& length, const RunHooks& hooks,
                      std::string& error) {
  Player player(session, bot, hooks, error);
  const int64_t startTicks = session.WallTicks();
  if (!player.Run("open")) return false;
  GameData* game = session.GetScene()->Data().data.get();
  const int64_t startTime = game->time;
  // With realDays at -1 this lies before the start, so each use of it below first checks that
  // realDays is set.
  const int64_t endTicks = startTicks + length.realDays * kTicksPerRealDay;
  for (;;) {
    if (!player.Look()) return false;
    player.ReportDays(startTicks);
    const int64_t passed = game->time - startTime;
    if (length.gameHours >= 0 && passed >= length.gameHours) break;
    if (length.realDays >= 0 && session.WallTicks() >= endTicks) break;
    int64_t want = bot.GetStrategy().turnEveryGameHours;
    // The last step is shortened so that the run does not overshoot: with 100 hours to play, 95
    // passed and a turn of 8, only 5 are asked for.
    if (length.gameHours >= 0) want = std::min(want, length.gameHours - passed);
    Scene& scene = *session.GetScene();
    const int32_t f =
        TimeManager::TimeFactorAt(scene.Tables().game, *game->player, session.WallTicks());
    // Counted from the last update and not from now, because SecondsForHours gives its seconds
    // relative to that moment. If the target is already past, the clock stays put and the pass
    // runs at once.
    int64_t target = game->lastUpdate + SecondsForHours(want, f) * kTicksPerSecond;
    if (length.realDays >= 0) target = std::min(target, endTicks);
    if (target > session.WallTicks() && !player.Run("clock " + std::to_string(target)))
      return false;
    if (!player.Run("pass")) return false;
  }
  return player.Run("close");
}

bool PlayVisits(Session& session, Bot& bot, const RunLength& length, const RunHooks& hooks,
                std::string& error) {
  const Strategy& s = bot.GetStrategy();
  // With no hours in the list the day loop below would run no command and never end.
  if (s.visitHoursOfDay.empty()) {
    error = "the strategy " + s.name + " has no visits";
    return false;
  }
  Player player(session, bot, hooks, error);
  const int64_t startTicks = session.WallTicks();
  const int64_t endTicks = startTicks + length.realDays * kTicksPerRealDay;
  int64_t startTime = -1;
  for (int64_t day = 0;; ++day) {
    for (int32_t hour : s.visitHoursOfDay) {
      // The hours count from the run's start, not from midnight: hour 8 of day 2 is 56 hours after
      // startTicks. If an earlier visit ran past this moment, the clock is left alone and the
      // visit begins at once.
      const int64_t visitAt = startTicks + day * kTicksPerRealDay + hour * kTicksPerRealHour;
      if (length.realDays >= 0 && visitAt >= endTicks) {
        // The last day ends with the game closed.
        if (!player.Run("clock " + std::to_string(endTicks))) return false;
        player.ReportDays(startTicks);
        return true;
      }
      // Between visits the game is closed; the time passes on the phone's clock only.
      if (visitAt > session.WallTicks() && !player.Run("clock " + std::to_string(visitAt)))
        return false;
      player.ReportDays(startTicks);
      if (!player.Run("open")) return false;
      GameData& game = *session.GetScene()->Data().data;
      // Set at the first opening only, so the hours compared with gameHours run across all visits
      // and the closed time between them.
      if (startTime < 0) startTime = game.time;
      const int64_t leaveAt = session.WallTicks() + s.visitMinutes * 60LL * kTicksPerSecond;
      while (session.WallTicks() < leaveAt) {
        if (!player.Look()) return false;
        // Even a wait of 0 seconds runs one frame and moves the clock by it, so this loop comes to
        // an end.
        if (!player.Run("wait " + std::to_string(s.visitLookEverySeconds))) return false;
      }
      // A last look deals with what the final wait brought and refreshes the snapshot. The passed
      // hours must be read before "close", which destroys the scene that `game` belongs to.
      if (!player.Look()) return false;
      const int64_t passed = game.time - startTime;
      bot.Forget();
      if (!player.Run("close")) return false;
      if (length.gameHours >= 0 && passed >= length.gameHours) return true;
    }
  }
}

}  // namespace

// The whole seconds after lastUpdate at which a pass at factor `f` sees `hours` game hours, by
// the clock's own single-precision rule.
int64_t SecondsForHours(int64_t hours, int32_t f) {
  auto hoursAfter = [f](int64_t s) {
    return static_cast<int64_t>(
        std::floor(static_cast<float>(f) * static_cast<float>(s) / 3600.0f));
  };
  // Whole-number division gives a first guess, and the two loops then correct it for truncation
  // and float rounding. For 1 hour at factor 7 the guess is 514, where 3598 / 3600 floors to 0, so
  // the answer becomes 515 (3605 / 3600). The factor must be above zero.
  int64_t s = hours * 3600 / f;
  while (hoursAfter(s) < hours) ++s;
  while (s > 0 && hoursAfter(s - 1) >= hours) --s;
  return s;
}

Snapshot SnapshotOf(Scene& scene) {
  const GameData& g = *scene.Data().data;
  Snapshot s;
  s.gameTime = g.time;
  s.money = g.player->Money();
  s.revenue = g.player->company->allTimeRevenue;
  s.level = g.player->company->GetLevel(scene.Tables().game.level);
  return s;
}

bool PlayStrategy(Session& session, Bot& bot, const RunLength& length, const RunHooks& hooks,
                  std::string& error) {
  return bot.GetStrategy().continuous ? PlayContinuously(session, bot, length, hooks, error)
                                      : PlayVisits(session, bot, length, hooks, error);
}

bool PlayRecorded(Session& session, std::istream& commands, std::string& error) {
  std::string line;
  int number = 0;
  while (std::getline(commands, line)) {
    // Skipped lines count too, so the number in an error is the line's position after the header.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    if (!session.Execute(line, error)) {
      error = "command " + std::to_string(number) + " after the header: " + error;
      return false;
    }
  }
  // A recording may stop while the game is open; closing it here makes the game save as it would
  // in a played run.
  if (session.IsOpen() && !session.Execute("close", error)) return false;
  return true;
}

}  // namespace kt::bot
