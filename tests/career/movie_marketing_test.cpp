/*
 * Checks which owned movies the marketing list offers and which screen a picked one leads to.
 * Opening the overview builds the rows from the company's movies and the current hour, so tests
 * arrange both first. Picking a row makes its movie the current one and opens either the running
 * campaign or the choice of a new one, depending on the campaign's end date.
 */
#include "career/movie_marketing.h"

#include <gtest/gtest.h>

#include "career_fixture.h"

namespace kt::testing {
namespace {

using MovieMarketingTest = CareerFixture;

TEST_F(MovieMarketingTest, ListsOnlyTheComingMoviesThatAreNotClassics) {
  ClearOwned();
  const int64_t now = Game().time;
  Owned(1, now - 10);                     // out already
  Owned(2, now + 100);                    // coming
  Owned(3, now + 200, /*classic=*/true);  // a classic, even one dated in the future
  Owned(4, now);                          // released this very hour
  Owned(5, now + 300);
  Open(PanelType::MARKETINGOVERVIEW);
  // The rows keep the order in which the movies were added, so IDs 2 and 5 come out as rows 0 and
  // 1. Movie 4 shows that a release at the present hour no longer counts as coming.
  ASSERT_EQ(List().createdItems.size(), 2u);
  EXPECT_EQ(List().createdItems[0].saveMovie->ID, 2);
  EXPECT_EQ(List().createdItems[1].saveMovie->ID, 5);
  EXPECT_EQ(TextOf(List().createdItems[0].moviePrice), "Select");
  EXPECT_FALSE(List().noMoviesLabel->ActiveSelf());
}

TEST_F(MovieMarketingTest, WithNothingComingOnlyTheEmptyLabelShows) {
  ClearOwned();
  Owned(1, Game().time - 10);
  Owned(2, Game().time + 50, /*classic=*/true);
  Open(PanelType::MARKETINGOVERVIEW);
  EXPECT_EQ(List().createdItems.size(), 0u);
  EXPECT_TRUE(List().noMoviesLabel->ActiveSelf());
  // The container is checked as well as the item list, so no row object may be left on screen
  // without an entry.
  EXPECT_EQ(List().movieContainer->Children().size(), 0u);
}

TEST_F(MovieMarketingTest, TheOwnProductionInTheMakingCanBeMarketed) {
  ClearOwned();
  MoviePtr own = Movie(77, static_cast<int32_t>(Game().time + 500));
  own->playerMovie = true;
  own->rating = -1;  // not rated before its release
  Player().boughtMovies.Add(own);
  Open(PanelType::MARKETINGOVERVIEW);
  ASSERT_EQ(List().createdItems.size(), 1u);
  EXPECT_EQ(TextOf(List().createdItems[0].movieRating), "?");
}

TEST_F(MovieMarketingTest, PickingAMovieOpensItsCampaignOrTheChoiceOfOne) {
  ClearOwned();
  const int64_t now = Game().time;
  MoviePtr m = Owned(1, now + 500);
  struct Case {
    const char* what;
    int64_t endDate;
    PanelType opens;
  };
  const Case cases[] = {
      {"no campaign yet", 0, PanelType::MARKETINGDETAILS},
      {"one under way", now + 5, PanelType::MARKETINGONGOING},
      {"one ending this hour (paid out next)", now, PanelType::MARKETINGDETAILS},
  };
  // One movie serves all the cases, so its end date is rewritten before Pick opens the list again.
  // An end equal to the present hour already counts as over, which leads to the choice of a new
  // campaign.
  for (const Case& c : cases) {
    m->marketing.marketingEndDate = c.endDate;
    Pick(0);
    EXPECT_EQ(OpenPanel(), c.opens) << c.what;
    EXPECT_EQ(List().GetCurrentMovie(), m) << c.what;
  }
}

TEST_F(MovieMarketingTest, TheListIsRebuiltWhenShownAgain) {
  ClearOwned();
  Owned(1, Game().time + 100);
  Open(PanelType::MARKETINGOVERVIEW);
  ASSERT_EQ(List().createdItems.size(), 1u);
  Owned(2, Game().time + 200);
  // Another panel is opened in between so that the overview is really shown a second time.
  Open(PanelType::MARKETINGDETAILS);
  Open(PanelType::MARKETINGOVERVIEW);
  EXPECT_EQ(List().createdItems.size(), 2u);
  // Two children prove that the old row was removed. If the rebuild only appended, the container
  // would hold three.
  EXPECT_EQ(List().movieContainer->Children().size(), 2u);
}

}  // namespace
}  // namespace kt::testing
