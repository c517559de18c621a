#pragma once
// The real services of a run: the desktop window's and the headless run's. Both keep the save,
// preferences and analytics in a real data directory; the headless run replaces the wall clock
// with a settable one and the store's question with an automatic yes.
#include <map>
#include <memory>
#include <string>

#include "platform/desktop_notifications.h"
#include "platform/fake_services.h"
#include "platform/real_services.h"
#include "platform/services.h"

namespace kt {

inline constexpr const char* kGameVersion = "0.1.0";

// Prices the sandbox store shows; a phone store would report them localised.
const std::map<std::string, std::string>& SandboxPrices();

struct AppServices {
  std::unique_ptr<WallClock> clock;
  FakeWallClock* fakeClock = nullptr;  // headless only
  std::unique_ptr<SeededRandom> random;
  std::unique_ptr<SeededRandom> showRandom;
  std::unique_ptr<SeededRandom> nameRandom;
  std::unique_ptr<StreamLog> log;
  std::unique_ptr<FilePreferences> prefs;
  std::unique_ptr<DataDirectory> data;
  BufferedDataDirectory* bufferedData = nullptr;  // `data`, when the tool buffers its files
  std::unique_ptr<JsonLinesAnalytics> analytics;
  std::unique_ptr<Clipboard> clipboard;
  std::unique_ptr<LinkOpener> links;
  std::unique_ptr<Device> device;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<DesktopNotifier> notifier;
  // Shows notifications while the game runs; on a desktop with its own scheduler it only keeps
  // what that scheduler refused.
  std::unique_ptr<LocalNotificationScheduler> notifications;
  std::unique_ptr<CommandRunner> commands;
  std::unique_ptr<DesktopNotificationScheduler> desktopNotifications;  // the window's, if any
  std::unique_ptr<SandboxStore> store;

  Services services;

  void Publish();  // fills `services` from the members
};

// Members shared by both kinds of run: log, preferences, data directory, analytics. With
// `buffered`, the data directory keeps the game's files in memory until flushed (tools that
// fast-forward a game; see BufferedDataDirectory).
enum class DataFiles { ON_DISK, BUFFERED };
void OpenDataServices(AppServices& s, const std::string& dataDir,
                      DataFiles files = DataFiles::ON_DISK);

}  // namespace kt
