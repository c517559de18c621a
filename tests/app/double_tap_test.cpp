// Double taps on the purchase buttons, in the whole scene through the input as a finger's: a
// quick double tap is one press and pays what one tap pays.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../shell/guide_over.h"
#include "app/scene/scene.h"
#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "state/config_tables.h"
#include "theatres/manage_theatre.h"

namespace kt {
namespace {

// One press, or two presses handled either in successive frames or within the same frame. The last
// stands for a frame so slow that both taps wait for it.
enum class Taps { ONE, DOUBLE_TWO_FRAMES, DOUBLE_ONE_FRAME };

// The opener runs once for each way of tapping, every time on a different scene, so it must not
// keep objects from one call to the next.
struct Purchase {
  const char* name;
  // Opens the screen (and its pop-up) and returns the button that buys.
  std::function<UiObject*(Scene&)> open;
};

// Shows the panel without waiting for a fade and runs two frames before anything in it is looked
// up. The result is null if there is no such panel, which Part turns into an error.
UiObject* Panel(Scene& scene, PanelType p) {
  scene.Panels().ShowPanelInstant(static_cast<int>(p));
  headless::RunFrames(scene.GetEngine(), 2);
  return scene.Root().Find(std::string("panels/") + PanelName(p));
}

// Throws instead of returning null, so a wrong name fails the test with that name in the message.
// The search takes in all depths; where rows hold buttons of the same name, calls are nested to
// pick the row first.
UiObject* Part(UiObject* in, const std::string& name) {
  UiObject* o = in ? in->FindDescendant(name) : nullptr;
  if (!o) throw std::runtime_error("no " + name);
  return o;
}

// The money one way of tapping the button spent, in a fresh game with plenty to spend.
int64_t Spent(const Purchase& p, Taps taps) {
  FakeServiceSet fakes;
  Scene scene{fakes.services};
  Engine& engine = scene.GetEngine();
  headless::RunSeconds(engine, 3);
  testing::EndGuide(scene);
  PlayerData& player = *scene.Data().data->player;
  player.money = 1'000'000'000 - kMoneyOffset;
  player.company->allTimeRevenue = 50'000'000;  // far enough for every country
  player.unlockedMarket = true;
  // Opened after money, revenue and market are set, so that the screen comes up in that state.
  UiObject* button = p.open(scene);
  // An ASSERT can't be used in a function that returns a value. The 0 returned for a missing
  // button trips the caller's check that one tap spends something.
  EXPECT_TRUE(button && Input::TapTarget(button)) << "the button does not take taps";
  if (!button) return 0;
  // Read after the screen is open, so that only what happens from the tap on is counted.
  const int64_t before = player.Money();
  // Worked out once: the second tap lands where the first did, as a finger's would, even if the
  // button has moved or gone by then.
  const Vec2 at = button->CanvasRect().Center();
  auto queue = [&] {
    engine.Pointer().Queue(InputEvent::Down(at));
    engine.Pointer().Queue(InputEvent::Up(at));
  };
  queue();
  if (taps == Taps::DOUBLE_ONE_FRAME) queue();
  // Queued events wait for a frame. This one handles two of them, or all four when both taps were
  // queued.
  headless::RunFrames(engine, 1);
  if (taps == Taps::DOUBLE_TWO_FRAMES) {
    queue();
    headless::RunFrames(engine, 1);
  }
  // Gives a purchase that takes effect later time to show in the balance.
  headless::RunSeconds(engine, 1);
  return before - player.Money();
}

TEST(DoubleTapTest, EveryPurchaseButtonBuysOncePerDoubleTap) {
  const Purchase purchases[] = {
      {"storage enlargement",
       [](Scene& s) {
         UiObject* food = Panel(s, PanelType::BUYFOOD);
         // Steps on the way to the button are tapped directly, not through the pointer queue, so
         // the queue carries just the taps under test.
         Input::Tap(*Part(food, "ShowCapacityPopup"));
         return Part(food, "DoUpgrade");
       }},
      {"wholesale cart",
       [](Scene& s) { return Part(Panel(s, PanelType::BUYFOOD), "BuyWholesale"); }},
      {"food item",
       [](Scene& s) {
         UiObject* food = Panel(s, PanelType::BUYFOOD);
         Input::Tap(*Part(Part(food, "row0"), "BuyMore"));
         Input::Tap(*Part(food, "IncreaseNumber"));
         return Part(food, "BuySelectedAmount");
       }},
      {"new release",
       [](Scene& s) { return Part(Part(Panel(s, PanelType::BUYMOVIES), "row0"), "buyButton"); }},
      {"classic",
       [](Scene& s) {
         return Part(Part(Panel(s, PanelType::MOVIECLASSICS), "row0"), "buyButton");
       }},
      {"theatre upgrade",
       [](Scene& s) {
         s.Data().data->player->theatres[0]->totalRevenue = 100'000;  // grown enough for it
         s.Get<ManageTheatre>().ShowTheatre(0, true);
         UiObject* upgrades = Panel(s, PanelType::THEATREUPGRADE);
         Input::Tap(*Part(upgrades, "ShowUpgrades0"));
         // Lets the tap take effect before row0 is looked up.
         headless::RunFrames(s.GetEngine(), 1);
         return Part(Part(upgrades, "row0"), "BuyUpgrade");
       }},
      {"theatre for sale",
       [](Scene& s) {
         s.Get<ManageTheatre>().ShowTheatreForSale(s.Tables().theatres.front().theatreID);
         // This screen isn't opened through Panel, so it gets its own time to come up before the
         // button is searched for.
         headless::RunSeconds(s.GetEngine(), 1);
         return Part(s.Root().Find("panels/BUYTHEATRE"), "BuySelectedTheatre");
       }},
      {"low time boost",
       [](Scene& s) { return Part(Panel(s, PanelType::TIMEMACHINE), "lowPriceBtn"); }},
      {"country",
       [](Scene& s) {
         UiObject* sales = Panel(s, PanelType::SALESMAIN);
         Input::Tap(*Part(sales, "country0"));
         Input::Tap(*Part(sales, "ShowCountryInfo"));
         return Part(sales, "UpgradeCountry");
       }},
  };
  for (const Purchase& p : purchases) {
    SCOPED_TRACE(p.name);
    // The price is measured, not written down. If one tap spends 500, both double taps must spend
    // 500 too, not 1000. Without the check for more than 0, a button that buys nothing would pass
    // with 0 equal to 0.
    const int64_t once = Spent(p, Taps::ONE);
    ASSERT_GT(once, 0) << "one tap bought nothing";
    EXPECT_EQ(Spent(p, Taps::DOUBLE_TWO_FRAMES), once) << "a frame apart";
    EXPECT_EQ(Spent(p, Taps::DOUBLE_ONE_FRAME), once) << "in one slow frame";
  }
}

}  // namespace
}  // namespace kt
