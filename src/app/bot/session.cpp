/*
 * Builds headless services around a fake wall clock and seeded random streams, and runs text
 * commands against the game scene that lives on them. Execute splits off the first word of a line,
 * checks that the game is open or closed as the command needs, and lets the game act by running
 * single frames. The wall clock moves only in "clock" and "wait"; the other commands run frames at
 * a standing time. Services and clock outlive each scene, so one session can open and close the
 * game many times. Starting and "pass" both wait by running frames up to a fixed limit.
 */
#include "app/bot/session.h"

#include <cmath>
#include <istream>
#include <sstream>

#include "app/options.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "sim/time_manager.h"
#include "state/data_manager.h"

namespace kt::bot {

namespace {

// A clock pass or a start that has not finished after this many frames is stuck.
constexpr int kMaxFramesToWait = 1'000'000;
constexpr const char* kReplayMagic = "kinotrove-replay 1";

// Splits at the first space only, so an argument keeps its own spaces: "type Big Night" gives
// "type" and "Big Night". A line without a space has an empty argument.
std::pair<std::string, std::string> Head(const std::string& line) {
  size_t space = line.find(' ');
  if (space == std::string::npos) return {line, ""};
  return {line.substr(0, space), line.substr(space + 1)};
}

// The whole text must be one finite number that is not negative: "2.5" passes, while "5x", "5 "
// and "-1" do not. The classic locale keeps the decimal sign a point on every machine.
std::optional<double> Seconds(const std::string& s) {
  if (s.empty()) return std::nullopt;
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  double v = 0;
  if (!(in >> v) || !in.eof() || !std::isfinite(v) || v < 0) return std::nullopt;
  return v;
}

}  // namespace

Session::Session(const SessionOptions& options) : options_(options) {
  AppServices& s = services_;
  auto clock = std::make_unique<FakeWallClock>(options.startTicks);
  // Kept as a plain pointer before ownership moves, because the session sets the ticks of the fake
  // clock directly.
  s.fakeClock = clock.get();
  s.clock = std::move(clock);
  // Three streams from neighbouring seeds: a draw from one does not shift the numbers of the
  // others, and the same seed gives the same run.
  s.random = std::make_unique<SeededRandom>(options.seed);
  s.showRandom = std::make_unique<SeededRandom>(options.seed + 1);
  s.nameRandom = std::make_unique<SeededRandom>(options.seed + 2);
  OpenDataServices(s, options.dataDir,
                   options.bufferFiles ? DataFiles::BUFFERED : DataFiles::ON_DISK);
  s.clipboard = std::make_unique<MemoryClipboard>();
  s.links = std::make_unique<RecordingLinks>();
  s.device = std::make_unique<FakeDevice>();
  s.audio = std::make_unique<FakeAudio>();
  Log* log = s.log.get();
  s.notifications =
      std::make_unique<LocalNotificationScheduler>(*s.clock, [log](const LocalNotification& n) {
        log->Info("Notification: " + n.title + " - " + n.text);
      });
  // The bot buys nothing with real money: every store question is answered no.
  s.store = std::make_unique<SandboxStore>(std::map<std::string, std::string>{});
  s.Publish();
}

// Ends a game that is still open while its services exist. Unlike CloseGame it neither calls
// beforeClose nor pauses the engine.
Session::~Session() { scene_.reset(); }

// Does not move the wall clock itself; a caller that wants time to pass advances it first.
// Notifications due by now are handled before the game's frame.
void Session::Frame() {
  services_.notifications->Poll();
  headless::RunFrames(scene_->GetEngine(), 1);
  ++frames_;
}

// Tests before each frame, so a condition that already holds costs no frame, and once more after
// the last one.
template <typename Done>
bool Session::RunUntil(Done done) {
  for (int i = 0; i < kMaxFramesToWait; ++i) {
    if (done()) return true;
    Frame();
  }
  return done();
}

bool Session::OpenGame(std::string& error) {
  scene_ = std::make_unique<Scene>(services_.services, options_.contentDir);
  if (onOpen) onOpen(*scene_);
  TimeManager& clock = scene_->Clock();
  // Left over as true from an earlier opening, this would let the start count as finished too
  // soon. It is cleared before the subscription that sets it.
  hourlyWorkDone_ = false;
  passWatch_ = clock.onPassFinished.Subscribe([this] {
    hourlyWorkDone_ = true;
    ++passes_;
    if (onPass && scene_) onPass(*scene_->Data().data);
  });
  DataManager& data = scene_->Data();
  // The start procedure: load or create, then the first pass (and, for a new game, the second
  // that does the first hourly work), with the wall clock standing still as the sim tool has it.
  bool started = RunUntil([&] {
    return data.DataLoaded() && clock.FirstRunDone() && !clock.Calculating() && hourlyWorkDone_;
  });
  // Checked before `started`, since data that never loads also makes the wait run out and deserves
  // the more exact message.
  if (!data.DataLoaded()) {
    error = "the save in " + options_.dataDir + " and its backup cannot be read";
    return false;
  }
  if (!started) {
    error = "the game did not finish starting";
    return false;
  }
  return true;
}

void Session::CloseGame() {
  if (beforeClose) beforeClose(*scene_);
  // Going to the background saves the game, as a phone does before it may end the app.
  scene_->GetEngine().SetPaused(true);
  // The subscription is to the scene's own clock, so it is dropped before the scene goes.
  passWatch_ = {};
  scene_.reset();
}

bool Session::Execute(const std::string& line, std::string& error) {
  auto [cmd, rest] = Head(line);
  if (cmd == "open") {
    if (IsOpen()) {
      error = "open: the game is already open";
      return false;
    }
    if (!OpenGame(error)) return false;
  } else if (cmd == "close") {
    if (!IsOpen()) {
      error = "close: the game is not open";
      return false;
    }
    CloseGame();
  } else if (cmd == "clock") {
    std::optional<int64_t> t = ParseWholeNumber(rest);
    if (!t || *t < 0) {
      error = "clock: expected ticks, got \"" + rest + "\"";
      return false;
    }
    // An earlier time is ignored but the command still succeeds and is reported through onLine.
    if (*t > services_.fakeClock->ticks) services_.fakeClock->ticks = *t;
  } else if (!IsOpen()) {
    error = cmd + ": the game is not open";
    return false;
  } else if (cmd == "pass") {
    TimeManager& clock = scene_->Clock();
    // Remembered first, so that only a pass finishing after this point ends the wait.
    const int64_t before = clock.PassesFinished();
    if (!RunUntil([&] { return clock.PassesFinished() > before && !clock.Calculating(); })) {
      error = "pass: a clock pass did not finish";
      return false;
    }
  } else if (cmd == "wait") {
    std::optional<double> s = Seconds(rest);
    if (!s) {
      error = "wait: expected seconds, got \"" + rest + "\"";
      return false;
    }
    // Rounds up so the frames cover the time asked for. The small subtraction absorbs division
    // error: a quotient of 30.0000000001 gives 30 frames, not 31.
    const int frames =
        std::max(1, static_cast<int>(std::ceil(*s / headless::kFrameSeconds - 1e-9)));
    for (int i = 0; i < frames; ++i) {
      services_.fakeClock->Advance(headless::kFrameSeconds);
      Frame();
    }
  } else if (cmd == "tap") {
    UiObject* target = nullptr;
    // Returning false continues the search, so inactive matches and those without a tap target are
    // passed over. What gets tapped is the object TapTarget returns for the match.
    headless::FindFirstByPath(scene_->Root(), rest, [&target](UiObject& o) {
      if (!o.ActiveInHierarchy()) return false;
      target = Input::TapTarget(&o);
      return target != nullptr;
    });
    if (!target) {
      error = "tap " + rest + ": no active, enabled object matches";
      return false;
    }
    // A text field opens the keyboard on the engine's input; a button fires.
    if (target->input)
      scene_->GetEngine().Pointer().Focus(*target);
    else
      Input::Tap(*target);
    // One frame lets the game respond before the next command looks for its object.
    Frame();
  } else if (cmd == "type") {
    if (!scene_->GetEngine().Pointer().SubmitText(rest)) {
      error = "type: no text field is being edited";
      return false;
    }
    Frame();
  } else {
    error = "unknown command \"" + cmd + "\"";
    return false;
  }
  // Failed commands have returned by now, so a recorder gets only lines that can be played back.
  if (onLine) onLine(line);
  return true;
}

// The order of these lines is fixed: ReadReplayHeader expects each name in its turn.
std::string FormatReplayHeader(const ReplayHeader& h) {
  std::ostringstream out;
  out << kReplayMagic << "\n"
      << "seed " << h.seed << "\n"
      << "start " << h.startTicks << "\n"
      << "strategy " << h.strategy << "\n";
  return out.str();
}

// Returns nothing on success and leaves the stream at the first command line. After an error, `h`
// may hold the values read up to then.
std::optional<std::string> ReadReplayHeader(std::istream& in, ReplayHeader& h) {
  std::string line;
  if (!std::getline(in, line) || line != kReplayMagic)
    return std::string("not a recorded run (the first line is not \"") + kReplayMagic + "\")";
  const char* names[] = {"seed", "start", "strategy"};
  for (const char* name : names) {
    if (!std::getline(in, line)) return std::string("the header ends before \"") + name + "\"";
    auto [key, value] = Head(line);
    if (key != name) return "header line \"" + line + "\": expected \"" + name + " ...\"";
    if (key == "strategy") {
      h.strategy = value;
      continue;
    }
    std::optional<int64_t> n = ParseWholeNumber(value);
    if (!n || *n < 0) return "header line \"" + line + "\": expected a whole number";
    if (key == "seed") h.seed = static_cast<uint64_t>(*n);
    if (key == "start") h.startTicks = *n;
  }
  return std::nullopt;
}

}  // namespace kt::bot
