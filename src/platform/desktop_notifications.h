#pragma once
// Notifications that appear while the game is closed: each one is handed to the desktop's own
// scheduler as a transient user timer that runs `notify-send` at its time. Where the desktop has
// no user service manager or no notify-send, the game keeps them itself (shown only while it
// runs).
#include <optional>
#include <string>
#include <vector>

#include "platform/real_services.h"
#include "platform/services.h"

namespace kt {

// Runs a program from an argument list and waits for it. Never through a shell: every argument
// reaches the program as it is.
class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // argv[0] is the program (a full path, or a name looked up on PATH). Returns its exit status,
  // or -1 when it could not start, was killed or did not end in time.
  virtual int Run(const std::vector<std::string>& argv) = 0;
};

// posix_spawnp with stdin, stdout and stderr on /dev/null. A program still running after
// `timeoutMilliseconds` is killed, so a stuck desktop service never freezes the game.
class SpawnCommandRunner : public CommandRunner {
 public:
  explicit SpawnCommandRunner(Log* log = nullptr, int timeoutMilliseconds = 2000);
  int Run(const std::vector<std::string>& argv) override;

 private:
  Log* log_;
  int timeoutMilliseconds_;
};

// The desktop programs the scheduler starts, as full paths.
struct DesktopTools {
  std::string systemdRun;
  std::string systemctl;
  std::string notifySend;
  // The session bus the notifications go to, handed to the timer's service in case the user
  // service manager does not know it; empty: the manager's own.
  std::string sessionBus;
};

// The tools when the desktop can schedule notifications: systemd-run, systemctl and notify-send
// on PATH and a user service manager listening ($XDG_RUNTIME_DIR/systemd/private). Otherwise
// nothing, with `why` set. Looks at files only; starts nothing.
std::optional<DesktopTools> FindDesktopTools(std::string& why);

class DesktopNotificationScheduler : public Notifications {
 public:
  // Every unit of ours is named kUnitPrefix + an index (".timer" and ".service").
  static constexpr const char* kUnitPrefix = "kinotrove-notification-";

  // A notification the desktop refuses stays with `fallback`, which shows it while the game
  // runs; the refusal is logged.
  DesktopNotificationScheduler(WallClock& clock, CommandRunner& runner, Log& log,
                               DesktopTools tools, LocalNotificationScheduler& fallback);

  void RegisterChannel(const NotificationChannel& channel) override;
  // Throws std::invalid_argument when the channel was never registered.
  int Schedule(const LocalNotification& n, const std::string& channelId) override;
  // Stops every timer of ours, also those an earlier run of the game left behind.
  void CancelAllScheduled() override;
  // What the desktop already shows stays until the player dismisses it: the notification
  // protocol only lets the program that showed one close it. The fallback's are dropped.
  void CancelAllDisplayed() override;
  void Poll() override;

  // The arguments for scheduling `n` as unit `unit`, firing `seconds` from now.
  std::vector<std::string> ScheduleCommand(const std::string& unit, int64_t seconds,
                                           const LocalNotification& n) const;
  std::vector<std::string> CancelCommand() const;

 private:
  WallClock& clock_;
  CommandRunner& runner_;
  Log& log_;
  DesktopTools tools_;
  LocalNotificationScheduler& fallback_;
  std::vector<std::string> channels_;
  int nextIndex_ = 1;
};

}  // namespace kt
