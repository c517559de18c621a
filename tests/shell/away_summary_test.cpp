// "While you were away": after a long catch-up the panel tells what the pass made up, from the
// World's tallies; a short absence tells nothing; the queued events wait until it is closed.
#include "shell/away_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "shell/away_module.h"
#include "shell/news_paper.h"
#include "shell/shell_module.h"
#include "sim/game_world.h"

namespace kt {
namespace {

constexpr double kTenHours = 10 * 3600;

// The members build on each other in this order: the context refers to parts of the world, both
// modules take the context, and summary refers into the away module. Moving one above what it uses
// would hand it something not yet constructed.
struct AwayFixture : ::testing::Test {
  FakeServiceSet fakes;
  GameWorld world{fakes.services};
  GameContext context{world.GetEngine(), fakes.services, world.Tables(),
                      world.Data(),      world.Clock(),  world.Catalogue()};
  ShellModule shell{context};
  AwayModule away{context};
  AwaySummary& summary = *away.summary;
  Engine& engine = world.GetEngine();

  void SetUp() override {
    world.Start();
    // Lets the clock finish two passes before the movie goes in, so the absences below start from
    // a running game.
    RunPasses(2);
    // The first theatre shows an owned movie that is out, at prices that fill some seats.
    PlayerData& player = world.GetWorld().Player();
    auto movie = std::make_shared<MovieData>();
    movie->ID = 9001;
    movie->movieTitle = "Lanterns at Low Tide";
    movie->rating = 40;
    movie->hypeFactor = 0.8f;
    // Out as of the current hour, so it can be shown from the start of the absence.
    movie->releaseTime = static_cast<int32_t>(world.GetWorld().Game().time);
    player.boughtMovies.Add(movie);
    // The theatre refers to its movie by ID, not by pointer, so the ID must be that of an owned
    // movie.
    player.theatres[0]->shownMovieID = movie->ID;
  }

  // Runs frames until `more` further passes have finished (and one frame after).
  void RunPasses(int64_t more) {
    const int64_t until = world.Clock().PassesFinished() + more;
    int frames = 0;
    // The limit of 2,000 frames turns a clock that has stopped into a failed check instead of an
    // endless loop.
    while (world.Clock().PassesFinished() < until && frames++ < 2000)
      headless::RunFrames(engine, 1);
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_GE(world.Clock().PassesFinished(), until) << "the clock stopped";
    headless::RunFrames(engine, 1);
  }
  // Moves the fake clock forward, so ten hours cost no real waiting, then runs frames until the
  // pass that catches up is done.
  void Away(double seconds) {
    fakes.clock.Advance(seconds);
    RunPasses(1);
  }
  std::string Text(UiObject* o) const { return o->GetText().text; }
};

TEST_F(AwayFixture, TellsTenHoursAwayWithTheCapAndTheIncomeFromTheLedger) {
  const World& w = world.GetWorld();
  // The tallies keep adding up over the game, so what this pass earned is the difference to a copy
  // taken beforehand.
  std::array<int64_t, kMoneyKinds> before{};
  for (int k = 0; k < kMoneyKinds; ++k)
    before[static_cast<size_t>(k)] = w.tally.Income(static_cast<MoneyKind>(k));
  const int64_t timeBefore = w.Game().time;

  Away(kTenHours);
  ASSERT_TRUE(summary.Showing());
  // 10 real hours are 450 game hours; the pass runs the cap of 120 and tells the rest.
  const int64_t cap = world.Tables().game.maxTimeCalculationSteps;
  // One real hour is 45 game hours. Of the 450 due, 120 are run and 330 left out, and 13 x 24 + 18
  // = 330 gives the 13 days 18 hours in the text.
  EXPECT_EQ(summary.Figures().span.hoursDue, 450);
  EXPECT_EQ(summary.Figures().span.hoursRun, cap);
  EXPECT_EQ(w.Game().time - timeBefore, cap);
  EXPECT_EQ(Text(summary.ui.timeAway), "You were away for 10 hours.");
  EXPECT_EQ(Text(summary.ui.hoursRun), "The clock made up 5 days of game time.");
  EXPECT_EQ(Text(summary.ui.hoursSkipped),
            "It makes up at most 5 days at a time, so 13 days 18 hours went by without shows or "
            "income.");

  // Every amount is what the World's ledger counted over the pass.
  int64_t total = 0;
  // Two indexes are at work: i is the row on the panel, while k is the money kind by which the
  // figures and the tallies are ordered.
  for (size_t i = 0; i < kAwayIncomeKinds.size(); ++i) {
    const auto k = static_cast<size_t>(kAwayIncomeKinds[i]);
    const int64_t earned = w.tally.Income(kAwayIncomeKinds[i]) - before[k];
    total += earned;
    EXPECT_EQ(summary.Figures().income[k], earned) << i;
    EXPECT_EQ(Text(summary.ui.income[i]), AwaySummary::IncomeText(earned)) << i;
  }
  EXPECT_GT(summary.Figures().income[static_cast<size_t>(MoneyKind::TICKETS)], 0);
  EXPECT_EQ(Text(summary.ui.incomeTotal), AwaySummary::IncomeText(total));
  // Five days of five shows in the one theatre.
  EXPECT_EQ(summary.Figures().shows.played + summary.Figures().shows.dark, 25);

  summary.Close();
  EXPECT_FALSE(summary.Showing());
}

TEST_F(AwayFixture, AShortAbsenceTellsNothing) {
  const int64_t minSeconds = int64_t{world.Tables().game.awaySummaryMinutes} * 60;
  // One minute short of the threshold. The second absence below lasts exactly as long as the
  // threshold, so the comparison must include equality.
  Away(static_cast<double>(minSeconds - 60));
  EXPECT_FALSE(summary.Showing());
  Away(static_cast<double>(minSeconds));
  EXPECT_TRUE(summary.Showing()) << "exactly the threshold is long enough";
}

TEST_F(AwayFixture, NamesTheOwnedMoviesThatCameOutMeanwhile) {
  World& w = world.GetWorld();
  const int64_t now = w.Game().time;
  auto preordered = [&](int32_t id, const char* title, int64_t release) {
    auto m = std::make_shared<MovieData>();
    m->ID = id;
    m->movieTitle = title;
    m->releaseTime = static_cast<int32_t>(release);
    w.Player().boughtMovies.Add(m);
  };
  // The starting catalogue's movies are out already: only the two below are still to come.
  for (const MoviePtr& m : w.Player().boughtMovies)
    m->releaseTime = std::min(m->releaseTime, static_cast<int32_t>(now));
  // Hour 30 lies within the 120 that are made up, so this movie comes out during the pass.
  preordered(9101, "Copper Orchard", now + 30);
  preordered(9102, "The Quiet Ferry", now + 500);  // beyond what the cap makes up
  Away(kTenHours);
  ASSERT_TRUE(summary.Showing());
  // Compares the whole list, so a second title would fail the test. The other movie, at hour 500,
  // lies beyond even the 450 hours due.
  EXPECT_EQ(summary.Figures().released, std::vector<std::string>{"Copper Orchard"});
  EXPECT_EQ(Text(summary.ui.released), "Out now: Copper Orchard");
}

TEST_F(AwayFixture, TheQueuedNewsWaitsUntilThePanelIsClosed) {
  World& w = world.GetWorld();
  // Of these two the first counts as a news story and the second as a level-up, which gives each
  // kind at least one entry to wait.
  w.events->QueueNews("Tower Opens Late Show", "Crowds gather.", 0, false);
  w.events->QueueNews("Movie Company on the Rise!", "Level 2", 500, false);
  // Held back until the pass ends: a panel is open while the clock catches up.
  shell.panelManager->skipLowFPSDoorAnimation = true;
  shell.panelManager->ShowPanelInstant(static_cast<int>(PanelType::OFFICE));
  Away(kTenHours);
  shell.panelManager->CloseActivePanel();
  ASSERT_TRUE(summary.Showing());
  // Two seconds in which the newspaper could appear if the summary did not hold it back.
  headless::RunSeconds(engine, 2);
  EXPECT_FALSE(shell.newsPaper->parent->ActiveSelf()) << "the summary comes first";
  // The two queued here and what the five days brought (press news, the level-ups it paid for).
  const AwayWaiting waiting = AwaySummary::Waiting(shell.eventManager->queuedEvents);
  // At least one rather than exactly one, because the pass may queue more of both kinds. The text
  // is therefore compared with a count of the queue as it stands now.
  EXPECT_GE(waiting.news, 1);
  EXPECT_GE(waiting.levelUps, 1);
  EXPECT_EQ(Text(summary.ui.waiting), AwaySummary::WaitingText(waiting));
  // A tap anywhere off its button does nothing beneath it.
  EXPECT_EQ(Input::HitTest(engine.Root(), {540, 1800})->name, "AwaySummary");

  ASSERT_TRUE(Input::Tap(*summary.ui.closeButton));
  EXPECT_FALSE(summary.Showing());
  headless::RunSeconds(engine, 1);
  EXPECT_TRUE(shell.newsPaper->parent->ActiveSelf()) << "the news follows once it is closed";
}

TEST_F(AwayFixture, ASecondAbsenceBeforeItIsClosedAddsUp) {
  const World& w = world.GetWorld();
  // Read before the first absence, because the open summary has to cover both.
  const int64_t ticketsBefore = w.tally.Income(MoneyKind::TICKETS);
  Away(kTenHours);
  Away(kTenHours);
  ASSERT_TRUE(summary.Showing());
  // The cap applies to each pass, not to the sum: 2 x 450 = 900 hours are due and 2 x 120 = 240
  // are run.
  EXPECT_EQ(summary.Figures().span.hoursDue, 900);
  EXPECT_EQ(summary.Figures().span.hoursRun, 240);
  EXPECT_EQ(Text(summary.ui.timeAway), "You were away for 20 hours.");
  EXPECT_EQ(summary.Figures().income[static_cast<size_t>(MoneyKind::TICKETS)],
            w.tally.Income(MoneyKind::TICKETS) - ticketsBefore);
  summary.Close();
  Away(kTenHours);
  EXPECT_EQ(summary.Figures().span.hoursRun, 120) << "closed, it starts over";
}

TEST_F(AwayFixture, BackClosesIt) {
  Away(kTenHours);
  ASSERT_TRUE(summary.Showing());
  // The event is only queued here; the frame that follows is what handles it.
  engine.Pointer().Queue(InputEvent::Back());
  headless::RunFrames(engine, 1);
  EXPECT_FALSE(summary.Showing());
}

TEST(AwaySummaryTexts, SayTheTimesPlainly) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // Seconds short of a full minute are dropped, as the 59 in the fifth case show. A part that
  // comes to zero is left out, a single unit takes the singular, and a negative time reads as 0
  // minutes.
  const Case away[] = {
      {1800, "You were away for 30 minutes."},
      {3600, "You were away for 1 hour."},
      {3600 + 60, "You were away for 1 hour 1 minute."},
      {36000 + 25 * 60, "You were away for 10 hours 25 minutes."},
      {86400 * 2 + 3 * 3600 + 59, "You were away for 2 days 3 hours."},
      {-5, "You were away for 0 minutes."},
  };
  for (const Case& c : away) EXPECT_EQ(AwaySummary::TimeAwayText(c.seconds), c.text) << c.seconds;

  EXPECT_EQ(AwaySummary::HoursRunText(0), "No game time passed.");
  EXPECT_EQ(AwaySummary::HoursRunText(7), "The clock made up 7 hours of game time.");
  EXPECT_EQ(AwaySummary::HoursRunText(25), "The clock made up 1 day 1 hour of game time.");
  // The second number is the hours due and the third the hours run. Equal numbers give no text,
  // while 144 - 120 = 24 reads as 1 day.
  EXPECT_EQ(AwaySummary::HoursSkippedText({0, 120, 120, 0}, 120), "") << "nothing left out";
  EXPECT_EQ(AwaySummary::HoursSkippedText({0, 144, 120, 0}, 120),
            "It makes up at most 5 days at a time, so 1 day went by without shows or income.");
}

TEST(AwaySummaryTexts, MoneyShowsMoviesAndWhatWaits) {
  // Zero carries no plus sign.
  EXPECT_EQ(AwaySummary::IncomeText(0), "0$");
  EXPECT_EQ(AwaySummary::IncomeText(12'345), "+12,345$");

  // The four numbers are shows played, shows without audience, shows without snacks and show times
  // without a movie. With nothing played and nothing dark there were no shows at all; the praise
  // needs the last three to be 0; otherwise each problem gets a line of its own.
  EXPECT_EQ(AwaySummary::ShowsText({0, 0, 0, 0}), "No shows ran.");
  EXPECT_EQ(AwaySummary::ShowsText({25, 0, 0, 0}), "Every show had an audience and snacks.");
  EXPECT_EQ(AwaySummary::ShowsText({25, 1, 3, 5}),
            "1 show played to empty seats\n3 shows had no snacks to sell\n5 show times had no "
            "movie on");

  EXPECT_EQ(AwaySummary::ReleasedText({}), "None of your movies came out.");
  // Three titles are named and the rest counted: 5 - 3 = 2 more.
  EXPECT_EQ(AwaySummary::ReleasedText({"A", "B", "C", "D", "E"}), "Out now: A, B, C and 2 more");

  EXPECT_EQ(AwaySummary::WaitingText({}), "");
  // Each kind has its own singular and plural, so only the two level-ups take the plural here.
  EXPECT_EQ(AwaySummary::WaitingText({1, 2, 1, 1}),
            "Waiting for you: 1 news story, 2 level-ups, 1 premiere, 1 award ceremony.");

  std::deque<EventManager::EventData> queue{
      {NewsEvent{"Press", "", 0, false}},
      {NewsEvent{"Movie Company on the Rise!", "", 900, false}},
      {PremiereEvent{std::make_shared<MovieData>()}},
      {CeremonyEvent{1991}},
      {NewsEvent{}},  // nothing to show: not waiting
  };
  // Five entries give four counts. The press story and the level-up are both NewsEvents, yet they
  // are counted apart, and the blank one is not counted.
  EXPECT_EQ(AwaySummary::Waiting(queue), (AwayWaiting{1, 1, 1, 1}));
}

}  // namespace
}  // namespace kt
