#include "tower_fixture.h"

namespace kt::testing {
namespace {

using FloorTest = TowerFixture;

TEST(FloorCaption, NameLineBreakThenOpeningDate) {
  struct Case {
    int64_t until;
    const char* caption;
  } cases[] = {
      {4320, "Opening soon\n1. Jul 1990"},
      {8640, "Opening soon\n1. Jan 1991"},
      {4320 + 14 * 24 + 23, "Opening soon\n15. Jul 1990"},
      {8640 * 3 - 1, "Opening soon\n30. Dec 1992"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Floor::LockCaption("Opening soon", c.until), c.caption) << c.until;
}

TEST_F(FloorTest, LockedFloorCoversItsDoorsUntilItsDate) {
  // The storey of the theatre with ID 4 opens later.
  Floor& floor = *scene->Get<TowerModule>().floors[8];
  ASSERT_NE(floor.lockShield, nullptr);
  ASSERT_FALSE(floor.doors.empty());
  const int64_t opens = floor.lockedUntil;
  ASSERT_GT(opens, 0);

  Game().time = opens - 1;
  Frames(1);
  EXPECT_TRUE(floor.lockShield->ActiveInHierarchy());
  EXPECT_EQ(floor.lockLabel->GetText().text, Floor::LockCaption(floor.lockTypeName, opens));
  EXPECT_EQ(floor.lockLabel->GetText().text, "Opening soon\n1. Jul 1990");
  for (Door* d : floor.doors) EXPECT_FALSE(d->door->ActiveInHierarchy()) << d->door->Path();
  // Nothing behind the cover takes a finger.
  Vec2 at = floor.doors[0]->door->CanvasRect().Center();
  EXPECT_EQ(Input::TapTarget(Input::HitTest(scene->Root(), at)), nullptr);

  // The clock reaches the date during a frame's routines: that same frame opens the floor.
  scene->GetEngine().Routines().Invoke(0, [&] { Game().time = opens; });
  Frames(1);
  EXPECT_FALSE(floor.lockShield->ActiveSelf());
  for (Door* d : floor.doors) EXPECT_TRUE(d->door->ActiveInHierarchy()) << d->door->Path();
}

TEST_F(FloorTest, OpenFloorsAndFloorsWithoutCoverNeverHideTheirDoors) {
  Game().time = 0;
  Frames(2);
  for (int n : {1, 4, 5, 7}) {
    const Floor& floor = *scene->Get<TowerModule>().floors[static_cast<size_t>(n)];
    EXPECT_EQ(floor.lockShield, nullptr) << n;
    for (Door* d : floor.doors) EXPECT_TRUE(d->door->ActiveInHierarchy()) << d->door->Path();
  }
  // A floor with a date but no cover is never locked on screen.
  UiObject& door = Named("theatre0").AddChild("spareDoor");
  Door spare(scene->GetEngine().Routines(), door);
  Floor bare(Data(), {&spare}, nullptr, 100000);
  bare.LateUpdate(0);
  EXPECT_TRUE(door.ActiveSelf());
}

TEST_F(FloorTest, StoreysOpenInTheOrderOfTheirNumbers) {
  int64_t previous = 0;
  for (const auto& f : scene->Get<TowerModule>().floors) {
    EXPECT_GE(f->lockedUntil, previous);
    previous = f->lockedUntil;
  }
}

}  // namespace
}  // namespace kt::testing
