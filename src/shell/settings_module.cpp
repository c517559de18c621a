#include "shell/settings_module.h"

#include <stdexcept>

#include "shell/panel_manager.h"
#include "shell/settings_layout.h"
#include "shell/tutorial.h"
#include "state/config_tables.h"

namespace kt {

namespace {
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
  // The songs draw from a source of their own, so music never moves the draws of the world or
  // of the tower's visitors; seeded from the clock, a run on the same clock hears the same songs.
  songRandom_ =
      std::make_unique<SeededRandom>(static_cast<uint64_t>(Service(s.clock, "clock").NowTicks()));
  musicPlayer = std::make_unique<MusicPlayer>(Service(s.audio, "audio"), *s.prefs, *songRandom_,
                                              ctx.Routines(), ctx.tables.game.songs);
  settings = std::make_unique<Settings>(
      ctx.data, s, *musicPlayer, *notificationManager, ctx.Get<Tutorial>(),
      SettingsLinks{ctx.tables.game.privacyLink, ctx.tables.game.chatLink,
                    ctx.tables.game.contactEmail},
      ctx.tables.texts, BuildSettingsScreen(ctx.Get<PanelManager>().allPanels, ctx.tables.texts));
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

SettingsModule::~SettingsModule() {
  registrations_.clear();
  context_.engine.onPause = previousPause_;
  // The screen uses the player, the player the song source: they go in that order.
  settings.reset();
  musicPlayer.reset();
}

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
