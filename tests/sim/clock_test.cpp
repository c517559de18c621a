// The game clock: calendar, turning real seconds into game hours, boosts, the catch-up cap, a
// clock set back, the start of a new game and the year end.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "sim_fixture.h"
#include "state/save_format.h"
#include "state/world_rules.h"

namespace kt::testing {
namespace {

constexpr int64_t kHourTicks = 3600 * kTicksPerSecond;

TEST(Calendar, SplitsGameHoursIntoHourDayMonthYear) {
  struct Case {
    int64_t t;
    ScaledTime want;
  } cases[] = {
      {0, {0, 1, 1, 1990}},
      {9, {9, 1, 1, 1990}},
      {719, {23, 30, 1, 1990}},
      {720, {0, 1, 2, 1990}},
      {8639, {23, 30, 12, 1990}},
      {8655, {15, 1, 1, 1991}},
      {44280, {0, 16, 2, 1995}},
      // Before 1990 (catalogue movies of 1989): the hours before count back from its end.
      {-1, {23, 30, 12, 1989}},
      {-720, {0, 1, 12, 1989}},
      {-8640, {0, 1, 1, 1989}},
      {-8641, {23, 30, 12, 1988}},
  };
  for (const Case& c : cases) {
    ScaledTime got = TimeManager::GetSpecificTime(c.t);
    EXPECT_EQ(got.hour, c.want.hour) << c.t;
    EXPECT_EQ(got.day, c.want.day) << c.t;
    EXPECT_EQ(got.month, c.want.month) << c.t;
    EXPECT_EQ(got.year, c.want.year) << c.t;
  }
}

TEST(Calendar, MonthNamesAndOutOfRange) {
  EXPECT_EQ(TimeManager::GetMonthString(1), "Jan");
  EXPECT_EQ(TimeManager::GetMonthString(6), "Jun");
  EXPECT_EQ(TimeManager::GetMonthString(12), "Dec");
  EXPECT_EQ(TimeManager::GetMonthString(0), "n/a");
  EXPECT_EQ(TimeManager::GetMonthString(13), "n/a");
  EXPECT_EQ(TimeManager::GetMonthString(-1), "n/a");
}

TEST_F(ClockFixture, RealSecondsBecomeWholeGameHoursAtEachBoostFactor) {
  StartGame();
  const int64_t now = fakes.clock.ticks;
  struct Case {
    bool low, high, ultra;
    int64_t seconds;
    int32_t factor;
    int64_t hours;
    int64_t usedSeconds;  // how far lastUpdate moves on
  } cases[] = {
      {false, false, false, 79, 45, 0, 0},    {false, false, false, 80, 45, 1, 80},
      {false, false, false, 200, 45, 2, 160}, {true, false, false, 75, 48, 1, 75},
      {false, true, false, 48, 75, 1, 48},    {true, true, false, 47, 78, 1, 46},
      {false, true, true, 35, 105, 1, 34},    {true, true, true, 34, 108, 1, 33},
      {true, true, true, 33, 108, 0, 0},
  };
  for (const Case& c : cases) {
    Player().timeMachineStampLow = c.low ? now + kHourTicks : now - 1;
    Player().timeMachineStampHigh = c.high ? now + kHourTicks : 0;
    Player().timeMachineStampUltra = c.ultra ? now + kHourTicks : now;
    const int64_t t0 = Game().time;
    const int64_t last = now - c.seconds * kTicksPerSecond;
    PassAfterSeconds(c.seconds);
    EXPECT_EQ(Clock().timeFactor, c.factor) << c.seconds;
    EXPECT_EQ(Game().time - t0, c.hours) << c.factor << " " << c.seconds;
    EXPECT_EQ(Game().lastUpdate - last, c.usedSeconds * kTicksPerSecond)
        << c.factor << " " << c.seconds;
  }
}

TEST_F(ClockFixture, LongAbsenceAdvancesByTheCapAndTheNextPassStartsFromNow) {
  StartGame();
  const int64_t cap = Data().world.tables.game.maxTimeCalculationSteps;
  // 00:00 on 1 January 9999, in ticks since 0001-01-01.
  const int64_t year9999 = (9998LL * 365 + 9998 / 4 - 9998 / 100 + 9998 / 400) * 86'400;
  struct Case {
    const char* name;
    int64_t awaySeconds;
  } cases[] = {
      {"a thousand hours past the cap", (cap + 1000) * 80},
      {"one hour and some seconds past the cap", (cap + 1) * 80 + 50},
      {"past 2^31 seconds", (int64_t{1} << 31) + 12'345},
      {"a jump to the year 9999", year9999 - fakes.clock.ticks / kTicksPerSecond},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t t0 = Game().time;
    Game().lastUpdate = fakes.clock.ticks;
    fakes.clock.Advance(static_cast<double>(c.awaySeconds));
    NextPass();
    EXPECT_EQ(Game().time, t0 + cap);
    EXPECT_EQ(Game().lastUpdate, fakes.clock.ticks) << "the dropped hours are gone";
    EXPECT_FALSE(LoadingPanel().ActiveSelf());

    NextPass();  // no real time later: nothing is left to credit
    EXPECT_EQ(Game().time, t0 + cap);
    fakes.clock.Advance(80);
    NextPass();
    EXPECT_EQ(Game().time, t0 + cap + 1);
  }
}

TEST_F(ClockFixture, AClockSetBackGivesNoHoursAndPlayGoesOnAtOnceWhateverTheSize) {
  StartGame();
  const int64_t back[] = {
      1,                    // a small correction
      3600,                 // a daylight-saving change
      23 * 3600,            // flying west
      86'400,               // a day exactly
      86'401,               // a wrong date
      10LL * 365 * 86'400,  // ten years back
      INT64_MAX / 2,        // far past any date
  };
  for (const int64_t seconds : back) {
    SCOPED_TRACE(seconds);
    const int64_t now = fakes.clock.ticks;
    const int64_t t0 = Game().time;
    Game().lastUpdate = SaturatingAdd(now, SaturatingMul(seconds, kTicksPerSecond));
    NextPass();
    EXPECT_EQ(Game().time, t0) << "no credit for a clock set back";
    EXPECT_EQ(Game().lastUpdate, now) << "the clock goes on from now";
    EXPECT_EQ(Clock().GetMinuteInterpolation(), 0);
    // One game hour of real time later, one game hour passes: play never waits for the date.
    fakes.clock.Advance(80);
    NextPass();
    EXPECT_EQ(Game().time, t0 + 1);
    Game().lastUpdate = fakes.clock.ticks;
  }
}

TEST_F(ClockFixture, AClockSetBackKeepsWhatIsLeftOfEachBoost) {
  StartGame();
  const int64_t lastUpdate = fakes.clock.ticks;
  const int64_t day = 86'400 * kTicksPerSecond;
  struct Case {
    const char* name;
    int64_t backTicks;
  } cases[] = {{"an hour back", kHourTicks}, {"a day back", day}, {"a year back", 365 * day}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakes.clock.SetTicks(lastUpdate);
    Game().lastUpdate = lastUpdate;
    Player().timeMachineStampLow = lastUpdate + 71 * kHourTicks;  // 71 hours left
    Player().timeMachineStampHigh = 0;                            // never bought
    // Ran out half an hour before the last update: set back, it must not run again.
    Player().timeMachineStampUltra = lastUpdate - kHourTicks / 2;
    fakes.clock.SetTicks(lastUpdate - c.backTicks);
    NextPass();
    const int64_t now = fakes.clock.ticks;
    EXPECT_EQ(Player().timeMachineStampLow - now, 71 * kHourTicks);
    EXPECT_EQ(Player().timeMachineStampHigh, 0) << "never bought stays never bought";
    EXPECT_LE(Player().timeMachineStampUltra, now);
    EXPECT_EQ(Clock().timeFactor, 45 + Data().world.tables.game.timeBoostLow);
  }
}

TEST_F(ClockFixture, StampsNearTheLimitsOfTheClockNeitherWrapNorFloodTheNews) {
  StartGame();
  auto offer = std::make_shared<MovieData>();
  offer->movieTitle = "Soon";
  offer->releaseTime = static_cast<int32_t>(Game().time) + 500;
  const int64_t interval = Data().world.tables.game.hoursMeanHypeEvent * 3600 * kTicksPerSecond;
  struct Case {
    const char* name;
    int64_t now, lastUpdate, lastHypeEvent, stampUltra;
  } cases[] = {
      {"press stamp at the top", FakeWallClock::kDefaultStart, FakeWallClock::kDefaultStart,
       INT64_MAX, 0},
      {"press stamp at the bottom", FakeWallClock::kDefaultStart, FakeWallClock::kDefaultStart,
       INT64_MIN, 0},
      {"wall clock at the top", INT64_MAX, INT64_MAX - 80 * kTicksPerSecond, INT64_MAX - interval,
       INT64_MAX},
      {"wall clock at the top, stamps at the bottom", INT64_MAX, INT64_MIN, INT64_MIN, INT64_MIN},
      {"wall clock at the bottom", INT64_MIN, INT64_MAX, INT64_MAX, INT64_MAX},
      {"last update at the bottom", FakeWallClock::kDefaultStart, INT64_MIN, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game().availableMovies.Clear();
    Game().availableMovies.Add(offer);
    fakes.clock.SetTicks(c.now);
    Game().lastUpdate = c.lastUpdate;
    Game().lastHypeEvent = c.lastHypeEvent;
    Player().timeMachineStampUltra = c.stampUltra;
    events.news.clear();
    const int64_t t0 = Game().time;
    NextPass();
    EXPECT_GE(Game().time, t0) << "time never runs backwards";
    EXPECT_LE(Game().time, t0 + Data().world.tables.game.maxTimeCalculationSteps);
    // The backlog of the cap's real time holds two events at the shipped tuning; a wrapped sum
    // queued news until memory ran out.
    EXPECT_LE(events.news.size(), 8u);
    EXPECT_FALSE(Clock().Calculating());
    EXPECT_FALSE(LoadingPanel().ActiveSelf());
    (void)Clock().GetSecondsTillNextHour();
    (void)Clock().GetMinuteInterpolation();
  }
}

TEST_F(ClockFixture, NewGameFirstPassDoesNoWorkAndTheSecondSavesAndHidesTheLoadingPanel) {
  BuildScene();
  RunUntil([&] { return Clock().FirstRunDone(); });
  EXPECT_EQ(Clock().PassesFinished(), 1);
  EXPECT_EQ(Game().time, 9);
  EXPECT_TRUE(LoadingPanel().ActiveSelf());
  EXPECT_FALSE(fakes.data.Exists("/save.bin"));
  EXPECT_TRUE(Player().ads.empty());
  EXPECT_EQ(probe.measured, 1);

  const int frames =
      RunUntil([&] { return Clock().PassesFinished() == 2 && !Clock().Calculating(); });
  EXPECT_LE(frames, 3);  // the next frame starts it; the shows and sales wait a frame each
  EXPECT_TRUE(fakes.data.Exists("/save.bin"));
  EXPECT_TRUE(fakes.data.Exists("/backup.bin"));
  EXPECT_FALSE(LoadingPanel().ActiveSelf());
  EXPECT_EQ(Player().ads.size(), static_cast<size_t>(Data().world.tables.game.nrAvailableAds));
  EXPECT_EQ(Game().availableClassics.size(), 5u);
  EXPECT_EQ(Game().time, 9);

  NextPass();
  EXPECT_EQ(probe.measured, 1);  // only after the first pass of a run
}

TEST_F(ClockFixture, PassesComeAboutOnceASecondAndNeverOverlap) {
  StartGame();
  const int64_t before = Clock().PassesFinished();
  headless::RunSeconds(scene->GetEngine(), 10.5);
  const int64_t passes = Clock().PassesFinished() - before;
  EXPECT_GE(passes, 9);
  EXPECT_LE(passes, 10);
}

TEST_F(ClockFixture, YearEndQueuesOneCeremonyForTheYearThePassStartedIn) {
  // A cap above two years of hours, so one pass can cross two year ends.
  tune = [](ContentTables& t) { t.game.maxTimeCalculationSteps = 20'000; };
  StartGame();
  Game().time = 8639;
  PassAfterSeconds(80);
  EXPECT_EQ(Game().time, 8640);
  ASSERT_EQ(events.ceremonies.size(), 1u);
  EXPECT_EQ(events.ceremonies[0], 1990);

  // A pass that crosses two year ends still queues one, for its start year.
  events.ceremonies.clear();
  Game().time = 8640 + 8000;
  PassAfterSeconds(10'000 * 80);
  EXPECT_EQ(TimeManager::GetSpecificTime(Game().time).year, 1993);
  ASSERT_EQ(events.ceremonies.size(), 1u);
  EXPECT_EQ(events.ceremonies[0], 1991);

  // Within a year, none.
  events.ceremonies.clear();
  PassAfterSeconds(80);
  EXPECT_TRUE(events.ceremonies.empty());
}

TEST_F(ClockFixture, MinuteInterpolationAndSecondsTillNextHour) {
  StartGame();
  struct Case {
    int64_t seconds;
    int32_t minute;
    int32_t secondsLeft;
  } cases[] = {{0, 0, 80},
               {1, 0, 79},
               {40, 29, 40},
               {79, 58, 1},
               {80, 59, 0},
               // Past the hour before the pass has taken it, or behind a long catch-up: the
               // clock stops at the hour's last minute.
               {81, 59, -1},
               {3600, 59, -3520}};
  for (const Case& c : cases) {
    Game().lastUpdate = fakes.clock.ticks - c.seconds * kTicksPerSecond;
    EXPECT_EQ(Clock().GetMinuteInterpolation(), c.minute) << c.seconds;
    EXPECT_EQ(Clock().GetSecondsTillNextHour(), c.secondsLeft) << c.seconds;
  }
  Clock().timeFactor = 108;  // 33.3 s an hour
  Game().lastUpdate = fakes.clock.ticks - 10 * kTicksPerSecond;
  EXPECT_EQ(Clock().GetSecondsTillNextHour(), 23);
  EXPECT_EQ(Clock().GetMinuteInterpolation(), 17);  // round(18) - 1
}

TEST_F(ClockFixture, CatchUpShowsProgressBehindTheLoadingPanelAndYieldsWhenAFrameIsSpent) {
  StartGame();
  // Each look at the frame clock takes a millisecond: a frame's budget lasts a few show hours.
  TickingClock frameClock(kTicksPerSecond / 1000);
  Clock().SetFrameClock(&frameClock);
  Game().lastUpdate = fakes.clock.ticks - 120 * 80 * kTicksPerSecond;
  RunUntil([&] { return Clock().Calculating(); });
  EXPECT_TRUE(LoadingPanel().ActiveSelf());
  EXPECT_EQ(LoadingText(), "Calculating events...\n<size=30>Tickets: 0%");
  std::set<std::string> texts;
  int frames = RunUntil([&] {
    texts.insert(LoadingText());
    return !Clock().Calculating();
  });
  size_t ticketTexts = 0;
  for (const std::string& t : texts)
    if (t.find("Tickets: ") != std::string::npos && t.find("Tickets: 0%") == std::string::npos)
      ++ticketTexts;
  EXPECT_GE(ticketTexts, 2u) << "the progress moves on from frame to frame";
  EXPECT_GE(frames, 3);  // spread over frames, not done in one
  EXPECT_FALSE(LoadingPanel().ActiveSelf());
  EXPECT_EQ(LoadingText(), "Calculating events...\n<size=30>Sales: 0%");  // no production yet
}

TEST_F(ClockFixture, AStepThatFailsIsReportedOnceAndThePassStillEndsAndSaves) {
  bool failing = true;
  BuildScene();
  Clock().AddHourlyStep("broken", Immediate([&](ClockPass&) {
                          if (failing) throw std::runtime_error("the step broke");
                        }),
                        "shows");
  RunUntil([&] { return Clock().PassesFinished() >= 2 && !Clock().Calculating(); });
  auto reports = [&] {
    int n = 0;
    for (const auto& line : fakes.log.lines)
      if (line.type == LogType::EXCEPTION &&
          line.message.find("the step broke") != std::string::npos)
        ++n;
    return n;
  };
  EXPECT_EQ(reports(), 1);
  EXPECT_FALSE(LoadingPanel().ActiveSelf()) << "the first hourly work hid the loading panel";
  EXPECT_TRUE(fakes.data.Exists("/save.bin"));
  EXPECT_EQ(Player().ads.size(), static_cast<size_t>(Data().world.tables.game.nrAvailableAds))
      << "the other steps ran";

  // A catch-up behind the loading panel, then a pass a second: still one report, every pass
  // ends, saves and hides the panel, and the steps after the broken one run.
  for (int i = 0; i < 5; ++i) {
    const int64_t saves = Data().SavesWritten();
    const int64_t t0 = Game().time;
    PassAfterSeconds(i == 0 ? 48 * 80 : 80);
    EXPECT_GT(Game().time, t0);
    EXPECT_EQ(Data().SavesWritten(), saves + 1);
    EXPECT_FALSE(LoadingPanel().ActiveSelf());
    EXPECT_FALSE(Clock().Calculating());
  }
  EXPECT_EQ(reports(), 1) << "not once a second";

  // Once it works again, a later failure is news again.
  failing = false;
  NextPass();
  failing = true;
  NextPass();
  EXPECT_EQ(reports(), 2);
}

TEST_F(ClockFixture, APassSavesOnceWithWhatEveryStepChanged) {
  StartGame();
  // A pass with all three save points: the sales at 06:00, the press events, the pass's own.
  auto offer = std::make_shared<MovieData>();
  offer->movieTitle = "Soon";
  offer->releaseTime = static_cast<int32_t>(Game().time) + 500;
  Game().availableMovies.Add(offer);
  Game().lastHypeEvent = fakes.clock.ticks - 10 * 3600 * kTicksPerSecond;
  Game().time = 24 * 3 + 5;
  // A production released in the same pass, after the press events have saved.
  ProjectPtr p = Player().currentProject;
  p->movie->ID = 1000;
  p->movie->genre = MovieGenre::DRAMA;
  p->movie->releaseTime = static_cast<int32_t>(Game().time) + 1;
  const int64_t saves = Data().SavesWritten();
  PassAfterSeconds(80);
  EXPECT_EQ(Data().SavesWritten(), saves + 1);
  ASSERT_FALSE(events.news.empty()) << "the press step ran";
  GamePtr saved = DecodeSave(*fakes.data.ReadAllText("/save.bin"));
  ASSERT_EQ(saved->player->movieProjectArchive.size(), 1u) << "the release is in the save";
  EXPECT_EQ(saved->lastHypeEvent, Game().lastHypeEvent);
  EXPECT_EQ(saved->player->Money(), Player().Money());
}

// One catch-up of a busy company (a theatre showing a movie, released productions selling
// licences) with the frames falling where `frameClock` says; returns the save and the frames.
struct CatchUpResult {
  std::string save;
  int frames = 0;
};
CatchUpResult CatchUpWithFrames(WallClock* frameClock) {
  FakeServiceSet fakes;
  Scene scene(fakes.services, KT_CONTENT_DIR, {{"shell", BuildShellModule}});
  TimeManager& clock = scene.Clock();
  Engine& engine = scene.GetEngine();
  RunUntilStarted(scene, 600);
  GameData& game = *scene.Data().data;
  PlayerData& player = *game.player;
  game.time = 24 * 100 + 9;
  player.theatres[0]->shownMovieID = player.boughtMovies[0]->ID;
  for (int i = 0; i < 6; ++i) {
    ProjectPtr project = NewMovieProject(100 + i);
    project->movie->ID = 100 + i;
    project->movie->releaseTime = static_cast<int32_t>(game.time) - 24 * 10 * i;
    project->totalLicensingFees = 1'000'000;
    player.movieProjectArchive.Add(project);
  }
  player.sales->countryBoni[0] = 0.2f;
  clock.SetFrameClock(frameClock);
  game.lastUpdate = fakes.clock.ticks - 120 * 80 * kTicksPerSecond;
  const int64_t before = clock.PassesFinished();
  for (int i = 0; i < 100 && !clock.Calculating(); ++i) headless::RunFrames(engine, 1);
  CatchUpResult result;
  while (!(clock.PassesFinished() > before && !clock.Calculating()) && result.frames < 20'000) {
    headless::RunFrames(engine, 1);
    ++result.frames;
  }
  EXPECT_EQ(game.time, 24 * 100 + 9 + 120);
  result.save = *fakes.data.ReadAllText("/save.bin");
  return result;
}

TEST(CatchUpBudget, TheSameHoursGiveTheSameSaveWhereverTheFramesFall) {
  TickingClock never(0);                          // the budget is never spent
  TickingClock someLooks(kTicksPerSecond / 500);  // 2 ms a look: a few items a frame
  TickingClock everyLook(kTicksPerSecond);        // a second a look: one item a frame
  const CatchUpResult oneGo = CatchUpWithFrames(&never);
  const CatchUpResult some = CatchUpWithFrames(&someLooks);
  const CatchUpResult each = CatchUpWithFrames(&everyLook);
  EXPECT_LE(oneGo.frames, 3) << "with time to spare a catch-up takes the frames its work needs";
  EXPECT_GT(some.frames, oneGo.frames);
  EXPECT_GT(each.frames, some.frames);
  EXPECT_EQ(some.save, oneGo.save);
  EXPECT_EQ(each.save, oneGo.save);
}

}  // namespace
}  // namespace kt::testing

namespace kt::testing {
namespace {

TEST(GameWorldAlone, RunsTheHourlyWorldWithoutAnyScreen) {
  FakeServiceSet fakes;
  GameWorld world(fakes.services);
  EXPECT_EQ(world.Clock().StepNames(),
            (std::vector<std::string>{"production", "plannedMovies", "market", "marketing", "shows",
                                      "ads", "sales", "press", "releases"}));
  int finished = 0;
  Subscription counted = world.Clock().onPassFinished.Subscribe([&] { ++finished; });
  world.Start();
  for (int i = 0; i < 200 && finished < 1; ++i) headless::RunFrames(world.GetEngine(), 1);
  ASSERT_EQ(finished, 1) << "a new game's second pass does the first hourly work";
  EXPECT_TRUE(world.Data().DataLoaded());
  EXPECT_EQ(world.Data().data->player->ads.size(),
            static_cast<size_t>(world.Tables().game.nrAvailableAds));
  EXPECT_FALSE(world.Data().data->availableClassics.empty())
      << "the market step ran with the catalogue";
  EXPECT_TRUE(fakes.data.Exists("/save.bin"));
  EXPECT_TRUE(world.GetEngine().Root().Children().empty()) << "no screen was built";
}

TEST(GameWorldAlone, StepsCanBeAddedAfterANamedOne) {
  FakeServiceSet fakes;
  GameWorld world(fakes.services);
  std::vector<std::string> ran;
  world.Clock().AddHourlyStep("food", Immediate([&](ClockPass&) { ran.push_back("food"); }),
                              "shows");
  std::vector<std::string> names = world.Clock().StepNames();
  ASSERT_GE(names.size(), 6u);
  EXPECT_EQ(names[4], "shows");
  EXPECT_EQ(names[5], "food");
  EXPECT_THROW(world.Clock().AddHourlyStep("x", Immediate([](ClockPass&) {}), "nothing"),
               std::logic_error);
  world.Start();
  for (int i = 0; i < 200 && ran.empty(); ++i) headless::RunFrames(world.GetEngine(), 1);
  EXPECT_EQ(ran, std::vector<std::string>{"food"});
}

}  // namespace
}  // namespace kt::testing
