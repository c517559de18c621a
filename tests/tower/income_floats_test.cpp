// Every show's takings float up from the theatre that earned them.
#include "tower/income_floats.h"

#include "platform/format.h"
#include "tower_fixture.h"

namespace kt {
namespace {

struct IncomeFloatsTest : testing::TowerFixture {
  IncomeFloats& Floats() { return *scene->Get<TowerModule>().incomeFloats; }
  // Moves the wall clock on and runs the pass that follows.
  void Hours(double gameHours) {
    // Noted before the clock moves, so the loop can tell a pass caused by the jump from earlier
    // ones.
    const int64_t passes = scene->Clock().PassesFinished();
    // Eighty wall-clock units make one game hour, so Hours(6) is a single jump of 480.
    fakes.clock.Advance(80 * gameHours);
    // Stops at the first newly finished pass; the bound of 600 frames ends the wait if none comes.
    for (int i = 0; i < 600 && scene->Clock().PassesFinished() == passes; ++i) Frames(1);
  }
};

TEST_F(IncomeFloatsTest, AShowThatPaysFloatsItsTakingsFromItsRoomThenGoes) {
  TheatreData& t = *Player().GetTheatreByID(0);
  t.shownMovieID = Player().boughtMovies[0]->ID;
  EXPECT_EQ(Floats().FloatOf(0), nullptr) << "a new game's start is no show";
  const int64_t before = t.totalRevenue;
  Hours(1);  // the 10 am show
  ASSERT_GT(t.totalRevenue, before);
  UiObject* f = Floats().FloatOf(0);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Parent(), &Get("*/theatre0"));
  EXPECT_EQ(f->GetText().text, "+" + FormatMoney(t.totalRevenue - before));
  const float y = f->rect.anchoredPosition.y;
  Frames(10);
  EXPECT_GT(Floats().FloatOf(0)->rect.anchoredPosition.y, y) << "it rises";
  headless::RunSeconds(scene->GetEngine(), IncomeFloats::kSeconds);
  EXPECT_EQ(Floats().FloatOf(0), nullptr);
  // The object must be gone from the room itself, not just from what FloatOf finds.
  EXPECT_EQ(Get("*/theatre0").FindDescendant(IncomeFloats::kName), nullptr);
}

TEST_F(IncomeFloatsTest, ShowsThatLandTogetherMakeOneFloatAndAnEmptyScreenNone) {
  TheatreData& t = *Player().GetTheatreByID(0);
  // With -1 no movie is shown, so the pass still runs but earns nothing.
  t.shownMovieID = -1;
  Hours(1);
  EXPECT_EQ(Floats().FloatOf(0), nullptr) << "nothing earned, nothing shown";
  t.shownMovieID = Player().boughtMovies[0]->ID;
  const int64_t before = t.totalRevenue;
  Hours(6);  // a catch-up of several shows in one pass
  ASSERT_GT(t.totalRevenue, before);
  ASSERT_TRUE(Floats().FloatOf(0));
  EXPECT_EQ(Floats().FloatOf(0)->GetText().text, "+" + FormatMoney(t.totalRevenue - before));
  // One object carries the whole sum; a float for each show would give a larger count here.
  EXPECT_EQ(Get("*/theatre0").FindAll(IncomeFloats::kName).size(), 1u);
}

}  // namespace
}  // namespace kt
