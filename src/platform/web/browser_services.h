#pragma once
// Services of the game in a browser page: saves and preferences in the page's local storage
// (written synchronously, so a tab closed at any moment keeps the last save), links in a new
// tab, the clipboard, notifications through the browser while the page is open, the store's
// question as an in-page dialog and the on-screen keyboard through a hidden text field. The
// page's own script (web/page.js) draws the dialog and owns the field.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace kt::web {

// Files kept as local-storage items named prefix + file name ("kinotrove:/save.bin"). The
// browser writes an item whole or not at all; a full storage throws FileWriteError.
class LocalStorageDataDirectory : public DataDirectory {
 public:
  explicit LocalStorageDataDirectory(std::string prefix = "kinotrove:");

  std::string Path() override { return prefix_; }
  bool Exists(const std::string& name) override;
  std::optional<std::string> ReadAllText(const std::string& name) override;
  using DataDirectory::WriteAllText;
  void WriteAllText(const std::string& name, const std::string& text,
                    Durability durability) override;
  void Delete(const std::string& name) override;
  std::optional<uint64_t> FileSize(const std::string& name) override;
  bool Rename(const std::string& from, const std::string& to) override;
  // An item is never left half-written: there is nothing to remove.
  int RemoveTemporaries(const std::string& name) override;

 private:
  std::string Key(const std::string& name) const;
  std::string prefix_;
};

// Integer preferences, one local-storage item each ("kinotrove.pref:gamestarted").
class LocalStoragePreferences : public Preferences {
 public:
  explicit LocalStoragePreferences(Log* log, std::string prefix = "kinotrove.pref:");
  bool HasKey(const std::string& key) override;
  int GetInt(const std::string& key, int fallback = 0) override;
  void SetInt(const std::string& key, int value) override;
  void DeleteKey(const std::string& key) override;

 private:
  Log* log_;
  std::string prefix_;
};

// Events as JSON lines on the browser's console.
class ConsoleAnalytics : public Analytics {
 public:
  explicit ConsoleAnalytics(WallClock& clock) : clock_(clock) {}
  void Event(const std::string& name, const EventParams& params) override;

 private:
  WallClock& clock_;
};

// Web and mail links in a new tab, never with a way back to the game's page; any other link is
// refused and logged.
class BrowserLinkOpener : public LinkOpener {
 public:
  explicit BrowserLinkOpener(std::function<bool(const std::string&)> allowed)
      : allowed_(std::move(allowed)) {}
  void Open(const std::string& url) override;

 private:
  std::function<bool(const std::string&)> allowed_;
};

// The text the game copied; also handed to the system clipboard where the page may write it.
class BrowserClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override;
  std::string GetText() override { return text_; }

 private:
  std::string text_;
};

// Notifications through the browser's Notification API, each fired by a timer of the page, so
// they also show while the tab is hidden; none can show once the page is closed (that would
// need a push server).
class BrowserNotifications : public Notifications {
 public:
  explicit BrowserNotifications(WallClock& clock) : clock_(clock) {}
  void RegisterChannel(const NotificationChannel& channel) override;
  // Throws std::invalid_argument when the channel was never registered.
  int Schedule(const LocalNotification& n, const std::string& channelId) override;
  void CancelAllScheduled() override;
  void CancelAllDisplayed() override;
  void Poll() override {}
  std::string Limitation() override;

 private:
  WallClock& clock_;
  std::map<std::string, NotificationChannel> channels_;
  int nextId_ = 1;
};

// The on-screen keyboard: while the game wants text, a hidden field of the page has the focus
// and what is typed into it comes back as edits.
struct TextEdit {
  enum class Kind { TYPED, BACKSPACE, SUBMIT };  // SUBMIT: Enter, or the keyboard closed
  Kind kind;
  std::string text;  // TYPED
};
// `text`: what the field holds when it opens.
void SetTextInput(bool wanted, const std::string& text);
// The edits made in the field since the last call.
std::vector<TextEdit> TakeTextEdits();

// The screen's safe area in CSS pixels: insets from the left, top, right and bottom.
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
};
Insets SafeAreaInsets();

// Writes what is pending and pauses (true) or resumes (false) when the page is hidden or shown;
// `onVisibility` runs inside the browser's event, before it returns.
void WatchVisibility(std::function<void(bool hidden)> onVisibility);

}  // namespace kt::web
