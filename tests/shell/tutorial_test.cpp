/*
 * Tests the guide from its text table up to the whole game: reading the table, the timer that
 * hides the finger, the base steps of a new game and the tips shown when a panel is first opened.
 * The scene tests run with the full set of modules and read progress from the game data, the save
 * and the analytics events. Progress is a step index, which is -1 once the base steps are over,
 * and one flag per panel. Most helpers tap or open something and then run frames, because the
 * guide's reaction is checked only afterwards.
 */
#include "shell/tutorial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/started_scene.h"
#include "shell/settings.h"
#include "shell/tutorial_module.h"
#include "state/config_tables.h"
#include "state/save_format.h"

namespace kt {
namespace {

// ---------------------------------------------------------------- the text table

TEST(TutorialTable, RunsOfOnePanelMakeOneItemAndALaterRunAnother) {
  // The first line is a heading and is skipped. Neighbouring lines with the same panel are joined,
  // so the three lines for panel 3 make two items, split by the one for panel 5. The carriage
  // return is dropped from "again", and the line without a panel ends the table, so panel 7 is not
  // read.
  const std::vector<TutorialItem> items = ReadTutorialItems(
      "Panel~Text\n"
      "3~first\n"
      "3~second\n"
      "5~snacks\n"
      "3~again\r\n"
      "~\n"
      "7~after the end\n");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].panelID, 3);
  EXPECT_EQ(items[0].texts, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(items[1].panelID, 5);
  EXPECT_EQ(items[2].panelID, 3);
  EXPECT_EQ(items[2].texts, std::vector<std::string>{"again"});
  // A panel that is not a number is an error for the whole table, not a line to skip.
  EXPECT_THROW(ReadTutorialItems("Panel~Text\nthree~x\n"), TableError);
}

TEST(TutorialTable, TheShippedTableHasTipsForEveryPanel) {
  const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  const std::vector<TutorialItem> items = ReadTutorialItems(tables.tutorialTexts);
  std::vector<int> seen(kPanelCount, 0);
  for (const TutorialItem& item : items) {
    // The range is asserted before the number is used as an index into the counters.
    ASSERT_GE(item.panelID, 0);
    ASSERT_LT(item.panelID, kPanelCount);
    ++seen[static_cast<size_t>(item.panelID)];
    for (const std::string& t : item.texts) EXPECT_FALSE(t.empty()) << item.panelID;
  }
  // Exactly one item for each panel: a split run would count twice, and a lookup that stops at the
  // first match, as TipsOf does, would miss the second part.
  for (int p = 0; p < kPanelCount; ++p)
    EXPECT_EQ(seen[static_cast<size_t>(p)], 1) << PanelName(static_cast<PanelType>(p));
}

// ---------------------------------------------------------------- the finger's timer

TEST(FingerAutoDeactivate, HidesAFixedTimeAfterEachShow) {
  UiObject finger("finger");
  finger.Hide();
  FingerAutoDeactivate timer(finger, 2);
  int placed = 0;
  timer.whileShown = [&] { ++placed; };
  auto run = [&](int frames) {  // frames of an eighth of a second: 16 make the two seconds
    // An eighth is exact in binary, so 16 steps sum to exactly two seconds and the frame of hiding
    // is certain.
    for (int i = 0; i < frames; ++i) timer.Update(0.125f);
  };
  run(5);
  EXPECT_EQ(placed, 0) << "hidden: nothing to keep in place";
  finger.Show();
  run(15);
  EXPECT_TRUE(finger.ActiveSelf());
  run(1);
  EXPECT_FALSE(finger.ActiveSelf()) << "two seconds after it showed";
  // Shown again by someone else: the time counts from then.
  run(3);
  finger.Show();
  run(15);
  EXPECT_TRUE(finger.ActiveSelf());
  // Shown once more while it still shows: the time starts again.
  timer.Restart();
  // These frames would already pass the old limit; only the restart keeps the finger up.
  run(15);
  EXPECT_TRUE(finger.ActiveSelf());
  run(1);
  EXPECT_FALSE(finger.ActiveSelf());
  // Called in each frame that begins with the finger shown, including the one that hides it: 15 +
  // 1 after the first show, then 15 + 15 + 1 after the second.
  EXPECT_EQ(placed, 16 + 31);
  // Held: the time does not run on while the player reads.
  bool reading = true;
  timer.holdWhile = [&] { return reading; };
  finger.Show();
  // Forty frames are five seconds, well over the limit. After the hold ends it still takes the
  // full 16 frames to hide, so none of the held time was counted.
  run(40);
  EXPECT_TRUE(finger.ActiveSelf());
  reading = false;
  run(15);
  EXPECT_TRUE(finger.ActiveSelf());
  run(1);
  EXPECT_FALSE(finger.ActiveSelf());
}

// ---------------------------------------------------------------- in the whole game

struct TutorialTest : testing::StartedScene {
  // The guide points into every family's screens.
  const std::vector<ModuleEntry>& Modules() override { return GameModules(); }
  // This and the next accessors ask the scene each time, because some tests destroy it and start
  // another.
  Tutorial& Guide() { return scene->Get<Tutorial>(); }
  TutorialObjects& Objects() { return scene->Get<TutorialModule>().objects; }
  TutorialData& Record() { return scene->Data().data->tutorial; }
  bool BubbleUp() { return Objects().popup->ActiveSelf(); }
  std::string Bubble() { return Objects().text->GetText().text; }
  // A tap on the bubble, through the input as a finger's, after the player read the text (a
  // quicker second tap on the bubble is taken for a double tap and dropped).
  void TapBubble() {
    // The division is cut to a whole number, so one frame is added to be sure the double-tap time
    // has passed.
    Frames(static_cast<int>(scene->Tables().game.doubleTapSeconds / headless::kFrameSeconds) + 1);
    QuickTapBubble();
  }
  // Press and release go in together without waiting first, so right after another tap this counts
  // as the second half of a double tap.
  void QuickTapBubble() {
    const Vec2 at = Objects().popup->CanvasRect().Center();
    scene->GetEngine().Pointer().Queue(InputEvent::Down(at));
    scene->GetEngine().Pointer().Queue(InputEvent::Up(at));
    Frames(1);
  }
  void Open(PanelType p) {
    scene->Panels().ShowPanelInstant(static_cast<int>(p));
    Frames(1);
  }
  // The frames after closing let the return to the tower finish, since that is when the guide may
  // speak again.
  void Close() {
    scene->Panels().CloseActivePanel();
    Frames(40);
  }
  // Gives the first parameter of each event of that name as key=value, in the order sent.
  std::vector<std::string> Sent(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : fakes.analytics.events)
      if (e.name == name) out.push_back(e.params.at(0).first + "=" + e.params.at(0).second);
    return out;
  }
  // Texts the data file has for panel `p`.
  size_t TipsOf(PanelType p) {
    for (const TutorialItem& item : Guide().tutorialItems)
      if (item.panelID == static_cast<int>(p)) return item.texts.size();
    return 0;
  }
  void ReadAll() {
    // Stops after 20 taps, so a bubble that never closes fails the check below and does not loop
    // forever. With no bubble up it does nothing, so callers need not know whether there are tips.
    for (int i = 0; i < 20 && BubbleUp(); ++i) TapBubble();
    ASSERT_FALSE(BubbleUp());
  }
  // The canvas band of the storey that holds `path` in the tower.
  Rect StoreyOf(const std::string& path) {
    // Starts at the named object and climbs until its parent is towerContent; that child is the
    // storey. A path that is not found fails the test but returns an empty rectangle, so nothing
    // null is followed.
    UiObject* o = scene->Root().Find("tower/towerContent/" + path);
    EXPECT_TRUE(o) << path;
    while (o && o->Parent() && o->Parent()->name != "towerContent") o = o->Parent();
    return o ? o->CanvasRect() : Rect{};
  }
};

TEST_F(TutorialTest, ADoubleTapOnTheBubbleShowsOnlyTheNextText) {
  ASSERT_EQ(Bubble(), Tutorial::kWelcomeText);
  TapBubble();
  // Comes straight after the first tap, inside the double-tap time, and must be dropped; otherwise
  // the movie list text would be gone and the index would be 2.
  QuickTapBubble();
  EXPECT_TRUE(BubbleUp());
  EXPECT_EQ(Bubble(), Tutorial::kMovieListText) << "the second tap skipped the text";
  EXPECT_EQ(Record().baseTutorialIndex, 1);
  TapBubble();
  EXPECT_EQ(Record().baseTutorialIndex, 2);
}

TEST_F(TutorialTest, TheBaseStepsRunInOrderWithTheirEventsMaskAndFinger) {
  // Step 0 at the start of a new game.
  ASSERT_TRUE(BubbleUp());
  EXPECT_EQ(Bubble(), Tutorial::kWelcomeText);
  EXPECT_FALSE(Objects().floorMask->ActiveSelf());
  TapBubble();
  // Step 1: the movie list's storey, the finger on its door.
  EXPECT_EQ(Record().baseTutorialIndex, 1);
  // Compared with the save as well, because a restart goes on from the stored step.
  EXPECT_EQ(Saved()->tutorial.baseTutorialIndex, 1);
  EXPECT_EQ(Bubble(), Tutorial::kMovieListText);
  ASSERT_TRUE(Objects().floorMask->ActiveSelf());
  const Rect hole = Objects().floorMask->CanvasRect();
  const Rect movies = StoreyOf("*/MANAGEMOVIES");
  // Only the vertical place and the height are compared: the opening has to match the storey as a
  // band.
  EXPECT_NEAR(hole.y, movies.y, 0.5f);
  EXPECT_NEAR(hole.h, movies.h, 0.5f);
  EXPECT_TRUE(Objects().finger->ActiveSelf());
  UiObject* door = scene->Root().Find("tower/towerContent/*/MANAGEMOVIES");
  // The tip is taken half the finger's height from its centre, so it is that point, not the middle
  // of the picture, that must lie on the door.
  EXPECT_TRUE(door->CanvasRect().Contains(Objects().finger->CanvasRect().Center() -
                                          Vec2{0, Objects().finger->CanvasRect().h / 2}))
      << "the fingertip on the door";
  TapBubble();
  // Step 2: no text, the mask stays.
  EXPECT_EQ(Record().baseTutorialIndex, 2);
  EXPECT_FALSE(BubbleUp());
  EXPECT_TRUE(Objects().floorMask->ActiveSelf());

  // The movie list and its details: their tips, then the finger on what to tap.
  Open(PanelType::MANAGEMOVIES);
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // beginning of the text and leaves the rest to the table.
  EXPECT_EQ(Bubble().rfind("Your goal:", 0), 0u);
  ReadAll();
  EXPECT_TRUE(Objects().finger->ActiveSelf()) << "on the first movie";
  UiObject* detailsPanel = scene->Panels().allPanels[static_cast<size_t>(PanelType::MOVIEDETAILS)];
  auto* list = scene->Root().Find(
      "panels/MANAGEMOVIES/frame/content/movieList/movieContainer/row0/buyButton");
  ASSERT_TRUE(list);
  // The guide waits for the real control: tapping the movie's button opens the details, and
  // choosing a theatre there moves the index to 3.
  ASSERT_TRUE(Input::Tap(*list));
  Frames(3);
  ASSERT_TRUE(detailsPanel->ActiveSelf());
  ReadAll();
  UiObject* assign = scene->Root().Find(
      "panels/MOVIEDETAILS/frame/content/theatreDetailContainer/content/row0/SelectTheatre");
  ASSERT_TRUE(assign);
  EXPECT_TRUE(Objects().finger->ActiveSelf()) << "on the theatre row";
  ASSERT_TRUE(Input::Tap(*assign));
  Frames(1);
  EXPECT_EQ(Record().baseTutorialIndex, 3);
  ReadAll();
  // The index is 3 already, but the text of that step is looked for only back on the tower, after
  // the panel has closed.
  Close();
  // Step 3: the first theatre's storey.
  EXPECT_EQ(Bubble(), Tutorial::kTheatreText);
  const Rect theatre = StoreyOf("*/theatre0");
  EXPECT_NEAR(Objects().floorMask->CanvasRect().y, theatre.y, 0.5f);
  ReadAll();
  Open(PanelType::MANAGETHEATRE);
  EXPECT_EQ(Record().baseTutorialIndex, 4);
  ReadAll();
  Close();
  // Step 4: the closing remark; over.
  EXPECT_EQ(Bubble(), Tutorial::kClosingText);
  EXPECT_FALSE(Objects().floorMask->ActiveSelf());
  // The guide counts as over as soon as the closing remark is up, before it is read, so leaving
  // the game at this point does not bring the step back.
  EXPECT_EQ(Record().baseTutorialIndex, -1);
  EXPECT_EQ(Saved()->tutorial.baseTutorialIndex, -1);
  EXPECT_TRUE(Saved()->tutorial.panelTutorialShown[3]);
  ReadAll();
  // Step 2 reports its parts as 2b to 2d between 2 and 3. The exact list also shows that no step
  // was reported twice.
  EXPECT_EQ(Sent("tutorial"), (std::vector<std::string>{"step=0", "step=1", "step=2", "step=2b",
                                                        "step=2c", "step=2d", "step=3", "step=4"}));
  Close();
  EXPECT_FALSE(BubbleUp()) << "back on the tower after the end: nothing more";
}

TEST_F(TutorialTest, ATapOnWhatTheFingerPointsAtIsNotSwallowedByTheBubble) {
  TapBubble();
  ASSERT_EQ(Bubble(), Tutorial::kMovieListText);
  ASSERT_TRUE(BubbleUp());
  UiObject* door = scene->Root().Find("tower/towerContent/*/MANAGEMOVIES");
  ASSERT_TRUE(door);
  // Waits out the double-tap time of the tap before, so that this one cannot be dropped for that
  // reason.
  Frames(static_cast<int>(scene->Tables().game.doubleTapSeconds / headless::kFrameSeconds) + 1);
  const Vec2 at = door->CanvasRect().Center();
  scene->GetEngine().Pointer().Queue(InputEvent::Down(at));
  scene->GetEngine().Pointer().Queue(InputEvent::Up(at));
  Frames(1);
  EXPECT_EQ(scene->Panels().openPanel, PanelType::MANAGEMOVIES) << "the door opens at once";
  EXPECT_GE(Record().baseTutorialIndex, Tutorial::kInMovieList) << "and the guide goes on";
  // A tap on the bubble elsewhere only reads on.
  Close();
  ReadAll();
  EXPECT_EQ(scene->Panels().openPanel, PanelType::NONE);
}

TEST_F(TutorialTest, TheDimmedTowerTakesNoTapWhileTheGuidePointsAtAStorey) {
  // Two taps lead to step 2, which has the mask but no bubble, so whatever stops the taps below is
  // the dimmed tower and not the bubble.
  TapBubble();
  TapBubble();
  ASSERT_EQ(Record().baseTutorialIndex, 2);
  ASSERT_FALSE(BubbleUp());
  ASSERT_TRUE(Objects().floorMask->ActiveSelf());
  auto tapDoor = [this](const std::string& door) {
    UiObject* o = scene->Root().Find("tower/towerContent/*/" + door);
    EXPECT_TRUE(o) << door;
    if (!o) return;
    const Vec2 at = o->CanvasRect().Center();
    scene->GetEngine().Pointer().Queue(InputEvent::Down(at));
    scene->GetEngine().Pointer().Queue(InputEvent::Up(at));
    Frames(3);
  };
  // The shop and the office lie under the dim: a finger there opens nothing.
  for (const char* door : {"IAPSHOP", "OFFICE"}) {
    tapDoor(door);
    EXPECT_EQ(scene->Panels().openPanel, PanelType::NONE) << door;
  }
  EXPECT_EQ(Record().baseTutorialIndex, 2);
  // The lit storey's door opens as the guide says.
  tapDoor("MANAGEMOVIES");
  // The same helper opens this door, which shows that the taps before it were really stopped and
  // had not simply missed.
  EXPECT_NE(scene->Panels().openPanel, PanelType::NONE);
}

TEST_F(TutorialTest, TheBackKeyReadsTheBubbleBeforeItClosesAPanel) {
  ASSERT_TRUE(BubbleUp());
  // The key is raised with the welcome text up and counts as reading it: the step moves on as
  // after a tap.
  scene->GetEngine().Pointer().onBack.Raise();
  Frames(1);
  EXPECT_EQ(Record().baseTutorialIndex, 1);
  EXPECT_EQ(Bubble(), Tutorial::kMovieListText);
}

TEST_F(TutorialTest, TheFingerWaitsForTheBubbleThenHidesAfterTheTableTime) {
  TapBubble();  // step 1 shows it, with its text
  ASSERT_TRUE(Objects().finger->ActiveSelf());
  const float seconds = scene->Tables().tutorial.fingerSeconds;
  const int frames = static_cast<int>(seconds / headless::kFrameSeconds);
  // Twice the finger's time goes by with the bubble up, so the finger can only be there because
  // its time is held.
  Frames(2 * frames);
  EXPECT_TRUE(Objects().finger->ActiveSelf()) << "the player is still reading";
  TapBubble();  // the text read: step 2 points on
  ASSERT_FALSE(BubbleUp());
  // Two frames short of the limit, to allow for the frame that TapBubble has already run; the next
  // three go past it.
  Frames(frames - 2);
  EXPECT_TRUE(Objects().finger->ActiveSelf());
  Frames(3);
  EXPECT_FALSE(Objects().finger->ActiveSelf());
}

// Starts each test with the base steps finished, so that only the panels' tips can speak. The
// index is set after the reading, because the taps move it on, and the events are cleared last so
// that tests see only their own.
struct GuideOverTest : TutorialTest {
  void SetUp() override {
    TutorialTest::SetUp();
    ReadAll();
    Record().baseTutorialIndex = -1;
    Guide().HideFinger();
    fakes.analytics.events.clear();
  }
};

TEST_F(GuideOverTest, APanelsTipsShowTheFirstTimeOnlyAndAreSaved) {
  const size_t office = static_cast<size_t>(PanelType::OFFICE);
  ASSERT_GT(TipsOf(PanelType::OFFICE), 0u);
  Open(PanelType::OFFICE);
  EXPECT_TRUE(BubbleUp());
  // Opening the panel is not enough: if the flag were set now, a player who left halfway would
  // never see the remaining tips.
  EXPECT_FALSE(Record().panelTutorialShown[office]) << "marked when the last one is read";
  ReadAll();
  EXPECT_TRUE(Saved()->tutorial.panelTutorialShown[office]);
  Close();
  Open(PanelType::OFFICE);
  EXPECT_FALSE(BubbleUp());
}

TEST_F(GuideOverTest, APanelWithoutTipsIsMarkedAtOnce) {
  // Without any items no panel has tips, and with nothing to read the panel must be marked on
  // opening.
  Guide().tutorialItems.clear();
  Open(PanelType::BUYFOOD);
  EXPECT_FALSE(BubbleUp());
  EXPECT_TRUE(Saved()->tutorial.panelTutorialShown[static_cast<size_t>(PanelType::BUYFOOD)]);
}

TEST_F(GuideOverTest, APanelPastTheSavedListGrowsItAndIsReportedOnce) {
  // The list covers panels 0 to 25. Panel 27 lies past its end, so the list grows to 28 entries to
  // hold that index, and the error names the panel.
  ASSERT_EQ(Record().panelTutorialShown.size(), 26u);
  Open(PanelType::TIMEMACHINE);
  EXPECT_EQ(Record().panelTutorialShown.size(), 28u);
  EXPECT_EQ(Sent("error"), std::vector<std::string>{"no_step_list=27"});
  ReadAll();
  Close();
  Open(PanelType::MODERNIZE);  // inside the longer list now
  ReadAll();
  Close();
  scene.reset();
  // Cleared between the two scenes, so an error found below can only come from the second one.
  fakes.analytics.events.clear();
  StartScene();
  Open(PanelType::TIMEMACHINE);
  EXPECT_TRUE(Sent("error").empty()) << "the longer list was saved";
}

TEST_F(GuideOverTest, ReplayingTheTipsBringsOnlyThePanelsBack) {
  Open(PanelType::OFFICE);
  ReadAll();
  Close();
  Open(PanelType::SETTINGS);
  // The settings' own tips are read first, which leaves the bubble free for the announcement.
  ReadAll();
  scene->Get<Settings>().ResetTutorial();
  EXPECT_EQ(Bubble(), "Alright! I will go tell you all over again about the rooms.");
  ReadAll();
  Close();
  EXPECT_EQ(Record().baseTutorialIndex, -1) << "the base steps stay over";
  EXPECT_FALSE(BubbleUp());
  Open(PanelType::OFFICE);
  EXPECT_TRUE(BubbleUp()) << "the office's tips again";
}

TEST_F(TutorialTest, ARestartAtAnUnfinishedStepRunsItAgain) {
  TapBubble();
  TapBubble();  // step 2, saved
  ASSERT_EQ(Saved()->tutorial.baseTutorialIndex, 2);
  scene.reset();
  fakes.analytics.events.clear();
  StartScene();
  // The unfinished step is reported again and its mask and finger are set up afresh, though only
  // the index was in the save.
  EXPECT_EQ(Sent("tutorial"), std::vector<std::string>{"step=2"});
  EXPECT_TRUE(Objects().floorMask->ActiveSelf());
  EXPECT_TRUE(Objects().finger->ActiveSelf());
  EXPECT_FALSE(BubbleUp());

  // At step 3 each return to the tower says it again.
  Record().baseTutorialIndex = 3;
  // Twice, because the reminder must not be used up by being read. The office has tips on the
  // first round and none left on the second, which ReadAll copes with.
  for (int i = 0; i < 2; ++i) {
    Open(PanelType::OFFICE);
    ReadAll();
    Close();
    EXPECT_EQ(Bubble(), Tutorial::kTheatreText);
    ReadAll();
  }
}

TEST(TutorialWithoutAGame, NothingHappensAndNothingBreaks) {
  FakeServiceSet fakes;
  ContentTables none;
  // A world without game data. The guide has a tip for panel 3, yet opening it, opening an invalid
  // panel or asking for the next text does nothing, and the step reads -1 as if the guide were
  // over.
  World world{none, fakes.services};
  Tutorial guide{world, {{3, {"x"}}}};
  guide.OnPanelOpened(3);
  guide.OnPanelOpened(-1);
  guide.ShowNextText();
  EXPECT_EQ(guide.BaseTutorialIndex(), -1);
  EXPECT_TRUE(fakes.analytics.events.empty());
}

}  // namespace
}  // namespace kt
