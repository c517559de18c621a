/*
 * Stands in for the platform's services with plain memory that a test can fill beforehand and
 * inspect afterwards. Random draws come from queues, files and preferences live in maps, and the
 * log, audio and store note the calls made to them. Store results arrive through callbacks and
 * events raised inside the call itself, except for purchases left pending, which wait for Complete
 * or Fail. FakeServiceSet ties the parts together by pointing one Services at its own members.
 */
#include "platform/fake_services.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace kt {

void FakeWallClock::Advance(double seconds) {
  // A script's clock +S may ask for more than the 64-bit range holds: the clock stops at its end.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // 2^63 as a double: every double below it (and at or above -2^63) fits in 64 bits.
  constexpr double kRange = 9'223'372'036'854'775'808.0;
  const double delta = std::round(seconds * static_cast<double>(kTicksPerSecond));
  // NaN has no integer value and casting it would be undefined, so the clock stays where it is.
  if (std::isnan(delta)) return;
  // Both range checks come before the cast, which is undefined for a double outside 64 bits.
  // Infinities end up here too.
  if (delta >= kRange) {
    ticks = kMax;
  } else if (delta < -kRange) {
    ticks = kMin;
  } else if (__builtin_add_overflow(ticks, static_cast<int64_t>(delta), &ticks)) {
    // The built-in has already stored the wrapped sum in ticks, so it is overwritten: from kMax -
    // 5, a delta of 10 ends at kMax.
    ticks = delta > 0 ? kMax : kMin;
  }
}

int ScriptedRandom::Range(int a, int b) {
  if (b <= a) return a;
  if (ints.empty()) return fallback.Range(a, b);
  int v = ints.front();
  ints.pop_front();
  // The upper bound is exclusive: for Range(0, 10), 9 passes and 10 throws. The value has already
  // left the queue by then, so a test that catches the exception goes on with the next one.
  if (v < a || v >= b) {
    throw std::out_of_range("scripted int " + std::to_string(v) + " is outside [" +
                            std::to_string(a) + ", " + std::to_string(b) + ")");
  }
  return v;
}

float ScriptedRandom::Range(float a, float b) {
  if (floats.empty()) return fallback.Range(a, b);
  float v = floats.front();
  floats.pop_front();
  float lo = a < b ? a : b, hi = a < b ? b : a;
  // Unlike the integer range, both ends are allowed, and the bounds may come in either order.
  // Written as a negation so that NaN, which fails every comparison, is rejected as well.
  if (!(v >= lo && v <= hi)) {
    throw std::out_of_range("scripted float " + std::to_string(v) + " is outside [" +
                            std::to_string(lo) + ", " + std::to_string(hi) + "]");
  }
  return v;
}

ShuffleKey ScriptedRandom::NewKey() {
  if (keys.empty()) return fallback.NewKey();
  ShuffleKey k = keys.front();
  keys.pop_front();
  return k;
}

int RecordingRandom::Range(int a, int b) {
  // Recorded before anything can throw, so the failing request is also in the list.
  ranges.emplace_back(a, b);
  if (ints.empty() && !intFallback) throw std::logic_error("no scripted integer left");
  // The fallback is not used up and must lie in the range like a queued value. There is no
  // shortcut for an empty range: Range(3, 3) throws for whatever value is drawn.
  const int v = ints.empty() ? *intFallback : ints.front();
  if (!ints.empty()) ints.pop_front();
  if (v < a || v >= b)
    throw std::out_of_range("scripted int " + std::to_string(v) + " is outside [" +
                            std::to_string(a) + ", " + std::to_string(b) + ")");
  return v;
}

float RecordingRandom::Range(float a, float b) {
  floatRanges.emplace_back(a, b);
  if (floats.empty() && !floatFallback) throw std::logic_error("no scripted float left");
  const float v = floats.empty() ? *floatFallback : floats.front();
  if (!floats.empty()) floats.pop_front();
  if (v < a || v > b)
    throw std::out_of_range("scripted float " + std::to_string(v) + " is outside [" +
                            std::to_string(a) + ", " + std::to_string(b) + "]");
  return v;
}

ShuffleKey RecordingRandom::NewKey() { throw std::logic_error("no scripted key: none is drawn"); }

int MemoryPreferences::GetInt(const std::string& key, int fallback) {
  auto it = values.find(key);
  // Looks up with find, since operator[] would add the key and make HasKey true.
  return it == values.end() ? fallback : it->second;
}

std::optional<std::string> MemoryDataDirectory::ReadAllText(const std::string& name) {
  auto it = files.find(DataFileName(name));
  if (it == files.end()) return std::nullopt;
  return it->second;
}

void MemoryDataDirectory::WriteAllText(const std::string& name, const std::string& text,
                                       Durability durability) {
  // Noted before the fault checks, so failed writes are listed here while writeCount leaves them
  // out.
  writes.push_back(durability);
  std::string key = DataFileName(name);
  std::string reason = failWrites ? failReason : "";
  // A fault set for this file takes precedence over the general failReason, and applies even when
  // failWrites is off.
  if (auto fault = writeFaults.find(key); fault != writeFaults.end()) reason = fault->second;
  if (!reason.empty()) throw FileWriteError("cannot write " + key + ": " + reason, reason);
  files[key] = text;
  ++writeCount;
}

std::optional<uint64_t> MemoryDataDirectory::FileSize(const std::string& name) {
  auto it = files.find(DataFileName(name));
  if (it == files.end()) return std::nullopt;
  return it->second.size();
}

bool MemoryDataDirectory::Rename(const std::string& from, const std::string& to) {
  auto it = files.find(DataFileName(from));
  if (it == files.end()) return false;
  // The text is taken out before the erase invalidates the iterator. Inserting last replaces an
  // existing target and keeps the text when both names are the same.
  std::string text = std::move(it->second);
  files.erase(it);
  files[DataFileName(to)] = std::move(text);
  return true;
}

void RecordingLog::Write(LogType type, const std::string& message, const std::string& stackTrace) {
  lines.push_back({type, message, stackTrace});
  // The line is stored first, so a handler that looks at lines already finds it.
  onMessage.Raise(message, stackTrace, type);
}

bool RecordingLog::Has(LogType type, const std::string& part) const {
  for (const auto& l : lines)
    if (l.type == type && l.message.find(part) != std::string::npos) return true;
  return false;
}

void FakeAudio::SetSong(const std::string& path) {
  song = path;
  songs.push_back(path);
}

void FakeAudio::Play() {
  // With no song set nothing starts, yet the call still counts in playCount.
  playing = !song.empty();
  paused = false;
  ++playCount;
}

void FakeAudio::Pause() {
  if (playing) paused = true;
}

// Clears only the pause flag, so resuming after Stop does not start playback.
void FakeAudio::Resume() { paused = false; }

void FakeAudio::Stop() {
  playing = false;
  paused = false;
}

void FakeStore::Initialize(const std::vector<StoreProduct>& list, std::function<void()> onReady,
                           std::function<void(const std::string& reason)> onFailed) {
  products = list;
  if (initializeFailure) {
    ready = false;
    if (onFailed) onFailed(*initializeFailure);
    return;
  }
  // Set before the callback so that onReady can purchase at once.
  ready = true;
  if (onReady) onReady();
}

std::string FakeStore::LocalizedPrice(const std::string& productId) {
  auto it = prices.find(productId);
  return it == prices.end() ? "" : it->second;
}

void FakeStore::Purchase(const std::string& productId) {
  // Every request is recorded, including those refused below.
  purchases.push_back(productId);
  if (!ready) {
    onPurchaseFailed.Raise(productId, "store is not initialised");
    return;
  }
  bool known = false;
  for (const auto& p : products) known = known || p.id == productId;
  if (!known) {
    onPurchaseFailed.Raise(productId, "unknown product \"" + productId + "\"");
    return;
  }
  switch (outcome) {
    case Outcome::COMPLETE:
      onPurchaseCompleted.Raise(productId);
      break;
    case Outcome::FAIL:
      onPurchaseFailed.Raise(productId, failReason);
      break;
    case Outcome::PENDING:
      // No event is raised yet; the purchase stays here until Complete or Fail names it.
      pending.push_back(productId);
      break;
  }
}

// Purchases are appended, so the first match is the oldest. Only that one is removed: with the
// same product pending twice, one remains.
void FakeStore::TakePending(const std::string& productId) {
  for (auto it = pending.begin(); it != pending.end(); ++it) {
    if (*it == productId) {
      pending.erase(it);
      return;
    }
  }
  throw std::logic_error("no pending purchase of \"" + productId + "\"");
}

void FakeStore::Complete(const std::string& productId) {
  // Taken off the list before the event, so a handler that buys the product again adds a fresh
  // entry. When nothing is pending this throws and no event is raised.
  TakePending(productId);
  onPurchaseCompleted.Raise(productId);
}

void FakeStore::Fail(const std::string& productId, const std::string& reason) {
  TakePending(productId);
  onPurchaseFailed.Raise(productId, reason);
}

FakeServiceSet::FakeServiceSet(uint64_t seed)
    : random(seed), notifications(clock, [this](const LocalNotification& n) {
        shownNotifications.push_back(n);
      }) {
  // These pointers lead into this object, as does the callback given to notifications, so services
  // is valid only while the set lives.
  services.clock = &clock;
  services.random = &random;
  services.prefs = &prefs;
  services.data = &data;
  services.analytics = &analytics;
  services.log = &log;
  services.clipboard = &clipboard;
  services.links = &links;
  services.device = &device;
  services.audio = &audio;
  services.notifications = &notifications;
  services.store = &store;
}

}  // namespace kt
