#include "shell/settings_module.h"

#include <stdexcept>

#include "shell/panel_manager.h"
#include "shell/settings_layout.h"
#include "shell/tutorial.h"

namespace kt {

namespace {
// The build's outside links.
const SettingsLinks kLinks = {"https://kinotrove.example/privacy",
                              "https://chat.kinotrove.example/invite", "hello@kinotrove.example"};

template <class T>
T& Service(T* s, const char* what) {
  if (!s) throw std::logic_error(std::string("the ") + what + " service is missing");
  return *s;
}
}  // namespace

SettingsModule::SettingsModule(GameContext& ctx) : context_(ctx) {
  Services& s = ctx.services;
  notificationManager = std::make_unique<NotificationManager>(
      ctx.data, Service(s.notifications, "notification"), Service(s.prefs, "preferences"));
  musicPlayer = std::make_unique<MusicPlayer>(Service(s.audio, "audio"), *s.prefs,
                                              Service(s.random, "random"), ctx.Routines(),
                                              ctx.tables.game.songs);
  settings = std::make_unique<Settings>(ctx.data, s, *musicPlayer, *notificationManager,
                                        ctx.Get<Tutorial>(), kLinks,
                                        BuildSettingsScreen(ctx.Get<PanelManager>().allPanels));
  registrations_.push_back(ctx.engine.AddComponent(*settings));

  // The app's pause goes to the earlier listeners (the save) first, then here.
  previousPause_ = ctx.engine.onPause;
  ctx.engine.onPause = [this](bool paused) {
    if (previousPause_) previousPause_(paused);
    OnApplicationPause(paused);
  };
  ctx.Provide(*notificationManager);
  ctx.Provide(*musicPlayer);
  ctx.Provide(*settings);
}

SettingsModule::~SettingsModule() { context_.engine.onPause = previousPause_; }

void SettingsModule::OnApplicationPause(bool paused) {
  notificationManager->OnApplicationPause(paused);
  if (paused)
    musicPlayer->PauseMusic();
  else if (musicPlayer->MusicOn())
    musicPlayer->UnPauseMusic();
}

std::unique_ptr<Module> BuildSettingsModule(GameContext& context) {
  return std::make_unique<SettingsModule>(context);
}

}  // namespace kt
