// Taps on the pop-ups over the tower, in the whole scene: what closes a pop-up stays with it.
#include <gtest/gtest.h>

#include "../shell/guide_over.h"
#include "app/scene/scene.h"
#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "shell/event_manager.h"
#include "shell/news_paper.h"

namespace kt {
namespace {

struct PopUpFixture : ::testing::Test {
  FakeServiceSet fakes;
  Scene scene{fakes.services};
  Engine& engine = scene.GetEngine();

  void TapAt(Vec2 at) {
    engine.Pointer().Queue(InputEvent::Down(at));
    engine.Pointer().Queue(InputEvent::Up(at));
    headless::RunFrames(engine, 1);
  }
};

TEST_F(PopUpFixture, ADoubleTapThatClosesTheNewspaperDoesNotOpenWhatLiesUnderIt) {
  headless::RunSeconds(engine, 3);
  testing::EndGuide(scene);
  NewsPaper& news = scene.Get<NewsPaper>();
  const Vec2 at = scene.Root().FindDescendant("CloseNews")->CanvasRect().Center();
  struct Case {
    const char* name;
    int frameBetween;  // 0: both taps reach the game in one frame
  };
  for (Case c : {Case{"in one frame", 0}, Case{"in two frames", 1}, Case{"a tenth apart", 3}}) {
    SCOPED_TRACE(c.name);
    scene.Get<EventManager>().QueueNews("Press", "A story", 0, false);
    headless::RunSeconds(engine, 2);
    ASSERT_TRUE(news.parent->ActiveSelf());
    if (c.frameBetween == 0) {
      for (int i = 0; i < 2; ++i) {
        engine.Pointer().Queue(InputEvent::Down(at));
        engine.Pointer().Queue(InputEvent::Up(at));
      }
      headless::RunFrames(engine, 1);
    } else {
      TapAt(at);
      headless::RunFrames(engine, c.frameBetween - 1);
      TapAt(at);
    }
    EXPECT_FALSE(news.parent->ActiveSelf());
    EXPECT_FALSE(scene.Panels().PanelOpen())
        << "the tap went on to " << PanelName(scene.Panels().openPanel);
    headless::RunSeconds(engine, 1);
  }
  // The door under the close control still opens on a tap of its own.
  TapAt(at);
  EXPECT_EQ(scene.Panels().openPanel, PanelType::MOVIEARCHIVE);
}

}  // namespace
}  // namespace kt
