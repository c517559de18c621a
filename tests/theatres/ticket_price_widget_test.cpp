/*
 * Covers the ticket price arrows and the sales estimate of a show slot on the theatre screen.
 * Prices are written into the theatre first and drawn by ShowTheatre(); a tap on an arrow then
 * changes the price, saves it and redoes the estimate. ShowPlainMovie() supplies a movie with a
 * known hype so that the expected percentages can be worked out.
 */
#include "theatres/ticket_price_widget.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "theatre_fixture.h"

namespace kt {
namespace {

constexpr PanelType kManage = PanelType::MANAGETHEATRE;

struct TicketPriceTest : testing::TheatreFixture {
  TheatreData& Grandeur() { return *Player().GetTheatreByID(0); }
  UiObject& Slot(int slot, const std::string& part) {
    return Get(kManage, "slot" + std::to_string(slot) + "/" + part);
  }
  std::string Sold(int slot) { return Slot(slot, "ticketSoldText").GetText().text; }

  // A movie whose fill is easy to work out: rating bonus 0, no genre bonus at 10:00, hype 0.5
  // until its release, shown in this theatre only.
  void ShowPlainMovie(float hype = 0.5f) {
    auto m = std::make_shared<MovieData>();
    m->ID = 9001;
    m->movieTitle = "Plain";
    m->genre = MovieGenre::HORROR;
    m->rating = 30;
    // Released 1000 hours from now, so the hype still counts during the test.
    m->releaseTime = static_cast<int32_t>(Game().time + 1000);
    m->hypeFactor = hype;
    Player().boughtMovies.Add(m);
    Grandeur().shownMovieID = m->ID;
  }
};

// An arrow is off when its step would lead out of the range. A price of 31 over a maximum of 30
// can still go down, and 0 under a minimum of 1 can still go up. With 7 as both bounds neither
// arrow works.
TEST_F(TicketPriceTest, ArrowsAreEnabledOnlyInsideTheBounds) {
  struct Case {
    int32_t min, max, price;
    bool up, down;
  } cases[] = {
      {1, 30, 15, true, true}, {1, 30, 30, false, true}, {1, 30, 1, true, false},
      {7, 7, 7, false, false}, {1, 30, 31, false, true},  // above the bound, from an old save
      {1, 30, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << " at " << c.price);
    // The bounds belong to the tables, so they are set before StartScene() starts a fresh scene
    // with them. The theatre is fetched again afterwards because it belongs to the new game.
    tune = [c](ContentTables& t) {
      t.game.minTicketPrice = c.min;
      t.game.maxTicketPrice = c.max;
    };
    StartScene();
    Grandeur().ticketPrices[3] = c.price;
    Screen().ShowTheatre(0, true);
    EXPECT_EQ(Slot(3, "up").GetButton().enabled, c.up);
    EXPECT_EQ(Slot(3, "down").GetButton().enabled, c.down);
    EXPECT_EQ(Slot(3, "ticketPriceText").GetText().text, std::to_string(c.price) + "$");
  }
}

TEST_F(TicketPriceTest, ArrowsMoveTheirSlotsPriceByOneDollarUpToTheBoundAndSave) {
  const int32_t max = scene->Tables().game.maxTicketPrice;
  const int32_t min = scene->Tables().game.minTicketPrice;
  // One step inside each bound, so a single tap reaches it and the next tap must fail.
  Grandeur().ticketPrices[2] = max - 1;
  Grandeur().ticketPrices[4] = min + 1;
  Screen().ShowTheatre(0, true);

  ASSERT_TRUE(Input::Tap(Slot(2, "up")));
  EXPECT_EQ(Grandeur().ticketPrices[2], max);
  EXPECT_EQ(Saved()->player->theatres[0]->ticketPrices[2], max);
  EXPECT_EQ(Slot(2, "ticketPriceText").GetText().text, std::to_string(max) + "$");
  EXPECT_FALSE(Input::Tap(Slot(2, "up")));
  EXPECT_EQ(Grandeur().ticketPrices[2], max);

  ASSERT_TRUE(Input::Tap(Slot(4, "down")));
  EXPECT_EQ(Grandeur().ticketPrices[4], min);
  EXPECT_FALSE(Input::Tap(Slot(4, "down")));
  ASSERT_TRUE(Input::Tap(Slot(4, "up")));
  EXPECT_EQ(Grandeur().ticketPrices[4], min + 1);
  EXPECT_EQ(Saved()->player->theatres[0]->ticketPrices[4], min + 1);

  // Only their own slots moved.
  EXPECT_EQ(Grandeur().ticketPrices[0], 4);
  EXPECT_EQ(Grandeur().ticketPrices[1], 4);
  EXPECT_EQ(Grandeur().ticketPrices[3], 8);
}

TEST_F(TicketPriceTest, SoldEstimateFollowsThePrice) {
  ShowPlainMovie();
  // At 10:00 the reference price is 6: at 6$ the movie sells its hype, 0.5; cheaper tickets
  // sell at most 1.1 times that.
  struct Case {
    int32_t price;
    const char* sold;
  } cases[] = {{1, "Sold: 55%"},  {5, "Sold: 55%"},  {6, "Sold: 50%"}, {7, "Sold: 41%"},
               {10, "Sold: 24%"}, {16, "Sold: 10%"}, {30, "Sold: 2%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    Grandeur().ticketPrices[0] = c.price;
    Screen().ShowTheatre(0, true);
    EXPECT_EQ(Sold(0), c.sold);
  }

  // Through the arrows: the estimate is redone with each step.
  Grandeur().ticketPrices[0] = 6;
  Screen().ShowTheatre(0, true);
  // From 6$ this goes to 7$, and the two taps down lead through 6$ to 5$, where the estimate is at
  // its cap.
  ASSERT_TRUE(Input::Tap(Slot(0, "up")));
  EXPECT_EQ(Sold(0), "Sold: 41%");
  ASSERT_TRUE(Input::Tap(Slot(0, "down")));
  ASSERT_TRUE(Input::Tap(Slot(0, "down")));
  EXPECT_EQ(Sold(0), "Sold: 55%");
}

TEST_F(TicketPriceTest, SoldEstimateNeverPassesAFullHouse) {
  // With hype 3.0 the cheap ticket would give 1.1 * 3.0 = 3.3, or 330%, so the estimate has to be
  // held at 100%.
  ShowPlainMovie(3.0f);
  Grandeur().ticketPrices[0] = 1;
  Screen().ShowTheatre(0, true);
  EXPECT_EQ(Sold(0), "Sold: 100%");
}

}  // namespace
}  // namespace kt
