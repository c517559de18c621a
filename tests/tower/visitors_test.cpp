/*
 * Follows visitors through the tower, from the entrance's spawning tick through walking, queueing,
 * riding and door visits to the money they may drop and its collection. The fixture stops the
 * entrance's own routine, so most tests call Tick themselves and decide when a visitor appears.
 * Where the course matters, they queue random numbers that the code under test takes in the order
 * of its draws. Frames then move the visitors and the car, while hour and counts are set by hand.
 */
#include <string>
#include <vector>

#include "platform/format.h"
#include "state/config_tables.h"
#include "tower/collect_money.h"
#include "tower/elevator.h"
#include "tower/entrance.h"
#include "tower/person.h"
#include "tower_fixture.h"

namespace kt::testing {
namespace {

// The real tower with the entrance's own spawning stopped, so a test lets visitors in itself
// and scripts their draws.
struct VisitorsFixture : TowerFixture {
  // Midnight of day 40, hour 960. It is a multiple of 24, so adding an hour from 0 to 23 gives
  // exactly that hour of the day.
  static constexpr int64_t kDay = 24 * 40;  // a day well after every storey has opened

  void SetUp() override {
    TowerFixture::SetUp();
    scene->GetEngine().Routines().StopAll(&Gate());
    // Spawning is stopped first so nobody new arrives in between. Clearing the list does not go
    // through PersonLeaves, so the count has to be reset by hand to agree with it.
    Gate().people.clear();
    Gate().spawnCount = 0;
    ASSERT_EQ(Car().myState, ElevatorState::IDLE);
    fakes.random.ints.clear();
    fakes.random.floats.clear();
  }

  // Hides the base fixture's Tower(), which returns the scrolling object. TapOn and ScrollIntoView
  // are compiled in the base and still use that one.
  TowerModule& Tower() { return scene->Get<TowerModule>(); }
  Entrance& Gate() { return *Tower().entrance; }
  Elevator& Car() { return *Tower().elevator; }
  void AtHour(int hour) { Game().time = kDay + hour; }
  // The same, and lets the world catch up with the jump (offers renewed and the like, which
  // draw their own numbers) before a test scripts the visitors' draws.
  void SettleAtHour(int hour) {
    AtHour(hour);
    Seconds(2.5f);
    fakes.random.ints.clear();
    fakes.random.floats.clear();
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 30 + 0.5f)); }
  // The numbers are used up in the order given, so a list must match the order of the draws; one
  // extra draw in the code shifts the meaning of all that follow.
  void Ints(std::initializer_list<int> v) {
    for (int i : v) fakes.random.PushInt(i);
  }
};

TEST_F(VisitorsFixture, AVisitorsWholeDayInTheTower) {
  SettleAtHour(9);
  // The template, its pace, then its first floor.
  Ints({0, 2});
  fakes.random.PushFloat(1.0f);
  Gate().Tick();
  ASSERT_EQ(Gate().people.size(), 1u);
  Person& p = *Gate().people[0];
  EXPECT_EQ(p.walkSpeed, p.baseSpeed);
  std::vector<PersonState> seen;
  std::vector<int> floors;
  // Records a state only when it changes, together with the floor at that moment, so seen and
  // floors stay parallel lists.
  auto watch = [&] {
    if (seen.empty() || seen.back() != p.myState) {
      seen.push_back(p.myState);
      floors.push_back(p.currentFloor);
    }
  };
  // Up to floor 2 and through its second door (Marketing), a 30 s stay, no money; then down
  // (the 40-in-100 draw), out through the lobby's door.
  Ints({1, 30, 99, 50, 1, 10, 0});
  // The visitor is removed in the frame it steps through the lobby's door, so it is watched
  // up to there.
  for (int i = 0; i < 30 * 90 && !Gate().people.empty(); ++i) {
    // Watched before the frame runs: the loop has just checked that the visitor is still there,
    // while after Frames it may be gone and p would refer to a removed object.
    watch();
    if (p.myState == PersonState::WALKING && !p.walkToElevator && p.currentFloor == 2) {
      EXPECT_EQ(p.targetDoor->door->name, "MARKETINGOVERVIEW");
    }
    Frames(1);
  }
  ASSERT_TRUE(Gate().people.empty()) << "the visitor never left";
  EXPECT_EQ(seen, (std::vector<PersonState>{
                      PersonState::IDLE, PersonState::WALKING, PersonState::WAITING,
                      PersonState::IN_ELEVATOR, PersonState::WALKING, PersonState::IN_DOOR,
                      PersonState::IDLE, PersonState::WALKING, PersonState::WAITING,
                      PersonState::IN_ELEVATOR, PersonState::WALKING}));
  // Each floor is the one held when the state began. The first IN_ELEVATOR therefore shows 0, the
  // floor of boarding, and the WALKING after it shows 2.
  EXPECT_EQ(floors, (std::vector<int>{0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 0}));
  EXPECT_EQ(Gate().spawnCount, 0);
  EXPECT_EQ(Home().visitors->FindDescendant("visitor"), nullptr);
}

TEST_F(VisitorsFixture, WaitingVisitorsLineUpOutwardsFromTheShaft) {
  SettleAtHour(9);
  // Three visitors, all to floor 3; the car is kept busy at the top so they must wait.
  Car().RequestToGoToFloor(6);
  Car().RequestElevator(6);
  for (int i = 0; i < 3; ++i) {
    // Each visitor gets a different template draw, since the entrance does not admit the same kind
    // twice running; the 3 is the floor to visit.
    Ints({i, 3});
    fakes.random.PushFloat(1.0f);
    Gate().Tick();
    Seconds(2);
  }
  Seconds(2);
  std::vector<float> at;
  for (auto& p : Gate().people) {
    EXPECT_EQ(p->myState, PersonState::WAITING);
    at.push_back(p->X());
  }
  const float gap = scene->Tables().tower.visitors.queueSpacing;
  EXPECT_EQ(at, (std::vector<float>{0, -gap, -2 * gap})) << "they came in left of the shaft";
  EXPECT_EQ(Car().queueCount[0], 3);
}

TEST_F(VisitorsFixture, TheGroundFloorCallsAtLeastFortyInAHundred) {
  AtHour(9);
  fakes.random.PushInt(0);
  fakes.random.PushFloat(1.0f);
  Gate().Tick();
  Person& p = *Gate().people[0];
  // Placed on floor 3 by hand, as only the choice of target is tested and no ride is needed.
  p.currentFloor = 3;
  int down = 0;
  const int draws = 400;
  for (int i = 0; i < draws; ++i) {
    p.myState = PersonState::IDLE;
    p.SelectTarget();
    EXPECT_NE(p.targetFloor, 3);
    down += p.targetFloor == 0;
  }
  // At least 400 * 40 / 100 = 160 of the 400 picks must be the ground floor.
  EXPECT_GE(down, draws * 40 / 100);
  p.currentFloor = 0;
  for (int i = 0; i < 100; ++i) {
    p.SelectTarget();
    ASSERT_NE(p.targetFloor, 0) << "from the lobby a visitor always goes up";
  }
}

TEST_F(VisitorsFixture, ATheatreVisitLastsTheShowWhenOneStartsThisHour) {
  fakes.random.PushInt(0);
  fakes.random.PushFloat(1.0f);
  Gate().Tick();
  Person& p = *Gate().people[0];
  Door* theatreDoor = nullptr;
  // The loop does not stop at a match, so the last theatre door is kept; which theatre it belongs
  // to does not matter here.
  for (auto& d : Tower().doors)
    if (d->myTheatre) theatreDoor = d.get();
  ASSERT_NE(theatreDoor, nullptr);
  // The length of a game hour in real seconds. A visit at a show's start lasts the rest of the
  // current hour plus one full hour, which covers the two hours of the show.
  const int hour = 3600 / scene->Clock().timeFactor;
  struct Case {
    int hour;
    int stayAtLeast, stayAtMost;
  } cases[] = {{13, scene->Clock().GetSecondsTillNextHour() + hour, 0}, {12, 2, 7}, {10, 0, 0}};
  // A show starts at 10 as well as at 13, so both expect the same stay. An upper bound of 0 marks
  // a row whose stay must match exactly; at 12 it may be 2 to 7.
  cases[2].stayAtLeast = cases[0].stayAtLeast;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    for (int i = 0; i < 20; ++i) {
      const int stay = p.StayTime(*theatreDoor, kDay + c.hour);
      if (c.stayAtMost == 0) {
        EXPECT_EQ(stay, c.stayAtLeast);
      } else {
        EXPECT_GE(stay, c.stayAtLeast);
        EXPECT_LE(stay, c.stayAtMost);
      }
    }
  }
}

TEST_F(VisitorsFixture, SpawnLimitsByHourAndNoKindTwiceRunning) {
  const int day = scene->Tables().tower.visitors.maxSpawn;
  const int night = scene->Tables().tower.visitors.nightMaxSpawn;
  struct Case {
    int hour;
    int limit;
  } cases[] = {{6, night}, {7, day}, {12, day}, {22, day}, {23, night}, {0, night}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    Gate().people.clear();
    Gate().spawnCount = 0;
    AtHour(c.hour);
    // Matches no template, so the first visitor of each hour is not compared with the last one of
    // the hour before.
    int last = -1;
    for (int i = 0; i < day + 5; ++i) {
      Gate().Tick();
      // Tick i let someone in only if the list now holds more than i. With a limit of 2, ticks 0
      // and 1 pass, while tick 2 leaves the size at 2 and skips the comparison.
      if (static_cast<int>(Gate().people.size()) > i) {
        EXPECT_NE(Gate().lastTemplate, last);
        last = Gate().lastTemplate;
      }
    }
    EXPECT_EQ(Gate().spawnCount, c.limit);
    EXPECT_EQ(static_cast<int>(Gate().people.size()), c.limit);
  }
}

TEST_F(VisitorsFixture, AtNightTwoInTheTowerKeepTheNextOneOut) {
  AtHour(23);
  Gate().Tick();
  Gate().Tick();
  Gate().Tick();
  EXPECT_EQ(Gate().spawnCount, 2);
  // Takes the count from 2 to 1, which makes room for the next tick to bring it back to 2.
  Gate().PersonLeaves();
  Gate().Tick();
  EXPECT_EQ(Gate().spawnCount, 2) << "one left, one more may come";
}

// Day runs from 6 through 18 and night from 19 through 5, so the cases sit on both sides of each
// change.
TEST_F(VisitorsFixture, TheSkyTurnsToNightAndBack) {
  struct Case {
    int hour;
    const char* sky;
  } cases[] = {{12, "sky/day"},  {18, "sky/day"},  {19, "sky/night"},
               {2, "sky/night"}, {5, "sky/night"}, {6, "sky/day"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    AtHour(c.hour);
    Gate().Tick();
    EXPECT_EQ(Home().sky->image->sprite, c.sky);
  }
}

TEST_F(VisitorsFixture, TheSkyFollowsTheHourFromTheNextFrameWithoutWaitingForAVisitor) {
  scene->GetEngine().Routines().StopAll(&Gate());  // no spawning tick at all
  for (auto [hour, sky] : {std::pair{23, "sky/night"}, {9, "sky/day"}, {3, "sky/night"}}) {
    SCOPED_TRACE(hour);
    AtHour(hour);
    Frames(1);
    EXPECT_EQ(Home().sky->image->sprite, sky);
  }
}

TEST_F(VisitorsFixture, TheEntranceLetsVisitorsInByItself) {
  // Stopped before Start, so that a single spawning routine runs.
  scene->GetEngine().Routines().StopAll(&Gate());
  Gate().Start();
  AtHour(9);
  Seconds(20);
  EXPECT_GE(Gate().spawnCount, 3);
  EXPECT_EQ(static_cast<int>(Gate().people.size()), Gate().spawnCount);
}

// ---- money drops -----------------------------------------------------------------------------

TEST_F(VisitorsFixture, ADropPaysOnceHoweverOftenItIsTapped) {
  const int64_t before = Player().Money();
  CollectMoney& drop = Tower().moneyDrops->Create(*Home().visitors, {300, 0}, 250);
  UiObject& object = *drop.drop;
  TapOn(object);
  // Taken after TapOn, which may have scrolled the tower and moved the drop on the screen. The
  // second tap is sent raw because TapOn would insist that the collected drop still takes the
  // finger.
  const Vec2 at = object.CanvasRect().Center();
  Press(at);  // the second tap of a double tap
  Lift(at);
  // Calls past the input layer, so Collect itself has to refuse a second payment.
  drop.Collect();
  EXPECT_EQ(Player().Money(), before + 250);
  EXPECT_TRUE(drop.moneyCollected);
  EXPECT_FALSE(drop.moneyImage->ActiveSelf());
  EXPECT_EQ(drop.moneyDisplay->text->text, "250$");
  const float start = drop.moneyDisplay->rect.anchoredPosition.y;
  Seconds(0.3f);
  EXPECT_GT(drop.moneyDisplay->rect.anchoredPosition.y, start) << "the amount floats up";
  Seconds(1);
  // The drop has removed itself by now, so drop and object must not be used from here on; the
  // checks go through the list and the scene.
  EXPECT_TRUE(Tower().moneyDrops->drops.empty());
  EXPECT_EQ(Home().visitors->FindDescendant("moneyDrop"), nullptr);
  EXPECT_EQ(Player().Money(), before + 250);
}

TEST_F(VisitorsFixture, AnUntappedDropStaysAndPaysNothing) {
  const int64_t before = Player().Money();
  Tower().moneyDrops->Create(*Home().visitors, {300, 0}, 500);
  Seconds(30);
  EXPECT_EQ(Tower().moneyDrops->drops.size(), 1u);
  EXPECT_EQ(Player().Money(), before);
}

TEST_F(VisitorsFixture, DropRewardsAreTheTablesAmountsWithinAFifthInStepsOfFifty) {
  const std::vector<int32_t> amounts = {1000};
  // The amount times the spread is rounded to the nearest 50: 1.01 gives 1010, which is 20.2 steps
  // and becomes 1000, while 1.03 gives 1030, which is 20.6 steps and becomes 1050.
  struct Case {
    float spread;
    int reward;
  } cases[] = {{0.8f, 800}, {1.0f, 1000}, {1.2f, 1200}, {1.01f, 1000}, {1.03f, 1050}};
  for (const Case& c : cases) {
    fakes.random.PushInt(0);
    fakes.random.PushFloat(c.spread);
    EXPECT_EQ(
        Person::DropReward(*fakes.services.random, amounts, scene->Tables().tower.visitors.drop),
        c.reward)
        << c.spread;
  }
}

TEST_F(VisitorsFixture, AVisitorComingOutMayDropMoneyWhereItStands) {
  SettleAtHour(9);
  Ints({0, 2});
  fakes.random.PushFloat(1.0f);
  Gate().Tick();
  Person& p = *Gate().people[0];
  // Floor 2, first door, a short stay of 3 s, then the drop draw: 5 is a drop.
  Ints({0, 30, 10, 3, 5, 0});
  fakes.random.PushFloat(1.0f);
  // Ends in the first frame that has a drop, before the visitor walks on, so its position can
  // still be compared with the drop's. The bound is 40 s of frames.
  for (int i = 0; i < 30 * 40 && Tower().moneyDrops->drops.empty(); ++i) Frames(1);
  ASSERT_EQ(Tower().moneyDrops->drops.size(), 1u);
  UiObject& drop = *Tower().moneyDrops->drops[0]->drop;
  EXPECT_EQ(drop.Parent(), Home().visitors);
  EXPECT_FLOAT_EQ(drop.rect.anchoredPosition.x, p.X());
  EXPECT_FLOAT_EQ(drop.rect.anchoredPosition.y, p.figure->rect.anchoredPosition.y - 1);
  const int first = scene->Tables().game.moneyDropAmounts[0];
  // Multiplying by 0.02 counts the steps of 50. With the spread drawn as 1, the reward is the
  // first table amount rounded to such a step.
  EXPECT_EQ(Tower().moneyDrops->drops[0]->setReward,
            RoundToInt(static_cast<float>(first) * 0.02f) * 50);
}

TEST_F(VisitorsFixture, MoneyDroppedOnALyingBagGoesIntoItAndIsPaidOnce) {
  MoneyDrops& drops = *Tower().moneyDrops;
  drops.Create(*Home().visitors, {300, 0}, 250);
  drops.Create(*Home().visitors, {300 + MoneyDrops::kMergeDistance - 1, 0}, 100);  // on it
  // Merging needs a distance below kMergeDistance: one unit less joins the first bag, making 250 +
  // 100 = 350, while exactly that distance starts a second bag.
  drops.Create(*Home().visitors, {300 + MoneyDrops::kMergeDistance, 0}, 50);       // beside it
  ASSERT_EQ(drops.drops.size(), 2u);
  EXPECT_EQ(drops.drops[0]->setReward, 350);
  EXPECT_EQ(drops.drops[1]->setReward, 50);
  const int64_t before = Player().Money();
  drops.drops[0]->Collect();
  drops.drops[0]->Collect();
  // The merged 350 is paid by the first Collect, and the second adds nothing.
  EXPECT_EQ(Player().Money(), before + 350);
}

}  // namespace
}  // namespace kt::testing
