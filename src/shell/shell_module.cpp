/*
 * Assembles the frame around the screens and connects it to the game. The constructor creates the
 * interface objects from bottom to top, then the controllers that drive them, and then binds the
 * world's ports, so that model calls through those ports reach the event queue, the top bar and
 * the panel manager. Taps travel the other way, from button subscriptions into the controllers.
 * The controllers hold pointers and references to one another, so both the order of construction
 * here and the order of the members in the class matter. Back() asks the same controllers which of
 * them is on top.
 */
#include "shell/shell_module.h"

#include <array>
#include <string>

#include "state/config_tables.h"

namespace kt {

namespace {
// The error window is on in every build: players copy what it shows into their reports.
constexpr bool kErrorReporterActive = true;
}  // namespace

// The handlers capture `this` and read the member pointers only when they run, so the module must
// stay at its address for as long as they are registered.
ShellModule::ShellModule(GameContext& ctx) : context_(ctx) {
  // The frame, bottom to top, over whatever the modules after this one put beneath it.
  UiObject& root = ctx.Root();
  topBarObjects = BuildTopBar(root, ctx.tables.texts);
  panelObjects = BuildPanels(root, ctx.tables.texts);
  const NewsPaperObjects newsObjects = BuildNewsPaper(root, ctx.tables.texts);
  const PremiereObjects premiereObjects = BuildPremiere(root, ctx.tables.texts);
  // Covers panels and events while it fades, so nothing pops up over a half-black screen.
  UiObject& doorImage = BuildDoorOverlay(root);
  // The load-failure question is asked while the loading panel shows, so the dialog is above it.
  loading = BuildLoadingPanel(root, ctx.tables.texts);
  const DialogObjects dialogObjects = BuildDialog(root, ctx.tables.texts);
  // Built last, so that an error can be read and closed over the rest of the frame, the dialog
  // included.
  const ErrorWindowObjects errorObjects = BuildErrorWindow(root, ctx.tables.texts);

  // The popup gets the label children rather than the buttons, in the order yes, no, which is also
  // the order of the texts in ShowCustomQuestion.
  dialog = std::make_unique<SecurityQuestionPopup>(
      *dialogObjects.popupPanel, *dialogObjects.questionTitle, *dialogObjects.questionLabel,
      std::array<UiObject*, 2>{dialogObjects.yes->Find("label"), dialogObjects.no->Find("label")});
  registrations_.push_back(dialogObjects.yes->OnTap([this] { dialog->ButtonPressed(true); }));
  registrations_.push_back(dialogObjects.no->OnTap([this] { dialog->ButtonPressed(false); }));
  // The hook lives in the context's data, not in this module, and it captures `this`; that is why
  // the destructor has to clear it.
  ctx.data.hooks.showCustomQuestion = [this](const std::string& title, const std::string& question,
                                             const std::string& yes, const std::string& no,
                                             std::function<void(bool)> answer) {
    dialog->ShowCustomQuestion(title, question, yes, no, std::move(answer));
  };

  errorHandler = std::make_unique<ErrorHandler>(ctx.services, *errorObjects.errorWindow,
                                                *errorObjects.errorText, kErrorReporterActive);
  registrations_.push_back(errorObjects.closeButton->OnTap([this] { errorHandler->CloseError(); }));
  registrations_.push_back(
      errorObjects.copyButton->OnTap([this] { errorHandler->CopyToClipboard(); }));

  // A panel cell that is no number throws TableError out of this constructor.
  tutorial = std::make_unique<Tutorial>(ctx.world, ReadTutorialItems(ctx.tables.tutorialTexts),
                                        ctx.tables.tutorial);
  doorAnimation = std::make_unique<DoorAnimation>(ctx.Routines(), doorImage, &ctx.engine.Pointer());
  panelManager = std::make_unique<PanelManager>(panelObjects.allPanels, *doorAnimation,
                                                *panelObjects.invisibleInputField,
                                                ctx.engine.Pointer(), ctx.services.log);
  // A borrowed pointer: `tutorial` is declared before `panelManager`, so it is destroyed after it.
  panelManager->tutorial = tutorial.get();
  panelManager->maxNameLength = static_cast<size_t>(ctx.tables.game.maxNameLength);
  ctx.engine.Pointer().SetDoubleTap(ctx.tables.game.doubleTapSeconds,
                                    ctx.tables.game.doubleTapDistance);
  // One handler serves all the close buttons: it closes whichever panel is active, not the panel
  // that the button belongs to.
  for (UiObject* close : panelObjects.closeButtons)
    registrations_.push_back(close->OnTap([this] { panelManager->CloseActivePanel(); }));
  panelManager->inputPreview = panelObjects.inputPreview;
  panelManager->inputPreviewText = panelObjects.inputPreviewText;
  registrations_.push_back(panelObjects.inputDone->OnTap([this] { panelManager->FinishInput(); }));
  registrations_.push_back(
      topBarObjects.shopButton->OnTap([this] { panelManager->ShowPanel(PanelType::IAPSHOP); }));

  topBar = std::make_unique<TopBar>(ctx.data, ctx.clock, *topBarObjects.moneyDisplay,
                                    *topBarObjects.timeDisplay, *topBarObjects.dateDisplay);
  newsPaper = std::make_unique<NewsPaper>(ctx.Routines(), ctx.services, ctx.data, newsObjects.news);
  registrations_.push_back(newsObjects.closeButton->OnTap([this] { newsPaper->CloseNews(); }));
  moviePremiere =
      std::make_unique<MoviePremiere>(ctx.Routines(), *premiereObjects.moviePremierePanel,
                                      *premiereObjects.movieTitle, *premiereObjects.movieRating);
  moviePremiere->closeButton = premiereObjects.closeButton;
  moviePremiere->stars = premiereObjects.stars;
  registrations_.push_back(
      premiereObjects.closeButton->OnTap([this] { moviePremiere->ClosePremiere(); }));
  // The panel manager, dialog, newspaper and premiere are borrowed, so they must exist by now. The
  // event manager is declared after them and therefore destroyed before them.
  eventManager = std::make_unique<EventManager>(*panelManager, loading.panel, dialog.get(),
                                                *newsPaper, *moviePremiere, ctx.services.log);
  eventManager->save = [&data = ctx.data] { data.SaveState(); };
  loadingScreen =
      std::make_unique<LoadingScreen>(ctx.data, ctx.clock, *loading.panel, loading.text);

  // The bindings are declared after the controllers they refer to, so they are destroyed while
  // those controllers still exist.
  eventPort_ = std::make_unique<PortBinding<EventQueue>>(ctx.world.events, *eventManager);
  moneyPort_ = std::make_unique<PortBinding<MoneyDisplay>>(ctx.world.moneyDisplay, *topBar);
  probePort_ =
      std::make_unique<PortBinding<FrameRateProbe>>(ctx.world.frameRateProbe, *panelManager);

  registrations_.push_back(ctx.engine.Pointer().onBack.Subscribe([this] { Back(); }));
  topBar->spentDisplay = panelObjects.spentDisplay;
  // Without preferences there is no sound switch to read and `soundEffects` stays null. The two
  // callbacks that use it are set inside this block, so they need no null test.
  if (ctx.services.prefs) {
    soundEffects = std::make_unique<SoundEffects>(ctx.services.audio, *ctx.services.prefs);
    registrations_.push_back(
        ctx.engine.Pointer().onFingerTap.Subscribe([this] { soundEffects->Tap(); }));
    topBar->onSpent = [this] { soundEffects->Purchase(); };
  }

  // Per-frame updates are registered after the wiring above, so no Update meets a half-connected
  // controller.
  registrations_.push_back(ctx.engine.AddComponent(*panelManager));
  registrations_.push_back(ctx.engine.AddComponent(*topBar));
  registrations_.push_back(ctx.engine.AddComponent(*eventManager));
  registrations_.push_back(ctx.engine.AddComponent(*newsPaper));

  ctx.Provide(*panelManager);
  ctx.Provide(*dialog);
  ctx.Provide(*tutorial);
  ctx.Provide(*eventManager);
  ctx.Provide(*topBar);
  ctx.Provide(*errorHandler);
  ctx.Provide(*newsPaper);
  ctx.Provide(*moviePremiere);
  ctx.Provide(*loadingScreen);
}

// The body runs before the members are destroyed, so the hook is gone before the dialog it would
// call.
ShellModule::~ShellModule() { context_.data.hooks.showCustomQuestion = nullptr; }

// One press does one thing: the first branch that matches ends the chain. With the error window
// over a question, the first press closes the error and the second answers no. The order of the
// tests must follow the order on screen, or a press would act on something covered.
void ShellModule::Back() {
  // The topmost thing that can be closed goes, as its own close control would do it.
  if (errorHandler->errorWindow->ActiveSelf()) {
    errorHandler->CloseError();
  } else if (dialog->Asking()) {
    dialog->ButtonPressed(false);  // the answer that changes nothing
  } else if (loading.panel->ActiveSelf()) {
    return;  // the game is still being worked out under it
  } else if (tutorial->Showing()) {
    tutorial->ShowNextText();  // as a tap on the bubble: the guide's text is on top
  } else if (eventManager->CloseCover()) {
    // CloseCover() has already done its work inside the condition; true means that the press is
    // used up.
    return;  // what comes before the events, over them and the panels
  } else if (newsPaper->parent->ActiveSelf()) {
    newsPaper->CloseNews();
  } else if (moviePremiere->moviePremierePanel->ActiveSelf()) {
    moviePremiere->ClosePremiere();
  } else if (eventManager->ShowingCeremony()) {
    // A ceremony without a skip callback still uses up the press, so the panel beneath it stays as
    // it is.
    if (eventManager->skipCeremony) eventManager->skipCeremony();
  } else if (panelManager->PanelOpen()) {
    panelManager->Back();  // one level: to the panel this one came from, or the tower
  }
}

std::unique_ptr<Module> BuildShellModule(GameContext& context) {
  return std::make_unique<ShellModule>(context);
}

}  // namespace kt
