/*
 * Opens the marketing panel for one owned movie, both from choosing a campaign and with one
 * already under way, and checks what the player reads. The cases set the game clock by hand and
 * have the view draw itself again, so no simulated hours have to pass. The campaign data stored in
 * the movie decides which panel opens.
 */
#include "career/marketing_ongoing.h"

#include <gtest/gtest.h>

#include "career_fixture.h"
#include "platform/format.h"
#include "state/config_tables.h"

namespace kt::testing {
namespace {

struct MarketingOngoingTest : CareerFixture {
  MoviePtr movie;
  void SetUp() override {
    CareerFixture::SetUp();
    ClearOwned();
    movie = Owned(1, Game().time + 5000);
    movie->movieTitle = "Night Train";
  }
};

TEST_F(MarketingOngoingTest, ShowsTheCampaignItsTimeLeftAndItsShareRun) {
  const int64_t start = 1000;
  movie->releaseTime = 9000;
  Game().time = start;
  SetMoney(100'000);
  Pick(0);
  ASSERT_EQ(OpenPanel(), PanelType::MARKETINGDETAILS);
  ASSERT_EQ(Kind(0).campaignDuration, 48) << "the cases below are worked out for 48 hours";
  ASSERT_TRUE(Details().StartCampaign(0));
  Frame();
  struct Case {
    int64_t now;
    const char* left;
    float progress;
  };
  // The campaign starts at hour 1000 and ends at 1048. At 1012 there are 36 hours left, shown as 1
  // day and 12 hours, and 12 / 48 fills the bar to 0.25.
  const Case cases[] = {
      {start, "Time left: 2 day(s) 0 hour(s)", 0},
      {start + 12, "Time left: 1 day(s) 12 hour(s)", 0.25f},
      {start + 47, "Time left: 0 day(s) 1 hour(s)", 47.0f / 48.0f},
  };
  for (const Case& c : cases) {
    Game().time = c.now;
    Ongoing().ShowCampaign();
    EXPECT_EQ(TextOf(Ongoing().timeLeft), c.left);
    EXPECT_FLOAT_EQ(Ongoing().progressBar->GetImage().fillAmount, c.progress) << c.now;
  }
  EXPECT_EQ(TextOf(Ongoing().movieTitle), "Night Train Poster campaign");
  EXPECT_EQ(Ongoing().campaignImage->GetImage().sprite, "campaign/0");
  EXPECT_EQ(TextOf(Ongoing().hypeLabel),
            "X" + FormatF(movie->GetHype(Game().time) + Kind(0).campaignBonus, 2));
}

TEST_F(MarketingOngoingTest, TimeLeftCountsWholeDaysBeyondAMonth) {
  const TextTable texts =
      TextTable::Parse(ReadContentFile(std::string(KT_CONTENT_DIR) + "/" + kTextTable), kTextTable);
  EXPECT_EQ(MarketingOngoing::TimeLeftText(texts, 36), "Time left: 1 day(s) 12 hour(s)");
  // 30 * 24 + 5 is 725 hours: the days keep counting and do not roll over into months. A negative
  // rest, as in the next case, reads as zero.
  EXPECT_EQ(MarketingOngoing::TimeLeftText(texts, 30 * 24 + 5), "Time left: 30 day(s) 5 hour(s)");
  EXPECT_EQ(MarketingOngoing::TimeLeftText(texts, -3), "Time left: 0 day(s) 0 hour(s)");
}

TEST_F(MarketingOngoingTest, ADamagedKindShowsTheMovieWithoutFailing) {
  movie->marketing.marketingType = 99;
  // An end date still ahead makes the campaign count as running, so the panel opens on it even
  // though the kind is damaged.
  movie->marketing.marketingEndDate = Game().time + 10;
  Pick(0);
  ASSERT_EQ(OpenPanel(), PanelType::MARKETINGONGOING);
  EXPECT_EQ(Ongoing().campaignImage->GetImage().sprite, "");
  EXPECT_EQ(TextOf(Ongoing().timeLeft), "Time left: 0 day(s) 10 hour(s)");
}

}  // namespace
}  // namespace kt::testing
