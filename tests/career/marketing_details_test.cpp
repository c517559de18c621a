/*
 * Checks the screen that sells a marketing campaign for an owned movie, from its cards to the hype
 * paid out at the end. The tests set the clock and the balance, open the screen through the movie
 * list, and start a campaign by a tap or by calling StartCampaign. A start takes the cost and
 * fills in the movie's marketing record; once the end hour comes, the payout turns that record
 * into a hype bonus. An end date of 0 means that no campaign runs.
 */
#include "career/marketing_details.h"

#include <gtest/gtest.h>

#include "career_fixture.h"
#include "platform/format.h"
#include "sim/hourly_world.h"
#include "state/config_tables.h"

namespace kt::testing {
namespace {

// The owned movies are cleared first, so the one added here is row 0 of the list, the row ShowWith
// picks.
struct MarketingDetailsTest : CareerFixture {
  MoviePtr movie;
  void SetUp() override {
    CareerFixture::SetUp();
    ClearOwned();
    movie = Owned(1, Game().time + 1000);
    movie->movieTitle = "Night Train";
  }
  // The campaign screen for `movie` with the company holding `money`.
  void ShowWith(int64_t money) {
    // The balance must be set before the screen opens, so that the buttons are first shown against
    // it.
    SetMoney(money);
    Pick(0);
    // A failed ASSERT in a helper leaves only the helper; the calling test still runs on.
    ASSERT_EQ(OpenPanel(), PanelType::MARKETINGDETAILS);
  }
  UiObject& Start(size_t k) { return *Details().startButtons.at(k); }
};

TEST_F(MarketingDetailsTest, ShowsEachKindOfTheTableWithItsPictureAndPrice) {
  ShowWith(1'000'000);
  EXPECT_EQ(TextOf(Details().movieTitle), "Night Train");
  for (size_t k = 0; k < 4; ++k) {
    UiObject& card = *Start(k).Parent();
    EXPECT_EQ(TextOf(card.Find("name")), Kind(k).marketingName) << k;
    EXPECT_EQ(TextOf(Start(k).Find("label")), FormatMoney(Kind(k).campaignCost)) << k;
    EXPECT_EQ(card.Find("picture")->GetImage().sprite, "campaign/" + std::to_string(k));
  }
}

TEST_F(MarketingDetailsTest, AStartButtonOpensFromExactlyItsCost) {
  for (size_t k = 0; k < 3; ++k) {  // the internet kind is locked in a new game's year
    const int64_t cost = Kind(k).campaignCost;
    // The boundary on both sides: the exact cost opens the button, one dollar less keeps it shut.
    for (const auto& [money, enabled] : {std::pair{cost, true}, std::pair{cost - 1, false}}) {
      ShowWith(money);
      EXPECT_EQ(Start(k).GetButton().enabled, enabled) << k << " with " << money;
      EXPECT_EQ(Input::Tappable(Start(k)), enabled);
    }
  }
}

TEST_F(MarketingDetailsTest, TheInternetKindIsLockedUntilItsHour) {
  const int64_t unlock = scene->Tables().game.internetUnlockTime;
  // Keeps the release ahead of each hour tried: the latest is unlock + 5000, still 5000 hours
  // before it.
  movie->releaseTime = static_cast<int32_t>(unlock + 10000);
  struct Case {
    int64_t now;
    bool locked;
  };
  for (Case c : {Case{unlock - 1, true}, Case{unlock, false}, Case{unlock + 5000, false}}) {
    Game().time = c.now;
    ShowWith(1'000'000);
    EXPECT_EQ(Details().lockedInternet->ActiveSelf(), c.locked) << c.now;
    EXPECT_EQ(Start(3).GetButton().enabled, !c.locked) << c.now;
    // The lock covers the button: a tap on its place does not reach it.
    const Vec2 at = Start(3).CanvasRect().Center();
    // The hit can be null, hence the check before its name is printed.
    UiObject* hit = Input::TapTarget(Input::HitTest(scene->Root(), at));
    EXPECT_EQ(hit == &Start(3), !c.locked) << (hit ? hit->name : "nothing");
  }
  // Calling StartCampaign directly goes past the cover and the disabled button, so the refusal has
  // to come from the method itself. The same balance opened this button at the unlock hour, so
  // money is not the reason.
  Game().time = unlock - 1;
  ShowWith(1'000'000);
  EXPECT_FALSE(Details().StartCampaign(3));
  EXPECT_EQ(movie->marketing.marketingEndDate, 0);
  EXPECT_EQ(Player().Money(), 1'000'000);
}

TEST_F(MarketingDetailsTest, StartingPaysSavesAndShowsTheCampaignRunning) {
  ShowWith(100'000);
  // Read before the tap, because the end date counts from the starting hour.
  const int64_t now = Game().time;
  const int savesBefore = Saves();
  ASSERT_TRUE(Input::Tap(Start(1)));
  EXPECT_EQ(movie->marketing.marketingType, 1);
  EXPECT_EQ(movie->marketing.marketingEndDate, now + Kind(1).campaignDuration);
  EXPECT_FLOAT_EQ(movie->marketing.marketingBonus, Kind(1).campaignBonus);
  EXPECT_EQ(Player().Money(), 100'000 - Kind(1).campaignCost);
  EXPECT_GT(Saves(), savesBefore);
  EXPECT_EQ(OpenPanel(), PanelType::MARKETINGONGOING);
  // The running campaign took the choice's place: Back goes to the movies.
  scene->Panels().Back();
  EXPECT_EQ(OpenPanel(), PanelType::MARKETINGOVERVIEW);
}

TEST_F(MarketingDetailsTest, ACampaignIsBoughtOnlyOnceWhileItRuns) {
  ShowWith(100'000);
  ASSERT_TRUE(Details().StartCampaign(0));
  const int64_t end = movie->marketing.marketingEndDate;
  // A quick second tap, or a stale screen shown again, buys nothing more.
  EXPECT_FALSE(Details().StartCampaign(0));
  EXPECT_FALSE(Details().StartCampaign(2));
  // The clock has not moved, so buying kind 0 again would write the same end date; the balance is
  // what gives a double payment away.
  EXPECT_EQ(Player().Money(), 100'000 - Kind(0).campaignCost);
  EXPECT_EQ(movie->marketing.marketingEndDate, end);
  EXPECT_EQ(movie->marketing.marketingType, 0);
}

TEST_F(MarketingDetailsTest, UnknownKindsAndMoneySpentMeanwhileStartNothing) {
  ShowWith(Kind(2).campaignCost);
  // Kinds run from 0 to 3, so -1 and 4 are the nearest values outside.
  EXPECT_FALSE(Details().StartCampaign(-1));
  EXPECT_FALSE(Details().StartCampaign(4));
  // The screen opened with exactly the cost, so its button was enabled; the balance has to be
  // checked again at the start.
  SetMoney(Kind(2).campaignCost - 1);  // paid out elsewhere while the screen stayed open
  EXPECT_FALSE(Details().StartCampaign(2));
  EXPECT_EQ(movie->marketing.marketingEndDate, 0);
  EXPECT_EQ(Player().Money(), Kind(2).campaignCost - 1);
}

TEST_F(MarketingDetailsTest, ItsEndRaisesTheHypeOnceAndAnotherCanFollow) {
  ShowWith(100'000);
  const float hypeBefore = movie->GetHype(Game().time);
  ASSERT_TRUE(Details().StartCampaign(0));
  const int64_t end = movie->marketing.marketingEndDate;

  Game().time = end - 1;
  CheckMarketing(World());
  EXPECT_FLOAT_EQ(movie->hypeBonus, 0) << "paid before its end";

  Game().time = end;
  // Queued before the check that draws it: the payout is the campaign's bonus times this roll,
  // here 0.9.
  fakes.random.PushFloat(0.9f);
  CheckMarketing(World());
  EXPECT_FLOAT_EQ(movie->GetHype(Game().time), hypeBefore + Kind(0).campaignBonus * 0.9f);
  EXPECT_EQ(movie->marketing.marketingEndDate, 0);
  // The clock still stands at the old end hour, so the cleared end date has to keep the bonus from
  // being added again.
  CheckMarketing(World());
  EXPECT_FLOAT_EQ(movie->hypeBonus, Kind(0).campaignBonus * 0.9f) << "paid twice";

  // Picked again, the movie is offered a new campaign, whose bonus adds to the first.
  Pick(0);
  EXPECT_EQ(OpenPanel(), PanelType::MARKETINGDETAILS);
  ASSERT_TRUE(Input::Tap(Start(1)));
  Game().time = movie->marketing.marketingEndDate;
  fakes.random.PushFloat(1.1f);
  CheckMarketing(World());
  EXPECT_FLOAT_EQ(movie->hypeBonus, Kind(0).campaignBonus * 0.9f + Kind(1).campaignBonus * 1.1f);
}

TEST_F(MarketingDetailsTest, TheClockPaysTheCampaignOutAfterItsHours) {
  ShowWith(100'000);
  ASSERT_TRUE(Input::Tap(Start(0)));
  const int64_t end = movie->marketing.marketingEndDate;
  // Enough real time for the campaign's game hours, in passes of the running clock.
  while (Game().time < end) PassAfterSeconds(3600);
  EXPECT_EQ(movie->marketing.marketingEndDate, 0);
  // No roll is queued here, so the test accepts the whole range from 0.9 to 1.1 times the bonus,
  // with a little room for float rounding.
  EXPECT_GE(movie->hypeBonus, Kind(0).campaignBonus * 0.9f - 1e-6f);
  EXPECT_LE(movie->hypeBonus, Kind(0).campaignBonus * 1.1f + 1e-6f);
  EXPECT_EQ(Player().GetBoughtMovieByID(1), movie);
}

}  // namespace
}  // namespace kt::testing
