// The shell as a module over a world without other screens: the World's ports reach it while it
// lives, the loading panel follows the start and the clock's passes, and the dialog answers the
// data manager.
#include "shell/shell_module.h"

#include <gtest/gtest.h>

#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "sim/game_world.h"

namespace kt {
namespace {

struct ShellModuleFixture : ::testing::Test {
  FakeServiceSet fakes;
  GameWorld world{fakes.services};
  GameContext context{world.GetEngine(), fakes.services, world.Tables(),
                      world.Data(),      world.Clock(),  world.Catalogue()};
};

TEST_F(ShellModuleFixture, BindsThePortsWhileItLives) {
  {
    ShellModule shell(context);
    EXPECT_EQ(world.GetWorld().events, shell.eventManager.get());
    EXPECT_EQ(world.GetWorld().moneyDisplay, shell.topBar.get());
    EXPECT_EQ(world.GetWorld().frameRateProbe, shell.panelManager.get());
    EXPECT_EQ(&context.Get<PanelManager>(), shell.panelManager.get());
    EXPECT_TRUE(world.Data().hooks.showCustomQuestion) << "the load-failure question has a dialog";
  }
  EXPECT_EQ(world.GetWorld().events, nullptr);
  EXPECT_EQ(world.GetWorld().moneyDisplay, nullptr);
  EXPECT_EQ(world.GetWorld().frameRateProbe, nullptr);
  EXPECT_FALSE(world.Data().hooks.showCustomQuestion);
}

TEST_F(ShellModuleFixture, TheLoadingPanelCoversTheStartAndALongCatchUp) {
  ShellModule shell(context);
  UiObject& panel = *shell.loading.panel;
  EXPECT_FALSE(panel.ActiveSelf());
  world.Start();
  EXPECT_TRUE(panel.ActiveSelf()) << "shown as the start procedure begins";
  int frames = 0;
  while (world.Clock().PassesFinished() < 2 && frames++ < 300)
    headless::RunFrames(world.GetEngine(), 1);
  headless::RunFrames(world.GetEngine(), 1);
  EXPECT_FALSE(panel.ActiveSelf()) << "hidden when the first hourly work is done";

  world.Clock().onProgress.Raise({PassProgress::Stage::TICKETS, 0, true});
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_EQ(shell.loading.text->GetText().text, "Calculating events...\n<size=30>Tickets: 0%");
  world.Clock().onProgress.Raise({PassProgress::Stage::SALES, 0.456f, true});
  EXPECT_EQ(shell.loading.text->GetText().text, "Calculating events...\n<size=30>Sales: 46%");
  world.Clock().onPassFinished.Raise();
  EXPECT_FALSE(panel.ActiveSelf());

  world.Clock().onProgress.Raise({PassProgress::Stage::TICKETS, 0, false});
  EXPECT_FALSE(panel.ActiveSelf()) << "a pass of one hour does not cover the tower";
}

}  // namespace
}  // namespace kt
