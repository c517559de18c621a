/*
 * Turns each notification into a timer of the systemd user manager by building an argument list
 * and handing it to a CommandRunner, which blocks until the program ends or its time is up.
 * FindDesktopTools decides beforehand whether this can work and supplies the program paths. A
 * channel must be registered before Schedule is called with its id. When the command gives a
 * non-zero status, the notification goes to the fallback scheduler instead, which is why
 * registering, cancelling and polling are passed on to it as well.
 */
#include "platform/desktop_notifications.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace kt {

// ---- running programs ----

SpawnCommandRunner::SpawnCommandRunner(Log* log, int timeoutMilliseconds)
    : log_(log), timeoutMilliseconds_(timeoutMilliseconds) {}

int SpawnCommandRunner::Run(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) throw std::invalid_argument("no program to run");
  // posix_spawnp takes pointers to writable characters, so the arguments are copied first. The
  // pointers stay valid because the copy is not touched again, and the null entry marks the end of
  // the list.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so errno is not consulted here.
  if (err != 0) {
    if (log_) log_->Warning("cannot start " + args[0] + ": " + std::strerror(err));
    return -1;
  }

  // The steady clock keeps the limit right when the system time is changed during the wait.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds_);
  int status = 0;
  for (;;) {
    // With WNOHANG the call returns 0 while the program still runs, so the loop can check the
    // deadline between short sleeps. A wait interrupted by a signal is simply tried again.
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      // The killed child still has to be waited for, or it would stay behind as a zombie process.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      if (log_) log_->Warning(args[0] + " did not finish in time and was stopped");
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Only a normal exit has an exit status; death by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// ---- finding the desktop's scheduler ----

std::optional<DesktopTools> FindDesktopTools(std::string& why) {
  DesktopTools tools;
  tools.systemdRun = FindOnPath("systemd-run");
  tools.systemctl = FindOnPath("systemctl");
  tools.notifySend = FindOnPath("notify-send");
  if (tools.systemdRun.empty() || tools.systemctl.empty()) {
    why = "no systemd-run or systemctl on PATH";
    return std::nullopt;
  }
  if (tools.notifySend.empty()) {
    why = "no notify-send on PATH";
    return std::nullopt;
  }
  // The socket `systemctl --user` talks to; absent when no user service manager runs.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st {};
  if (!runtime || runtime[0] != '/' ||
      ::stat((std::string(runtime) + "/systemd/private").c_str(), &st) != 0 ||
      !S_ISSOCK(st.st_mode)) {
    why = "no user service manager";
    return std::nullopt;
  }
  // The bus address is optional: without it the tools are still returned and ScheduleCommand
  // leaves out the --setenv argument.
  if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS")) tools.sessionBus = bus;
  why.clear();
  return tools;
}

// ---- the scheduler ----

DesktopNotificationScheduler::DesktopNotificationScheduler(WallClock& clock, CommandRunner& runner,
                                                           Log& log, DesktopTools tools,
                                                           LocalNotificationScheduler& fallback)
    : clock_(clock), runner_(runner), log_(log), tools_(std::move(tools)), fallback_(fallback) {}

// The fallback learns of every channel too, because Schedule may later hand it a notification
// under the same id. Registering an id twice keeps one entry here.
void DesktopNotificationScheduler::RegisterChannel(const NotificationChannel& channel) {
  fallback_.RegisterChannel(channel);
  if (std::find(channels_.begin(), channels_.end(), channel.id) == channels_.end())
    channels_.push_back(channel.id);
}

std::vector<std::string> DesktopNotificationScheduler::ScheduleCommand(
    const std::string& unit, int64_t seconds, const LocalNotification& n) const {
  std::vector<std::string> argv = {tools_.systemdRun, "--user", "--quiet", "--collect",
                                   "--unit=" + unit, "--on-active=" + std::to_string(seconds) + "s",
                                   "--timer-property=AccuracySec=1s",
                                   // An elapsed timer goes away, so its name is free again.
                                   "--timer-property=RemainAfterElapse=no"};
  if (!tools_.sessionBus.empty())
    argv.push_back("--setenv=DBUS_SESSION_BUS_ADDRESS=" + tools_.sessionBus);
  // The first "--" ends the options of systemd-run and the second those of notify-send, so a title
  // such as "-50% today" is taken as text and not as an option.
  argv.insert(argv.end(), {"--", tools_.notifySend, "--app-name=Kinotrove", "--urgency=normal",
                           "--", n.title, n.text});
  return argv;
}

std::vector<std::string> DesktopNotificationScheduler::CancelCommand() const {
  // A pattern of loaded units: matches ours only, whichever run of the game started them.
  return {tools_.systemctl, "--user", "--quiet",
          "stop",           "--",     std::string(kUnitPrefix) + "*.timer"};
}

int DesktopNotificationScheduler::Schedule(const LocalNotification& n,
                                           const std::string& channelId) {
  if (std::find(channels_.begin(), channels_.end(), channelId) == channels_.end()) {
    throw std::invalid_argument("notification channel \"" + channelId + "\" is not registered");
  }
  // The index is used up even when the desktop refuses the notification, so unit names do not
  // repeat within one scheduler.
  const int index = nextIndex_++;
  const std::string unit = kUnitPrefix + std::to_string(index);
  // A time 2.3 seconds ahead becomes 3, exactly 2 seconds stays 2, and 0.4 seconds or a time
  // already past becomes 1.
  const int64_t ticks = n.fireTicks - clock_.NowTicks();
  // Whole seconds, rounded up, and at least one: a timer needs a time ahead.
  const int64_t seconds =
      ticks <= kTicksPerSecond ? 1 : ticks / kTicksPerSecond + (ticks % kTicksPerSecond ? 1 : 0);
  const int status = runner_.Run(ScheduleCommand(unit, seconds, n));
  if (status != 0) {
    log_.Warning("the desktop did not take the notification \"" + n.title + "\" (status " +
                 std::to_string(status) + "); it shows only while the game runs");
    fallback_.Schedule(n, channelId);
  }
  // The caller gets the index of the unit name also when the fallback took the notification.
  return index;
}

// Both places are cleared, since a notification may wait in either one. A failing stop command is
// logged and not thrown.
void DesktopNotificationScheduler::CancelAllScheduled() {
  fallback_.CancelAllScheduled();
  const int status = runner_.Run(CancelCommand());
  if (status != 0)
    log_.Warning("could not stop the scheduled notifications (status " + std::to_string(status) +
                 ")");
}

void DesktopNotificationScheduler::CancelAllDisplayed() { fallback_.CancelAllDisplayed(); }

void DesktopNotificationScheduler::Poll() { fallback_.Poll(); }

}  // namespace kt
