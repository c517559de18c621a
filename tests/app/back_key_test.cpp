// The Back key through the automation driver's `back`, on the whole game: one level at a time,
// to the panel a panel was opened from, shown again as it was; from the tower's panels to the
// tower.
#include <gtest/gtest.h>

#include <sstream>

#include "../shell/guide_over.h"
#include "app/scene/scene.h"
#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "theatres/manage_theatre.h"

namespace kt {
namespace {

// Each test plays in a new game of its own, so panels opened or money spent in one don't reach the
// next.
struct BackKeyTest : ::testing::Test {
  FakeServiceSet fakes;
  Scene scene{fakes.services};
  std::ostringstream log;
  headless::AutomationDriver driver{scene.GetEngine(), {}, log};

  // Brings the game to a state where the tower takes taps. If the assertion fails, googletest
  // doesn't run the test's body.
  void SetUp() override {
    ASSERT_TRUE(Run("wait 3\n"));
    testing::EndGuide(scene);
  }
  bool Run(const std::string& script) {
    std::istringstream in(script);
    return driver.RunScript(in, "back.kts");
  }
  PanelType Open() { return scene.Panels().openPanel; }
  PlayerData& Player() { return *scene.Data().data->player; }
  std::string Text(const std::string& path) {
    UiObject* o = scene.Root().FindDescendant(path.substr(0, path.find('/')));
    o = o ? o->Find(path.substr(path.find('/') + 1)) : nullptr;
    return o && o->text ? o->text->text : "<none>";
  }
  // Presses Back and lets the door fade end.
  void Back() { ASSERT_TRUE(Run("back\nwait 1\n")) << log.str(); }
};

TEST_F(BackKeyTest, PanelsOfTheTowerGoBackToTheTower) {
  // Each name serves twice: as the object to tap on the tower and as the name of the panel that
  // must open.
  for (const char* panel : {"OFFICE", "BUYMOVIES", "MANAGEMOVIES", "SETTINGS"}) {
    SCOPED_TRACE(panel);
    ASSERT_TRUE(Run(std::string("tap ") + panel + "\nwait 1\n")) << log.str();
    ASSERT_EQ(PanelName(Open()), std::string(panel));
    Back();
    EXPECT_EQ(Open(), PanelType::NONE);
  }
}

TEST_F(BackKeyTest, MovieDetailsGoBackToMyMovies) {
  // The test taps row0 and later reads the first bought movie's title, so the new game must own at
  // least one.
  ASSERT_GE(Player().boughtMovies.size(), 1u);
  ASSERT_TRUE(
      Run("tap MANAGEMOVIES\nwait 1\n"
          "tap MANAGEMOVIES/frame/content/movieList/movieContainer/row0/buyButton\n"
          "wait 1\n"))
      << log.str();
  ASSERT_EQ(Open(), PanelType::MOVIEDETAILS);
  Back();
  // The title in row0 is checked as well, because the open panel's type alone wouldn't show that
  // its list is visible and filled.
  EXPECT_EQ(Open(), PanelType::MANAGEMOVIES);
  EXPECT_TRUE(Run("expect MANAGEMOVIES/frame/content/movieList/movieContainer/row0/movieTitle " +
                  Player().boughtMovies[0]->movieTitle.str() + "\n"))
      << log.str();
  Back();
  EXPECT_EQ(Open(), PanelType::NONE);
}

TEST_F(BackKeyTest, ATheatresScreensGoBackToThatTheatreRefilled) {
  Player().ChangeMoney(1'000'000, false, true, scene.Data().world);
  // Bought through its sale: Back from the new theatre goes to the tower, not to the sale.
  ASSERT_TRUE(
      Run("tap theatre1/door\nwait 1\ntap BUYTHEATRE/frame/content/BuySelectedTheatre\n"
          "wait 1\n"))
      << log.str();
  ASSERT_EQ(Open(), PanelType::MANAGETHEATRE);
  Back();
  EXPECT_EQ(Open(), PanelType::NONE);

  // Theatre 0 is opened and left before the loop, so the theatre found current in there comes from
  // the tap on theatre1/door and not from the purchase above.
  ASSERT_TRUE(Run("tap theatre0/door\nwait 1\nback\nwait 1\n")) << log.str();
  TheatrePtr second = Player().GetTheatreByID(1);
  ASSERT_NE(second, nullptr);
  for (const char* screen : {"THEATREUPGRADE", "MODERNIZE", "OpenStatistics"}) {
    SCOPED_TRACE(screen);
    ASSERT_TRUE(Run("tap theatre1/door\nwait 1\n")) << log.str();
    ASSERT_TRUE(Run(std::string("tap MANAGETHEATRE/frame/content/") + screen + "\nwait 1\n"))
        << log.str();
    // The names in the list are those of buttons, so it is only checked that the theatre's own
    // screen was left.
    ASSERT_NE(Open(), PanelType::MANAGETHEATRE);
    // Adds 7 in every round, so each round expects a new number; a screen shown again without
    // refilling would still read 7 less.
    second->nrSeats += 7;  // changed meanwhile: the theatre's screen is filled again
    Back();
    EXPECT_EQ(Open(), PanelType::MANAGETHEATRE);
    ASSERT_NE(scene.Get<ManageTheatre>().GetCurrentTheatre(), nullptr);
    EXPECT_EQ(scene.Get<ManageTheatre>().GetCurrentTheatre()->ID, 1);
    EXPECT_EQ(Text("MANAGETHEATRE/frame/content/ChangeTheatreName/titleText"),
              second->theatreName.str());
    EXPECT_EQ(Text("MANAGETHEATRE/frame/content/info/seatsText"),
              "Seats: " + std::to_string(second->nrSeats));
    Back();
    EXPECT_EQ(Open(), PanelType::NONE);
  }
}

TEST_F(BackKeyTest, AProjectStepGoesBackToTheOverviewAndTheOverviewToTheTower) {
  ASSERT_TRUE(
      Run("tap PROJECTOVERVIEW\nwait 1\ntap PROJECTOVERVIEW/frame/content/PROJECTSCRIPT\n"
          "wait 1\n"))
      << log.str();
  // Two levels deep at this point; each Back below must take off exactly one.
  ASSERT_EQ(Open(), PanelType::PROJECTSCRIPT);
  Back();
  EXPECT_EQ(Open(), PanelType::PROJECTOVERVIEW);
  Back();
  EXPECT_EQ(Open(), PanelType::NONE);
}

}  // namespace
}  // namespace kt
