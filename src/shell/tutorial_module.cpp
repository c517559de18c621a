#include "shell/tutorial_module.h"

#include <string>

#include "state/config_tables.h"

namespace kt {

namespace {
// Where the finger points, by the names the screens give their objects.
constexpr const char* kTowerContent = "tower/towerContent";
constexpr const char* kMovieListDoor = "tower/towerContent/*/MANAGEMOVIES";
constexpr const char* kFirstTheatreDoor = "tower/towerContent/*/theatre0/door";
constexpr const char* kMovieRowButtons =
    "panels/MANAGEMOVIES/frame/content/movieList/movieContainer/*/buyButton";
constexpr const char* kTheatreRowButtons =
    "panels/MOVIEDETAILS/frame/content/theatreDetailContainer/content/*/SelectTheatre";

// The first of the objects at `path` whose row is shown (rows come and go with the lists).
UiObject* FirstShown(UiObject& root, const std::string& path) {
  for (UiObject* o : root.FindAll(path))
    if (o->ActiveSelf() && (!o->Parent() || o->Parent()->ActiveSelf())) return o;
  return nullptr;
}
}  // namespace

TutorialModule::TutorialModule(GameContext& ctx) : context_(ctx), tutorial_(ctx.Get<Tutorial>()) {
  UiObject& root = ctx.Root();
  UiObject* content = root.Find(kTowerContent);
  // The hole is one storey high: the storey of the movie list's door.
  UiObject* door = root.Find(kMovieListDoor);
  const float storeyHeight = door && door->Parent() ? door->Parent()->LocalRect().h : 0;
  objects = BuildTutorial(root, content, storeyHeight, ctx.tables.texts);
  // Over the panels and the pop-up events, beneath the loading panel and the dialogs.
  if (UiObject* loading = root.Find("loadingPanel"))
    objects.overlay->SetSiblingIndex(loading->SiblingIndex());

  tutorial_.tutorialPopup = objects.popup;
  tutorial_.tutorialText = objects.text;
  tutorial_.tutorialFloorMask = objects.floorMask;
  tutorial_.pointerParent = objects.finger;
  UiObject* r = &root;
  tutorial_.pointTargets[Tutorial::MOVIE_LIST_DOOR] = [r] { return r->Find(kMovieListDoor); };
  tutorial_.pointTargets[Tutorial::MOVIE_DETAILS_SPOT] = [r] {
    return FirstShown(*r, kTheatreRowButtons);
  };
  tutorial_.pointTargets[Tutorial::MOVIE_LIST_SPOT] = [r] {
    return FirstShown(*r, kMovieRowButtons);
  };
  tutorial_.pointTargets[Tutorial::FIRST_THEATRE_DOOR] = [r] { return r->Find(kFirstTheatreDoor); };

  fingerTimer =
      std::make_unique<FingerAutoDeactivate>(*objects.finger, ctx.tables.tutorial.fingerSeconds);
  fingerTimer->whileShown = [this] { tutorial_.PlaceFinger(); };
  fingerTimer->holdWhile = [this] { return objects.popup->ActiveSelf(); };
  tutorial_.fingerTimer = fingerTimer.get();
  registrations_.push_back(ctx.engine.AddComponent(*fingerTimer));
  registrations_.push_back(objects.popup->OnTap([this, &input = ctx.engine.Pointer()] {
    // A tap on the very thing the finger points at is meant for it: the bubble goes on and the
    // tap goes through to it.
    UiObject* pointed = tutorial_.PointedAt();
    UiObject* button = pointed ? Input::TapTarget(pointed) : nullptr;
    const Vec2* at = input.FingerAt();
    const bool through = button && at && pointed->ContainsCanvasPoint(*at);
    tutorial_.ShowNextText();
    if (through && Input::TapTarget(pointed) == button) Input::Tap(*button);
  }));
  ctx.data.hooks.nextTutorialStep = [this] { tutorial_.NextTutorialStep(); };
}

TutorialModule::~TutorialModule() {
  context_.data.hooks.nextTutorialStep = nullptr;
  tutorial_.fingerTimer = nullptr;
  tutorial_.pointTargets = {};
  tutorial_.tutorialPopup = tutorial_.tutorialText = nullptr;
  tutorial_.tutorialFloorMask = tutorial_.pointerParent = nullptr;
}

std::unique_ptr<Module> BuildTutorialModule(GameContext& context) {
  return std::make_unique<TutorialModule>(context);
}

}  // namespace kt
