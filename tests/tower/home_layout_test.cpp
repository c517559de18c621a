/*
 * Checks where things stand in the tower: that fixed positions fall on the right storeys, that
 * controls and theatre doors are large enough to tap, and that the notification markers hang on
 * the right objects. Positions are compared as canvas rectangles, so they include the scrolling.
 * The marker test also buys theatres and has the clock check again, because the theatre markers
 * move with what the player owns.
 */
#include <set>

#include "tower_fixture.h"

namespace kt::testing {
namespace {

using HomeLayoutTest = TowerFixture;

// The storey object an object stands on.
const UiObject* StoreyOf(const UiObject& o) {
  // Climbs the parents to the first name that begins with "floor"; the result is null if there is
  // none, so callers check it before use.
  const UiObject* s = &o;
  while (s && s->name.rfind("floor", 0) != 0) s = s->Parent();
  return s;
}

TEST_F(HomeLayoutTest, TheGuidesMaskPositionsFallOnTheMovieListAndFirstTheatreStoreys) {
  struct Case {
    float position;  // from the content's top
    const char* object;
  } cases[] = {{-1676, "MANAGEMOVIES"}, {-1784, "theatre0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    // Both ends of the scroll range are tried, as the position must hold relative to the content
    // however far it has moved.
    for (float scroll : {0.0f, ScrollMax(Tower())}) {
      SetScrollPosition(Tower(), scroll);
      Rect content = Home().towerContent->CanvasRect();
      // y grows upwards, so y + h is the content's top edge and a negative position lies below it.
      float y = content.y + content.h + c.position;
      const UiObject* storey = StoreyOf(Named(c.object));
      ASSERT_NE(storey, nullptr);
      Rect r = storey->CanvasRect();
      EXPECT_GT(y, r.y);
      EXPECT_LT(y, r.y + r.h);
    }
  }
  EXPECT_NE(StoreyOf(Named("MANAGEMOVIES")), StoreyOf(Named("theatre0")));
  EXPECT_EQ(Named("MANAGEMOVIES").GetImage().sprite, "tower/door_white");
}

TEST_F(HomeLayoutTest, EveryControlAndTheatreDoorIsThereOnceAndBigEnoughForAFinger) {
  std::set<PanelType> seen;
  for (const auto& [type, object] : Home().controls) {
    // The insert fails for a type already seen, which catches a control listed twice.
    EXPECT_TRUE(seen.insert(type).second) << PanelName(type);
    EXPECT_EQ(object->name, PanelName(type));
    Rect r = object->CanvasRect();
    EXPECT_GE(r.w, 120) << object->name;
    EXPECT_GE(r.h, 120) << object->name;
  }
  EXPECT_EQ(seen.size(), 14u);
  for (int id = 0; id <= 5; ++id) {
    UiObject* door = Named("theatre" + std::to_string(id)).Find("door");
    ASSERT_NE(door, nullptr) << id;
    EXPECT_GE(door->CanvasRect().w, 120);
    EXPECT_GE(door->CanvasRect().h, 120);
  }
}

TEST_F(HomeLayoutTest, MarkersReachTheClockInOrderAndSitOnWhatTheyConcern) {
  // The order is fixed: food, advertisement, six places for theatres at 2 to 7, then the shop at
  // 8.
  const auto& markers = scene->Get<TowerModule>().home.markers;
  ASSERT_EQ(markers.size(), 9u);
  EXPECT_EQ(markers[0]->Parent(), &Named("BUYFOOD"));
  EXPECT_EQ(markers[1]->Parent(), &Named("ADVERTISEMENT"));
  EXPECT_EQ(markers[2]->Parent(), &Named("theatre0"));
  EXPECT_EQ(markers[8]->Parent(), &Named("IAPSHOP"));
  for (size_t i = 0; i < markers.size(); ++i)
    EXPECT_EQ(markers[i]->GetImage().sprite, "ui/marker") << i;
  // The start theatre shows nothing yet, so the clock has its marker up on the room.
  EXPECT_TRUE(markers[2]->ActiveInHierarchy());
  for (size_t i = 3; i < 8; ++i) EXPECT_FALSE(markers[i]->ActiveInHierarchy()) << i;

  // Theatre markers follow the order of purchase, not the tower's.
  Player().ChangeMoney(5'000'000, false, false, Data().world);
  // Bought against the tower's order: theatre 3 comes first and takes marker 3, theatre 1 follows
  // and takes marker 4.
  for (int id : {3, 1}) {
    scene->Get<ManageTheatre>().ShowTheatreForSale(id);
    scene->Get<ManageTheatre>().BuySelectedTheatre();
  }
  // Asks for the check directly instead of running frames until the clock makes its own.
  scene->Clock().CheckNotifications();
  EXPECT_EQ(markers[3]->Parent(), &Named("theatre3"));
  EXPECT_EQ(markers[4]->Parent(), &Named("theatre1"));
  EXPECT_TRUE(markers[3]->ActiveInHierarchy());
  EXPECT_TRUE(markers[4]->ActiveInHierarchy());
  EXPECT_FALSE(markers[5]->ActiveInHierarchy());

  // Once theatre 3 shows a movie, its marker goes.
  Player().GetTheatreByID(3)->shownMovieID = Player().boughtMovies[0]->ID;
  // Only theatre 3 has a movie now, so marker 4 must stay up for theatre 1.
  scene->Clock().CheckNotifications();
  EXPECT_FALSE(markers[3]->ActiveInHierarchy());
  EXPECT_TRUE(markers[4]->ActiveInHierarchy());
}

}  // namespace
}  // namespace kt::testing
