/*
 * Holds notifications until their fire time and then hands them to a display callback. Schedule
 * adds to a pending list, and Poll moves what is due to the displayed list before calling the
 * display. Nothing fires between polls, so a notification waits for a Poll at or after its fire
 * time. The desktop display runs notify-send in a child process, or writes to the log when that
 * program is not found or cannot be started.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/real_services.h"

extern char** environ;

namespace kt {

LocalNotificationScheduler::LocalNotificationScheduler(WallClock& clock,
                                                       NotificationDisplay display)
    : clock_(clock), display_(std::move(display)) {}

// Registering an id again replaces the channel held under it.
void LocalNotificationScheduler::RegisterChannel(const NotificationChannel& channel) {
  if (channel.id.empty()) throw std::invalid_argument("notification channel id is empty");
  channels_[channel.id] = channel;
}

int LocalNotificationScheduler::Schedule(const LocalNotification& n, const std::string& channelId) {
  if (!channels_.count(channelId)) {
    throw std::invalid_argument("notification channel \"" + channelId + "\" is not registered");
  }
  // An unknown channel has thrown by now, so a refused call uses up no id. Ids rise along
  // pending_, which lets Poll settle ties by position.
  int id = nextId_++;
  pending_.push_back({id, channelId, n});
  return id;
}

void LocalNotificationScheduler::CancelAllScheduled() { pending_.clear(); }

void LocalNotificationScheduler::CancelAllDisplayed() { displayed_.clear(); }

void LocalNotificationScheduler::Poll() {
  int64_t now = clock_.NowTicks();
  int lastId = nextId_ - 1;  // what the display scheduled meanwhile waits for the next poll
  // Each round searches afresh, because display_ may schedule or cancel and so invalidate
  // iterators into pending_. With ids 1, 2, 3 firing at 50, 20, 20 and now at 60, the order shown
  // is 2, 3, 1.
  for (;;) {
    // The earliest due one; among equal fire times the one scheduled first.
    auto due = pending_.end();
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->id > lastId || it->notification.fireTicks > now) continue;
      if (due == pending_.end() || it->notification.fireTicks < due->notification.fireTicks)
        due = it;
    }
    if (due == pending_.end()) return;
    // Removed before it is shown, so a display that throws never shows it twice and the rest
    // stay pending.
    Scheduled shown = std::move(*due);
    pending_.erase(due);
    displayed_.push_back(shown);
    if (display_) display_(shown.notification);
  }
}

// ---- desktop display ----

std::string FindOnPath(const std::string& program) {
  if (program.empty() || program.find('/') != std::string::npos) return "";
  const char* path = std::getenv("PATH");
  if (!path) return "";
  std::string dirs(path);
  size_t start = 0;
  // "/a::/b" gives starts 0, 3 and 4, the second being an empty entry; the last step sets start to
  // 7, past the size of 6, and ends the loop.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    // An empty PATH entry means the working directory; skip it rather than run whatever is there.
    if (!dir.empty() && dir[0] == '/') {
      std::string candidate = dir + "/" + program;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return "";
}

DesktopNotifier::DesktopNotifier(Log& log, std::string notifySendPath)
    : log_(log), notifySendPath_(std::move(notifySendPath)) {}

DesktopNotifier::~DesktopNotifier() { ReapFinished(); }

// Collects ended children without blocking and returns how many still run. After an erase the
// index stays, as the next child has moved into its place.
size_t DesktopNotifier::ReapFinished() {
  for (size_t i = 0; i < children_.size();) {
    int status = 0;
    pid_t r = ::waitpid(children_[i], &status, WNOHANG);
    if (r == 0) {
      ++i;
    } else {
      // Ended (r == pid) or no longer ours to wait for (r < 0).
      children_.erase(children_.begin() + static_cast<long>(i));
    }
  }
  return children_.size();
}

void DesktopNotifier::Show(const LocalNotification& n) {
  ReapFinished();
  if (notifySendPath_.empty()) {
    log_.Info("Notification: " + n.title + " - " + n.text);
    return;
  }
  std::string appName = "--app-name=Kinotrove";
  // Keeps a title that begins with "-" from being read as an option.
  std::string endOfOptions = "--";
  std::string title = n.title, text = n.text;
  std::vector<char*> argv = {notifySendPath_.data(), appName.data(), endOfOptions.data(),
                             title.data(),           text.data(),    nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, so err and not errno goes to strerror.
  int err = posix_spawn(&pid, notifySendPath_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    log_.Warning("cannot start " + notifySendPath_ + ": " + std::strerror(err));
    log_.Info("Notification: " + n.title + " - " + n.text);
    return;
  }
  children_.push_back(pid);
}

NotificationDisplay DesktopNotificationDisplay(Log& log) {
  // Shared, so that copies of the returned callback use one notifier and one list of children.
  auto notifier = std::make_shared<DesktopNotifier>(log, FindOnPath("notify-send"));
  return [notifier](const LocalNotification& n) { notifier->Show(n); };
}

}  // namespace kt
