#include "app/scene/scene.h"

namespace kt {

namespace {
// The error window is on in every build: players copy what it shows into their reports.
constexpr bool kErrorReporterActive = true;
}  // namespace

Scene::Scene(Services& services, const std::string& contentDir)
    : services_(services), servicesScope_(services), tables_(LoadContentTables(contentDir)) {
  engine_.onException = [this](const std::string& message, const std::string& trace) {
    if (services_.log) services_.log->Exception(message, trace);
  };

  // The authored scene, bottom to top.
  UiObject& root = engine_.Root();
  home_ = BuildHomeScene(root, tables_.theatres);
  topBarObjects_ = BuildTopBar(root);
  panelObjects_ = BuildPanels(root);
  auto content = [this](PanelType t) {
    return panelObjects_.allPanels[static_cast<size_t>(t)]->Find("frame/content");
  };
  theatreObjects_ =
      BuildTheatreScreens(*content(PanelType::MANAGETHEATRE), *content(PanelType::BUYTHEATRE));
  newsObjects_ = BuildNewsPaper(root);
  premiereObjects_ = BuildPremiere(root);
  // Covers panels and events while it fades, so nothing pops up over a half-black screen.
  doorImage_ = &BuildDoorOverlay(root);
  // The load-failure question is asked while the loading panel shows, so the dialog is above it.
  loading_ = BuildLoadingPanel(root);
  dialogObjects_ = BuildDialog(root);
  errorObjects_ = BuildErrorWindow(root);

  // Tables that live as components.
  countryConfig_ = std::make_unique<CountryConfig>(tables_.countries);
  marketingConfig_ = std::make_unique<MarketingConfig>(tables_.campaigns);
  budgetDataBase_ =
      std::make_unique<BudgetDataBase>(tables_.budgetItems, ReadContentFile(contentDir + "/" + kBudgetGenreTable));

  dialog_ = std::make_unique<SecurityQuestionPopup>(
      *dialogObjects_.popupPanel, *dialogObjects_.questionTitle, *dialogObjects_.questionLabel,
      std::array<UiObject*, 2>{dialogObjects_.yes->Find("label"), dialogObjects_.no->Find("label")});
  dialogObjects_.yes->OnTap([this] { dialog_->ButtonPressed(true); });
  dialogObjects_.no->OnTap([this] { dialog_->ButtonPressed(false); });

  errorHandler_ = std::make_unique<ErrorHandler>(services_, *errorObjects_.errorWindow, *errorObjects_.errorText,
                                                 kErrorReporterActive);
  errorObjects_.closeButton->OnTap([this] { errorHandler_->CloseError(); });
  errorObjects_.copyButton->OnTap([this] { errorHandler_->CopyToClipboard(); });

  movieDataBase_ = std::make_unique<MovieDataBase>(contentDir);
  timeManager_ = std::make_unique<TimeManager>(engine_, TimeManager::ReadSalesTable(contentDir));

  DataManager::Hooks hooks;
  hooks.initDataBase = [this] { movieDataBase_->InitDataBase(); };
  hooks.startEventCalculation = [this] { timeManager_->StartEventCalculation(); };
  hooks.showCustomQuestion = [this](const std::string& title, const std::string& question, const std::string& yes,
                                    const std::string& no, std::function<void(bool)> answer) {
    dialog_->ShowCustomQuestion(title, question, yes, no, std::move(answer));
  };
  dataManager_ = std::make_unique<DataManager>(engine_, services_, tables_, std::move(hooks));
  dataManager_->loadingPanel = loading_.panel;
  engine_.AddComponent(dataManager_.get());
  engine_.AddComponent(timeManager_.get());
  engine_.onPause = [this](bool paused) { dataManager_->OnApplicationPause(paused); };
  BuildShell();
  tower_.Build(home_, engine_, *dataManager_, *timeManager_, manageTheatre_.get());

  dataManager_->Start();
}

void Scene::BuildShell() {
  tutorial_ = std::make_unique<Tutorial>();
  doorAnimation_ = std::make_unique<DoorAnimation>(engine_.Routines(), *doorImage_);
  panelManager_ = std::make_unique<PanelManager>(panelObjects_.allPanels, *doorAnimation_,
                                                 *panelObjects_.invisibleInputField, services_.log);
  for (UiObject* close : panelObjects_.closeButtons) close->OnTap([this] { panelManager_->CloseActivePanel(); });
  panelManager_->inputPreview = panelObjects_.inputPreview;
  panelManager_->inputPreviewText = panelObjects_.inputPreviewText;
  panelObjects_.inputDone->OnTap([this] { panelManager_->FinishInput(); });
  topBarObjects_.shopButton->OnTap([this] { panelManager_->ShowPanel(PanelType::IAPSHOP); });

  manageTheatre_ = std::make_unique<ManageTheatre>(*dataManager_, *panelManager_, tables_.theatres,
                                                   theatreObjects_.screens);
  theatreObjects_.upgradesButton->OnTap([this] { panelManager_->ShowPanel(PanelType::THEATREUPGRADE); });
  theatreObjects_.modernizeButton->OnTap([this] { panelManager_->ShowPanel(PanelType::MODERNIZE); });

  topBar_ = std::make_unique<TopBar>(*dataManager_, *topBarObjects_.moneyDisplay, *topBarObjects_.timeDisplay,
                                     *topBarObjects_.dateDisplay);
  newsPaper_ = std::make_unique<NewsPaper>(engine_.Routines(), services_, *dataManager_, newsObjects_.news);
  newsObjects_.closeButton->OnTap([this] { newsPaper_->CloseNews(); });
  moviePremiere_ = std::make_unique<MoviePremiere>(engine_.Routines(), *premiereObjects_.moviePremierePanel,
                                                   *premiereObjects_.movieTitle, *premiereObjects_.movieRating);
  moviePremiere_->closeButton = premiereObjects_.closeButton;
  premiereObjects_.closeButton->OnTap([this] { moviePremiere_->ClosePremiere(); });
  eventManager_ = std::make_unique<EventManager>(*panelManager_, loading_.panel, dialog_.get(), *newsPaper_,
                                                 *moviePremiere_, services_.log);

  engine_.AddComponent(panelManager_.get());
  engine_.AddComponent(topBar_.get());
  engine_.AddComponent(eventManager_.get());
  engine_.AddComponent(newsPaper_.get());
  market_ = std::make_unique<MarketScreens>(engine_, panelObjects_.allPanels);
}

Scene::~Scene() {
  engine_.RemoveComponent(newsPaper_.get());
  engine_.RemoveComponent(eventManager_.get());
  engine_.RemoveComponent(topBar_.get());
  engine_.RemoveComponent(panelManager_.get());
  engine_.onPause = nullptr;
  engine_.RemoveComponent(timeManager_.get());
  engine_.RemoveComponent(dataManager_.get());
}

}  // namespace kt
