// kinotrove-sim: fast-forwards a game by running the real game world headless, without its
// screens. It starts the game in a data directory (a new one if there is none), then moves the
// fake wall clock on so that the requested game hours pass in clock passes of a fixed size,
// running frames until each pass has finished, exactly as a player leaving the game open would
// see it. Every pop-up event is read in the frame after the one that raised it, as a player
// watching the tower would (a level-up pays its bonus then). The game saves itself as it runs; the
// result is in the directory.
//
// With --bot it builds the whole game, screens included, and a strategy plays it through taps on
// the screens for real days or game hours; --record keeps what it did, --replay plays that back.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/bot/bot.h"
#include "app/bot/bot_config.h"
#include "app/bot/runner.h"
#include "app/bot/session.h"
#include "app/options.h"
#include "app/soak/run_watch.h"
#include "commands/command_log.h"
#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "sim/awards.h"
#include "sim/game_world.h"
#include "sim/time_manager.h"
#include "state/calendar.h"
#include "state/config_tables.h"
#include "state/game_ports.h"
#include "state/save_format.h"

namespace {

constexpr const char* kUsage =
    "usage: kinotrove-sim --data-dir DIR --hours N [--step H] [--seed S] [--start-ticks T]\n"
    "                     [--report DIR] [--check] [--content DIR]\n"
    "       kinotrove-sim --data-dir DIR --bot NAME (--days N | --hours N) [--seed S]\n"
    "                     [--start-ticks T] [--record FILE] [--report DIR] [--check]\n"
    "                     [--content DIR]\n"
    "       kinotrove-sim --data-dir DIR --replay FILE [--report DIR] [--check] [--content DIR]\n"
    "       kinotrove-sim --data-dir DIR --replay-commands FILE [--content DIR]\n"
    "  --hours N        game hours to pass\n"
    "  --step H         game hours per clock pass (default 1; at most the catch-up cap)\n"
    "  --seed S         random seed (default 1)\n"
    "  --start-ticks T  wall clock at start, 100 ns ticks since 0001-01-01 (default: the save's\n"
    "                   last update, or 2025-01-01 09:00 for a new game)\n"
    "  --report DIR     the balance report: DIR/daily.csv, one row per game day (date, real\n"
    "                   day, money, level, reputation, revenue by kind, spending, theatres,\n"
    "                   movies owned and produced, awards), and charts of it in DIR\n"
    "  --check          check the game's invariants every game day (stops at the first broken\n"
    "                   one) and print the memory at each game year\n"
    "  --bot NAME       a player plays the whole game: careful (opens it a few minutes three\n"
    "                   times a real day; closed between) or eager (keeps it open)\n"
    "  --days N         real days the bot plays (with --bot)\n"
    "  --record FILE    writes the bot's run (seed, wall clock, every tap) for --replay; needs a\n"
    "                   data directory without a save. FILE.commands beside it gets every\n"
    "                   command the taps carried out, with the wall clock when it ran\n"
    "  --replay FILE    plays a recorded run back into a data directory without a save\n"
    "  --replay-commands FILE\n"
    "                   plays a command log (FILE.commands of --record) into a data directory\n"
    "                   without a save, without the screens: the clock runs to each command's\n"
    "                   moment and the command runs; a command refused is reported, and the\n"
    "                   run fails\n";

// Beside a recorded run (--record FILE): its command log.
constexpr const char* kCommandsSuffix = ".commands";

// A pass that has not finished after this many frames is stuck (a pass of the cap with many
// productions needs a few thousand).
constexpr int kMaxFramesPerPass = 1'000'000;
// Progress bar only for runs long enough to be waited on.
constexpr int64_t kProgressBarFromHours = 200;

struct SimOptions {
  std::string dataDir;
  std::string contentDir = KT_CONTENT_DIR;
  int64_t hours = -1;
  int64_t step = 1;
  uint64_t seed = 1;
  std::optional<int64_t> startTicks;
  std::string report;
  std::string bot;
  int64_t days = -1;
  std::string record;
  std::string replay;
  std::string replayCommands;
  bool check = false;
};

std::optional<std::string> ParseOptions(const std::vector<std::string>& args, SimOptions& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--check") {
      o.check = true;
      continue;
    }
    if (i + 1 >= args.size()) return a + " needs a value";
    const std::string& v = args[++i];
    if (a == "--data-dir") {
      o.dataDir = v;
    } else if (a == "--content") {
      o.contentDir = v;
    } else if (a == "--report") {
      o.report = v;
    } else if (a == "--bot") {
      o.bot = v;
    } else if (a == "--record") {
      o.record = v;
    } else if (a == "--replay") {
      o.replay = v;
    } else if (a == "--replay-commands") {
      o.replayCommands = v;
    } else {
      std::optional<int64_t> n = kt::ParseWholeNumber(v);
      if (!n) return a + " needs a whole number, not \"" + v + "\"";
      if (a == "--hours") {
        if (*n < 0) return "--hours must be 0 or more";
        o.hours = *n;
      } else if (a == "--step") {
        if (*n < 1) return "--step must be 1 or more";
        o.step = *n;
      } else if (a == "--seed") {
        if (*n < 0) return "--seed must be 0 or more";
        o.seed = static_cast<uint64_t>(*n);
      } else if (a == "--start-ticks") {
        if (*n < 0) return "--start-ticks must be 0 or more";
        o.startTicks = *n;
      } else if (a == "--days") {
        if (*n < 1) return "--days must be 1 or more";
        o.days = *n;
      } else {
        return "unknown option " + a;
      }
    }
  }
  if (o.dataDir.empty()) return "--data-dir is required";
  const bool stepGiven = std::find(args.begin(), args.end(), "--step") != args.end();
  const bool seedGiven = std::find(args.begin(), args.end(), "--seed") != args.end();
  if (!o.replayCommands.empty()) {
    if (!o.bot.empty() || !o.replay.empty() || !o.record.empty() || o.hours >= 0 || o.days >= 0 ||
        seedGiven || o.startTicks || stepGiven || !o.report.empty() || o.check)
      return "--replay-commands takes only --data-dir and --content";
    return std::nullopt;
  }
  if (!o.replay.empty()) {
    if (!o.bot.empty()) return "--replay plays a recorded run back; it takes no --bot";
    if (o.hours >= 0 || o.days >= 0)
      return "--replay runs as long as the recording; drop --hours and --days";
    if (seedGiven || o.startTicks) return "--replay takes its seed and clock from the recording";
    if (stepGiven || !o.record.empty()) return "--replay takes neither --step nor --record";
    return std::nullopt;
  }
  if (!o.bot.empty()) {
    if (!kt::bot::FindStrategy(o.bot)) {
      std::string names;
      for (const kt::bot::Strategy& s : kt::bot::Strategies())
        names += (names.empty() ? "" : ", ") + s.name;
      return "unknown strategy \"" + o.bot + "\" (there are: " + names + ")";
    }
    if (o.hours >= 0 && o.days >= 0) return "give --days or --hours, not both";
    if (o.hours < 0 && o.days < 0) return "--bot needs --days or --hours";
    if (stepGiven) return "--step is for the plain fast-forward; the strategy sets the bot's pace";
    return std::nullopt;
  }
  if (o.days >= 0) return "--days needs --bot";
  if (!o.record.empty()) return "--record needs --bot";
  if (o.hours < 0) return "--hours is required";
  return std::nullopt;
}

// The headless services of the game binary, with a settable clock.
void OpenHeadlessServices(kt::AppServices& s, const SimOptions& o, int64_t startTicks) {
  auto clock = std::make_unique<kt::FakeWallClock>(startTicks);
  s.fakeClock = clock.get();
  s.clock = std::move(clock);
  s.random = std::make_unique<kt::SeededRandom>(o.seed);
  // Every pass saves; the files reach the disk each game year and at the end (see Run).
  kt::OpenDataServices(s, o.dataDir, kt::DataFiles::BUFFERED);
  s.clipboard = std::make_unique<kt::MemoryClipboard>();
  s.links = std::make_unique<kt::RecordingLinks>();
  s.device = std::make_unique<kt::FakeDevice>();
  s.audio = std::make_unique<kt::FakeAudio>();
  kt::Log* log = s.log.get();
  s.notifications = std::make_unique<kt::LocalNotificationScheduler>(
      *s.clock, [log](const kt::LocalNotification& n) {
        log->Info("Notification: " + n.title + " - " + n.text);
      });
  s.store = std::make_unique<kt::SandboxStore>(std::map<std::string, std::string>{});
  s.Publish();
}

// Where a saved game's clock stood, so that a fast-forward continues from there.
std::optional<int64_t> SavedLastUpdate(const std::string& dataDir) {
  std::ifstream in(dataDir + kt::DataManager::kSaveFile, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return kt::DecodeSave(text.str())->lastUpdate;
  } catch (const std::exception&) {
    return std::nullopt;  // the game's own start procedure reports it
  }
}

// The pop-up events as a player who reads each as soon as it shows takes them: in the next frame.
// The rewards not yet read are kept with the save like the game's own queue keeps them.
// Award ceremonies are held in that frame too, as a player who taps through the show sees them.
class ReadNextFrame : public kt::EventQueue {
 public:
  ReadNextFrame(kt::World& world, const kt::MovieDataBase& catalogue)
      : world_(world),
        catalogue_(catalogue),
        names_(world.tables.crewNames, kt::kCrewNameTable),
        portraits_(world.tables.portraits, kt::kPortraitTable) {}
  void QueueNews(const std::string& title, const std::string& content, int bonus,
                 bool crystal) override {
    if (bonus > 0) unread_.push_back({kt::NewsEvent{title, content, bonus, crystal}});
  }
  void QueueMoviePremiere(kt::MoviePtr) override {}
  void QueueAwardCeremony(int year) override { ceremonies_.push_back(year); }
  std::vector<kt::QueuedEvent> Pending() const override { return unread_; }
  void Restore(std::vector<kt::QueuedEvent> events) override {
    for (kt::QueuedEvent& e : events)
      if (const kt::NewsEvent* news = e.News();
          news && !news->title.empty() && news->levelUpBonus > 0 && !e.shown)
        unread_.push_back(std::move(e));
  }
  void Read() {
    std::vector<kt::QueuedEvent> due;
    due.swap(unread_);
    for (const kt::QueuedEvent& e : due)
      kt::PayLevelReward(world_, e.News()->levelUpBonus, e.News()->crystalReward);
    std::vector<int> years;
    years.swap(ceremonies_);
    for (int year : years) {
      if (!world_.HasGame()) break;
      kt::SettleAwards(world_, kt::DrawAwards(world_.tables.awards.awards, year,
                                              {world_, catalogue_, portraits_, names_}));
    }
  }

 private:
  kt::World& world_;
  const kt::MovieDataBase& catalogue_;
  kt::NameDatabase names_;
  kt::PortraitDatabase portraits_;
  std::vector<kt::QueuedEvent> unread_;
  std::vector<int> ceremonies_;
};

class Runner {
 public:
  Runner(kt::GameWorld& world, kt::AppServices& s, ReadNextFrame& events)
      : world_(world), s_(s), events_(events) {}

  void Frame() {
    events_.Read();
    s_.notifications->Poll();
    kt::headless::RunFrames(world_.GetEngine(), 1);
    ++frames_;
  }

  // Runs frames until `done` holds; false if it never does.
  template <typename Done>
  bool RunUntil(Done done) {
    for (int i = 0; i < kMaxFramesPerPass; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  int64_t frames() const { return frames_; }

 private:
  kt::GameWorld& world_;
  kt::AppServices& s_;
  ReadNextFrame& events_;
  int64_t frames_ = 0;
};

int32_t FactorAt(const kt::GameConfig& game, const kt::PlayerData& p, int64_t now) {
  return kt::TimeManager::TimeFactorAt(game, p, now);
}

void DrawProgress(int64_t done, int64_t total) {
  constexpr int kWidth = 40;
  int filled = total > 0 ? static_cast<int>(done * kWidth / total) : kWidth;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(kWidth, '.');
  std::fprintf(stderr, "\r[%s] %lld/%lld h", bar.c_str(), static_cast<long long>(done),
               static_cast<long long>(total));
  std::fflush(stderr);
}

// The balance report and the checks, when asked for (null when not); false, with the reason
// printed, when the report directory cannot be made.
bool OpenWatch(const SimOptions& o, const kt::LevelCurve& level,
               std::unique_ptr<kt::RunWatch>& watch) {
  if (o.report.empty() && !o.check) return true;
  try {
    watch = std::make_unique<kt::RunWatch>(kt::RunWatch::Options{o.report, o.check, level});
  } catch (const kt::ReportError& e) {
    std::cerr << "kinotrove-sim: " << e.what() << "\n";
    return false;
  }
  return true;
}

double RealDays(int64_t ticks) {
  return static_cast<double>(ticks) / (static_cast<double>(kt::kTicksPerSecond) * 3600.0 * 24.0);
}

// The start procedure: load or create, then the first pass (and, for a new game, the second
// that does the first hourly work). False when the game did not get there.
bool StartWorld(kt::GameWorld& world, Runner& run) {
  kt::TimeManager& clock = world.Clock();
  kt::DataManager& data = world.Data();
  bool hourlyWorkDone = false;
  kt::Subscription firstWork = clock.onPassFinished.Subscribe([&] { hourlyWorkDone = true; });
  world.Start();
  return run.RunUntil([&] {
    return data.DataLoaded() && clock.FirstRunDone() && !clock.Calculating() && hourlyWorkDone;
  });
}

int Run(const SimOptions& o) {
  int64_t startTicks = kt::kDefaultHeadlessStartTicks;
  if (o.startTicks) {
    startTicks = *o.startTicks;
  } else if (std::optional<int64_t> saved = SavedLastUpdate(o.dataDir)) {
    startTicks = *saved;
  }

  kt::AppServices s;
  OpenHeadlessServices(s, o, startTicks);
  kt::GameWorld world(s.services, o.contentDir);
  std::unique_ptr<kt::RunWatch> watch;
  if (!OpenWatch(o, world.Tables().game.level, watch)) return 1;
  if (watch) watch->Attach(world.GetWorld());
  auto realDay = [&] { return RealDays(s.fakeClock->ticks - startTicks); };
  // The clock's frame budget reads this fake wall clock, which stands still within a pass: no
  // pass yields for time, so the frames a run takes, and with them the frames in which the
  // pop-ups are read, depend on the game alone.
  ReadNextFrame events(world.GetWorld(), world.Catalogue());
  world.GetWorld().events = &events;
  Runner run(world, s, events);
  kt::TimeManager& clock = world.Clock();
  kt::DataManager& data = world.Data();
  const bool started = StartWorld(world, run);
  if (!data.DataLoaded()) {
    std::cerr << "kinotrove-sim: the save in " << o.dataDir << " and its backup cannot be read\n";
    return 1;
  }
  if (!started) {
    std::cerr << "kinotrove-sim: the game did not finish starting\n";
    return 1;
  }

  const int64_t cap = data.world.tables.game.maxTimeCalculationSteps;
  if (o.step > cap) {
    std::cerr << "kinotrove-sim: --step " << o.step << " is above the catch-up cap of " << cap
              << " hours; the game would drop the hours beyond it\n";
    return 2;
  }

  if (watch) {
    if (std::optional<std::string> broken = watch->Begin(*data.data, realDay())) {
      std::cerr << "kinotrove-sim: " << *broken << "\n";
      return 1;
    }
  }
  const bool bar = o.hours >= kProgressBarFromHours && isatty(fileno(stderr));

  kt::GameData& game = *data.data;
  const int64_t startTime = game.time;
  int64_t lastDay = startTime / kt::kHoursPerGameDay;
  int32_t lastYear = clock.GetCurrentTime().year;
  int64_t passes = 0;
  while (game.time - startTime < o.hours) {
    const int64_t want = std::min(o.step, o.hours - (game.time - startTime));
    const int32_t f = FactorAt(data.world.tables.game, *game.player, s.fakeClock->ticks);
    const int64_t target =
        game.lastUpdate + kt::bot::SecondsForHours(want, f) * kt::kTicksPerSecond;
    if (s.fakeClock->ticks < target) s.fakeClock->ticks = target;

    const int64_t before = clock.PassesFinished();
    const int64_t timeBefore = game.time;
    if (!run.RunUntil([&] { return clock.PassesFinished() > before && !clock.Calculating(); })) {
      std::cerr << "\nkinotrove-sim: a clock pass did not finish\n";
      return 1;
    }
    ++passes;
    if (game.time == timeBefore &&
        FactorAt(data.world.tables.game, *game.player, s.fakeClock->ticks) == f) {
      // Should not happen: the clock was moved by what the pass needs.
      std::cerr << "\nkinotrove-sim: a pass saw no game hour\n";
      return 1;
    }
    if (watch && game.time / kt::kHoursPerGameDay != lastDay) {
      lastDay = game.time / kt::kHoursPerGameDay;
      if (std::optional<std::string> broken = watch->Day(game, realDay())) {
        if (bar) std::fputc('\n', stderr);
        std::cerr << "kinotrove-sim: " << *broken << "\n";
        return 1;
      }
    }
    if (const int32_t year = clock.GetCurrentTime().year; year != lastYear) {
      lastYear = year;
      s.bufferedData->Flush();
    }
    if (bar) DrawProgress(game.time - startTime, o.hours);
  }
  if (bar) std::fputc('\n', stderr);

  events.Read();
  // Going to the background saves the way the game does before it may be closed.
  world.GetEngine().SetPaused(true);
  s.bufferedData->Flush();

  kt::ScaledTime t = clock.GetCurrentTime();
  std::cout << "kinotrove-sim: " << (game.time - startTime) << " game hours in " << passes
            << " passes, " << run.frames() << " frames; now " << t.hour << ":00 " << t.day << ". "
            << kt::TimeManager::GetMonthString(t.month) << " " << t.year << "; money "
            << game.player->Money() << "$, revenue " << game.player->company->allTimeRevenue
            << "$, level " << game.player->company->GetLevel(world.Tables().game.level) << "\n";
  if (watch && !watch->Finish(std::cout)) return 1;
  return 0;
}

bool HasSave(const std::string& dataDir) {
  return static_cast<bool>(std::ifstream(dataDir + kt::DataManager::kSaveFile, std::ios::binary));
}

// The whole game played by a strategy, or a recorded run played back.
int RunBot(const SimOptions& o) {
  const bool replaying = !o.replay.empty();
  if ((replaying || !o.record.empty()) && HasSave(o.dataDir)) {
    std::cerr << "kinotrove-sim: " << o.dataDir
              << " already holds a save; a recorded run starts from a new game\n";
    return 2;
  }
  kt::bot::ReplayHeader header;
  std::ifstream replay;
  if (replaying) {
    replay.open(o.replay);
    if (!replay) {
      std::cerr << "kinotrove-sim: cannot read " << o.replay << "\n";
      return 2;
    }
    if (std::optional<std::string> error = kt::bot::ReadReplayHeader(replay, header)) {
      std::cerr << "kinotrove-sim: " << o.replay << ": " << *error << "\n";
      return 2;
    }
  } else {
    header.seed = o.seed;
    header.startTicks = kt::kDefaultHeadlessStartTicks;
    if (o.startTicks) {
      header.startTicks = *o.startTicks;
    } else if (std::optional<int64_t> saved = SavedLastUpdate(o.dataDir)) {
      header.startTicks = *saved;
    }
    header.strategy = o.bot;
  }

  kt::bot::SessionOptions so;
  so.dataDir = o.dataDir;
  so.contentDir = o.contentDir;
  so.seed = header.seed;
  so.startTicks = header.startTicks;
  so.bufferFiles = true;
  kt::bot::Session session(so);

  std::ofstream record;
  if (!o.record.empty()) {
    record.open(o.record);
    if (!record) {
      std::cerr << "kinotrove-sim: cannot write " << o.record << "\n";
      return 1;
    }
    record << kt::bot::FormatReplayHeader(header);
    session.onLine = [&record](const std::string& line) { record << line << '\n'; };
  }
  std::ofstream commandRecord;
  if (!o.record.empty()) {
    commandRecord.open(o.record + kCommandsSuffix);
    if (!commandRecord) {
      std::cerr << "kinotrove-sim: cannot write " << o.record << kCommandsSuffix << "\n";
      return 1;
    }
    commandRecord << kt::bot::FormatReplayHeader(header);
  }
  // The report and the checks watch each world the sessions open, one row and one check per
  // game day (a catch-up at a start is one pass of several days: one row).
  std::unique_ptr<kt::RunWatch> watch;
  if (!OpenWatch(o, kt::LoadContentTables(o.contentDir).game.level, watch)) return 1;
  int64_t lastDay = -1;
  bool begun = false;
  std::optional<std::string> broken;
  session.onOpen = [&](kt::Scene& scene) {
    if (watch) watch->Attach(scene.Data().world);
    if (commandRecord.is_open()) {
      kt::World& w = scene.Data().world;
      w.commandLog = [&commandRecord, &w](const std::string& line) {
        commandRecord << "at " << w.NowTicks() << " " << line << '\n';
      };
    }
  };
  int32_t lastYear = -1;
  session.onPass = [&](const kt::GameData& game) {
    if (const int32_t year = kt::TimeManager::GetSpecificTime(game.time).year; year != lastYear) {
      if (lastYear != -1) session.FlushFiles();
      lastYear = year;
    }
    if (!watch || broken || game.time / kt::kHoursPerGameDay == lastDay) return;
    lastDay = game.time / kt::kHoursPerGameDay;
    const double realDay = RealDays(session.WallTicks() - header.startTicks);
    broken = begun ? watch->Day(game, realDay) : watch->Begin(game, realDay);
    begun = true;
  };

  kt::bot::Snapshot closed;
  session.beforeClose = [&](kt::Scene& scene) {
    closed = kt::bot::SnapshotOf(scene);
    if (watch) watch->Detach();
  };

  std::string error;
  bool ok = false;
  std::unique_ptr<kt::bot::Bot> bot;
  if (replaying) {
    ok = kt::bot::PlayRecorded(session, replay, error);
  } else {
    bot = std::make_unique<kt::bot::Bot>(*kt::bot::FindStrategy(o.bot));
    kt::bot::RunLength length;
    length.realDays = o.days;
    length.gameHours = o.hours;
    kt::bot::RunHooks hooks;
    hooks.onRealDay = [](int64_t day, const kt::bot::Snapshot& last) {
      std::cout << "real day " << day << ": level " << last.level << ", money " << last.money
                << "$, revenue " << last.revenue << "$, game date " << kt::GameDate(last.gameTime)
                << std::endl;  // a long run shows its days as they end
    };
    ok = kt::bot::PlayStrategy(session, *bot, length, hooks, error);
  }
  session.FlushFiles();
  if (record.is_open()) record.flush();
  if (commandRecord.is_open()) commandRecord.flush();
  if (!ok) {
    std::cerr << "kinotrove-sim: " << error << "\n";
    return 1;
  }
  if ((record.is_open() && !record) || (commandRecord.is_open() && !commandRecord)) {
    std::cerr << "kinotrove-sim: cannot write " << o.record << "\n";
    return 1;
  }
  if (broken) {
    std::cerr << "kinotrove-sim: " << *broken << "\n";
    return 1;
  }

  kt::ScaledTime t = kt::TimeManager::GetSpecificTime(closed.gameTime);
  std::cout << "kinotrove-sim: " << (replaying ? "replay of " + header.strategy : "bot " + o.bot)
            << ": " << session.PassesRun() << " passes, " << session.Frames() << " frames; now "
            << t.hour << ":00 " << t.day << ". " << kt::TimeManager::GetMonthString(t.month) << " "
            << t.year << "; money " << closed.money << "$, revenue " << closed.revenue
            << "$, level " << closed.level;
  if (bot) {
    std::cout << "; did";
    for (const auto& [kind, count] : bot->Done()) std::cout << " " << kind << " " << count;
  }
  std::cout << "\n";
  if (watch && !watch->Finish(std::cout)) return 1;
  return 0;
}

}  // namespace

// A command log played on the world without its screens: the wall clock is moved to each
// command's moment, the clock's pass runs, then the command.
int ReplayCommands(const SimOptions& o) {
  if (HasSave(o.dataDir)) {
    std::cerr << "kinotrove-sim: " << o.dataDir
              << " already holds a save; a command log starts from a new game\n";
    return 1;
  }
  std::ifstream in(o.replayCommands);
  if (!in) {
    std::cerr << "kinotrove-sim: cannot read " << o.replayCommands << "\n";
    return 1;
  }
  kt::bot::ReplayHeader header;
  if (std::optional<std::string> error = kt::bot::ReadReplayHeader(in, header)) {
    std::cerr << "kinotrove-sim: " << o.replayCommands << ": " << *error << "\n";
    return 1;
  }
  SimOptions so = o;
  so.seed = header.seed;
  kt::AppServices s;
  OpenHeadlessServices(s, so, header.startTicks);
  kt::GameWorld world(s.services, o.contentDir);
  ReadNextFrame events(world.GetWorld(), world.Catalogue());
  world.GetWorld().events = &events;
  Runner run(world, s, events);
  kt::TimeManager& clock = world.Clock();
  kt::DataManager& data = world.Data();
  if (!StartWorld(world, run)) {
    std::cerr << "kinotrove-sim: the game did not finish starting\n";
    return 1;
  }
  std::string line;
  int64_t number = 4;  // after the header
  int64_t carried = 0;
  int64_t refused = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string at;
    int64_t ticks = 0;
    if (!(fields >> at >> ticks) || at != "at" || fields.get() != ' ') {
      std::cerr << "kinotrove-sim: " << o.replayCommands << ":" << number
                << ": expected \"at TICKS COMMAND\"\n";
      return 1;
    }
    std::string command;
    std::getline(fields, command);
    if (ticks > s.fakeClock->ticks) {
      s.fakeClock->ticks = ticks;
      const int64_t before = clock.PassesFinished();
      if (!run.RunUntil([&] { return clock.PassesFinished() > before && !clock.Calculating(); })) {
        std::cerr << "kinotrove-sim: a clock pass did not finish\n";
        return 1;
      }
    }
    run.Frame();  // the pass's pop-ups are read before the player acts
    const std::string why = kt::ExecuteCommandLine(world.GetWorld(), command);
    if (why.empty()) {
      ++carried;
    } else {
      ++refused;
      std::cerr << "kinotrove-sim: " << o.replayCommands << ":" << number << ": \"" << command
                << "\": " << why << "\n";
    }
  }
  events.Read();
  // Going to the background saves the way the game does before it may be closed.
  world.GetEngine().SetPaused(true);
  s.bufferedData->Flush();
  std::cout << "kinotrove-sim: " << carried << " commands carried out, " << refused
            << " refused; money " << data.world.Player().Money() << "$\n";
  return refused == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
  SimOptions o;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (std::optional<std::string> error = ParseOptions(args, o)) {
    std::cerr << "kinotrove-sim: " << *error << "\n" << kUsage;
    return 2;
  }
  try {
    if (!o.replayCommands.empty()) return ReplayCommands(o);
    if (!o.bot.empty() || !o.replay.empty()) return RunBot(o);
    return Run(o);
  } catch (const std::exception& e) {
    std::cerr << "kinotrove-sim: " << e.what() << "\n";
    return 1;
  }
}
