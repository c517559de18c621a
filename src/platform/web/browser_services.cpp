/*
 * Connects the game's service interfaces to the browser through small JavaScript functions, with
 * C++ classes on top that build keys, check arguments and turn results into return values,
 * exceptions or log lines. Calls out to the page are plain function calls. Calls coming back enter
 * through two exported C functions, which share one static page state: text edits queue there
 * until the game takes them, while a visibility change runs the stored callback at once. The calls
 * that need the page's own script object do nothing, or report zero, when it is absent; opening a
 * link falls back to the browser itself.
 */
#include "platform/web/browser_services.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/real_services.h"

// The page's side of each service. Strings cross as UTF-8; a string handed back is malloc'ed
// here by the page and freed by the caller.

// clang-format off
EM_JS(int, kt_storage_has, (const char* key), {
  try { return localStorage.getItem(UTF8ToString(key)) !== null ? 1 : 0; } catch (e) { return 0; }
});
// Returns null both for an absent item and for storage that throws. The buffer is sized in UTF-8
// bytes plus one for the terminator, so "é" takes 3 bytes.
EM_JS(char*, kt_storage_get, (const char* key), {
  var v = null;
  try { v = localStorage.getItem(UTF8ToString(key)); } catch (e) { v = null; }
  if (v === null) return 0;
  var n = lengthBytesUTF8(v) + 1;
  var p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});
// Gives the UTF-8 byte count without copying the value into the program's memory. An empty item
// gives 0, so -1 is left to mean absent or unreadable.
EM_JS(int, kt_storage_length, (const char* key), {
  try {
    var v = localStorage.getItem(UTF8ToString(key));
    return v === null ? -1 : lengthBytesUTF8(v);
  } catch (e) { return -1; }
});
// 0 when written; otherwise the browser's reason, malloc'ed.
EM_JS(char*, kt_storage_set, (const char* key, const char* value), {
  try {
    localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 0;
  } catch (e) {
    // A full storage gets a readable phrase. Any other exception gives its message or, without
    // one, the exception itself as a string.
    var why = (e && e.name === "QuotaExceededError") ? "the browser's storage is full"
                                                       : String(e && e.message || e);
    var n = lengthBytesUTF8(why) + 1;
    var p = _malloc(n);
    stringToUTF8(why, p, n);
    return p;
  }
});
EM_JS(void, kt_storage_remove, (const char* key), {
  try { localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
EM_JS(void, kt_console, (const char* line), { console.log(UTF8ToString(line)); });
EM_JS(void, kt_open_tab, (const char* url), {
  var u = UTF8ToString(url);
  if (window.KinotrovePage) window.KinotrovePage.openLink(u);
  else window.open(u, "_blank", "noopener,noreferrer");
});
EM_JS(void, kt_clipboard_write, (const char* text), {
  try {
    // The write finishes later, so the surrounding try cannot see it rejected; the catch on the
    // promise keeps a refusal from surfacing as an unhandled rejection.
    if (navigator.clipboard) navigator.clipboard.writeText(UTF8ToString(text)).catch(function() {});
  } catch (e) {}
});
EM_JS(void, kt_notify_at, (int id, double delayMs, const char* title, const char* text,
                           const char* icon), {
  if (window.KinotrovePage) window.KinotrovePage.notifyAt(id, delayMs, UTF8ToString(title),
                                                         UTF8ToString(text), UTF8ToString(icon));
});
EM_JS(void, kt_notify_cancel_scheduled, (), {
  if (window.KinotrovePage) window.KinotrovePage.cancelScheduled();
});
EM_JS(void, kt_notify_cancel_displayed, (), {
  if (window.KinotrovePage) window.KinotrovePage.cancelDisplayed();
});
EM_JS(void, kt_text_input, (int wanted, const char* text), {
  if (window.KinotrovePage) window.KinotrovePage.textInput(wanted !== 0, UTF8ToString(text));
});
EM_JS(double, kt_inset, (int side), {
  return window.KinotrovePage ? window.KinotrovePage.safeInset(side) : 0;
});
// Reports changes only, not the state at the time of the call. Closing a visible tab can raise
// both pagehide and visibilitychange; `last` lets the first through and drops the second, so the
// game is told once.
EM_JS(void, kt_watch_visibility, (), {
  var last = document.visibilityState === "hidden";
  function tell(hidden) {
    if (hidden === last) return;
    last = hidden;
    Module._KtWebVisibility(hidden ? 1 : 0);
  }
  document.addEventListener("visibilitychange", function() {
    tell(document.visibilityState === "hidden");
  });
  // A tab closed or a page left while visible: save before it goes.
  window.addEventListener("pagehide", function() { tell(true); });
  window.addEventListener("pageshow", function(e) { if (e.persisted) tell(false); });
});
// clang-format on

namespace {

// Takes ownership of a string malloc'ed by the page: copies it, then frees it. Null becomes "", so
// a caller that must tell absent from empty tests the pointer first.
std::string TakeString(char* p) {
  if (!p) return "";
  std::string s = p;
  std::free(p);
  return s;
}

struct PageState {
  std::vector<kt::web::TextEdit> edits;
  std::function<void(bool)> onVisibility;
};

// Built on first use, so it exists whichever side calls first.
PageState& Page() {
  static PageState page;
  return page;
}

}  // namespace

extern "C" {

// kind: 0 typed, 1 backspace, 2 submit.
EMSCRIPTEN_KEEPALIVE void KtWebTextEdit(int kind, const char* text) {
  using Kind = kt::web::TextEdit::Kind;
  // The order must match the page's numbers, since `kind` is the index; the range check below
  // keeps other numbers from reading past the table.
  static constexpr Kind kinds[] = {Kind::TYPED, Kind::BACKSPACE, Kind::SUBMIT};
  if (kind < 0 || kind > 2) return;
  Page().edits.push_back({kinds[kind], text ? text : ""});
}

EMSCRIPTEN_KEEPALIVE void KtWebVisibility(int hidden) {
  if (Page().onVisibility) Page().onVisibility(hidden != 0);
}
}

namespace kt::web {

LocalStorageDataDirectory::LocalStorageDataDirectory(std::string prefix)
    : prefix_(std::move(prefix)) {}

std::string LocalStorageDataDirectory::Key(const std::string& name) const {
  return prefix_ + "/" + DataFileName(name);
}

bool LocalStorageDataDirectory::Exists(const std::string& name) {
  return kt_storage_has(Key(name).c_str()) != 0;
}

std::optional<std::string> LocalStorageDataDirectory::ReadAllText(const std::string& name) {
  char* p = kt_storage_get(Key(name).c_str());
  // Tested before TakeString, which would make a missing file look like an empty one.
  if (!p) return std::nullopt;
  return TakeString(p);
}

void LocalStorageDataDirectory::WriteAllText(const std::string& name, const std::string& text,
                                             Durability /*durability*/) {
  // The browser keeps an item once setItem returns; there is no further flush to ask for.
  const std::string key = Key(name);
  // A non-null result means failure, and carries the reason.
  if (char* why = kt_storage_set(key.c_str(), text.c_str())) {
    std::string reason = TakeString(why);
    throw FileWriteError(name + " could not be written: " + reason, reason);
  }
}

void LocalStorageDataDirectory::Delete(const std::string& name) {
  kt_storage_remove(Key(name).c_str());
}

std::optional<uint64_t> LocalStorageDataDirectory::FileSize(const std::string& name) {
  int n = kt_storage_length(Key(name).c_str());
  if (n < 0) return std::nullopt;
  return static_cast<uint64_t>(n);
}

bool LocalStorageDataDirectory::Rename(const std::string& from, const std::string& to) {
  // Local storage has no rename, so the text is copied and the old item deleted last. If the write
  // throws, for instance because there is no room for a second copy, the original is still there.
  // An existing item under `to` is overwritten.
  std::optional<std::string> text = ReadAllText(from);
  if (!text) return false;
  WriteAllText(to, *text);
  Delete(from);
  return true;
}

int LocalStorageDataDirectory::RemoveTemporaries(const std::string& name) {
  (void)DataFileName(name);
  return 0;
}

LocalStoragePreferences::LocalStoragePreferences(Log* log, std::string prefix)
    : log_(log), prefix_(std::move(prefix)) {}

bool LocalStoragePreferences::HasKey(const std::string& key) {
  return kt_storage_has((prefix_ + key).c_str()) != 0;
}

int LocalStoragePreferences::GetInt(const std::string& key, int fallback) {
  char* p = kt_storage_get((prefix_ + key).c_str());
  if (!p) return fallback;
  std::string text = TakeString(p);
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  // strtol must have consumed the whole text: "12" passes, while "12px" stops at the p and gives
  // the fallback. The empty text needs its own test, because there `end` already points at the
  // terminator.
  if (text.empty() || *end != '\0' || value < INT32_MIN || value > INT32_MAX) {
    if (log_) log_->Warning("Preference " + key + " is not a number: \"" + text + "\"");
    return fallback;
  }
  return static_cast<int>(value);
}

// A failed write is logged rather than thrown, unlike a failed file write, so the caller carries
// on.
void LocalStoragePreferences::SetInt(const std::string& key, int value) {
  if (char* why = kt_storage_set((prefix_ + key).c_str(), std::to_string(value).c_str())) {
    std::string reason = TakeString(why);
    if (log_) log_->Warning("Preference " + key + " not stored: " + reason);
  }
}

void LocalStoragePreferences::DeleteKey(const std::string& key) {
  kt_storage_remove((prefix_ + key).c_str());
}

// Parameter values are written as JSON strings and ticks as a number: a=1 on event "start" gives
// {"event":"start","params":{"a":"1"},"ticks":...}.
void ConsoleAnalytics::Event(const std::string& name, const EventParams& params) {
  std::string line = "{\"event\":\"" + JsonEscape(name) + "\",\"params\":{";
  bool first = true;
  for (const auto& [k, v] : params) {
    if (!first) line += ",";
    first = false;
    line += "\"" + JsonEscape(k) + "\":\"" + JsonEscape(v) + "\"";
  }
  line += "},\"ticks\":" + std::to_string(clock_.NowTicks()) + "}";
  kt_console(line.c_str());
}

void BrowserLinkOpener::Open(const std::string& url) {
  // With no predicate set, every link is refused.
  if (!allowed_ || !allowed_(url)) {
    if (Services::Instance && Services::Instance->log)
      Services::Instance->log->Warning("Refused to open link '" + url +
                                       "': only web and mail links are opened");
    return;
  }
  kt_open_tab(url.c_str());
}

void BrowserClipboard::SetText(const std::string& text) {
  // GetText answers from this copy, so pasting inside the game works even when the browser refuses
  // the write.
  text_ = text;
  kt_clipboard_write(text.c_str());
}

void BrowserNotifications::RegisterChannel(const NotificationChannel& channel) {
  channels_[channel.id] = channel;
}

int BrowserNotifications::Schedule(const LocalNotification& n, const std::string& channelId) {
  // Checked before an id is taken, so a refused call uses up no number.
  if (!channels_.count(channelId))
    throw std::invalid_argument("notification channel \"" + channelId + "\" is not registered");
  const int id = nextId_++;
  // The divisor is ticks per millisecond, so a fire time 1.5 seconds ahead gives 1500. A time
  // already past gives a negative delay, which is passed on as 0.
  const double delayMs =
      static_cast<double>(n.fireTicks - clock_.NowTicks()) / (kTicksPerSecond / 1000);
  kt_notify_at(id, delayMs < 0 ? 0 : delayMs, n.title.c_str(), n.text.c_str(), n.largeIcon.c_str());
  return id;
}

std::string BrowserNotifications::Limitation() {
  return "they show while this page is open (a browser cannot send them once it is closed)";
}

void BrowserNotifications::CancelAllScheduled() { kt_notify_cancel_scheduled(); }

void BrowserNotifications::CancelAllDisplayed() { kt_notify_cancel_displayed(); }

void SetTextInput(bool wanted, const std::string& text) {
  kt_text_input(wanted ? 1 : 0, text.c_str());
}

std::vector<TextEdit> TakeTextEdits() {
  std::vector<TextEdit> edits;
  // The swap empties the queue as it hands it over, so each edit is delivered once, in the order
  // it arrived.
  edits.swap(Page().edits);
  return edits;
}

Insets SafeAreaInsets() {
  // The side numbers 0 to 3 follow the field order of Insets.
  return {static_cast<float>(kt_inset(0)), static_cast<float>(kt_inset(1)),
          static_cast<float>(kt_inset(2)), static_cast<float>(kt_inset(3))};
}

// Meant to be called once: another call replaces the callback but adds a second set of listeners,
// and each set would report the same change.
void WatchVisibility(std::function<void(bool hidden)> onVisibility) {
  Page().onVisibility = std::move(onVisibility);
  kt_watch_visibility();
}

}  // namespace kt::web
