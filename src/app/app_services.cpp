#include "app/app_services.h"

#include <filesystem>

namespace kt {

void AppServices::Publish() {
  services.clock = clock.get();
  services.random = random.get();
  services.showRandom = showRandom.get();
  services.nameRandom = nameRandom.get();
  services.prefs = prefs.get();
  services.data = data.get();
  services.analytics = analytics.get();
  services.log = log.get();
  services.clipboard = clipboard.get();
  services.links = links.get();
  services.device = device.get();
  services.audio = audio.get();
  services.notifications = desktopNotifications
                               ? static_cast<Notifications*>(desktopNotifications.get())
                               : notifications.get();
  services.store = store.get();
}

void OpenDataServices(AppServices& s, const std::string& dataDir, DataFiles files) {
  s.data = std::make_unique<DiskDataDirectory>(dataDir);
  s.bufferedData = nullptr;
  if (files == DataFiles::BUFFERED) {
    auto buffered = std::make_unique<BufferedDataDirectory>(std::move(s.data));
    s.bufferedData = buffered.get();
    s.data = std::move(buffered);
  }
  std::filesystem::path dir(s.data->Path());
  s.log = std::make_unique<StreamLog>();
  s.prefs = std::make_unique<FilePreferences>((dir / DataFileName(kPreferencesFile)).string(),
                                              s.log.get());
  s.analytics = std::make_unique<JsonLinesAnalytics>((dir / "analytics.jsonl").string(), *s.clock,
                                                     s.log.get());
}

}  // namespace kt
