#pragma once
// The one object that owns the running game: the engine (scene graph, routines, input), the
// authored scene and every component. The app builds one; each test builds a fresh one with
// fake services, so no state leaks between them.
#include <memory>
#include <string>

#include "app/scene/events_scene.h"
#include "app/scene/home_scene.h"
#include "app/scene/market_scene.h"
#include "app/scene/panels_scene.h"
#include "app/scene/shell_scene.h"
#include "app/scene/theatre_scene.h"
#include "platform/engine.h"
#include "platform/services.h"
#include "shell/door_animation.h"
#include "shell/error_handler.h"
#include "shell/event_manager.h"
#include "shell/movie_premiere.h"
#include "shell/news_paper.h"
#include "shell/panel_manager.h"
#include "shell/security_question_popup.h"
#include "shell/top_bar.h"
#include "shell/tutorial.h"
#include "sim/time_manager.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/movie_data_base.h"
#include "theatres/manage_theatre.h"

namespace kt {

class Scene {
 public:
  // Reads the tables from `contentDir` (a broken table throws TableError naming it) and starts
  // the game: the data manager's start procedure runs over the next frames.
  explicit Scene(Services& services, const std::string& contentDir = KT_CONTENT_DIR);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& GetEngine() { return engine_; }
  UiObject& Root() { return engine_.Root(); }
  const HomeScene& Home() const { return home_; }
  const ContentTables& Tables() const { return tables_; }
  DataManager& Data() { return *dataManager_; }
  TimeManager& Clock() { return *timeManager_; }
  MovieDataBase& Catalogue() { return *movieDataBase_; }
  SecurityQuestionPopup& Dialog() { return *dialog_; }
  ErrorHandler& Errors() { return *errorHandler_; }
  PanelManager& Panels() { return *panelManager_; }
  EventManager& Events() { return *eventManager_; }
  TopBar& Bar() { return *topBar_; }
  Tutorial& Guide() { return *tutorial_; }
  ManageTheatre& Theatres() { return *manageTheatre_; }
  MarketScreens& Market() { return *market_; }
  const TowerComponents& Tower() const { return tower_; }

 private:
  // The panels, the top bar and the pop-up events with their wiring.
  void BuildShell();

  // Keeps Services::Instance pointing at this scene's services while it lives.
  struct ServicesScope {
    Services* previous;
    explicit ServicesScope(Services& s) : previous(Services::Instance) { Services::Instance = &s; }
    ~ServicesScope() { Services::Instance = previous; }
  };

  Services& services_;
  ServicesScope servicesScope_;
  ContentTables tables_;
  Engine engine_;
  HomeScene home_;
  LoadingPanelObjects loading_;
  DialogObjects dialogObjects_;
  ErrorWindowObjects errorObjects_;
  TopBarObjects topBarObjects_;
  PanelObjects panelObjects_;
  TheatreScreenObjects theatreObjects_;
  UiObject* doorImage_ = nullptr;
  NewsPaperObjects newsObjects_;
  PremiereObjects premiereObjects_;

  std::unique_ptr<CountryConfig> countryConfig_;
  std::unique_ptr<MarketingConfig> marketingConfig_;
  std::unique_ptr<BudgetDataBase> budgetDataBase_;
  std::unique_ptr<SecurityQuestionPopup> dialog_;
  std::unique_ptr<ErrorHandler> errorHandler_;
  std::unique_ptr<DataManager> dataManager_;
  std::unique_ptr<Tutorial> tutorial_;
  std::unique_ptr<DoorAnimation> doorAnimation_;
  std::unique_ptr<PanelManager> panelManager_;
  std::unique_ptr<ManageTheatre> manageTheatre_;
  std::unique_ptr<TopBar> topBar_;
  std::unique_ptr<NewsPaper> newsPaper_;
  std::unique_ptr<MoviePremiere> moviePremiere_;
  std::unique_ptr<EventManager> eventManager_;
  std::unique_ptr<MovieDataBase> movieDataBase_;
  std::unique_ptr<TimeManager> timeManager_;  // after the data manager: its pass reads the game
  std::unique_ptr<MarketScreens> market_;     // the movie market and library screens
  TowerComponents tower_;  // last: its doors, floors and rooms go before what they call
};

}  // namespace kt
