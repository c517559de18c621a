/*
 * Builds the services that live in the data directory and hands out plain pointers to what
 * AppServices owns. The clock must be set before OpenDataServices runs, and Publish has to come
 * after it, because it copies the pointers once and a member replaced later would leave a stale
 * one in `services`.
 */
#include "app/app_services.h"

#include <filesystem>

namespace kt {

const std::map<std::string, std::string>& SandboxPrices() {
  static const std::map<std::string, std::string> prices = {
      {"2euro_google", "2.00 EUR"},   {"5euro_google", "5.00 EUR"},
      {"10euro_google", "10.00 EUR"}, {"20euro_google", "20.00 EUR"},
      {"50euro_google", "50.00 EUR"}, {"timemachine_google", "4.00 EUR"}};
  return prices;
}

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
    // Taken before the move below: moving a unique_ptr passes on ownership but leaves the object
    // where it is, so this plain pointer stays good as long as `data` holds it.
    s.bufferedData = buffered.get();
    s.data = std::move(buffered);
  }
  std::filesystem::path dir(s.data->Path());
  // The log comes before the preferences and the analytics, which both take its pointer.
  s.log = std::make_unique<StreamLog>();
  s.prefs = std::make_unique<FilePreferences>((dir / DataFileName(kPreferencesFile)).string(),
                                              s.log.get());
  s.analytics = std::make_unique<JsonLinesAnalytics>((dir / "analytics.jsonl").string(), *s.clock,
                                                     s.log.get());
}

}  // namespace kt
