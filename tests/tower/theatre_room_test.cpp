/*
 * Checks what a theatre's room displays: its picture, its fill caption, its sale sign and whether
 * it counts as owned. Screen sets up a movie and a last fill in the player's data, AtHour moves
 * the game clock and waits for the room's refresh, and Sprite and Caption read the result.
 * Purchases go through ManageTheatre, and their effect on ownership and sale sign is checked
 * without running a frame.
 */
#include "platform/format.h"
#include "tower_fixture.h"

namespace kt::testing {
namespace {

TEST(TheatreRoomText, FillIsRoundedHalfToEven) {
  struct Case {
    float fill;
    const char* text;
  } cases[] = {{0.125f, "12%"}, {0.375f, "38%"}, {0.0f, "0%"},     {1.0f, "100%"},
               {0.005f, "0%"},  {0.994f, "99%"}, {0.4449f, "44%"}, {0.625f, "62%"}};
  for (const Case& c : cases) EXPECT_EQ(TheatreRoom::FillText(c.fill), c.text) << c.fill;
}

struct TheatreRoomTest : TowerFixture {
  TheatreRoom& Room(int id) {
    for (const auto& r : scene->Get<TowerModule>().rooms)
      if (r->theatreID == id) return *r;
    throw std::runtime_error("no room " + std::to_string(id));
  }
  std::string Sprite(int id) { return Room(id).room->GetImage().sprite; }
  std::string Caption(int id) { return Room(id).fillStatus->GetText().text; }
  void AtHour(int day, int hour) {
    // Time counts hours from day 0, so day 2 at 13 o'clock is 2 * 24 + 13 = 61.
    Game().time = static_cast<int64_t>(day) * 24 + hour;
    Frames(31);  // a little over a second
  }
  // Shows the first bought movie in `theatre`, with the given genre and last fill.
  void Screen(TheatreData& theatre, MovieGenre genre, float lastFill) {
    ASSERT_FALSE(Player().boughtMovies.empty());
    MoviePtr movie = Player().boughtMovies[0];
    // The genre belongs to the movie, not the theatre, so it changes in each theatre that screens
    // this movie.
    movie->genre = genre;
    theatre.shownMovieID = movie->ID;
    theatre.lastFill = lastFill;
  }
};

TEST_F(TheatreRoomTest, RoomShowsTheRunningGenreAndFillOnlyDuringShows) {
  TheatreData& start = *Player().GetTheatreByID(0);
  Screen(start, MovieGenre::HORROR, 0.375f);
  // A show lasts two hours: the one at 13 still runs at 14 and is over at 15, and the one at 23
  // runs on through hour 0 of day 3.
  struct Case {
    int day, hour;
    const char* sprite;
    const char* caption;
  } cases[] = {
      {2, 12, "room/0", ""}, {2, 13, "room/9", "38%"}, {2, 14, "room/9", "38%"},
      {2, 15, "room/0", ""}, {2, 23, "room/9", "38%"}, {3, 0, "room/9", "38%"},
      {3, 1, "room/0", ""},  {3, 9, "room/0", ""},     {3, 10, "room/9", "38%"},
  };
  for (const Case& c : cases) {
    AtHour(c.day, c.hour);
    EXPECT_EQ(Sprite(0), c.sprite) << c.hour;
    EXPECT_EQ(Caption(0), c.caption) << c.hour;
  }
  // Another genre, another fill: the room follows within a second.
  Screen(start, MovieGenre::COMEDY, 0.125f);
  AtHour(3, 11);
  EXPECT_EQ(Sprite(0), "room/1");
  EXPECT_EQ(Caption(0), "12%");
}

TEST_F(TheatreRoomTest, NoMovieOrAMovieNoLongerOwnedShowsTheEmptyRoom) {
  TheatreData& start = *Player().GetTheatreByID(0);
  Screen(start, MovieGenre::DRAMA, 0.5f);
  AtHour(2, 16);
  EXPECT_EQ(Sprite(0), "room/5");
  start.shownMovieID = -1;
  AtHour(2, 17);
  EXPECT_EQ(Sprite(0), "room/0");
  EXPECT_EQ(Caption(0), "");
  // A damaged save with a genre outside the table.
  Screen(start, static_cast<MovieGenre>(42), 0.5f);
  // A show runs at 20, so the empty picture comes from the unknown genre and not from a break
  // between shows.
  AtHour(2, 20);
  EXPECT_EQ(Sprite(0), "room/0");
}

TEST_F(TheatreRoomTest, TheatreBoughtDuringPlayLightsUpWithinASecond) {
  Player().ChangeMoney(1'000'000, false, false, Data().world);
  EXPECT_FALSE(Room(2).theatreOwned);
  // Selects the offer that BuySelectedTheatre then acts on, so this call has to come first.
  scene->Get<ManageTheatre>().ShowTheatreForSale(2);
  scene->Get<ManageTheatre>().BuySelectedTheatre();
  ASSERT_TRUE(Player().ownsTheatre(2));
  EXPECT_TRUE(Room(2).theatreOwned);
  EXPECT_FALSE(Room(3).theatreOwned);

  Screen(*Player().GetTheatreByID(2), MovieGenre::SCIFI, 0.625f);
  Screen(*Player().GetTheatreByID(0), MovieGenre::SCIFI, 0.625f);
  AtHour(2, 20);
  EXPECT_EQ(Sprite(2), "room/7");
  EXPECT_EQ(Caption(2), "62%");
  // A room of a theatre nobody owns stays as it is, whatever runs elsewhere.
  EXPECT_EQ(Sprite(3), "room/0");
  EXPECT_EQ(Caption(3), "");
}

TEST_F(TheatreRoomTest, ARoomForSaleShowsItsPriceUntilBought) {
  ASSERT_NE(Room(2).saleSign, nullptr);
  EXPECT_FALSE(Room(0).saleSign->ActiveSelf()) << "the start theatre is owned";
  EXPECT_TRUE(Room(2).saleSign->ActiveInHierarchy());
  auto row = FindTheatreConfig(scene->Tables().theatres, 2);
  ASSERT_TRUE(row);
  EXPECT_EQ(Room(2).saleSign->Find("price")->text->text, FormatMoney(row->unlockPrice));
  Player().ChangeMoney(1'000'000, false, false, Data().world);
  scene->Get<ManageTheatre>().ShowTheatreForSale(2);
  scene->Get<ManageTheatre>().BuySelectedTheatre();
  EXPECT_FALSE(Room(2).saleSign->ActiveSelf());
  EXPECT_TRUE(Room(3).saleSign->ActiveSelf());
}

TEST_F(TheatreRoomTest, ANewGameForgetsTheTheatresOfTheOldOne) {
  Player().ChangeMoney(1'000'000, false, false, Data().world);
  scene->Get<ManageTheatre>().ShowTheatreForSale(1);
  scene->Get<ManageTheatre>().BuySelectedTheatre();
  ASSERT_TRUE(Room(1).theatreOwned);
  Data().ResetGame(true);
  // Four seconds of frames let the reset and the load finish; DataLoaded confirms that before the
  // rooms are read.
  Frames(120);
  ASSERT_TRUE(Data().DataLoaded());
  EXPECT_FALSE(Room(1).theatreOwned);
  EXPECT_EQ(Room(1).myData, nullptr);
  ASSERT_TRUE(Room(0).theatreOwned);
  // The room must point at the new game's record; keeping the old pointer would tie it to the game
  // that was reset.
  EXPECT_EQ(Room(0).myData, Player().GetTheatreByID(0));
}

}  // namespace
}  // namespace kt::testing
