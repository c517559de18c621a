/*
 * Checks how one row of the movie shop is filled from a movie: its texts, its genre icon, and
 * whether its button can be pressed. The row tests build a lone row through Row(), call Fill and
 * read the widgets back. The wording of the release date is tested apart, through a static
 * function that needs only the text table and two times in hours.
 */
#include "market/fill_movie_buy_item.h"

#include <gtest/gtest.h>

#include "market/buy_movies.h"
#include "market_fixture.h"
#include "state/config_tables.h"

namespace kt::testing {
namespace {

struct RowTest : MarketFixture {
  // The fixture owns the item, so the returned reference lasts until the next call of Row(), which
  // replaces it.
  FillMovieBuyItem& Row() {
    Game().availableMovies.Clear();
    Open(PanelType::BUYMOVIES);
    UiObject& row = Market().buyMovies->createdItems.stack.rowTemplate->Instantiate(
        Market().buyMovies->movieContainer);
    row.Show();
    item = std::make_unique<FillMovieBuyItem>(row, Data());
    return *item;
  }
  std::unique_ptr<FillMovieBuyItem> item;
};

TEST_F(RowTest, ShowsRatingHypePriceAndGenre) {
  FillMovieBuyItem& row = Row();
  SetMoney(100);
  MoviePtr m = Movie(7, static_cast<int32_t>(Game().time + 48), 1'250'000, 73);
  m->genre = MovieGenre::HORROR;
  row.Fill(m, nullptr);
  EXPECT_EQ(TextOf(row.movieTitle), "Movie 7");
  EXPECT_EQ(TextOf(row.movieRating), "73");
  EXPECT_EQ(TextOf(row.movieHype), "x1.00");
  EXPECT_EQ(TextOf(row.moviePrice), "1,250,000$");
  EXPECT_FALSE(row.buyButton->button->enabled);
  EXPECT_EQ(row.genreIcon->image->sprite, "genre/8");

  m->rating = -1;  // an own movie still in production
  m->playerMovie = true;
  row.Fill(m, nullptr);
  EXPECT_EQ(TextOf(row.movieRating), "?");
  EXPECT_EQ(TextOf(row.moviePrice), "Select");
  EXPECT_TRUE(row.buyButton->button->enabled);
}

TEST_F(RowTest, AnOwnedMovieIsSelectedNotSold) {
  FillMovieBuyItem& row = Row();
  // With no money at all, the enabled button shows that ownership decides here and not the price.
  SetMoney(0);
  const MoviePtr owned = Player().boughtMovies[0];
  row.Fill(owned, nullptr);
  EXPECT_EQ(TextOf(row.moviePrice), "Select");
  EXPECT_TRUE(row.buyButton->button->enabled);
}

TEST_F(RowTest, AGenreOutsideTheIconTableShowsNoIcon) {
  FillMovieBuyItem& row = Row();
  MoviePtr m = Movie(7, 0);
  m->genre = static_cast<MovieGenre>(42);
  row.Fill(m, nullptr);
  EXPECT_EQ(row.genreIcon->image->sprite, "");
}

TEST_F(RowTest, TapCallsTheActionWithTheMovie) {
  FillMovieBuyItem& row = Row();
  SetMoney(1'000'000);
  MoviePtr m = Movie(7, 0);
  MoviePtr got;
  row.Fill(m, [&](MoviePtr p) { got = p; });
  ASSERT_TRUE(Input::Tap(*row.buyButton));
  EXPECT_EQ(got, m);
}

TEST(ReleaseDate, OutNowInGreenOnceReleasedElseTheDaysToGo) {
  // Time counts in hours: 24 to a day, 720 to a month, 8640 to a year. A started day counts as a
  // whole one, so 25 hours to go read as 2 days, while 24 and 1 both read as 1 day.
  const int64_t release = 4 * 8640 + 2 * 720 + 6 * 24 + 5;
  const TextTable texts =
      TextTable::Parse(ReadContentFile(std::string(KT_CONTENT_DIR) + "/" + kTextTable), kTextTable);
  struct Case {
    int64_t now;
    const char* text;
  };
  for (Case c :
       {Case{release - 30 * 24, "Out in 30 days"}, Case{release - 25, "Out in 2 days"},
        Case{release - 24, "Out in 1 day"}, Case{release - 1, "Out in 1 day"},
        Case{release, "<color=#1C7E1C>Out now"}, Case{release + 5000, "<color=#1C7E1C>Out now"}}) {
    EXPECT_EQ(FillMovieBuyItem::ReleaseDateText(texts, release, c.now), c.text) << c.now;
  }
}

}  // namespace
}  // namespace kt::testing
