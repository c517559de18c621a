// The shell as a module over a world without other screens: the World's ports reach it while it
// lives, the loading panel follows the start and the clock's passes, and the dialog answers the
// data manager.
#include "shell/shell_module.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "shell/music_player.h"
#include "sim/game_world.h"

namespace kt {
namespace {

// Members are built from top to bottom, each from those above it, and destroyed in reverse. The
// context only ties the others together, so it has to stay last.
struct ShellModuleFixture : ::testing::Test {
  FakeServiceSet fakes;
  GameWorld world{fakes.services};
  GameContext context{world.GetEngine(), fakes.services, world.Tables(),
                      world.Data(),      world.Clock(),  world.Catalogue()};
};

TEST_F(ShellModuleFixture, BindsThePortsWhileItLives) {
  {
    // The inner block ends the shell while the world is still alive, so the checks after it see
    // what the shell's destructor put back.
    ShellModule shell(context);
    EXPECT_EQ(world.GetWorld().events, shell.eventManager.get());
    EXPECT_EQ(world.GetWorld().moneyDisplay, shell.topBar.get());
    EXPECT_EQ(world.GetWorld().frameRateProbe, shell.panelManager.get());
    EXPECT_EQ(&context.Get<PanelManager>(), shell.panelManager.get());
    EXPECT_TRUE(world.Data().hooks.showCustomQuestion) << "the load-failure question has a dialog";
  }
  EXPECT_EQ(world.GetWorld().events, nullptr);
  EXPECT_EQ(world.GetWorld().moneyDisplay, nullptr);
  EXPECT_EQ(world.GetWorld().frameRateProbe, nullptr);
  EXPECT_FALSE(world.Data().hooks.showCustomQuestion);
}

TEST_F(ShellModuleFixture, TheLoadingPanelCoversTheStartAndALongCatchUp) {
  ShellModule shell(context);
  UiObject& panel = *shell.loading.panel;
  EXPECT_FALSE(panel.ActiveSelf());
  world.Start();
  EXPECT_TRUE(panel.ActiveSelf()) << "shown as the start procedure begins";
  int frames = 0;
  // Waits until two passes are finished, but for at most 300 frames, so a clock that stalls fails
  // the check below and does not hang the run. The extra frame afterwards gives the panel time to
  // react.
  while (world.Clock().PassesFinished() < 2 && frames++ < 300)
    headless::RunFrames(world.GetEngine(), 1);
  headless::RunFrames(world.GetEngine(), 1);
  EXPECT_FALSE(panel.ActiveSelf()) << "hidden when the first hourly work is done";

  // The events are raised by hand, so no real catch-up is needed. The last value marks a long
  // pass: with true the panel appears, with false, at the end of the test, it stays hidden.
  world.Clock().onProgress.Raise({PassProgress::Stage::TICKETS, 0, true});
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_EQ(shell.loading.text->GetText().text, "Calculating events...\n<size=30>Tickets: 0%");
  // The share is rounded, not cut off: 0.456 reads 46%, where cutting would give 45%.
  world.Clock().onProgress.Raise({PassProgress::Stage::SALES, 0.456f, true});
  EXPECT_EQ(shell.loading.text->GetText().text, "Calculating events...\n<size=30>Sales: 46%");
  world.Clock().onPassFinished.Raise();
  EXPECT_FALSE(panel.ActiveSelf());

  world.Clock().onProgress.Raise({PassProgress::Stage::TICKETS, 0, false});
  EXPECT_FALSE(panel.ActiveSelf()) << "a pass of one hour does not cover the tower";
}

// Taps on buttons click, purchases chime, and the settings' sound switch silences both.
TEST_F(ShellModuleFixture, TapsAndPurchasesSoundUnlessTheSoundIsOff) {
  ShellModule shell(context);
  world.Start();
  headless::RunSeconds(world.GetEngine(), 1);
  Engine& engine = world.GetEngine();
  // Taps with a real press and release at the button's centre, so the sound comes by way of the
  // input. The shop is closed again from code, which adds no sound of its own, and the waits leave
  // the button free for the next round.
  auto tapShop = [&] {
    const Vec2 at = shell.topBarObjects.shopButton->CanvasRect().Center();
    engine.Pointer().Queue(InputEvent::Down(at));
    engine.Pointer().Queue(InputEvent::Up(at));
    headless::RunSeconds(engine, 1);
    shell.panelManager->CloseActivePanel();
    headless::RunSeconds(engine, 1);
  };
  auto buy = [&] { world.Data().data->player->ChangeMoney(-250, true, true, world.GetWorld()); };
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "sound on" : "sound off");
    // The preference is inverted: 0 leaves the sound on and 1 silences it.
    fakes.prefs.SetInt(MusicPlayer::kPreference, on ? 0 : 1);
    // Cleared in each round, so the second list cannot hold sounds of the first.
    fakes.audio.effects.clear();
    tapShop();
    buy();
    const std::vector<std::string> heard =
        on ? std::vector<std::string>{SoundEffects::kTap, SoundEffects::kPurchase}
           : std::vector<std::string>{};
    EXPECT_EQ(fakes.audio.effects, heard);
  }
  // The two purchases lie at least two seconds apart, so the badge shows the second alone and does
  // not add up to -500$. That one was made with the sound off, which leaves the badge as it is.
  EXPECT_EQ(shell.panelObjects.spentDisplay->GetText().text, "-250$");
}

// Adds a shell that lives as long as the fixture. As a member of the derived type it is built
// after the world and the context and destroyed before them.
struct BackKeyFixture : ShellModuleFixture {
  ShellModule shell{context};
  Engine& engine = world.GetEngine();
  void Back() {
    // A queued event is handled in a frame, so one must run before the effect can be checked.
    engine.Pointer().Queue(InputEvent::Back());
    headless::RunFrames(engine, 1);
  }
  void Run(double seconds) { headless::RunSeconds(engine, seconds); }
};

TEST_F(BackKeyFixture, ClosesWhatIsOnTopTheWayItsOwnControlWould) {
  PanelManager& panels = *shell.panelManager;
  panels.skipLowFPSDoorAnimation = true;
  // Three layers are opened at once: a panel, a question and the error window. Each Back below may
  // take away only the topmost, so the order of the checks is the order of closing.
  panels.ShowPanelInstant(static_cast<int>(PanelType::OFFICE));
  std::vector<bool> answers;
  shell.dialog->ShowQuestion("Sure?", [&](bool yes) { answers.push_back(yes); });
  shell.errorHandler->errorWindow->Show();

  Back();
  EXPECT_FALSE(shell.errorHandler->errorWindow->ActiveSelf()) << "the error window first";
  EXPECT_TRUE(shell.dialog->Asking());
  Back();
  EXPECT_FALSE(shell.dialog->Asking());
  // The list also shows that the question was answered exactly once.
  EXPECT_EQ(answers, std::vector<bool>{false}) << "the answer that changes nothing";
  EXPECT_TRUE(panels.PanelOpen());
  Back();
  EXPECT_FALSE(panels.PanelOpen());
  Back();  // the bare tower: nothing to close, nothing breaks
  EXPECT_FALSE(panels.PanelOpen());
}

TEST_F(BackKeyFixture, ClosesAPopUpEventOnlyOnceItsOwnControlWould) {
  // The news is queued before the premiere, and the premiere appears only when the news has been
  // closed.
  shell.eventManager->QueueNews("Press", "", 0, false);
  auto movie = std::make_shared<MovieData>();
  movie->rating = 50;
  shell.eventManager->QueueMoviePremiere(movie);
  // Long enough for the news to come up, yet short enough that the Back after it falls into the
  // blocked time.
  Run(1.1);
  ASSERT_TRUE(shell.newsPaper->parent->ActiveSelf());
  Back();
  EXPECT_TRUE(shell.newsPaper->parent->ActiveSelf()) << "blocked in its first 0.8 s";
  Run(1);
  Back();
  EXPECT_FALSE(shell.newsPaper->parent->ActiveSelf());
  Run(0.1);
  ASSERT_TRUE(shell.moviePremiere->moviePremierePanel->ActiveSelf());
  Back();
  EXPECT_TRUE(shell.moviePremiere->moviePremierePanel->ActiveSelf()) << "before the rating";
  // By now the rating has been shown, so the same key that did nothing before closes the premiere.
  Run(2.5);
  Back();
  EXPECT_FALSE(shell.moviePremiere->moviePremierePanel->ActiveSelf());
  EXPECT_TRUE(shell.eventManager->queuedEvents.empty());
}

TEST_F(BackKeyFixture, DoesNothingUnderTheLoadingPanel) {
  shell.panelManager->ShowPanelInstant(static_cast<int>(PanelType::OFFICE));
  shell.loading.panel->Show();
  Back();
  EXPECT_TRUE(shell.panelManager->PanelOpen());
}

TEST_F(BackKeyFixture, ThePremiereFillsItsStarsFromTheRating) {
  struct Case {
    int32_t rating;
    std::array<float, 5> fill;
  };
  // Each star stands for 20 points. A rating of 47 fills two stars with 40, and the 7 left over
  // fill the third to 7/20 = 0.35. Ratings of 130 and -1 lie outside the scale and give the same
  // as 100 and 0.
  for (Case c :
       {Case{0, {0, 0, 0, 0, 0}}, Case{47, {1, 1, 0.35f, 0, 0}}, Case{100, {1, 1, 1, 1, 1}},
        Case{130, {1, 1, 1, 1, 1}}, Case{-1, {0, 0, 0, 0, 0}}}) {
    SCOPED_TRACE(c.rating);
    auto movie = std::make_shared<MovieData>();
    movie->rating = c.rating;
    shell.eventManager->QueueMoviePremiere(movie);
    // The premiere is up after this wait but its rating is not, so the stars must still be empty;
    // the second wait goes past the rating.
    Run(1.1);
    ASSERT_EQ(shell.moviePremiere->stars.size(), 5u);
    for (UiObject* star : shell.moviePremiere->stars)
      EXPECT_FLOAT_EQ(star->image->fillAmount, 0) << "no stars before the rating";
    Run(2.4);
    for (size_t i = 0; i < 5; ++i)
      EXPECT_NEAR(shell.moviePremiere->stars[i]->image->fillAmount, c.fill[i], 1e-5f) << i;
    // The premiere is closed and a moment passes, so the next rating starts with an empty queue
    // and fresh stars.
    shell.moviePremiere->ClosePremiere();
    Run(0.1);
  }
}

}  // namespace
}  // namespace kt
