/*
 * Checks how game notifications reach the Linux desktop: each becomes a systemd-run user timer
 * that starts notify-send, systemctl stops the timers, and whatever the desktop refuses goes to
 * the in-game fallback scheduler. SchedulerFixture records the command lines instead of running
 * them. StubDesktop starts real processes, but shell scripts placed first on PATH stand in for the
 * three programs, and a socket file below XDG_RUNTIME_DIR for the user's service manager. In both,
 * the channel has to be registered before Schedule, which throws for an unknown one.
 */
#include "platform/desktop_notifications.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fake_services.h"

namespace kt {
namespace {
namespace fs = std::filesystem;

using Argv = std::vector<std::string>;

// Keeps each argument list and answers with `status`: 0 plays a desktop that accepts the command,
// anything else one that refuses it.
class RecordingRunner : public CommandRunner {
 public:
  int Run(const Argv& argv) override {
    runs.push_back(argv);
    return status;
  }
  std::vector<Argv> runs;
  int status = 0;
};

// The recording runner stores these paths without opening them, so the programs need not be
// installed.
const DesktopTools kTools = {"/usr/bin/systemd-run", "/usr/bin/systemctl", "/usr/bin/notify-send",
                             ""};
const NotificationChannel kChannel = {"channel_id", "Default Channel", "Generic notifications", 3};

// Members are built in the order they are declared, so the clock, runner, log and list have to
// stay above the two schedulers that are given them, and `fallback` above `scheduler`.
struct SchedulerFixture : ::testing::Test {
  FakeWallClock clock;
  RecordingRunner runner;
  RecordingLog log;
  std::vector<std::string> shownInGame;
  LocalNotificationScheduler fallback{
      clock, [this](const LocalNotification& n) { shownInGame.push_back(n.title); }};
  DesktopNotificationScheduler scheduler{clock, runner, log, kTools, fallback};

  SchedulerFixture() { scheduler.RegisterChannel(kChannel); }
  // The fire time is relative to the fake clock; a negative offset gives a notification that is
  // already overdue.
  LocalNotification In(int64_t ticks, const std::string& title = "Movie Premiere!") {
    return {title, "Your newest movie has been released. Check it out!", "icon_0", "icon_1",
            clock.NowTicks() + ticks};
  }
};

TEST_F(SchedulerFixture, HandsEachNotificationToATimerOfItsOwn) {
  // Shell syntax and an option-like word in the title have to arrive unchanged as one argument,
  // which holds only if no shell reads the command.
  const std::string title = "Premiere $(touch /tmp/x); `id` --help";
  scheduler.Schedule(In(120 * 60 * kTicksPerSecond, title), "channel_id");
  scheduler.Schedule(In(19 * 60 * kTicksPerSecond, "Ad campaign ran out!"), "channel_id");
  ASSERT_EQ(runner.runs.size(), 2u);
  // The first "--" ends the options of systemd-run and the second those of notify-send, so a title
  // that starts with dashes is still text. 120 * 60 = 7200 seconds.
  EXPECT_EQ(runner.runs[0],
            (Argv{"/usr/bin/systemd-run", "--user", "--quiet", "--collect",
                  "--unit=kinotrove-notification-1", "--on-active=7200s",
                  "--timer-property=AccuracySec=1s", "--timer-property=RemainAfterElapse=no", "--",
                  "/usr/bin/notify-send", "--app-name=Kinotrove", "--urgency=normal", "--", title,
                  "Your newest movie has been released. Check it out!"}));
  // Positions 4 and 5 hold the unit name and the delay. The number in the name goes up, since two
  // live units cannot share one name; 19 * 60 = 1140 seconds.
  EXPECT_EQ(runner.runs[1][4], "--unit=kinotrove-notification-2");
  EXPECT_EQ(runner.runs[1][5], "--on-active=1140s");
  EXPECT_TRUE(fallback.Pending().empty());
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SchedulerFixture, FireTimesBecomeWholeSecondsAhead) {
  struct Case {
    int64_t ticks;
    const char* expected;
  };
  // Part seconds round up, 1.5 to 2, so a notification does not come early. Zero and negative
  // delays are raised to one second.
  const Case cases[] = {{2 * 24 * 3600 * kTicksPerSecond, "--on-active=172800s"},
                        {kTicksPerSecond * 3 / 2, "--on-active=2s"},
                        {kTicksPerSecond, "--on-active=1s"},
                        {0, "--on-active=1s"},
                        {-60 * kTicksPerSecond, "--on-active=1s"}};  // already due: at once
  for (const Case& c : cases) {
    runner.runs.clear();
    scheduler.Schedule(In(c.ticks), "channel_id");
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_EQ(runner.runs[0][5], c.expected) << c.ticks;
  }
}

TEST_F(SchedulerFixture, TheSessionBusGoesToTheTimersService) {
  DesktopTools tools = kTools;
  tools.sessionBus = "unix:path=/run/user/1000/bus";
  DesktopNotificationScheduler withBus(clock, runner, log, tools, fallback);
  withBus.RegisterChannel(kChannel);
  withBus.Schedule(In(kTicksPerSecond), "channel_id");
  const Argv& argv = runner.runs.at(0);
  // Searches only up to the first "--": after it, the setting would be part of the command and not
  // an option of systemd-run. The timer's service is started by the service manager and does not
  // inherit the game's environment, so notify-send has to be told the bus address.
  const auto end = std::find(argv.begin(), argv.end(), "--");
  EXPECT_NE(std::find(argv.begin(), end, "--setenv=DBUS_SESSION_BUS_ADDRESS=" + tools.sessionBus),
            end);
}

TEST_F(SchedulerFixture, CancellingStopsEveryTimerOfOursByName) {
  scheduler.Schedule(In(kTicksPerSecond), "channel_id");
  scheduler.CancelAllScheduled();
  ASSERT_EQ(runner.runs.size(), 2u);
  // The pattern also matches timers that an earlier run of the game left behind, whose numbers
  // this run does not know.
  EXPECT_EQ(runner.runs[1], (Argv{"/usr/bin/systemctl", "--user", "--quiet", "stop", "--",
                                  "kinotrove-notification-*.timer"}));
  // Names are never reused within a run, so a notification just being shown never clashes.
  scheduler.Schedule(In(kTicksPerSecond), "channel_id");
  // Entry 2, because the first timer and the stop command were recorded before it.
  EXPECT_EQ(runner.runs[2][4], "--unit=kinotrove-notification-2");
}

TEST_F(SchedulerFixture, WhatTheDesktopRefusesShowsWhileTheGameRuns) {
  // Makes every command from here on fail, the stop command included.
  runner.status = 1;
  scheduler.Schedule(In(60 * kTicksPerSecond, "New Movies!"), "channel_id");
  EXPECT_TRUE(log.Has(LogType::WARNING, "New Movies!"));
  ASSERT_EQ(fallback.Pending().size(), 1u);
  // The fallback works only while the game polls it: the clock has to reach the fire time, and
  // then Poll shows the notification.
  clock.Advance(60);
  scheduler.Poll();
  EXPECT_EQ(shownInGame, Argv{"New Movies!"});
  // Cancelling still wipes both, and a failed stop is reported.
  scheduler.Schedule(In(60 * kTicksPerSecond), "channel_id");
  scheduler.CancelAllScheduled();
  EXPECT_TRUE(fallback.Pending().empty());
  EXPECT_TRUE(log.Has(LogType::WARNING, "could not stop"));
  scheduler.CancelAllDisplayed();
  EXPECT_TRUE(fallback.Displayed().empty());
}

TEST_F(SchedulerFixture, AnUnknownChannelIsRejectedBeforeAnythingRuns) {
  EXPECT_THROW(scheduler.Schedule(In(kTicksPerSecond), "weekly"), std::invalid_argument);
  // No command was recorded, so the channel is checked before a timer is set up.
  EXPECT_TRUE(runner.runs.empty());
}

// ---- the real programs, replaced by stubs on PATH ----

class StubDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kt_desktop_XXXXXX").string();
    // mkdtemp writes the unique name over the X's, so it needs a buffer it may change, and the
    // folder's name is read back from `pattern`.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "run" / "systemd");
    savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The optional keeps a variable that was not set apart from one that was empty, so TearDown
    // can unset it again. The environment belongs to the whole process and would otherwise leak
    // into later tests.
    savedRuntime = runtime ? std::optional<std::string>(runtime) : std::nullopt;
    ::setenv("PATH", ((dir / "bin").string() + ":" + savedPath).c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
    ListenOn((dir / "run" / "systemd" / "private").string());
  }
  void TearDown() override {
    if (socket_ >= 0) ::close(socket_);
    ::setenv("PATH", savedPath.c_str(), 1);
    if (savedRuntime)
      ::setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // With an error code given, a failed removal does not throw out of the teardown.
    fs::remove_all(dir, ec);
  }
  // Binding creates the socket file at `path`. There is no listen() call, so the file exists but
  // accepts no connections; the descriptor stays open until TearDown.
  void ListenOn(const std::string& path) {
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket_, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path is a short fixed array. The strict comparison leaves room for the terminating zero
    // that the copy below includes.
    ASSERT_LT(path.size(), sizeof(addr.sun_path));
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  }
  // A stand-in program: appends its name and each argument in brackets as one line of calls.txt,
  // then runs `extra` (shell text of the test's own, never of the game).
  void Stub(const std::string& name, const std::string& extra = "") {
    const fs::path file = dir / "bin" / name;
    std::ofstream out(file);
    out << "#!/bin/sh\n{ printf '%s' '" << name << "'; for a in \"$@\"; do printf ' [%s]' \"$a\"; "
        << "done; echo; } >> '" << (dir / "calls.txt").string() << "'\n"
        << extra;
    // Closed before anyone runs it: the text has to be on disk, and Linux refuses to execute a
    // file that is still open for writing.
    out.close();
    fs::permissions(file, fs::perms::owner_all);
  }
  // Returns one line per started stub in the order they ran, or an empty list if none has run.
  std::vector<std::string> Calls() const {
    std::ifstream in(dir / "calls.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path dir;
  std::string savedPath;
  std::optional<std::string> savedRuntime;
  int socket_ = -1;
};

TEST_F(StubDesktop, TheRealProgramsGetTheArgumentsAsTheyAre) {
  // The timer "fires" at once: the stub runs the command after "--", as the timer would.
  Stub("systemd-run",
       "while [ \"$#\" -gt 0 ] && [ \"$1\" != \"--\" ]; do shift; done\n"
       "shift\nexec \"$@\"\n");
  Stub("systemctl");
  Stub("notify-send");
  std::string why;
  const auto tools = FindDesktopTools(why);
  ASSERT_TRUE(tools) << why;
  // The stub's path shows that the folder placed first on PATH is searched first.
  EXPECT_EQ(tools->notifySend, (dir / "bin" / "notify-send").string());

  FakeWallClock clock;
  RecordingLog log;
  SpawnCommandRunner runner(&log);
  LocalNotificationScheduler fallback(clock, {});
  DesktopNotificationScheduler scheduler(clock, runner, log, *tools, fallback);
  scheduler.RegisterChannel(kChannel);
  // Stopping comes before scheduling, so systemctl is the first of the recorded calls.
  scheduler.CancelAllScheduled();
  // A file that appears only if some shell runs the commands hidden in the title or the text.
  const std::string pwned = (dir / "pwned").string();
  const std::string title = "It's \"out\" $(touch " + pwned + ")";
  scheduler.Schedule({title, "a; touch " + pwned, "", "", clock.NowTicks() + 90 * kTicksPerSecond},
                     "channel_id");

  const std::vector<std::string> calls = Calls();
  // The third call comes from the systemd-run stub, which replaces itself with the command after
  // "--". All three are finished when Schedule returns, so the file can be read without waiting.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "systemctl [--user] [--quiet] [stop] [--] [kinotrove-notification-*.timer]");
  // rfind from position 0 tests for a prefix; the options that follow are left open.
  EXPECT_EQ(calls[1].rfind("systemd-run [--user] [--quiet] [--collect] "
                           "[--unit=kinotrove-notification-1] [--on-active=90s]",
                           0),
            0u)
      << calls[1];
  EXPECT_EQ(calls[2], "notify-send [--app-name=Kinotrove] [--urgency=normal] [--] [" + title +
                          "] [a; touch " + pwned + "]");
  EXPECT_FALSE(fs::exists(pwned));
  EXPECT_TRUE(fallback.Pending().empty());
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(StubDesktop, AFailingOrStuckProgramNeverStopsTheGame) {
  Stub("systemd-run", "exit 1\n");
  Stub("systemctl", "sleep 30\n");
  Stub("notify-send");
  std::string why;
  const auto tools = FindDesktopTools(why);
  ASSERT_TRUE(tools) << why;
  FakeWallClock clock;
  RecordingLog log;
  // The limit of 200 makes the runner give up on the 30-second sleep well inside the 10 seconds
  // allowed below.
  SpawnCommandRunner runner(&log, 200);
  LocalNotificationScheduler fallback(clock, {});
  DesktopNotificationScheduler scheduler(clock, runner, log, *tools, fallback);
  scheduler.RegisterChannel(kChannel);
  scheduler.Schedule({"New Movies!", "text", "", "", clock.NowTicks()}, "channel_id");
  EXPECT_EQ(fallback.Pending().size(), 1u);  // refused: kept by the game
  const auto start = std::chrono::steady_clock::now();
  scheduler.CancelAllScheduled();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(log.Has(LogType::WARNING, "did not finish in time"));
  // The game's own copy is dropped even though the stop command ran out of time.
  EXPECT_TRUE(fallback.Pending().empty());
  // A program that cannot be started gives -1, with a warning of its own.
  EXPECT_EQ(runner.Run({(dir / "no-such-program").string()}), -1);
  EXPECT_TRUE(log.Has(LogType::WARNING, "cannot start"));
}

TEST_F(StubDesktop, WithoutAllThreeProgramsOrAServiceManagerTheGameKeepsThem) {
  struct Case {
    std::vector<std::string> programs;
    bool socket;
    const char* why;
  };
  const Case cases[] = {
      {{"systemd-run", "systemctl", "notify-send"}, true, ""},
      {{"systemd-run", "systemctl"}, true, "no notify-send"},
      {{"systemctl", "notify-send"}, true, "no systemd-run"},
      {{"systemd-run", "systemctl", "notify-send"}, false, "no user service manager"},
  };
  for (const Case& c : cases) {
    // Starts each case with an empty folder, or the stubs of the case before would still be found.
    fs::remove_all(dir / "bin");
    fs::create_directories(dir / "bin");
    for (const std::string& p : c.programs) Stub(p);
    // Only the stubs: nothing from the machine's own PATH.
    ::setenv("PATH", (dir / "bin").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (c.socket ? dir / "run" : dir / "bin").c_str(), 1);
    std::string why;
    const auto tools = FindDesktopTools(why);
    // Tools are expected only in the first case, which has all three programs and the socket; each
    // of the others lacks one thing and has to name it.
    EXPECT_EQ(tools.has_value(), std::string(c.why).empty()) << c.why;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace kt
