/*
 * Runs the first-run guide as a small state machine whose step is saved in the game's tutorial
 * record. OnPanelOpened() queues a panel's texts or, back on the tower, runs the current base step
 * through NextTutorialStep(). ShowNextText() empties the queue one text per call, and once it is
 * empty the saved step decides what follows: the next step, a finger on a target, or marking the
 * panel as seen. The finger is placed by looking its target up each time, and a separate timer
 * component hides it again.
 */
#include "shell/tutorial.h"

#include <utility>

#include "shell/panel_manager.h"
#include "state/csv_reader.h"

namespace kt {

namespace {
constexpr int kPanelColumn = 0;
constexpr int kTextColumn = 1;
constexpr const char* kTableName = "the tutorial texts";
}  // namespace

// Rows with the panels 3, 3, 5, 3 give three items, holding two, one and one texts.
std::vector<TutorialItem> ReadTutorialItems(std::string_view csvText) {
  const CsvGrid grid = CSVReader::SplitFile(csvText);
  std::vector<TutorialItem> items;
  // Line 0 is the header.
  for (int line = 1; line < grid.Height(); ++line) {
    const std::optional<std::string> panel = grid.Cell(kPanelColumn, line);
    // An empty panel cell means the end of the table, so it is tested before the number is read,
    // where it would count as an error.
    if (!panel || panel->empty()) break;
    const int panelID = ReadInt32Cell(grid, kPanelColumn, line, kTableName);
    if (items.empty() || items.back().panelID != panelID) items.push_back({panelID, {}});
    std::string text = grid.Cell(kTextColumn, line).value_or("");
    if (!text.empty() && text.back() == '\r') text.pop_back();  // saved with Windows line ends
    items.back().texts.push_back(std::move(text));
  }
  return items;
}

// ---------------------------------------------------------------- FingerAutoDeactivate

FingerAutoDeactivate::FingerAutoDeactivate(UiObject& f, float delaySeconds)
    : finger(&f), delay(delaySeconds) {}

// Needed because Update() notices a new showing only by having seen the object hidden in an
// earlier frame.
void FingerAutoDeactivate::Restart() {
  shownFor_ = 0;
  wasShown_ = finger->ActiveSelf();
}

void FingerAutoDeactivate::Update(float dt) {
  if (!finger->ActiveSelf()) {
    wasShown_ = false;
    return;
  }
  if (!wasShown_) {
    wasShown_ = true;
    shownFor_ = 0;
  }
  if (whileShown) whileShown();
  // Held time is left out, not reset: the count goes on from where it stood.
  if (holdWhile && holdWhile()) return;
  shownFor_ += dt;
  if (shownFor_ >= delay) {
    finger->Hide();
    wasShown_ = false;
  }
}

// ---------------------------------------------------------------- Tutorial

Tutorial::Tutorial(World& world, std::vector<TutorialItem> items, TutorialConfig config)
    : tutorialItems(std::move(items)), world_(world), config_(config) {}

Tutorial::~Tutorial() = default;

// No game reads the same as a finished guide.
int Tutorial::BaseTutorialIndex() const {
  return world_.game ? world_.game->tutorial.baseTutorialIndex : kFinished;
}

void Tutorial::SetIndex(int index) {
  world_.Game().tutorial.baseTutorialIndex = index;
  world_.Save();
}

void Tutorial::SendStep(const std::string& step) {
  if (world_.services.analytics) world_.services.analytics->Event("tutorial", {{"step", step}});
}

void Tutorial::HideFinger() {
  if (pointerParent) pointerParent->Hide();
}

void Tutorial::ShowFinger(int target) {
  if (!pointerParent || target < 0 || target >= kTargets) return;
  fingerTarget_ = target;
  // A target that is not on screen gets no finger rather than one pointing at nothing.
  if (pointTargets[static_cast<size_t>(target)] && !pointTargets[static_cast<size_t>(target)]())
    return;
  PlaceFinger();
  pointerParent->Show();
  if (fingerTimer) fingerTimer->Restart();
}

// The position is relative to the parent's corner, which relies on the finger being anchored
// there. A target centre at (500, 900) in a parent starting at (20, 100) gives (480, 800).
void Tutorial::PlaceFinger() {
  if (!pointerParent || fingerTarget_ < 0 || !pointerParent->Parent()) return;
  const TargetLookup& lookup = pointTargets[static_cast<size_t>(fingerTarget_)];
  UiObject* target = lookup ? lookup() : nullptr;
  if (!target) return;
  // The finger's tip (its pivot) on the middle of the target.
  const Vec2 at = target->CanvasRect().Center();
  const Rect frame = pointerParent->Parent()->CanvasRect();
  pointerParent->rect.anchoredPosition = {at.x - frame.x, at.y - frame.y};
}

UiObject* Tutorial::PointedAt() const {
  if (!pointerParent || !pointerParent->ActiveSelf() || fingerTarget_ < 0) return nullptr;
  const TargetLookup& lookup = pointTargets[static_cast<size_t>(fingerTarget_)];
  return lookup ? lookup() : nullptr;
}

void Tutorial::ShowMask(float y) {
  if (!tutorialFloorMask) return;
  tutorialFloorMask->rect.anchoredPosition.y = y;
  tutorialFloorMask->Show();
}

void Tutorial::HideMask() {
  if (tutorialFloorMask) tutorialFloorMask->Hide();
}

// The list is indexed by panel and grows on demand: with 2 entries, panel 4 adds three unseen ones
// before its own is set.
void Tutorial::MarkShown(int panelID) {
  // Nothing to mark before any panel's texts were queued.
  if (panelID < 0) return;
  List<bool>& shown = world_.Game().tutorial.panelTutorialShown;
  while (shown.size() <= static_cast<size_t>(panelID)) shown.Add(false);
  shown.Set(static_cast<size_t>(panelID), true);
  world_.Save();
}

// Runs the saved step without advancing it, except for the closing step, so coming back to the
// tower repeats the step the player is on. A finished guide, at -1, fails the range test and sends
// nothing to analytics.
void Tutorial::NextTutorialStep() {
  if (!world_.game) return;
  const int index = BaseTutorialIndex();
  if (index < kWelcome || index > kClosing) return;
  SendStep(std::to_string(index));
  switch (index) {
    case kWelcome:
      textsToShow.push_back(kWelcomeText);
      ShowNextText();
      break;
    case kToMovieList:
      ShowMask(config_.movieListMaskY);
      textsToShow.push_back(kMovieListText);
      ShowFinger(MOVIE_LIST_DOOR);
      ShowNextText();
      break;
    case kInMovieList:
      ShowMask(config_.movieListMaskY);
      ShowFinger(MOVIE_LIST_DOOR);
      break;
    case kToTheatre:
      ShowMask(config_.firstTheatreMaskY);
      ShowFinger(FIRST_THEATRE_DOOR);
      textsToShow.push_back(kTheatreText);
      ShowNextText();
      break;
    case kClosing:
      HideMask();
      textsToShow.push_back(kClosingText);
      ShowNextText();
      // Finished is saved as soon as the closing text is up, so a restart does not show that text
      // again.
      SetIndex(kFinished);
      break;
    default:
      break;
  }
}

// Also called directly by the steps, right after they queue a text; that text, or an older one
// still waiting, is then shown and the switch below is not reached.
void Tutorial::ShowNextText() {
  if (!textsToShow.empty()) {
    shownText_ = std::move(textsToShow.front());
    textsToShow.pop_front();
    if (tutorialText) tutorialText->GetText().text = shownText_;
    if (tutorialPopup) tutorialPopup->Show();
    return;
  }
  if (tutorialPopup) tutorialPopup->Hide();
  if (!world_.game) return;
  switch (BaseTutorialIndex()) {
    case kWelcome:
      // The new index has to be saved first, because NextTutorialStep() reads it back to choose
      // what to run.
      SetIndex(kToMovieList);
      NextTutorialStep();
      break;
    case kToMovieList:
      SetIndex(kInMovieList);
      NextTutorialStep();
      break;
    case kInMovieList:
      // The panel is not marked as seen here, so its texts can come again the next time it opens
      // during this step.
      if (savePanelID == static_cast<int>(PanelType::MANAGEMOVIES)) ShowFinger(MOVIE_LIST_SPOT);
      if (savePanelID == static_cast<int>(PanelType::MOVIEDETAILS)) ShowFinger(MOVIE_DETAILS_SPOT);
      break;
    case kToTheatre:
      break;
    case kClosing:
    case kFinished:
      MarkShown(savePanelID);
      break;
    default:
      break;
  }
}

// The text joins the end of the queue, so an older waiting text is shown before it.
void Tutorial::ShowCustomTutorial(const std::string& toShow) {
  textsToShow.push_back(toShow);
  ShowNextText();
}

void Tutorial::OnPanelOpened(int panelID) {
  if (panelID == static_cast<int>(PanelType::NONE)) {
    NextTutorialStep();
    return;
  }
  if (!world_.game || panelID < 0) return;
  GameData& game = world_.Game();
  List<bool>& shown = game.tutorial.panelTutorialShown;
  // A panel beyond the end of the record is added as unseen and reported once; after that the list
  // is long enough.
  if (shown.size() <= static_cast<size_t>(panelID)) {
    while (shown.size() <= static_cast<size_t>(panelID)) shown.Add(false);
    if (world_.services.analytics)
      world_.services.analytics->Event("error", {{"no_step_list", std::to_string(panelID)}});
  }
  if (shown[static_cast<size_t>(panelID)]) return;
  for (const TutorialItem& item : tutorialItems) {
    if (item.panelID != panelID) continue;
    textsToShow.insert(textsToShow.end(), item.texts.begin(), item.texts.end());
    // The theatre's first look moves the guide on before its texts are read. When the last one is
    // tapped away, ShowNextText() finds the closing step and marks this panel as seen; the closing
    // text itself waits for the return to the tower.
    if (panelID == static_cast<int>(PanelType::MANAGETHEATRE) &&
        game.tutorial.baseTutorialIndex == kToTheatre)
      SetIndex(kClosing);
    break;
  }
  // Set before the call because a panel without texts may leave the queue empty, and
  // ShowNextText() then uses this ID at once.
  savePanelID = panelID;
  ShowNextText();
}

}  // namespace kt
