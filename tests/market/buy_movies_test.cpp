/*
 * Drives the screens that sell new releases and classics, from the offers in the game state to the
 * rows, the tap and the purchase. Opening a panel builds rows from the current offers; tapping a
 * row's button moves the movie to the player's owned list and takes the price at once, while the
 * rows are rebuilt only in the next frame. Tests therefore run a frame between a purchase and a
 * look at the new rows. Offers and money are set before the panel opens, or the rows are refreshed
 * explicitly.
 */
#include "market/buy_movies.h"

#include <gtest/gtest.h>

#include "market/buy_classics.h"
#include "market/fill_movie_buy_item.h"
#include "market_fixture.h"

namespace kt::testing {
namespace {

struct BuyMoviesTest : MarketFixture {
  BuyMovies& Screen() { return *Market().buyMovies; }
  // Looks the row up anew on each call, so it stays usable after a rebuild, when a reference kept
  // from earlier may no longer be valid.
  FillMovieBuyItem& Row(size_t i) { return Screen().createdItems[i]; }
  // Replaces the whole market, so the offers made when the game started do not appear among the
  // rows.
  void Offer(std::initializer_list<MoviePtr> movies) {
    Game().availableMovies.Clear();
    for (const MoviePtr& m : movies) Game().availableMovies.Add(m);
  }
};

TEST_F(BuyMoviesTest, RowsFollowReleaseTimeAndTiesKeepTheirOfferOrder) {
  const int64_t now = Game().time;
  Offer({Movie(10, static_cast<int32_t>(now + 300)), Movie(11, static_cast<int32_t>(now + 100)),
         Movie(12, static_cast<int32_t>(now + 300)), Movie(13, static_cast<int32_t>(now + 200))});
  Open(PanelType::BUYMOVIES);
  ASSERT_EQ(Screen().createdItems.size(), 4u);
  // Sorted by release the offsets are 100, 200, 300 and 300. Movies 10 and 12 tie and stay in
  // offer order, which needs a stable sort. Row names count the sorted positions, not the offers.
  const int expected[] = {11, 13, 10, 12};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Row(i).saveMovie->ID, expected[i]) << i;
    EXPECT_EQ(Row(i).row->name, "row" + std::to_string(i));
  }
  // The offers themselves are not reordered.
  EXPECT_EQ(Game().availableMovies[0]->ID, 10);
}

TEST_F(BuyMoviesTest, PriceButtonIsEnabledFromExactlyThePrice) {
  Offer({Movie(10, static_cast<int32_t>(Game().time + 100), 5000)});
  Open(PanelType::BUYMOVIES);
  struct Case {
    int64_t money;
    bool enabled;
  };
  for (Case c : {Case{5000, true}, Case{4999, false}, Case{0, false}, Case{1'000'000, true}}) {
    SetMoney(c.money);
    // Changing the money does not redraw anything by itself here; the update brings the button in
    // line with it. At a price of 5,000 exactly that sum is enough and 4,999 is not.
    Screen().UpdateMovies();
    EXPECT_EQ(TextOf(Row(0).moviePrice), "5,000$");
    EXPECT_EQ(Row(0).buyButton->button->enabled, c.enabled) << c.money;
    EXPECT_EQ(Input::Tappable(*Row(0).buyButton), c.enabled);
  }
}

TEST_F(BuyMoviesTest, TappingAnOfferBuysItPaysAndSaves) {
  const int64_t now = Game().time;
  SetMoney(20'000);
  const MoviePtr upcoming = Movie(50, static_cast<int32_t>(now + 500), 7'250);
  Offer({upcoming, Movie(51, static_cast<int32_t>(now + 600))});
  Open(PanelType::BUYMOVIES);
  // Taken after opening, so that writes made up to then are not counted as the purchase's save.
  const int savesBefore = Saves();
  const int64_t revenueBefore = Player().company->allTimeRevenue;

  ASSERT_TRUE(Input::Tap(*Row(0).buyButton));

  EXPECT_EQ(Player().Money(), 20'000 - 7'250);
  EXPECT_EQ(Player().company->allTimeRevenue, revenueBefore);  // a payment is no revenue
  EXPECT_GT(Saves(), savesBefore);
  EXPECT_EQ(Player().GetBoughtMovieByID(50), upcoming);  // the same record, not a copy
  ASSERT_EQ(Game().availableMovies.size(), 1u);
  EXPECT_EQ(Game().availableMovies[0]->ID, 51);
  // The list is rebuilt without it, after the tap and in the same frame.
  EXPECT_EQ(Screen().createdItems.size(), 2u) << "not under the finger";
  Frame();
  ASSERT_EQ(Screen().createdItems.size(), 1u);
  EXPECT_EQ(Row(0).saveMovie->ID, 51);
  // Owned movies stay in release order: the upcoming one comes after every released one.
  const auto& owned = Player().boughtMovies;
  // The new movie is released 500 hours from now, so it belongs at the end. The loop then checks
  // that inserting it left the whole list in order.
  EXPECT_EQ(owned.back()->ID, 50);
  for (size_t i = 1; i < owned.size(); ++i)
    EXPECT_LE(owned[i - 1]->releaseTime, owned[i]->releaseTime);
}

TEST_F(BuyMoviesTest, AnOfferThatLeftTheMarketWhileShownCanStillBeBought) {
  SetMoney(20'000);
  const MoviePtr gone = Movie(60, static_cast<int32_t>(Game().time + 100), 1'000);
  Offer({gone});
  Open(PanelType::BUYMOVIES);
  // The row still holds its movie in saveMovie, so the purchase does not depend on finding it
  // among the offers.
  Game().availableMovies.Clear();  // the hourly update took it off meanwhile

  ASSERT_TRUE(Input::Tap(*Row(0).buyButton));
  EXPECT_TRUE(Player().HasBoughtMovieID(60));
  EXPECT_EQ(Player().Money(), 19'000);
  Frame();
  EXPECT_EQ(Screen().createdItems.size(), 0u);
}

TEST_F(BuyMoviesTest, TheListIsRebuiltEachTimeTheScreenIsShown) {
  Offer({Movie(10, static_cast<int32_t>(Game().time + 100))});
  Open(PanelType::BUYMOVIES);
  ASSERT_EQ(Screen().createdItems.size(), 1u);
  scene->Panels().CloseActivePanel();
  // Closing takes some frames. Waiting until the panel is inactive makes the next Open a real new
  // showing instead of a call on a panel still visible.
  RunUntil([&] { return !scene->Panels().allPanels[0]->ActiveSelf(); });
  Game().availableMovies.Add(Movie(11, static_cast<int32_t>(Game().time + 50)));
  Open(PanelType::BUYMOVIES);
  ASSERT_EQ(Screen().createdItems.size(), 2u);
  // Movie 11 comes out 50 hours earlier than movie 10, so it takes the first row although it was
  // added last.
  EXPECT_EQ(Row(0).saveMovie->ID, 11);
  EXPECT_EQ(Screen().movieContainer->Children().size(), 2u);  // the old rows are gone
}

TEST_F(BuyMoviesTest, ADoubleTapBuysOnlyTheMovieUnderTheFirstTap) {
  SetMoney(100'000);
  Offer({Movie(70, static_cast<int32_t>(Game().time + 100), 1'000),
         Movie(71, static_cast<int32_t>(Game().time + 200), 1'000),
         Movie(72, static_cast<int32_t>(Game().time + 300), 1'000)});
  Open(PanelType::BUYMOVIES);
  // The point is fixed before the first tap. After the rebuild movie 71 occupies the same place,
  // so the second tap lands on its button. Events go through the pointer queue to be handled
  // inside the frames, like real input.
  const Vec2 at = Row(0).buyButton->CanvasRect().Center();
  ASSERT_EQ(Input::TapTarget(Input::HitTest(scene->Root(), at)), Row(0).buyButton);
  for (int tap = 0; tap < 2; ++tap) {  // two taps in two frames, as a quick finger gives them
    scene->GetEngine().Pointer().Queue(InputEvent::Down(at));
    scene->GetEngine().Pointer().Queue(InputEvent::Up(at));
    Frame();
  }
  EXPECT_TRUE(Player().HasBoughtMovieID(70));
  EXPECT_FALSE(Player().HasBoughtMovieID(71))
      << "the second tap bought the movie that slid under the finger";
  // One price of 1,000 is gone, not two. The second tap is swallowed, yet half a second later the
  // same point buys again, so the block has to end by then.
  EXPECT_EQ(Player().Money(), 99'000);
  ASSERT_EQ(Screen().createdItems.size(), 2u);
  EXPECT_EQ(Row(0).saveMovie->ID, 71);

  headless::RunSeconds(scene->GetEngine(), 0.5);  // a deliberate tap later buys the next one
  scene->GetEngine().Pointer().Queue(InputEvent::Down(at));
  scene->GetEngine().Pointer().Queue(InputEvent::Up(at));
  Frame();
  EXPECT_TRUE(Player().HasBoughtMovieID(71));
}

TEST_F(BuyMoviesTest, BuyingTheLastRowsLeavesNoBlankSpaceAndTheListReopensAtTheTop) {
  SetMoney(1'000'000);
  Game().availableMovies.Clear();
  for (int i = 0; i < 20; ++i)
    Game().availableMovies.Add(Movie(80 + i, static_cast<int32_t>(Game().time + 10 * (i + 1))));
  Open(PanelType::BUYMOVIES);
  UiObject& view = *Screen().movieContainer->Parent();
  EXPECT_FALSE(Screen().noMoviesLabel->ActiveSelf());
  SetScrollPosition(view, ScrollMax(view));
  ASSERT_GT(ScrollPosition(view), 0);
  // The last rows bought, as a player at the end of the list would.
  for (size_t i = 0; i < 6; ++i) {
    ASSERT_TRUE(Input::Tap(*Row(Screen().createdItems.size() - 1).buyButton));
    Frame();
  }
  EXPECT_LE(ScrollPosition(view), ScrollMax(view)) << "scrolled past the end of the list";

  SetScrollPosition(view, ScrollMax(view));
  // Fourteen rows remain and still overflow the view; otherwise the offset would be 0 before
  // closing and the reopening check would pass for nothing.
  ASSERT_GT(ScrollPosition(view), 0);
  scene->Panels().CloseActivePanel();
  headless::RunSeconds(scene->GetEngine(), 1);
  scene->Panels().ShowPanel(PanelType::BUYMOVIES);
  headless::RunSeconds(scene->GetEngine(), 1);
  EXPECT_FLOAT_EQ(ScrollPosition(view), 0) << "reopened at the old offset";
}

TEST_F(BuyMoviesTest, AnEmptyMarketSaysSo) {
  Offer({});
  Open(PanelType::BUYMOVIES);
  EXPECT_EQ(Screen().createdItems.size(), 0u);
  ASSERT_NE(Screen().noMoviesLabel, nullptr);
  // Checks the parents too: a label that is active itself stays invisible under an inactive
  // parent.
  EXPECT_TRUE(Screen().noMoviesLabel->ActiveInHierarchy());
  EXPECT_NE(TextOf(Screen().noMoviesLabel).find("No new releases"), std::string::npos);
  scene->Panels().CloseActivePanel();
  headless::RunSeconds(scene->GetEngine(), 1);
  Offer({Movie(10, static_cast<int32_t>(Game().time + 100))});
  Open(PanelType::BUYMOVIES);
  EXPECT_FALSE(Screen().noMoviesLabel->ActiveSelf());
}

struct BuyClassicsTest : MarketFixture {
  BuyClassics& Screen() { return *Market().buyClassics; }
};

TEST_F(BuyClassicsTest, ClassicsKeepTheMarketOrderAndTheirRecordWhenBought) {
  const int64_t now = Game().time;
  Game().availableClassics.Clear();
  MoviePtr late = Movie(9001, static_cast<int32_t>(now + 200), 3'000);
  MoviePtr early = Movie(9002, static_cast<int32_t>(now + 100), 2'000);
  late->isClassic = early->isClassic = true;
  // This makes "late" the older of the two by release time. It is still expected in the second
  // row, which shows that classics are not sorted by date as new releases are.
  late->releaseTime = static_cast<int32_t>(now - 50'000);  // a classic's date lies long past
  Game().availableClassics.Add(early);
  Game().availableClassics.Add(late);
  SetMoney(10'000);
  Open(PanelType::MOVIECLASSICS);
  ASSERT_EQ(Screen().createdItems.size(), 2u);
  EXPECT_EQ(Screen().createdItems[0].saveMovie->ID, 9002);
  EXPECT_EQ(Screen().createdItems[1].saveMovie->ID, 9001);

  ASSERT_TRUE(Input::Tap(*Screen().createdItems[1].buyButton));
  const MoviePtr bought = Player().GetBoughtMovieByID(9001);
  ASSERT_TRUE(bought);
  EXPECT_TRUE(bought->isClassic);
  EXPECT_EQ(bought->moviePrice, 3'000);
  EXPECT_EQ(Player().Money(), 7'000);
  // The owned list is sorted by release even though the classics screen is not, so the purchase
  // goes to the front and not to the end.
  EXPECT_EQ(Player().boughtMovies[0]->ID, 9001);  // released before the start movies
  ASSERT_EQ(Game().availableClassics.size(), 1u);
  Frame();
  ASSERT_EQ(Screen().createdItems.size(), 1u);
  EXPECT_EQ(Screen().createdItems[0].saveMovie->ID, 9002);
}

}  // namespace
}  // namespace kt::testing
