#pragma once
// Everything outside the code reaches the game through these interfaces. Each has a real
// implementation (real_services.h, sdl/) and a fake one for tests (fake_services.h).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/event.h"
#include "platform/geometry.h"

namespace kt {

// Local date and time in ticks of 100 ns since 0001-01-01 00:00 (10,000,000 per second).
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual int64_t NowTicks() = 0;
};
inline constexpr int64_t kTicksPerSecond = 10'000'000;

// 128-bit key for shuffles.
using ShuffleKey = std::array<uint64_t, 2>;

class Random {
 public:
  virtual ~Random() = default;
  // Uniform integer in [a, b); a when b <= a.
  virtual int Range(int a, int b) = 0;
  // Uniform float in [a, b], both ends included.
  virtual float Range(float a, float b) = 0;
  // A fresh key, different from every key handed out before.
  virtual ShuffleKey NewKey() = 0;
};

// Where the game keeps its preferences file: in the data directory, beside the save.
inline constexpr const char* kPreferencesFile = "/prefs.txt";

class Preferences {
 public:
  virtual ~Preferences() = default;
  virtual bool HasKey(const std::string& key) = 0;
  virtual int GetInt(const std::string& key, int fallback = 0) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;  // stored at once
  virtual void DeleteKey(const std::string& key) = 0;
};

// A file that could not be written. `Reason()` is the system's own words for it ("No space left
// on device", "Permission denied"), the same for every file that fails the same way.
class FileWriteError : public std::runtime_error {
 public:
  FileWriteError(const std::string& message, std::string reason)
      : std::runtime_error(message), reason_(std::move(reason)) {}
  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
};

// The per-application writable data directory. Names are relative, written as the game writes
// them ("/save.bin"); they never leave the directory.
class DataDirectory {
 public:
  virtual ~DataDirectory() = default;
  virtual std::string Path() = 0;
  virtual bool Exists(const std::string& name) = 0;
  // Whole file as text; nullopt when it is missing or unreadable.
  virtual std::optional<std::string> ReadAllText(const std::string& name) = 0;
  // Replaces the file; throws FileWriteError (a std::runtime_error) when it cannot be written. A
  // replaced file is never seen half-written; FLUSHED also waits until it is on the disk (the last
  // save before the system may kill the app), which costs too much for every save.
  enum class Durability { NORMAL, FLUSHED };
  virtual void WriteAllText(const std::string& name, const std::string& text,
                            Durability durability) = 0;
  void WriteAllText(const std::string& name, const std::string& text) {
    WriteAllText(name, text, Durability::NORMAL);
  }
  virtual void Delete(const std::string& name) = 0;
  // Size in bytes of a regular file; nullopt when it is missing or not a regular file.
  virtual std::optional<uint64_t> FileSize(const std::string& name) = 0;
  // Moves `from` (a file, or whatever is in the way under that name) to `to`, replacing a file
  // there; false when there is nothing named `from`. Throws FileWriteError when it cannot.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // Deletes the temporary files that writes of `name` cut off before their rename left behind;
  // returns how many. Only for when no write of `name` is running.
  virtual int RemoveTemporaries(const std::string& name) = 0;
};

using EventParams = std::vector<std::pair<std::string, std::string>>;

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void Event(const std::string& name, const EventParams& params) = 0;
};

enum class LogType { LOG, WARNING, ERROR, EXCEPTION };

class Log {
 public:
  virtual ~Log() = default;
  virtual void Write(LogType type, const std::string& message, const std::string& stackTrace) = 0;
  void Info(const std::string& m) { Write(LogType::LOG, m, ""); }
  void Warning(const std::string& m) { Write(LogType::WARNING, m, ""); }
  void Error(const std::string& m) { Write(LogType::ERROR, m, ""); }
  void Exception(const std::string& m, const std::string& trace) {
    Write(LogType::EXCEPTION, m, trace);
  }
  // Every line written, with its stack trace and type (the error reporter listens here).
  Event<const std::string&, const std::string&, LogType> onMessage;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(const std::string& text) = 0;
  virtual std::string GetText() = 0;
};

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void Open(const std::string& url) = 0;  // web ("https:") or mail ("mailto:") link
};

// Application, screen and power facts.
class Device {
 public:
  virtual ~Device() = default;
  virtual std::string Version() = 0;
  virtual Vec2 ScreenSize() = 0;  // pixels
  virtual Rect SafeArea() = 0;    // pixels, origin bottom-left
  virtual void SetNeverSleep(bool never) = 0;
  virtual bool NeverSleep() = 0;
  virtual void SetTargetFrameRate(int fps) = 0;
  virtual int TargetFrameRate() = 0;
};

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void SetSong(const std::string& path) = 0;  // content/music/<path>
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() = 0;
  virtual float Length() = 0;  // seconds of the current song, 0 if none
  // A short effect over the music: content/sounds/<name>.wav. Effects overlap; one that cannot
  // load is skipped (and logged once).
  virtual void PlayEffect(const std::string& name) = 0;
};

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  int64_t fireTicks = 0;  // wall-clock ticks
};

class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Returns the id of the scheduled notification.
  virtual int Schedule(const LocalNotification& n, const std::string& channelId) = 0;
  virtual void CancelAllScheduled() = 0;
  virtual void CancelAllDisplayed() = 0;
  // Shows what has fallen due; called once a frame by the app.
  virtual void Poll() = 0;
  // What the platform cannot do, in the player's words ("" when nothing): a browser shows
  // notifications only while the game's page is open.
  virtual std::string Limitation() { return ""; }
};

struct StoreProduct {
  std::string id;                               // the game's product id
  std::map<std::string, std::string> storeIds;  // per store: "google" -> "2euro_google"
};

class Store {
 public:
  virtual ~Store() = default;
  virtual void Initialize(const std::vector<StoreProduct>& products, std::function<void()> onReady,
                          std::function<void(const std::string& reason)> onFailed) = 0;
  virtual bool IsReady() = 0;
  virtual std::string LocalizedPrice(const std::string& productId) = 0;
  // Starts a purchase; one of the callbacks below follows, now or later.
  virtual void Purchase(const std::string& productId) = 0;
  Event<const std::string&> onPurchaseCompleted;
  Event<const std::string&, const std::string&> onPurchaseFailed;  // product, reason

  // The question a store without a screen of its own (the desktop's sandbox, a browser page)
  // puts before it charges: the game's own dialog, which the shop sets here. The product's id,
  // its price text; `answer` may be called later, once.
  using ConfirmPurchase = std::function<void(const std::string& productId, const std::string& price,
                                             std::function<void(bool yes)> answer)>;
  ConfirmPurchase confirmPurchase;
};

// The set the scene hands to every part. Owned elsewhere (by the backend or a test).
struct Services {
  static Services* Instance;

  WallClock* clock = nullptr;
  Random* random = nullptr;
  // What only shows draw from (the tower's visitors), so that how much of it runs never changes
  // the world's draws; null: `random`.
  Random* showRandom = nullptr;
  // What only names draw from (a new company's), so that naming never changes the world's
  // draws either; null: `random`.
  Random* nameRandom = nullptr;
  Preferences* prefs = nullptr;
  DataDirectory* data = nullptr;
  Analytics* analytics = nullptr;
  Log* log = nullptr;
  Clipboard* clipboard = nullptr;
  LinkOpener* links = nullptr;
  Device* device = nullptr;
  Audio* audio = nullptr;
  Notifications* notifications = nullptr;
  Store* store = nullptr;
};

}  // namespace kt
