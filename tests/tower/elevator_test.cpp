#include "tower/elevator.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/routine.h"

namespace kt::testing {
namespace {

// A car over six floors without scenery, on its own frame clock.
struct ElevatorFixture : ::testing::Test {
  static constexpr float kFrame = 1.0f / 30;
  Scheduler routines;
  Elevator car{routines, std::vector<Floor*>(6, nullptr), 0, Elevator::Pace{1, 0.35f}};
  std::vector<int> stops;  // the floors the doors opened on, in order
  Subscription watch = car.reachedFloor.Subscribe([this](int f) { stops.push_back(f); });

  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
      routines.BeginFrame(kFrame);
      routines.Tick();
      routines.EndFrame();
    }
  }
};

TEST_F(ElevatorFixture, RequestsAreKeptInOrderWithoutDuplicatesAndCallsAreCounted) {
  car.RequestElevator(3);
  car.RequestElevator(1);
  car.RequestElevator(3);
  car.RequestToGoToFloor(1);
  car.RequestToGoToFloor(5);
  EXPECT_EQ(car.requestedFloors, (std::vector<int>{3, 1, 5}));
  EXPECT_EQ(car.queueCount, (std::vector<int>{0, 1, 0, 2, 0, 0}));
  EXPECT_EQ(car.myState, ElevatorState::MOVING);
  EXPECT_EQ(car.nextTarget, 3);
}

TEST_F(ElevatorFixture, HeadsForTheOldestRequestAndStopsAtFloorsOnTheWay) {
  car.RequestElevator(4);
  car.RequestToGoToFloor(2);  // passed on the way up: served first
  Run(0.5f);
  car.RequestToGoToFloor(1);  // asked while the car passes floor 1: it stops there first
  Run(12);
  EXPECT_EQ(stops, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(car.myState, ElevatorState::IDLE);
  EXPECT_EQ(car.nextTarget, -1);
  EXPECT_EQ(car.currentFloor, 4);
  EXPECT_EQ(car.queueCount[4], 0) << "the doors opening answers the calls";
}

TEST_F(ElevatorFixture, OneFloorPerSecondAndTheDoorsTakeTheirTime) {
  car.RequestElevator(2);
  EXPECT_EQ(car.currentFloor, 1) << "the car sets off at once";
  Run(0.9f);
  EXPECT_EQ(car.currentFloor, 1);
  Run(0.6f);  // 1.5 s
  EXPECT_EQ(car.currentFloor, 2);
  EXPECT_EQ(car.myState, ElevatorState::MOVING) << "it settles for a second before opening";
  Run(0.6f);  // 2.1 s
  EXPECT_EQ(car.myState, ElevatorState::DOORS);
  EXPECT_TRUE(stops.empty());
  Run(0.4f);  // 2.5 s
  EXPECT_EQ(car.myState, ElevatorState::OPEN);
  EXPECT_EQ(stops, (std::vector<int>{2}));
  Run(0.4f);  // 2.9 s
  EXPECT_EQ(car.myState, ElevatorState::IDLE);
}

TEST_F(ElevatorFixture, ACallWhereTheCarStands) {
  // Idle: the doors open at once.
  car.RequestElevator(0);
  EXPECT_EQ(car.myState, ElevatorState::DOORS);
  // While they open: the same opening serves it.
  Run(0.1f);
  car.RequestElevator(0);
  Run(0.3f);
  EXPECT_EQ(stops, (std::vector<int>{0}));
  EXPECT_EQ(car.myState, ElevatorState::OPEN);
  // While they are open: a second opening after they close.
  car.RequestElevator(0);
  Run(2);
  EXPECT_EQ(stops, (std::vector<int>{0, 0}));
  EXPECT_EQ(car.myState, ElevatorState::IDLE);
  EXPECT_TRUE(car.requestedFloors.empty());
}

TEST_F(ElevatorFixture, CallsWhileBusyAreServedAfterwardsInTheirOrder) {
  car.RequestElevator(5);
  Run(2.5f);               // between floors 2 and 3, going up
  car.RequestElevator(1);  // behind the car: waits its turn
  car.RequestElevator(4);  // ahead: on the way
  Run(20);
  EXPECT_EQ(stops, (std::vector<int>{4, 5, 1}));
  EXPECT_EQ(car.currentFloor, 1);
  EXPECT_EQ(car.myState, ElevatorState::IDLE);
}

TEST_F(ElevatorFixture, FloorsOutsideTheShaftAreIgnored) {
  car.RequestElevator(-1);
  car.RequestElevator(6);
  car.RequestToGoToFloor(9);
  EXPECT_TRUE(car.requestedFloors.empty());
  EXPECT_EQ(car.myState, ElevatorState::IDLE);
  EXPECT_EQ(car.GetCurrentMaxFloor(), 6);
}

}  // namespace
}  // namespace kt::testing
