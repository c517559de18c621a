/*
 * Taps and drags the tower's doors, sale signs and panel controls, reads which panel opened, and
 * times one door's swing. A tap made with TapOn scrolls its object towards the middle, checks that
 * the hit test gives that object, and sends a press and a lift in separate frames. Settle then
 * runs out the panel transition before openPanel is read. The loops that open panels close each
 * one and settle again, so the next tap starts with no panel in the way.
 */
#include <array>

#include "tower_fixture.h"

namespace kt::testing {
namespace {

using DoorTest = TowerFixture;

TEST_F(DoorTest, TheatreDoorOpensItsTheatreOwnedOrForSale) {
  struct Case {
    int theatreID;
    PanelType opens;
  } cases[] = {
      {0, PanelType::MANAGETHEATRE}, {2, PanelType::BUYTHEATRE}, {5, PanelType::BUYTHEATRE}};
  Game().time = 9000;  // every storey open
  // Floors lift their lock covers in a frame's late update, so the new hour needs one frame before
  // the doors behind them can be tapped.
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theatreID);
    UiObject* door = Named("theatre" + std::to_string(c.theatreID)).Find("door");
    ASSERT_NE(door, nullptr);
    TapOn(*door);
    Settle();
    EXPECT_EQ(Panels().openPanel, c.opens);
    // A new game owns theatre 0, so its door leads to management; the other two lead to the sale,
    // which keeps the offered theatre in saveTheatreConfig.
    if (c.opens == PanelType::MANAGETHEATRE) {
      ASSERT_TRUE(scene->Get<ManageTheatre>().GetCurrentTheatre());
      EXPECT_EQ(scene->Get<ManageTheatre>().GetCurrentTheatre()->ID, c.theatreID);
    } else {
      EXPECT_EQ(scene->Get<ManageTheatre>().saveTheatreConfig.theatreID, c.theatreID);
    }
    Panels().CloseActivePanel();
    Settle();
  }
}

TEST_F(DoorTest, TheSaleSignOpensTheSaleAsItsDoorDoes) {
  Game().time = 9000;  // every storey open
  Frames(1);
  for (int theatreID : {2, 5}) {
    SCOPED_TRACE(theatreID);
    UiObject& room = Named("theatre" + std::to_string(theatreID));
    UiObject* sign = room.Find("forSale");
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(sign->ActiveInHierarchy());
    TapOn(*sign);
    Settle();
    EXPECT_EQ(Panels().openPanel, PanelType::BUYTHEATRE);
    EXPECT_EQ(scene->Get<ManageTheatre>().saveTheatreConfig.theatreID, theatreID);
    Panels().CloseActivePanel();
    Settle();
    // The caption and the price on the sign take the finger for it too.
    for (const char* part : {"caption", "price"}) {
      UiObject& label = *sign->Find(part);
      ScrollIntoView(label);
      const Vec2 at = label.CanvasRect().Center();
      // This asks the hit test alone: a hit on a label must resolve to the sign that contains it.
      // No finger is sent, so no panel opens.
      EXPECT_EQ(Input::TapTarget(Input::HitTest(scene->Root(), at)), sign) << part;
    }
  }
}

TEST_F(DoorTest, DragStartingOnADoorOrASaleSignScrollsTheTowerAndOpensNothing) {
  Game().time = 9000;  // every storey open
  Frames(1);
  for (const char* path : {"theatre0/door", "theatre2/forSale"}) {
    SCOPED_TRACE(path);
    const std::string name(path);
    UiObject& start = *Named(name.substr(0, name.find('/'))).Find(name.substr(name.find('/') + 1));
    ScrollIntoView(start);
    float before = ScrollPosition(Tower());
    Vec2 at = start.CanvasRect().Center();
    Press(at);
    // Ten moves of 30 units, one a frame, end 300 above the press; the lift comes at that same
    // point and adds no travel.
    for (int i = 1; i <= 10; ++i) MoveTo({at.x, at.y + 30.0f * static_cast<float>(i)});
    Lift({at.x, at.y + 300});
    Settle();
    EXPECT_EQ(Panels().openPanel, PanelType::NONE);
    // The content follows the finger all the way, as a drag on the wall would move it.
    EXPECT_NEAR(ScrollPosition(Tower()) - before, 300, 0.5f);
  }
}

TEST_F(DoorTest, ControlsOpenTheirPanels) {
  const PanelType controls[] = {
      PanelType::MANAGEMOVIES,      PanelType::BUYMOVIES,     PanelType::MOVIECLASSICS,
      PanelType::BOXOFFIC,          PanelType::MOVIEARCHIVE,  PanelType::OFFICE,
      PanelType::BUYFOOD,           PanelType::ADVERTISEMENT, PanelType::PROJECTOVERVIEW,
      PanelType::MARKETINGOVERVIEW, PanelType::SALESMAIN,     PanelType::IAPSHOP,
      PanelType::TIMEMACHINE,       PanelType::SETTINGS};
  for (PanelType type : controls) {
    SCOPED_TRACE(PanelName(type));
    TapOn(Named(PanelName(type)));
    Settle();
    EXPECT_EQ(Panels().openPanel, type);
    Panels().CloseActivePanel();
    Settle();
  }
}

TEST_F(DoorTest, OpenDoorSwingsOpenThenShutsHalfASecondLater) {
  Door* door = nullptr;
  for (const auto& d : scene->Get<TowerModule>().doors)
    if (d->door == Named("theatre0").Find("door")) door = d.get();
  ASSERT_NE(door, nullptr);
  door->OpenDoor();
  EXPECT_EQ(door->door->animator->state, "open");
  Frames(14);  // 0.47 s
  EXPECT_EQ(door->door->animator->state, "open");
  // 16 frames at 30 a second are 0.53 s, just past the half second; the 14 before were just short
  // of it.
  Frames(2);
  EXPECT_EQ(door->door->animator->state, "close");
  Frames(10);
  EXPECT_FLOAT_EQ(door->door->image->tint.a, 1);
}

}  // namespace
}  // namespace kt::testing
