// The game clock: calendar, turning real seconds into game hours, boosts, the catch-up cap, a
// clock set back, the start of a new game and the year end.
#include <gtest/gtest.h>

#include "sim_fixture.h"

namespace kt::testing {
namespace {

constexpr int64_t kHourTicks = 3600 * kTicksPerSecond;

TEST(Calendar, SplitsGameHoursIntoHourDayMonthYear) {
  struct Case {
    int64_t t;
    ScaledTime want;
  } cases[] = {
      {0, {0, 1, 1, 1990}},      {9, {9, 1, 1, 1990}},       {719, {23, 30, 1, 1990}},
      {720, {0, 1, 2, 1990}},    {8639, {23, 30, 12, 1990}}, {8655, {15, 1, 1, 1991}},
      {44280, {0, 16, 2, 1995}},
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
  const int64_t cap = Data().config.maxTimeCalculationSteps;
  const int64_t t0 = Game().time;
  PassAfterSeconds((cap + 1000) * 80);
  EXPECT_EQ(Game().time, t0 + cap);
  EXPECT_EQ(Game().lastUpdate, fakes.clock.ticks);  // the dropped hours are gone
  EXPECT_FALSE(LoadingPanel().ActiveSelf());

  fakes.clock.Advance(80);
  NextPass();
  EXPECT_EQ(Game().time, t0 + cap + 1);
}

TEST_F(ClockFixture, ClockSetBackNeverRunsTimeBackwards) {
  StartGame();
  const int64_t t0 = Game().time;
  const int64_t last = Game().lastUpdate;
  fakes.clock.Advance(-7200);
  NextPass();
  EXPECT_EQ(Game().time, t0);
  EXPECT_EQ(Game().lastUpdate, last);
  EXPECT_EQ(Clock().GetMinuteInterpolation(), 0);

  // Back to where it was and one game hour on: exactly one hour passes.
  fakes.clock.Advance(7200 + 80);
  NextPass();
  EXPECT_EQ(Game().time, t0 + 1);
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
  EXPECT_EQ(Player().ads.size(), static_cast<size_t>(Data().config.nrAvailableAds));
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
  } cases[] = {{0, 0, 80}, {1, 0, 79}, {40, 29, 40}, {79, 58, 1}};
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

TEST_F(ClockFixture, CatchUpShowsProgressBehindTheLoadingPanelAndYieldsFrames) {
  StartGame();
  Game().lastUpdate = fakes.clock.ticks - 120 * 80 * kTicksPerSecond;
  RunUntil([&] { return Clock().Calculating(); });
  EXPECT_TRUE(LoadingPanel().ActiveSelf());
  EXPECT_EQ(LoadingText(), "Calculating events...\n<size=30>Tickets: 0%");
  bool sawTickets = false;
  int frames = RunUntil([&] {
    if (LoadingText().find("Tickets: ") != std::string::npos &&
        LoadingText().find("Tickets: 0%") == std::string::npos)
      sawTickets = true;
    return !Clock().Calculating();
  });
  EXPECT_TRUE(sawTickets);
  EXPECT_GE(frames, 2);  // spread over frames, not done in one
  EXPECT_FALSE(LoadingPanel().ActiveSelf());
  EXPECT_EQ(LoadingText(), "Calculating events...\n<size=30>Sales: 0%");  // no production yet
}

}  // namespace
}  // namespace kt::testing

namespace kt::testing {
namespace {

TEST(GameWorldAlone, RunsTheHourlyWorldWithoutAnyScreen) {
  FakeServiceSet fakes;
  GameWorld world(fakes.services);
  EXPECT_EQ(world.Clock().StepNames(),
            (std::vector<std::string>{"plannedMovies", "market", "marketing", "shows", "ads",
                                      "sales", "press", "production"}));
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
  ASSERT_GE(names.size(), 5u);
  EXPECT_EQ(names[3], "shows");
  EXPECT_EQ(names[4], "food");
  EXPECT_THROW(world.Clock().AddHourlyStep("x", Immediate([](ClockPass&) {}), "nothing"),
               std::logic_error);
  world.Start();
  for (int i = 0; i < 200 && ran.empty(); ++i) headless::RunFrames(world.GetEngine(), 1);
  EXPECT_EQ(ran, std::vector<std::string>{"food"});
}

}  // namespace
}  // namespace kt::testing
