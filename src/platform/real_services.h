#pragma once
// Real service implementations that need no SDL: wall clock, random numbers, preferences file,
// data directory, analytics file, log, local notifications and the sandbox store.
#include <cstdint>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace kt {

// 0001-01-01 to 1970-01-01 in ticks.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Local time: UTC plus the local offset (with daylight saving) at this moment.
class SystemWallClock : public WallClock {
 public:
  int64_t NowTicks() override;
};

// The one Random of the game: xoshiro256** seeded through splitmix64, with its own range
// reduction, so a seed gives the same sequence on every machine and standard library.
class SeededRandom : public Random {
 public:
  explicit SeededRandom(uint64_t seed);
  // A seed from std::random_device, for the shipped game.
  static uint64_t EntropySeed();

  int Range(int a, int b) override;        // [a, b) by rejection; a when b <= a
  float Range(float a, float b) override;  // [a, b], both ends reachable
  // The first word is random, the second a bijective mix of a counter: never repeats in a run.
  ShuffleKey NewKey() override;

  uint64_t NextU64();
  uint64_t Seed() const { return seed_; }

 private:
  uint64_t seed_;
  uint64_t s_[4];
  uint64_t keyCounter_ = 0;
  uint64_t keySalt_;
};

// Integer preferences in a small text file, one "key=value" line each; keys are
// percent-escaped so any byte is stored safely. Every change rewrites the file atomically. A
// missing or damaged file starts empty (damage is reported to the log, if one is given); a
// failed write is logged and the value stays in memory for the next write.
class FilePreferences : public Preferences {
 public:
  explicit FilePreferences(std::string filePath, Log* log = nullptr);

  bool HasKey(const std::string& key) override;
  int GetInt(const std::string& key, int fallback = 0) override;
  void SetInt(const std::string& key, int value) override;
  void DeleteKey(const std::string& key) override;

  // Empty, or why the file could not be read at start.
  const std::string& LoadProblem() const { return loadProblem_; }

 private:
  void Load();
  void Store();

  std::string filePath_;
  Log* log_;
  std::map<std::string, int> values_;
  std::string loadProblem_;
};

// Checks a data file name as the game writes it ("/save.bin", "backup.bin") and returns it
// relative to the directory. Throws std::invalid_argument for an empty name, "..", a NUL, a
// backslash, an absolute path after the one leading "/", or an empty path part.
std::string DataFileName(const std::string& name);

// Writes a temporary file beside `path` (`path` + kTemporarySuffix + six characters) and renames
// it over `path`. With `flush` the file and the directory are synced to the disk. Throws
// FileWriteError saying what failed. `step`, if given, is told "written" before the rename and
// "renamed" after it (tests stop a save there).
inline constexpr const char* kTemporarySuffix = ".tmp-";
void WriteFileAtomically(const std::string& path, const std::string& text, bool flush = true,
                         const std::function<void(const char* step)>& step = {});

class DiskDataDirectory : public DataDirectory {
 public:
  // Creates the directory when missing; throws std::runtime_error when it cannot.
  explicit DiskDataDirectory(std::string dirPath);

  std::string Path() override { return dirPath_; }
  bool Exists(const std::string& name) override;
  std::optional<std::string> ReadAllText(const std::string& name) override;
  using DataDirectory::WriteAllText;
  void WriteAllText(const std::string& name, const std::string& text,
                    Durability durability) override;

  // Called between the steps of every write (see WriteFileAtomically); for tests.
  std::function<void(const char* step)> stepHook;
  // A missing file is not an error; any other failure throws std::runtime_error.
  void Delete(const std::string& name) override;
  std::optional<uint64_t> FileSize(const std::string& name) override;
  bool Rename(const std::string& from, const std::string& to) override;
  int RemoveTemporaries(const std::string& name) override;

 private:
  std::string FullPath(const std::string& name) const;
  std::string dirPath_;
};

// JSON-escapes `s` without quotes; valid UTF-8 passes through, invalid bytes become U+FFFD.
std::string JsonEscape(const std::string& s);

// Appends one JSON object a line: {"event":"levelup","params":{"level":"2"},"ticks":N}, where
// ticks is the local wall clock. Analytics never stops the game: a failed append is logged once.
class JsonLinesAnalytics : public Analytics {
 public:
  JsonLinesAnalytics(std::string filePath, WallClock& clock, Log* log = nullptr);
  void Event(const std::string& name, const EventParams& params) override;

 private:
  std::string filePath_;
  WallClock& clock_;
  Log* log_;
  bool reportedFailure_ = false;
};

const char* LogTypeName(LogType type);

// Lines "[WARNING] message" to a stream (stderr by default) and, when a path is given, appended
// to that file; an exception adds its stack trace on the following lines.
class StreamLog : public Log {
 public:
  explicit StreamLog(std::ostream& out, std::string filePath = {});
  StreamLog();  // stderr only
  void Write(LogType type, const std::string& message, const std::string& stackTrace) override;

 private:
  std::ostream& out_;
  std::unique_ptr<std::ofstream> file_;
};

using NotificationDisplay = std::function<void(const LocalNotification&)>;

// Local notifications kept in memory: each shows once when its fire time has come.
class LocalNotificationScheduler : public Notifications {
 public:
  struct Scheduled {
    int id = 0;
    std::string channelId;
    LocalNotification notification;
  };

  LocalNotificationScheduler(WallClock& clock, NotificationDisplay display);

  void RegisterChannel(const NotificationChannel& channel) override;
  // Throws std::invalid_argument when the channel was never registered.
  int Schedule(const LocalNotification& n, const std::string& channelId) override;
  void CancelAllScheduled() override;
  void CancelAllDisplayed() override;
  // Shows everything due (fire time <= now) in fire-time order, each exactly once.
  void Poll() override;

  const std::vector<Scheduled>& Pending() const { return pending_; }
  const std::vector<Scheduled>& Displayed() const { return displayed_; }
  const std::map<std::string, NotificationChannel>& Channels() const { return channels_; }

 private:
  WallClock& clock_;
  NotificationDisplay display_;
  std::map<std::string, NotificationChannel> channels_;
  std::vector<Scheduled> pending_;
  std::vector<Scheduled> displayed_;
  int nextId_ = 1;
};

// The full path of an executable `program` found on PATH, or "".
std::string FindOnPath(const std::string& program);

// Shows notifications through the desktop's `notify-send`, started directly with an argument
// list (titles and texts are data, never seen by a shell). The game never waits for it:
// finished children are reaped on the next Show and on destruction.
class DesktopNotifier {
 public:
  // With an empty path, every notification goes to the log instead.
  DesktopNotifier(Log& log, std::string notifySendPath);
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  void Show(const LocalNotification& n);
  // Reaps the children that have ended; returns how many still run.
  size_t ReapFinished();

 private:
  Log& log_;
  std::string notifySendPath_;
  std::vector<int> children_;
};

// A display function for LocalNotificationScheduler: notify-send when it is on PATH, otherwise
// the log.
NotificationDisplay DesktopNotificationDisplay(Log& log);

// A local stand-in for a phone store: each purchase is confirmed by a question to the player.
class SandboxStore : public Store {
 public:
  using Ask = std::function<bool(const std::string& question)>;
  SandboxStore(Ask ask, std::map<std::string, std::string> prices);
  // For a question answered later (an in-page dialog): `answer` is called once with the reply.
  using AskLater =
      std::function<void(const std::string& question, std::function<void(bool yes)> answer)>;
  SandboxStore(AskLater ask, std::map<std::string, std::string> prices);

  // Fails for an empty product list, an empty id or a duplicate id.
  void Initialize(const std::vector<StoreProduct>& products, std::function<void()> onReady,
                  std::function<void(const std::string& reason)> onFailed) override;
  bool IsReady() override { return ready_; }
  // The price text, or "" for a product without one.
  std::string LocalizedPrice(const std::string& productId) override;
  // Asks "Sandbox purchase: buy <id>?"; yes completes, no fails with "cancelled".
  void Purchase(const std::string& productId) override;

 private:
  Ask ask_;
  AskLater askLater_;
  std::map<std::string, std::string> prices_;
  std::vector<StoreProduct> products_;
  bool ready_ = false;
};

}  // namespace kt
