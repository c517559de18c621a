#pragma once
// In-memory services for tests. FakeServiceSet owns one of each and hands out a filled Services:
//
//   FakeServiceSet fakes;            // seed 1
//   fakes.clock.Advance(60);         // a minute later
//   fakes.services.random->Range(0, 10);
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/real_services.h"
#include "platform/services.h"

namespace kt {

class FakeWallClock : public WallClock {
 public:
  // 2024-01-01 00:00.
  static constexpr int64_t kDefaultStart = 638'396'640'000'000'000;
  explicit FakeWallClock(int64_t start = kDefaultStart) : ticks(start) {}
  int64_t NowTicks() override { return ticks; }
  void SetTicks(int64_t t) { ticks = t; }
  // Moves on by `seconds` (may be negative, as a player's clock can go back), to the nearest tick.
  void Advance(double seconds);

  int64_t ticks;
};

// Returns the queued values first (each kind in its own queue), then SeededRandom's. A queued
// value outside the requested range throws std::out_of_range: that is a mistake in the test.
// Range(a, b) with b <= a returns a and takes nothing from the queue, as SeededRandom does.
class ScriptedRandom : public Random {
 public:
  explicit ScriptedRandom(uint64_t seed = 1) : fallback(seed) {}
  void PushInt(int v) { ints.push_back(v); }
  void PushFloat(float v) { floats.push_back(v); }
  void PushKey(ShuffleKey k) { keys.push_back(k); }

  int Range(int a, int b) override;
  float Range(float a, float b) override;
  ShuffleKey NewKey() override;

  std::deque<int> ints;
  std::deque<float> floats;
  std::deque<ShuffleKey> keys;
  SeededRandom fallback;
};

// Hands out queued values and records every range asked for, in order, so a test can check both
// what a rule drew and from which range. An empty queue gives the fallback, or, with none set,
// throws std::logic_error (the rule drew more than the test expected); a queued value outside
// its range throws std::out_of_range. Keys are never drawn.
class RecordingRandom : public Random {
 public:
  int Range(int a, int b) override;
  float Range(float a, float b) override;
  ShuffleKey NewKey() override;

  std::deque<int> ints;
  std::deque<float> floats;
  std::optional<int> intFallback;
  std::optional<float> floatFallback;
  std::vector<std::pair<int, int>> ranges;
  std::vector<std::pair<float, float>> floatRanges;
};

class MemoryPreferences : public Preferences {
 public:
  bool HasKey(const std::string& key) override { return values.count(key) > 0; }
  int GetInt(const std::string& key, int fallback = 0) override;
  void SetInt(const std::string& key, int value) override { values[key] = value; }
  void DeleteKey(const std::string& key) override { values.erase(key); }

  std::map<std::string, int> values;
};

// Files by name, checked and normalised like DiskDataDirectory's ("/save.bin" is "save.bin").
// Writes replace a file whole, so there are never temporary files to remove.
class MemoryDataDirectory : public DataDirectory {
 public:
  std::string Path() override { return "memory:"; }
  bool Exists(const std::string& name) override { return files.count(DataFileName(name)) > 0; }
  std::optional<std::string> ReadAllText(const std::string& name) override;
  // Throws FileWriteError while failWrites is set (with failReason, a full disk by default) or
  // when writeFaults names the file (with its reason); the old text stays.
  using DataDirectory::WriteAllText;
  void WriteAllText(const std::string& name, const std::string& text,
                    Durability durability) override;
  std::vector<Durability> writes;  // the durability of every write, in order
  void Delete(const std::string& name) override { files.erase(DataFileName(name)); }
  std::optional<uint64_t> FileSize(const std::string& name) override;
  bool Rename(const std::string& from, const std::string& to) override;
  int RemoveTemporaries(const std::string&) override { return 0; }

  std::map<std::string, std::string> files;  // by normalised name
  bool failWrites = false;
  std::string failReason = "No space left on device";
  std::map<std::string, std::string> writeFaults;  // normalised name -> reason its writes fail with
  int writeCount = 0;                              // successful writes
};

class RecordingAnalytics : public Analytics {
 public:
  struct Recorded {
    std::string name;
    EventParams params;
  };
  void Event(const std::string& name, const EventParams& params) override {
    events.push_back({name, params});
  }
  std::vector<Recorded> events;
};

class RecordingLog : public Log {
 public:
  struct Line {
    LogType type;
    std::string message;
    std::string stackTrace;
  };
  void Write(LogType type, const std::string& message, const std::string& stackTrace) override;
  // Whether a line of this type contains `part`.
  bool Has(LogType type, const std::string& part) const;
  std::vector<Line> lines;
};

class MemoryClipboard : public Clipboard {
 public:
  void SetText(const std::string& t) override { text = t; }
  std::string GetText() override { return text; }
  std::string text;
};

class RecordingLinks : public LinkOpener {
 public:
  void Open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

class FakeDevice : public Device {
 public:
  std::string Version() override { return version; }
  Vec2 ScreenSize() override { return screenSize; }
  Rect SafeArea() override { return safeArea; }
  void SetNeverSleep(bool never) override { neverSleep = never; }
  bool NeverSleep() override { return neverSleep; }
  void SetTargetFrameRate(int fps) override { targetFrameRate = fps; }
  int TargetFrameRate() override { return targetFrameRate; }

  std::string version = "0.1.0";
  Vec2 screenSize{1080, 1920};
  Rect safeArea{0, 0, 1080, 1920};
  bool neverSleep = false;
  int targetFrameRate = -1;  // the platform default until the game sets one
};

class FakeAudio : public Audio {
 public:
  void SetSong(const std::string& path) override;
  void Play() override;
  void Pause() override;
  void Resume() override;
  void Stop() override;
  bool IsPlaying() override { return playing && !paused; }
  float Length() override { return song.empty() ? 0 : length; }
  void PlayEffect(const std::string& name) override { effects.push_back(name); }

  std::string song;
  std::vector<std::string> songs;    // every SetSong, in order
  std::vector<std::string> effects;  // every PlayEffect, in order
  bool playing = false;
  bool paused = false;
  int playCount = 0;
  float length = 180;  // seconds of any song
};

// A store whose purchases complete, fail or wait for the test, as `outcome` says.
class FakeStore : public Store {
 public:
  enum class Outcome { COMPLETE, FAIL, PENDING };

  void Initialize(const std::vector<StoreProduct>& products, std::function<void()> onReady,
                  std::function<void(const std::string& reason)> onFailed) override;
  bool IsReady() override { return ready; }
  std::string LocalizedPrice(const std::string& productId) override;
  void Purchase(const std::string& productId) override;

  // Ends the oldest pending purchase of `productId`; throws std::logic_error when there is none.
  void Complete(const std::string& productId);
  void Fail(const std::string& productId, const std::string& reason);

  std::map<std::string, std::string> prices;
  Outcome outcome = Outcome::COMPLETE;
  std::string failReason = "declined";
  std::optional<std::string> initializeFailure;  // set: Initialize fails with this reason
  bool ready = false;
  std::vector<StoreProduct> products;
  std::vector<std::string> purchases;  // every Purchase call
  std::vector<std::string> pending;

 private:
  void TakePending(const std::string& productId);
};

struct FakeServiceSet {
  explicit FakeServiceSet(uint64_t seed = 1);
  FakeServiceSet(const FakeServiceSet&) = delete;
  FakeServiceSet& operator=(const FakeServiceSet&) = delete;

  FakeWallClock clock;
  ScriptedRandom random;
  MemoryPreferences prefs;
  MemoryDataDirectory data;
  RecordingAnalytics analytics;
  RecordingLog log;
  MemoryClipboard clipboard;
  RecordingLinks links;
  FakeDevice device;
  FakeAudio audio;
  std::vector<LocalNotification> shownNotifications;  // what the scheduler displayed
  LocalNotificationScheduler notifications;
  FakeStore store;

  Services services;
};

}  // namespace kt
