/*
 * Drives the advertisement screen from its list of offers down to the ad stored on a theatre.
 * SetUpOffers() gives the new game two offers and two theatres and opens the panel, after which
 * Item() and RowText() read what the screen drew. Taps and AssignToTheatre() change a theatre's
 * shownAdID, where -1 stands for no ad, and the tests follow that change to the rebuilt rows, the
 * markers and the saved game. Offers and theatres are found by position, so the order in which
 * SetUpOffers() adds them matters: item 0 is offer 7 and row 0 is the start theatre.
 */
#include "theatres/manage_ads.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/input.h"
#include "sim/hourly_world.h"
#include "state/config_tables.h"
#include "theatre_fixture.h"

namespace kt {
namespace {

constexpr PanelType kAds = PanelType::ADVERTISEMENT;

// Item() and RowText() index into what the screen has already drawn, so a test calls SetUpOffers()
// before using them.
struct ManageAdsTest : testing::TheatreFixture {
  ManageAds& Ads() { return scene->Get<ManageAds>(); }
  AdPtr Offer(int32_t id, int32_t company, int32_t reward, int32_t minSeats, int64_t endTime) {
    auto ad = std::make_shared<AdData>();
    ad->ID = id;
    ad->companyID = company;
    ad->revPerShowing = reward;
    ad->minSeats = minSeats;
    ad->endTime = endTime;
    return ad;
  }
  // Two offers and two theatres, the second with 50 seats.
  void SetUpOffers() {
    Player().ads.Clear();
    // End times are set from the current hour, so the days left do not depend on when a new game
    // starts: 48 hours read as 3 days and 240 hours as 11.
    Player().ads.Add(Offer(7, 3, 1'250, 0, Game().time + 48));
    Player().ads.Add(Offer(8, 5, 160, 60, Game().time + 24 * 10));
    auto second = TheatreData::New(1, "Second Screen");
    second->nrSeats = 50;
    second->shownMovieID = -1;
    second->shownAdID = -1;
    Player().theatres.Add(second);
    // The start theatre is cleared as well, so both theatres begin without an ad.
    for (auto& t : Player().theatres) t->shownAdID = -1;
    Panels().ShowPanelInstant(static_cast<int>(kAds));
    Frames(1);
  }
  FillAdItem& Item(size_t i) { return Ads().allAds[i]; }
  std::string RowText(size_t item, size_t row, const char* part) {
    return Item(item).allTheatres.RowAt(row).Find(part)->GetText().text;
  }
};

// The result is the number of whole days between the two times, plus one: 120 - 30 is 90 hours, 3
// whole days, so 4. An end time just reached or already passed still reads 1, as with 5 and 9.
TEST_F(ManageAdsTest, DaysLeftCountTheCurrentDay) {
  struct Case {
    int64_t endTime, now;
    int32_t days;
  } cases[] = {{120, 30, 4}, {120, 120, 1}, {120, 119, 1}, {120, 96, 2}, {720, 1, 30}, {5, 9, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    EXPECT_EQ(RemainingAdDays(c.endTime, c.now), c.days);
  }
}

TEST_F(ManageAdsTest, EachOfferShowsItsAdvertiserRewardMinimumAndDaysLeft) {
  SetUpOffers();
  ASSERT_EQ(Ads().allAds.size(), 2u);
  // Offer 7 carries companyID 3, which serves here as the index into the advertiser table.
  const AdCompanyConfigItem& company = scene->Tables().advertisers.companyItems[3];
  FillAdItem& first = Item(0);
  EXPECT_EQ(first.logo->GetImage().sprite, "adlogos/3");
  EXPECT_EQ(first.companyName->GetText().text, company.companyName);
  EXPECT_EQ(first.minSeatsText->GetText().text, "0");
  EXPECT_EQ(first.rewardText->GetText().text, "1,250$");
  EXPECT_EQ(first.dateText->GetText().text, "Available for: 3 day(s)");
  // A favourite genre is stored as a number that indexes the icon list.
  EXPECT_EQ(first.genreIcons[0]->GetImage().sprite, Data().genreIcons[company.favGenre1]);
  EXPECT_EQ(first.genreIcons[1]->GetImage().sprite, Data().genreIcons[company.favGenre2]);
  EXPECT_EQ(Item(1).dateText->GetText().text, "Available for: 11 day(s)");
  // Every advertiser has its logo.
  for (const AdCompanyConfigItem& c : scene->Tables().advertisers.companyItems) {
    SCOPED_TRACE(c.ID);
    EXPECT_TRUE(std::filesystem::exists(std::string(KT_CONTENT_DIR) + "/sprites/adlogos/" +
                                        std::to_string(c.ID) + ".svg"));
  }
}

// Tapping an offer opens its theatre rows and closes the offer opened before it; tapping the open
// one closes it. lastExpanding points at the open item and is null when none is open.
TEST_F(ManageAdsTest, OneOfferIsOpenAtATime) {
  SetUpOffers();
  ASSERT_TRUE(Input::Tap(*Item(0).expandButton));
  EXPECT_EQ(Item(0).allTheatres.size(), 2u);
  // A closed offer is 175 high and each theatre row adds 170, so two theatres make 515.
  EXPECT_EQ(Item(0).row->rect.sizeDelta.y, 175 + 2 * 170);
  EXPECT_EQ(Ads().lastExpanding, &Item(0));
  // The second offer sits below the opened first.
  EXPECT_EQ(Item(1).row->rect.anchoredPosition.y, -(175 + 2 * 170 + 16));

  ASSERT_TRUE(Input::Tap(*Item(1).expandButton));
  EXPECT_EQ(Item(0).allTheatres.size(), 0u);
  EXPECT_EQ(Item(0).row->rect.sizeDelta.y, 175);
  EXPECT_EQ(Item(1).allTheatres.size(), 2u);
  EXPECT_EQ(Ads().lastExpanding, &Item(1));

  ASSERT_TRUE(Input::Tap(*Item(1).expandButton));
  EXPECT_EQ(Item(1).allTheatres.size(), 0u);
  EXPECT_EQ(Ads().lastExpanding, nullptr);
}

TEST_F(ManageAdsTest, TheatresShareAnOfferEachRunsOneAndATapAgainTakesItOff) {
  AttentionMarkers markers{};
  // Subscribed before the offers are set up, so that marker updates from then on reach the local
  // copy.
  Subscription watch =
      scene->Clock().onMarkers.Subscribe([&](const AttentionMarkers& m) { markers = m; });
  SetUpOffers();
  TheatreData& start = *Player().theatres[0];
  TheatreData& second = *Player().theatres[1];
  Item(1).ShowTheatres(false);
  EXPECT_EQ(RowText(1, 1, "shownAd"), "Shown Ad: none");

  // Rows are rebuilt after a tap, so they are looked up through RowAt() each time and not kept in
  // a variable.
  ASSERT_TRUE(Input::Tap(*Item(1).allTheatres.RowAt(1).Find("SelectTheatre")));
  Frames(1);
  EXPECT_EQ(second.shownAdID, 8);
  EXPECT_TRUE(Item(1).Expanded());  // still open, rows rebuilt
  // Offer 8 asks for 60 seats and this theatre has 50. The ad is assigned all the same, and the
  // row warns by colouring the seats.
  EXPECT_EQ(RowText(1, 1, "seatsText"), "Seats: <color=#ff0000>50");
  EXPECT_EQ(RowText(1, 1, "remainingText"), "Remaining: 11 days");
  EXPECT_EQ(RowText(1, 1, "SelectTheatre/label"), "Take off");
  EXPECT_TRUE(markers[1]);  // the start theatre runs none yet

  ASSERT_TRUE(Input::Tap(*Item(1).allTheatres.RowAt(0).Find("SelectTheatre")));
  Frames(1);
  EXPECT_EQ(start.shownAdID, 8);
  EXPECT_EQ(second.shownAdID, 8);
  // The marker goes out only when neither theatre is without an ad, and it returns below when one
  // of them loses its ad.
  EXPECT_FALSE(markers[1]);
  EXPECT_EQ(Saved()->player->theatres[0]->shownAdID, 8);
  EXPECT_EQ(Saved()->player->theatres[1]->shownAdID, 8);

  // Another offer replaces the one running; the same offer again takes it off.
  Item(0).AssignToTheatre(Player().theatres[0]);
  // Only the theatre passed in changes: start goes from 8 to 7 and then to -1, while second keeps
  // 8.
  EXPECT_EQ(start.shownAdID, 7);
  EXPECT_EQ(second.shownAdID, 8);
  Item(0).AssignToTheatre(Player().theatres[0]);
  EXPECT_EQ(start.shownAdID, -1);
  EXPECT_TRUE(markers[1]);
  EXPECT_EQ(Saved()->player->theatres[0]->shownAdID, -1);
}

// A warning about the opened offer takes precedence over the running ad's reward: under offer 8, a
// theatre of 50 seats running offer 7 shows the warning and not 1,250$. When the opened offer
// would pay, the row shows what the running ad brings, judged by that ad's own minimum.
TEST_F(ManageAdsTest, ATheatreTooSmallForAnOfferIsMarkedAndToldItPaysNothing) {
  SetUpOffers();  // offer 7 needs no audience and pays 1,250$; offer 8 needs 60 and pays 160$
  const std::string offerPaysNothing = "<color=#aa0000>This offer pays nothing here";
  const std::string runningPaysNothing = "Reward: <color=#aa0000>none, too few seats";
  struct Case {
    size_t offer;  // the item opened: 0 is offer 7, 1 is offer 8
    int32_t seats, runs;
    std::string seatsText, reward;
  } cases[] = {
      // Under offer 8's minimum, whatever the theatre runs.
      {1, 50, -1, "Seats: <color=#ff0000>50", offerPaysNothing},
      {1, 50, 8, "Seats: <color=#ff0000>50", offerPaysNothing},
      {1, 50, 7, "Seats: <color=#ff0000>50", offerPaysNothing},
      {1, 59, -1, "Seats: <color=#ff0000>59", offerPaysNothing},
      // The minimum itself pays.
      {1, 60, -1, "Seats: 60", "Reward: none"},
      {1, 60, 8, "Seats: 60", "Reward: 160$"},
      // Under offer 7 the row tells that the offer 8 it runs pays nothing there.
      {0, 50, 8, "Seats: 50", runningPaysNothing},
      {0, 50, 7, "Seats: 50", "Reward: 1,250$"},
      {0, 50, -1, "Seats: 50", "Reward: none"},
  };
  TheatreData& small = *Player().theatres[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offer) + " " + std::to_string(c.seats) + " " +
                 std::to_string(c.runs));
    small.nrSeats = c.seats;
    small.shownAdID = c.runs;
    // Seats and ad were written straight into the theatre, so the rows are stale until this call
    // builds them again.
    Item(c.offer).ShowTheatres(true);
    EXPECT_EQ(RowText(c.offer, 1, "seatsText"), c.seatsText);
    EXPECT_EQ(RowText(c.offer, 1, "rewardText"), c.reward);
    // The start theatre's 100 seats are enough for both.
    EXPECT_EQ(RowText(c.offer, 0, "seatsText"), "Seats: 100");
    EXPECT_EQ(RowText(c.offer, 0, "rewardText"), "Reward: none");
  }
}

TEST_F(ManageAdsTest, TheRewardShowsTheGenreBonusForAFavouriteGenre) {
  SetUpOffers();
  TheatreData& start = *Player().theatres[0];
  const AdCompanyConfigItem& company = scene->Tables().advertisers.companyItems[3];
  MoviePtr movie = Player().boughtMovies[0];
  start.shownMovieID = movie->ID;
  start.shownAdID = 7;
  // Taken from the tables, so the expected text follows the configured bonus. It is shown as a
  // separate amount after the reward and is not added to it.
  const std::string bonus = "+" + std::to_string(scene->Tables().game.adGenreBonus) + "$";
  struct Case {
    int32_t genre;
    std::string reward;
  } cases[] = {{company.favGenre1, "Reward: 1,250$" + bonus},
               {company.favGenre2, "Reward: 1,250$" + bonus},
               {8, "Reward: 1,250$"}};
  // The last case holds only while genre 8 is neither of this advertiser's two favourites.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.genre);
    movie->genre = static_cast<MovieGenre>(c.genre);
    Item(0).ShowTheatres(true);
    EXPECT_EQ(RowText(0, 0, "rewardText"), c.reward);
    EXPECT_TRUE(Item(0).allTheatres.RowAt(0).Find("genreIcon")->ActiveSelf());
  }
  EXPECT_FALSE(Item(0).allTheatres.RowAt(1).Find("genreIcon")->ActiveSelf());  // nothing shown
}

TEST_F(ManageAdsTest, TheTheatreScreenShowsTheOfferItRuns) {
  SetUpOffers();
  // The start theatre's 100 seats meet offer 8's minimum of 60, so the theatre screen names the
  // full 160$.
  Item(1).AssignToTheatre(Player().theatres[0]);
  scene->Get<ManageTheatre>().ShowTheatre(0, true);
  EXPECT_EQ(TextOf(PanelType::MANAGETHEATRE, "adText"),
            "Ad: " + scene->Tables().advertisers.companyItems[5].companyName + ", 160$ per show");
}

}  // namespace
}  // namespace kt
