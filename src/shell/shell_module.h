#pragma once
// The frame around every screen as one module: the panels and their manager, the top bar, the
// pop-up events (newspaper, premiere) and their queue, the loading panel, the yes/no dialog,
// the error window and the tutorial. It binds the World's ports to them, so the model reaches
// the screens through it.
#include <memory>
#include <vector>

#include "platform/event.h"
#include "shell/door_animation.h"
#include "shell/error_handler.h"
#include "shell/event_manager.h"
#include "shell/events_layout.h"
#include "shell/game_context.h"
#include "shell/loading_screen.h"
#include "shell/movie_premiere.h"
#include "shell/news_paper.h"
#include "shell/panel_manager.h"
#include "shell/panels_layout.h"
#include "shell/security_question_popup.h"
#include "shell/shell_layout.h"
#include "shell/sound_effects.h"
#include "shell/top_bar.h"
#include "shell/tutorial.h"

namespace kt {

class ShellModule : public Module {
 public:
  explicit ShellModule(GameContext& context);
  ~ShellModule() override;

  // The Back key: closes the error window, answers the dialog with no, dismisses the guide's text,
  // closes the pop-up event, or goes back from the open panel one level, whichever is on top.
  void Back();

  TopBarObjects topBarObjects;
  PanelObjects panelObjects;
  LoadingPanelObjects loading;

  std::unique_ptr<SecurityQuestionPopup> dialog;
  std::unique_ptr<ErrorHandler> errorHandler;
  std::unique_ptr<Tutorial> tutorial;
  std::unique_ptr<DoorAnimation> doorAnimation;
  std::unique_ptr<PanelManager> panelManager;
  std::unique_ptr<TopBar> topBar;
  std::unique_ptr<SoundEffects> soundEffects;  // null without preferences (some tests)
  std::unique_ptr<NewsPaper> newsPaper;
  std::unique_ptr<MoviePremiere> moviePremiere;
  std::unique_ptr<EventManager> eventManager;
  std::unique_ptr<LoadingScreen> loadingScreen;

 private:
  GameContext& context_;
  std::unique_ptr<PortBinding<EventQueue>> eventPort_;
  std::unique_ptr<PortBinding<MoneyDisplay>> moneyPort_;
  std::unique_ptr<PortBinding<FrameRateProbe>> probePort_;
  std::vector<Subscription> registrations_;  // taps and per-frame updates; undone first
};

std::unique_ptr<Module> BuildShellModule(GameContext& context);

}  // namespace kt
