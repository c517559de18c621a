#pragma once
// The first-run guide. A speech bubble shows queued texts one at a time (a tap shows the next), a
// pointing finger shows the player where to tap, and a dimming mask over the tower leaves one
// storey in view. The base tutorial walks a new game through five steps, from the welcome to the
// first look at a theatre; besides, the first time each panel opens its texts are shown. Progress
// lives in the game's tutorial record, so it survives restarts; the queue does not.
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"
#include "state/config_tables.h"
#include "state/world.h"

namespace kt {

// The texts of one panel, in the order they are shown.
struct TutorialItem {
  int panelID = 0;  // a PanelType value
  std::vector<std::string> texts;
};

// The guide's text table: a header line, then one text a line, the panel in field one and the
// text in field two. Lines of the same panel that follow one another make one item; a panel that
// comes again later starts another item (which is never looked up: the first one wins). Reading
// stops at the first line without a panel. A panel that is no number throws TableError.
std::vector<TutorialItem> ReadTutorialItems(std::string_view csvText);

// Hides its object `delay` seconds after each time it is shown, whoever showed it.
class FingerAutoDeactivate : public Component {
 public:
  FingerAutoDeactivate(UiObject& finger, float delaySeconds);
  void Update(float dt) override;
  // Counts the time again from now: the object was shown once more while it already showed.
  void Restart();

  UiObject* finger;
  float delay;
  // Runs every frame the object is shown, before the time is counted (keeps it on its target).
  std::function<void()> whileShown;
  // While this holds the time does not count: the finger waits for the player to read the bubble.
  std::function<bool()> holdWhile;

 private:
  bool wasShown_ = false;
  float shownFor_ = 0;
};

class Tutorial {
 public:
  // The base tutorial's steps, as kept in the record.
  static constexpr int kFinished = -1;
  static constexpr int kWelcome = 0;
  static constexpr int kToMovieList = 1;
  static constexpr int kInMovieList = 2;
  static constexpr int kToTheatre = 3;
  static constexpr int kClosing = 4;

  // Where the finger points.
  enum Target : int {
    MOVIE_LIST_DOOR = 0,
    MOVIE_DETAILS_SPOT = 1,
    MOVIE_LIST_SPOT = 2,
    FIRST_THEATRE_DOOR = 3
  };
  static constexpr int kTargets = 4;
  // Finds a target when the finger goes to it (rows come and go, so none is kept).
  using TargetLookup = std::function<UiObject*()>;

  static constexpr const char* kWelcomeText =
      "Welcome to the Kinotrove!\nI'll tell you everything you need to know to run a profitable "
      "business here.";
  static constexpr const char* kMovieListText =
      "First we'll go to 'Manage Movies' where you can see all movies that you currently own. Tap "
      "on the white door!";
  static constexpr const char* kTheatreText = "Now let's take a look at your theatre!";
  static constexpr const char* kClosingText =
      "One last thing: the time in our world proceeds even when you leave the game. So if you run "
      "out of stuff to do just come back later.";

  Tutorial(World& world, std::vector<TutorialItem> items = {}, TutorialConfig config = {});
  ~Tutorial();
  Tutorial(const Tutorial&) = delete;
  Tutorial& operator=(const Tutorial&) = delete;

  // After every panel switch: the panel now open, or -1 when the player is back on the tower.
  void OnPanelOpened(int panelID);
  // The next queued text into the bubble; with none left, hides the bubble and moves on.
  void ShowNextText();
  // Runs the base tutorial's current step (one step per call).
  void NextTutorialStep();
  // Queues one text and shows the next.
  void ShowCustomTutorial(const std::string& toShow);

  // The base tutorial's step in the game, -1 when it is over (or no game is loaded).
  int BaseTutorialIndex() const;
  void HideFinger();
  void ShowFinger(int target);
  // Tells analytics that the player reached a step of the base tutorial.
  void SendStep(const std::string& step);
  // Whether the bubble is up, waiting for a tap.
  bool Showing() const { return tutorialPopup && tutorialPopup->ActiveSelf(); }
  // The text in the bubble ("" when none has been shown yet).
  const std::string& ShownText() const { return shownText_; }
  // Puts the finger on its target again; nothing when the target is gone.
  void PlaceFinger();
  // What the finger shows the player to tap, while it shows; null otherwise.
  UiObject* PointedAt() const;

  // The scene, authored by the tutorial's layout. Each may be null: the steps still run, so the
  // record advances in a scene without the tower or the bubble.
  UiObject* tutorialPopup = nullptr;
  UiObject* tutorialText = nullptr;
  UiObject* tutorialFloorMask = nullptr;
  UiObject* pointerParent = nullptr;
  std::array<TargetLookup, kTargets> pointTargets;
  FingerAutoDeactivate* fingerTimer = nullptr;

  std::vector<TutorialItem> tutorialItems;
  std::deque<std::string> textsToShow;
  int savePanelID = -1;  // the panel whose texts were queued last; -1 before any

 private:
  void SetIndex(int index);  // and saves
  void ShowMask(float y);
  void HideMask();
  void MarkShown(int panelID);

  World& world_;
  TutorialConfig config_;
  std::string shownText_;
  int fingerTarget_ = -1;
};

}  // namespace kt
