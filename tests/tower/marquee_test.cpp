/*
 * Checks the two texts of the tower's marquee: the company's name and the title of the best-rated
 * movie on screen. The tests change the player's data directly, run one frame and read the texts,
 * so the board has to pick up changes by itself.
 */
#include "tower/marquee.h"

#include "tower_fixture.h"

namespace kt::testing {
namespace {

struct MarqueeTest : TowerFixture {
  std::string Name() { return Home().marqueeName->GetText().text; }
  std::string Showing() { return Home().marqueeShowing->GetText().text; }
  MoviePtr Bought(size_t i) { return Player().boughtMovies[i]; }
};

TEST_F(MarqueeTest, TheBoardCarriesTheCompanysNameAndFollowsARename) {
  Frames(1);
  EXPECT_EQ(Name(), Player().company->companyName);
  EXPECT_FALSE(Name().empty());
  Player().company->companyName = "Wrenmere Pictures";
  Frames(1);
  EXPECT_EQ(Name(), "Wrenmere Pictures");
}

TEST_F(MarqueeTest, BeneathItTheBestRatedMovieOnAnyScreen) {
  Player().theatres.Add(TheatreData::New(1, "The Velvet Lantern"));
  TheatreData& first = *Player().theatres[0];
  TheatreData& second = *Player().theatres[1];
  // Movies 1 and 2 tie at 55, above movie 0. The table can thus tell a higher rating from a tie,
  // which goes to the earlier theatre: {2, 1} shows movie 2.
  Bought(0)->rating = 30;
  Bought(1)->rating = 55;
  Bought(2)->rating = 55;
  struct Case {
    int first, second;  // index into the bought movies shown, -1 none
    std::string showing;
  };
  const Case cases[] = {
      {-1, -1, Marquee::kNothingShowing},
      {0, -1, Bought(0)->movieTitle},
      {0, 1, Bought(1)->movieTitle},
      {2, 1, Bought(2)->movieTitle},  // equals: the first theatre's
      {-1, 0, Bought(0)->movieTitle},
      {-1, -1, Marquee::kNothingShowing},
  };
  for (const Case& c : cases) {
    first.shownMovieID = c.first < 0 ? -1 : Bought(static_cast<size_t>(c.first))->ID;
    second.shownMovieID = c.second < 0 ? -1 : Bought(static_cast<size_t>(c.second))->ID;
    Frames(1);
    EXPECT_EQ(Showing(), c.showing) << c.first << " " << c.second;
  }
}

TEST_F(MarqueeTest, AMovieNoLongerOwnedIsNotAdvertised) {
  // Matches no bought movie, so there is no title to find.
  Player().theatres[0]->shownMovieID = 99999;
  Frames(1);
  EXPECT_EQ(Showing(), Marquee::kNothingShowing);
}

}  // namespace
}  // namespace kt::testing
