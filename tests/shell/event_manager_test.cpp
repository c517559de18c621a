/*
 * Drives the queue of news pages, movie premieres and award ceremonies, first against real screens
 * on a small hand-built page and then inside whole games that are restarted. Entries go in through
 * the Queue methods. As engine frames run, the queue hands its head to a screen once nothing
 * covers the tower, and closing that screen lets the next entry follow. Bonuses and crystals are
 * checked at the moment a page shows, not when it is queued. The restart test carries the queue
 * and the payments across four starts that share one set of fake services.
 */
#include "shell/event_manager.h"

#include <gtest/gtest.h>

#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "shell/movie_premiere.h"
#include "shell/news_paper.h"
#include "shell/panel_manager.h"
#include "shell/security_question_popup.h"
#include "shell/shell_module.h"
#include "sim/game_world.h"

namespace kt {
namespace {

const ContentTables& Tables() {
  static const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  return tables;
}

constexpr int64_t kNow = 638'000'000'000'000'000;
// 72 hours at ten million ticks a second: 72 * 3600 * 10,000,000.
constexpr int64_t kHours72 = 2'592'000'000'000;

// The queue with its real screens on a small page; panels switch instantly.
struct EventFixture : ::testing::Test {
  // Members are built in declaration order, so the engine comes before `root`, and `root` before
  // the objects added to it below. The fakes come first and so outlive everything that uses them.
  FakeServiceSet fakes;
  Engine engine;
  std::unique_ptr<DataManager> dm;
  UiObject& root = engine.Root();
  UiObject* loading = &root.AddChild("loadingPanel");
  UiObject* door = &root.AddChild("doorImage");
  UiObject* field = &root.AddChild("field");
  std::vector<UiObject*> panels;
  std::unique_ptr<DoorAnimation> doorAni;
  std::unique_ptr<PanelManager> pm;
  std::unique_ptr<SecurityQuestionPopup> dialog;
  std::unique_ptr<NewsPaper> news;
  std::unique_ptr<MoviePremiere> premiere;
  std::unique_ptr<EventManager> em;
  std::vector<Subscription> updates;
  int closed = 0;

  void SetUp() override {
    Services::Instance = &fakes.services;
    fakes.clock.ticks = kNow;
    dm = std::make_unique<DataManager>(engine, fakes.services, Tables(), DataManager::Hooks{});
    dm->data = GameData::New(kNow);
    loading->Hide();
    for (int i = 0; i < kPanelCount; ++i) panels.push_back(&root.AddChild("p" + std::to_string(i)));
    doorAni = std::make_unique<DoorAnimation>(engine.Routines(), *door);
    pm = std::make_unique<PanelManager>(panels, *doorAni, *field, engine.Pointer());
    // Without the door animation a close takes effect at once, so the short waits in the tests
    // measure the queue and not the fade.
    pm->skipLowFPSDoorAnimation = true;
    UiObject& d = root.AddChild("dialog");
    dialog = std::make_unique<SecurityQuestionPopup>(
        d, d.AddChild("t").Label("Are you sure?"), d.AddChild("q"),
        std::array<UiObject*, 2>{&d.AddChild("y").Label("Yes"), &d.AddChild("n").Label("No")});
    UiObject& page = root.AddChild("NewsPaper");
    NewsPaper::Objects o;
    o.parent = &page;
    o.headLine = &page.AddChild("headLine");
    o.newsContent = &page.AddChild("newsContent");
    o.rotateAni = &page.AddChild("rotateAni");
    AnimationClip spin;
    spin.animateRotation = true;
    spin.rotationFrom = 720;
    // The clip has to be stored under the state name the page uses for its spin; the spin test
    // reads the animator's `playing` flag.
    o.rotateAni->GetAnimator().clips[NewsPaper::kRotateState] = spin;
    o.bonusPanel = &page.AddChild("bonusPanel");
    o.bonusAmountDisplay = &page.AddChild("bonusAmountDisplay");
    o.crystalDisplay = &page.AddChild("crystalDisplay");
    news = std::make_unique<NewsPaper>(engine.Routines(), fakes.services, *dm, o);
    UiObject& pp = root.AddChild("moviePremierePanel");
    premiere = std::make_unique<MoviePremiere>(engine.Routines(), pp, pp.AddChild("movieTitle"),
                                               pp.AddChild("movieRating"));
    // No ceremony screen is connected here: `startCeremony` stays unset unless a test assigns it.
    em = std::make_unique<EventManager>(*pm, loading, dialog.get(), *news, *premiere, &fakes.log);
    for (Component* c : std::initializer_list<Component*>{pm.get(), em.get(), news.get()})
      updates.push_back(engine.AddComponent(*c));
  }
  // The update handles go before the manager they were made for, and the global services pointer
  // is cleared so that it does not point into a fixture that is gone.
  void TearDown() override {
    updates.clear();
    em.reset();
    Services::Instance = nullptr;
  }
  void Run(double seconds) { headless::RunSeconds(engine, seconds); }
  int64_t Money() const { return dm->data->player->Money(); }
  // A reference, so that a test can set the stamp as well as read it.
  int64_t& Ultra() { return dm->data->player->timeMachineStampUltra; }
  bool NewsShown() const { return news->parent->ActiveSelf(); }
};

TEST_F(EventFixture, FirstCheckComesOneSecondAfterStart) {
  em->QueueNews("Headline", "Body", 0, false);
  Run(0.95);
  EXPECT_FALSE(NewsShown());
  // 1.05 seconds in total, just past the first check.
  Run(0.1);
  EXPECT_TRUE(NewsShown());
  EXPECT_EQ(news->headLine->text->text, "Headline");
  EXPECT_EQ(news->newsContent->text->text, "Body");
}

TEST_F(EventFixture, NewsRaisedInAPanelShowsRightAfterClosingAndPaysOnce) {
  // Gets the one-second start delay out of the way, so that the wait after closing the panel
  // measures nothing else.
  Run(1.1);
  pm->ShowPanel(PanelType::OFFICE);
  em->QueueNews("Level 2", "Well done", 5000, false);
  Run(3);
  EXPECT_FALSE(NewsShown());
  // 20,000 is what a new game starts with. The bonus is still outstanding, because the news has
  // not been shown.
  EXPECT_EQ(Money(), 20000);
  pm->CloseActivePanel();
  Run(0.06);
  EXPECT_TRUE(NewsShown());
  EXPECT_TRUE(news->bonusPanel->ActiveSelf());
  EXPECT_EQ(news->bonusAmountDisplay->text->text, "+5,000$ added");
  EXPECT_EQ(Money(), 25000);
  EXPECT_EQ(dm->data->player->company->allTimeRevenue, 0);  // a bonus is no revenue
  // Longer than the 0.8 seconds during which a page refuses to close.
  Run(1);
  news->CloseNews();
  Run(2);
  EXPECT_EQ(Money(), 25000);
  EXPECT_TRUE(em->queuedEvents.empty());
}

// Three different things can cover the tower, and each must hold the news back by itself. The same
// steps run for all of them, with `on` and `off` as the only difference.
TEST_F(EventFixture, NothingShowsWhileTheTowerIsHidden) {
  struct Blocker {
    const char* name;
    std::function<void()> on, off;
  };
  std::vector<Blocker> blockers = {
      {"panel", [&] { pm->ShowPanelInstant(1); }, [&] { pm->CloseActivePanel(); }},
      {"loading panel", [&] { loading->Show(); }, [&] { loading->Hide(); }},
      {"dialog", [&] { dialog->ShowQuestion("Sure?", [](bool) {}); },
       [&] { dialog->ButtonPressed(false); }},
  };
  for (Blocker& b : blockers) {
    SCOPED_TRACE(b.name);
    b.on();
    em->QueueNews("News", "", 0, false);
    // Two seconds also cover the start delay in the first round, so it is the blocker that keeps
    // the news away.
    Run(2);
    EXPECT_FALSE(NewsShown());
    b.off();
    Run(0.06);
    EXPECT_TRUE(NewsShown());
    // The page has to be closed before the next round: left at the head of the queue, it would
    // still be on screen when the next blocker expects no news.
    Run(1);
    news->CloseNews();
    Run(0.1);
  }
}

TEST_F(EventFixture, TwoLevelsShowOneAfterTheOtherEachPayingWhenShown) {
  em->QueueNews("Level 2", "", 1000, false);
  em->QueueNews("Level 3", "", 2000, false);
  Run(1.1);
  EXPECT_EQ(news->headLine->text->text, "Level 2");
  EXPECT_EQ(Money(), 21000);
  // However long the first page stays up, the second is neither shown nor paid: 20,000 + 1,000
  // until the close, then 2,000 more.
  Run(5);
  EXPECT_EQ(Money(), 21000);
  news->CloseNews();
  Run(0.06);
  EXPECT_EQ(news->headLine->text->text, "Level 3");
  EXPECT_EQ(Money(), 23000);
}

TEST_F(EventFixture, CloseIsIgnoredForTheFirstPointEightSeconds) {
  em->QueueNews("News", "", 0, false);
  Run(1.05);
  ASSERT_TRUE(NewsShown());
  // The page came up at about 1.0 s, so it has been visible for some 0.55 s here and the close is
  // refused. After the further 0.4 s it is at about 0.95 s, past the limit of 0.8.
  Run(0.5);
  news->CloseNews();
  EXPECT_TRUE(NewsShown());
  EXPECT_TRUE(em->showingEvent);
  Run(0.4);
  news->CloseNews();
  EXPECT_FALSE(NewsShown());
  EXPECT_FALSE(em->showingEvent);
  news->CloseNews();  // a second close must not end anything else
  EXPECT_FALSE(em->showingEvent);
}

// The crystal flag is set here, but with a bonus of 0 it gives nothing: a crystal needs a bonus
// above zero to go with it. The restart test counts its crystals by the same rule.
TEST_F(EventFixture, NoBonusMeansNoBoxNoMoneyAndNoCrystal) {
  em->QueueNews("Press", "", 0, true);
  Run(1.05);
  EXPECT_TRUE(NewsShown());
  EXPECT_FALSE(news->bonusPanel->ActiveSelf());
  EXPECT_FALSE(news->crystalDisplay->ActiveSelf());
  EXPECT_EQ(Money(), 20000);
  EXPECT_EQ(Ultra(), 0);
}

// A reward adds 72 hours to the later of the current stamp and now. A stamp of kNow - 5 has run
// out and counts from now, giving kNow + 72 h, while one of kNow + 1000 keeps its remaining 1000
// ticks. The exact sums hold because Run moves the engine and leaves the fake clock at kNow.
TEST_F(EventFixture, CrystalRewardsStackOnTheUltraBoost) {
  struct Case {
    const char* name;
    int64_t before;
    int rewards;
    int64_t after;
  };
  for (Case c :
       {Case{"never had one", 0, 1, kNow + kHours72}, Case{"ran out", kNow - 5, 1, kNow + kHours72},
        Case{"still running", kNow + 1000, 1, kNow + 1000 + kHours72},
        Case{"two in a row", 0, 2, kNow + 2 * kHours72}}) {
    SCOPED_TRACE(c.name);
    Ultra() = c.before;
    // All rewards are queued before the first is shown, so the second must build on the stamp the
    // first one left: 0 becomes kNow + 72 h, then kNow + 144 h.
    for (int i = 0; i < c.rewards; ++i) em->QueueNews("Level up", "", 100, true);
    for (int i = 0; i < c.rewards; ++i) {
      Run(1.1);
      EXPECT_TRUE(news->crystalDisplay->ActiveSelf());
      Run(1);
      news->CloseNews();
    }
    EXPECT_EQ(Ultra(), c.after);
  }
}

// A appears at about 1.0 s and spins. B follows about a second later, inside the 15 seconds, and
// stays still. C comes at about 16.2 s and spins again, which also shows that B did not restart
// the count: 15 seconds from B would last until about 17 s.
TEST_F(EventFixture, ThePageSpinsInAtMostOnceIn15Seconds) {
  em->QueueNews("A", "", 0, false);
  em->QueueNews("B", "", 0, false);
  em->QueueNews("C", "", 0, false);
  Run(1.05);
  EXPECT_TRUE(news->rotateAni->animator->playing);
  EXPECT_GT(news->countLastNewsTime, 14.8f);  // set to 15 when shown, counting down since
  Run(1);
  news->CloseNews();
  Run(0.1);
  EXPECT_EQ(news->headLine->text->text, "B");
  EXPECT_FALSE(news->rotateAni->animator->playing);
  Run(14);
  news->CloseNews();
  Run(0.1);
  EXPECT_EQ(news->headLine->text->text, "C");
  EXPECT_TRUE(news->rotateAni->animator->playing);
}

TEST_F(EventFixture, PremiereShowsItsRatingAfter2Point3SecondsAndOnlyThenCloses) {
  auto movie = std::make_shared<MovieData>();
  movie->movieTitle = "Night Train";
  movie->rating = 87;
  em->QueueMoviePremiere(movie);
  em->QueueNews("After", "", 0, false);
  Run(1.05);
  ASSERT_TRUE(premiere->moviePremierePanel->ActiveSelf());
  EXPECT_EQ(premiere->movieTitle->text->text, "Night Train");
  // The premiere has been up for about 2.25 s, just short of the rating, so the close below must
  // be refused. The next 0.15 s bring it to about 2.4 s.
  Run(2.2);
  EXPECT_EQ(premiere->movieRating->text->text, "");
  premiere->ClosePremiere();
  EXPECT_TRUE(premiere->moviePremierePanel->ActiveSelf());
  Run(0.15);
  EXPECT_TRUE(premiere->ratingShown);
  EXPECT_EQ(premiere->movieRating->text->text, "87");
  premiere->ClosePremiere();
  EXPECT_FALSE(premiere->moviePremierePanel->ActiveSelf());
  // Closing also lets go of the movie, so the screen keeps no hold on it.
  EXPECT_EQ(premiere->saveMovie, nullptr);
  Run(0.06);
  EXPECT_TRUE(NewsShown());
}

TEST_F(EventFixture, ACeremonyWithoutItsScreenIsSkippedSoLaterNewsAndBonusesCome) {
  em->QueueAwardCeremony(1990);
  em->QueueNews("Level 2", "", 1000, false);
  // A little more than the start delay, because the first check may be spent on skipping the
  // ceremony before the news gets its turn.
  Run(1.15);
  EXPECT_TRUE(fakes.log.Has(LogType::LOG, "Award ceremony of 1990 skipped"));
  EXPECT_TRUE(NewsShown());
  EXPECT_EQ(news->headLine->text->text, "Level 2");
  EXPECT_EQ(Money(), 21000);
  // An entry stays in the queue while its screen is up and leaves when that closes, so a size of 1
  // means the ceremony is gone and the news is still being shown.
  EXPECT_EQ(em->queuedEvents.size(), 1u) << "only the news, at the head while shown";
}

TEST_F(EventFixture, ACeremonyScreenGetsItsTurnAndHoldsTheQueueUntilItEnds) {
  std::vector<int> years;
  // Keeps the callback the queue passes in. Until it is called the ceremony counts as running,
  // which lets the test decide when it ends.
  EventManager::EventClosed finish;
  em->startCeremony = [&](const CeremonyEvent& d, EventManager::EventClosed cb) {
    years.push_back(d.year);
    finish = std::move(cb);
  };
  em->QueueAwardCeremony(1990);
  em->QueueNews("Later", "", 0, false);
  Run(2);
  EXPECT_EQ(years, (std::vector<int>{1990}));
  EXPECT_FALSE(NewsShown());
  // The ceremony still occupies the head, with the news waiting behind it.
  EXPECT_EQ(em->queuedEvents.size(), 2u);
  ASSERT_TRUE(finish);
  finish();
  Run(0.06);
  EXPECT_TRUE(NewsShown());
  EXPECT_FALSE(fakes.log.Has(LogType::LOG, "skipped"));
}

TEST_F(EventFixture, EntriesNoScreenCanShowAreRefused) {
  em->QueueNews("", "no headline", 100, false);
  em->QueueMoviePremiere(nullptr);
  // Pushed straight into the list, past the Queue methods, so it is up to the code that works
  // through the queue to drop it.
  em->queuedEvents.push_back({});  // nothing filled in
  em->QueueNews("Real", "", 0, false);
  Run(1.2);
  EXPECT_TRUE(NewsShown());
  EXPECT_EQ(news->headLine->text->text, "Real");
  // The 100 of the news without a headline must not be paid either.
  EXPECT_EQ(Money(), 20000);
}

// The game with its shell, started again and again over one data directory: each start is a
// fresh world with fresh modules, as after the app was killed.
struct RestartFixture : ::testing::Test {
  // Belongs to the fixture and not to a Game, so what one game saves is there for the next to
  // load.
  FakeServiceSet fakes;
  // The order of the members matters: the context is filled from the world and the shell is built
  // from the context. Destruction runs the other way, so the shell goes before the world it works
  // on.
  struct Game {
    GameWorld world;
    GameContext context;
    ShellModule shell;
    explicit Game(Services& s)
        : world(s),
          context{world.GetEngine(), s, world.Tables(), world.Data(), world.Clock(),
                  world.Catalogue()},
          shell(context) {}
    EventManager& Events() { return *shell.eventManager; }
    PlayerData& Player() { return world.GetWorld().Player(); }
    void Frames(int n) { headless::RunFrames(world.GetEngine(), n); }
  };

  void SetUp() override { fakes.clock.ticks = kNow; }

  // Runs frames until the data is loaded, the clock has finished at least two passes and the
  // loading panel is gone, giving up after 600 frames. The loading panel has to go because it
  // holds the queue back.
  std::unique_ptr<Game> Start() {
    auto game = std::make_unique<Game>(fakes.services);
    game->world.Start();
    for (int i = 0; i < 600; ++i) {
      game->Frames(1);
      if (game->world.Data().DataLoaded() && game->world.Clock().PassesFinished() >= 2 &&
          !game->shell.loading.panel->ActiveSelf())
        break;
    }
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(game->world.Data().DataLoaded());
    return game;
  }

  // Shows the queue through to its end as a player closing each event as soon as it lets them;
  // returns what showed. With `stopAt` the game is left with that many shown, the last on screen.
  static std::vector<std::string> ShowAll(Game& game, size_t stopAt = 0) {
    std::vector<std::string> shown;
    NewsPaper& news = *game.shell.newsPaper;
    MoviePremiere& premiere = *game.shell.moviePremiere;
    // The limit of 3,600 frames, two minutes at 30 a second, ends the loop should the queue never
    // empty.
    for (int frame = 0; frame < 30 * 120 && !game.Events().queuedEvents.empty(); ++frame) {
      game.Frames(1);
      const bool newsUp = news.parent->ActiveSelf();
      const bool premiereUp = premiere.moviePremierePanel->ActiveSelf();
      // A news is told by its text (every level-up has the same headline).
      const std::string now = newsUp       ? news.newsContent->GetText().text
                              : premiereUp ? premiere.movieTitle->GetText().text
                                           : "";
      // A page stays up for many frames, so a text is recorded when it differs from the last one
      // recorded. Two events in a row with the same text would count as one.
      if (!now.empty() && (shown.empty() || shown.back() != now)) {
        shown.push_back(now);
        // The default of 0 never matches, because at least one text has been recorded by now.
        if (shown.size() == stopAt) {
          game.Frames(2);  // the frame ends: the payment's save is written
          return shown;
        }
      }
      // Waits for the lock to end, as the screen ignores an earlier close.
      if (newsUp && !news.closeBlocked) news.CloseNews();
      if (premiereUp && premiere.ratingShown) premiere.ClosePremiere();
    }
    return shown;
  }
};

TEST_F(RestartFixture, LevelUpsAndAPremiereQueuedWhenTheGameIsKilledShowAfterARestartAndPayOnce) {
  int64_t balance = 0;  // with every bonus paid
  int64_t ultraEnd = 0;
  size_t levelUps = 0;
  {
    auto game = Start();
    PlayerData& player = game->Player();
    World& world = game->world.GetWorld();
    // The company's own production, released.
    auto project = std::make_shared<MovieProjectData>();
    project->movie = std::make_shared<MovieData>();
    project->movie->ID = 1001;
    project->movie->movieTitle = "Night Train";
    project->movie->rating = 77;
    project->movie->playerMovie = true;
    player.movieProjectArchive.Add(project);
    player.boughtMovies.Add(project->movie);
    // Queued before the revenue below, so the premiere is at the head and the level-ups follow it.
    game->Events().QueueMoviePremiere(project->movie);
    // Revenue that crosses several levels at once, each queueing its news with its reward.
    player.ChangeMoney(400'000, true, true, world);
    // Everything but the premiere.
    levelUps = game->Events().queuedEvents.size() - 1;
    ASSERT_GE(levelUps, 3u);
    int64_t bonuses = 0;
    int crystals = 0;
    for (const EventManager::EventData& e : game->Events().queuedEvents) {
      if (const NewsEvent* news = e.News()) {
        bonuses += news->levelUpBonus;
        crystals += news->crystalReward && news->levelUpBonus > 0;
      }
    }
    ASSERT_GT(crystals, 0) << "a level with a crystal among them";
    // The 400,000 is already in the balance; the bonuses are added by hand because none is paid
    // before its news shows.
    balance = player.Money() + bonuses;
    // The stacking rule in one step: with no boost running, two crystals would give kNow + 144 h.
    ultraEnd = std::max(player.timeMachineStampUltra, kNow) + crystals * kHours72;
    EXPECT_FALSE(game->shell.newsPaper->parent->ActiveSelf()) << "killed before they show";
  }
  {
    // Killed again with the first level-up on screen: its bonus is paid and saved with it.
    auto game = Start();
    // No frame ran between queueing and the end of the first game, yet all the level-ups and the
    // premiere have to be back.
    ASSERT_EQ(game->Events().queuedEvents.size(), levelUps + 1);
    const std::vector<std::string> shown = ShowAll(*game, 2);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Night Train") << "in the order they were queued";
    EXPECT_NE(shown[1].find("level: "), std::string::npos) << shown[1];
    EXPECT_TRUE(game->shell.newsPaper->parent->ActiveSelf());
  }
  {
    auto game = Start();
    const std::vector<std::string> shown = ShowAll(*game);
    // The premiere was closed and does not return. With three level-ups, the earlier game stopped
    // on the first, and this one shows that one again and then the other two, without paying the
    // first twice.
    EXPECT_EQ(shown.size(), levelUps) << "the news on screen at the kill shows again";
    EXPECT_EQ(game->Player().Money(), balance) << "each bonus paid once";
    EXPECT_EQ(game->Player().timeMachineStampUltra, ultraEnd) << "each crystal once";
    game->Frames(5);
  }
  auto game = Start();
  EXPECT_TRUE(game->Events().queuedEvents.empty()) << "what was shown is gone for good";
  EXPECT_EQ(game->Player().Money(), balance);
  EXPECT_TRUE(fakes.log.Has(LogType::LOG, "Restored"));
}

}  // namespace
}  // namespace kt
