/*
 * Exercises the screen that manages an owned theatre and the panel that sells one not yet owned.
 * ShowTheatre() picks between them by ownership, and only an owned theatre becomes the current
 * one, which renaming and statistics then work on. Most tests change the player's data first and
 * call ShowTheatre() afterwards, because that call fills the texts they read. Purchases and
 * renames are also checked in the saved game, so a change that reaches only the live data fails.
 */
#include "theatres/manage_theatre.h"

#include <gtest/gtest.h>

#include "platform/format.h"
#include "platform/input.h"
#include "state/config_tables.h"
#include "theatre_fixture.h"

namespace kt {
namespace {

using testing::TheatreFixture;
constexpr PanelType kManage = PanelType::MANAGETHEATRE;
constexpr PanelType kBuy = PanelType::BUYTHEATRE;

using ManageTheatreTest = TheatreFixture;

// An unknown ID gives an item with theatreID 0, the same as the start theatre's. The seats tell
// the two apart: 100 for the start theatre, 0 for an ID without a row.
TEST_F(ManageTheatreTest, ConfigByIDHasTheStartTheatreBuiltInAndZerosForUnknownIDs) {
  struct Case {
    int id;
    int32_t theatreID, unlockPrice, nrSeats;
    const char* startName;
  } cases[] = {
      {0, 0, 0, 100, ""},
      {1, 1, 50000, 140, "The Velvet Lantern"},
      {5, 5, 1200000, 400, "The Aurora Grand"},
      {6, 0, 0, 0, ""},
      {-1, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ManageTheatre::TheatreConfigItem item = Screen().GetConfigByID(c.id);
    EXPECT_EQ(item.theatreID, c.theatreID);
    EXPECT_EQ(item.unlockPrice, c.unlockPrice);
    EXPECT_EQ(item.nrSeats, c.nrSeats);
    EXPECT_EQ(item.startName, c.startName);
  }
}

TEST_F(ManageTheatreTest, TheStartTheatreOpensItsManagementScreenWithNoMovie) {
  EXPECT_EQ(Screen().GetCurrentTheatre(), nullptr);
  // With false the panel opens through the fade. openPanel and the texts are set at once, but the
  // panel itself becomes active only some frames later, which the end of this test checks.
  Screen().ShowTheatre(0, false);

  EXPECT_EQ(Panels().openPanel, kManage);
  EXPECT_EQ(Screen().GetCurrentTheatre(), Player().GetTheatreByID(0));
  EXPECT_EQ(TextOf(kManage, "ChangeTheatreName/titleText"), "The Grandeur");
  EXPECT_EQ(TextOf(kManage, "info/seatsText"), "Seats: 100");
  EXPECT_EQ(TextOf(kManage, "info/levelText"), "Level: 1");
  EXPECT_EQ(TextOf(kManage, "info/revenueText"), "Revenue: 0$");
  EXPECT_EQ(TextOf(kManage, "showingText"), "- No Movie Shown! -");
  EXPECT_EQ(TextOf(kManage, "adText"), "Ad: none");
  // The prices of a new game, one per show slot in slot order.
  const char* prices[] = {"4$", "4$", "6$", "8$", "7$"};
  for (int slot = 0; slot < kShowSlots; ++slot) {
    const std::string s = "slot" + std::to_string(slot) + "/";
    EXPECT_EQ(TextOf(kManage, s + "ticketSoldText"), "Sold: 0%") << slot;
    EXPECT_EQ(TextOf(kManage, s + "ticketPriceText"), prices[slot]) << slot;
  }
  // The door fade: the panel is there once the screen has gone black.
  EXPECT_FALSE(Panel(kManage).ActiveSelf());
  Frames(30);
  EXPECT_TRUE(Panel(kManage).ActiveSelf());
}

TEST_F(ManageTheatreTest, TheScreenShowsTheRunningMovieAdRevenueAndLevelProgress) {
  TheatreData& t = *Player().GetTheatreByID(0);
  t.shownMovieID = Player().boughtMovies[0]->ID;
  t.totalRevenue = 1'234'567;
  auto ad = std::make_shared<AdData>();
  ad->ID = 42;
  ad->revPerShowing = 1500;
  ad->companyID = 0;
  // The player's list shares this object with the test, so the later edits to ad->minSeats reach
  // the screen without adding the offer again.
  Player().ads.Add(ad);
  t.shownAdID = 42;

  Screen().ShowTheatre(0, true);
  EXPECT_EQ(Panels().openPanel, kManage);
  EXPECT_TRUE(Panel(kManage).ActiveSelf());  // instant: no fade
  EXPECT_EQ(TextOf(kManage, "showingText"),
            "Showing: " + Player().boughtMovies[0]->movieTitle.str());
  EXPECT_EQ(TextOf(kManage, "info/revenueText"), "Revenue: 1,234,567$");
  EXPECT_EQ(TextOf(kManage, "info/levelText"), "Level: " + std::to_string(t.GetLevel()));
  EXPECT_GT(t.GetLevel(), 1);
  const std::string adText = TextOf(kManage, "adText");
  // rfind with position 0 can match only at the start, so this is a test for the prefix.
  EXPECT_EQ(adText.rfind("Ad: ", 0), 0u);
  EXPECT_NE(adText.find("1,500$ per show"), std::string::npos) << adText;
  // Under the contract's audience it pays nothing, and the line does not promise it.
  ad->minSeats = t.nrSeats + 1;
  Screen().ShowTheatre(0, true);
  const std::string unpaid = TextOf(kManage, "adText");
  EXPECT_EQ(unpaid.find("per show"), std::string::npos) << unpaid;
  EXPECT_NE(unpaid.find("pays nothing, too few seats"), std::string::npos) << unpaid;
  ad->minSeats = t.nrSeats;  // exactly the minimum pays
  Screen().ShowTheatre(0, true);
  EXPECT_NE(TextOf(kManage, "adText").find("1,500$ per show"), std::string::npos);
  // The bar shows the part of the precise level after the point: a precise level of 3.25 would be
  // level 3 with the bar a quarter full. That keeps it at 0 or above and below 1.
  const float bar = Get(kManage, "info/levelBarBack/levelBar").GetImage().fillAmount;
  EXPECT_FLOAT_EQ(bar, t.GetPreciseLevel() - static_cast<float>(t.GetLevel()));
  EXPECT_GE(bar, 0.0f);
  EXPECT_LT(bar, 1.0f);

  // A movie that is no longer owned reads as none rather than a stale title.
  t.shownMovieID = 999'999;
  // The lookup by ID finds no such movie, so both the title and the sales estimate fall back to
  // the state without a movie.
  Screen().ShowTheatre(0, true);
  EXPECT_EQ(TextOf(kManage, "showingText"), "- No Movie Shown! -");
  EXPECT_EQ(TextOf(kManage, "slot0/ticketSoldText"), "Sold: 0%");
}

// The screen is opened once and not shown again, so the new revenue can appear only if the open
// screen refreshes itself after the hourly pass.
TEST_F(ManageTheatreTest, TheOpenScreensRevenueIncludesTheShowThatJustPaid) {
  TheatreData& t = *Player().GetTheatreByID(0);
  t.shownMovieID = Player().boughtMovies[0]->ID;
  Screen().ShowTheatre(0, true);
  ASSERT_EQ(TextOf(kManage, "info/revenueText"), "Revenue: 0$");
  // The count is taken before the clock moves, so the loop below can tell when a new pass has
  // finished.
  const int64_t passes = scene->Clock().PassesFinished();
  fakes.clock.Advance(80);  // one game hour: the 10 am show
  // The pass may take several frames. The limit of 300 keeps a pass that never finishes from
  // hanging the test; the revenue check then fails instead.
  for (int i = 0; i < 300 && scene->Clock().PassesFinished() == passes; ++i) Frames(1);
  ASSERT_GT(t.totalRevenue, 0) << "the show paid";
  EXPECT_EQ(TextOf(kManage, "info/revenueText"), "Revenue: " + FormatMoney(t.totalRevenue));
  EXPECT_EQ(TextOf(kManage, "info/levelText"), "Level: " + std::to_string(t.GetLevel()));
}

TEST_F(ManageTheatreTest, ATheatreNotOwnedIsOfferedAndItsButtonFollowsTheMoney) {
  struct Case {
    int64_t money;
    bool enabled;
  } cases[] = {{49'999, false}, {50'000, true}, {2'000'000, true}};
  // The price is 50,000, so the first two cases sit on either side of the limit: one dollar short
  // disables the button, and the exact sum enables it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    SetMoney(c.money);
    Screen().ShowTheatre(1, false);  // as the tower's door does
    EXPECT_EQ(Panels().openPanel, kBuy);
    EXPECT_EQ(TextOf(kBuy, "saleTitleText"), "The Velvet Lantern");
    EXPECT_EQ(TextOf(kBuy, "saleSeatsText"), "140 seats");
    EXPECT_EQ(TextOf(kBuy, "BuySelectedTheatre/label"), "50,000$");
    EXPECT_EQ(Enabled(kBuy, "BuySelectedTheatre"), c.enabled);
    EXPECT_EQ(Screen().GetCurrentTheatre(), nullptr);  // an offer is not the current theatre
  }
}

TEST_F(ManageTheatreTest, BuyingWithExactlyThePriceAddsTheTheatreAndOpensIt) {
  SetMoney(50'000);
  // Collects the IDs sent by saveActions; a single 1 at the end shows that the purchase was
  // announced exactly once.
  std::vector<int> bought;
  Subscription sub = Screen().saveActions.Subscribe([&](int id) { bought.push_back(id); });
  Screen().ShowTheatreForSale(1);
  Frames(30);
  // Counted just before the tap, so that writes made while starting the game or opening the panel
  // are not taken for the purchase's own save.
  const int writesBefore = fakes.data.writeCount;
  ASSERT_TRUE(Input::Tap(Get(kBuy, "BuySelectedTheatre")));

  // 50,000 - 50,000 leaves 0, so a purchase may use up the whole balance.
  EXPECT_EQ(Player().Money(), 0);
  ASSERT_EQ(Player().theatres.size(), 2u);
  const TheatreData& t = *Player().theatres[1];
  EXPECT_EQ(t.ID, 1);
  EXPECT_EQ(t.theatreName, "The Velvet Lantern");
  EXPECT_EQ(t.nrSeats, 140);
  EXPECT_EQ(t.shownMovieID, -1);
  EXPECT_EQ(t.plannedMovieID, -1);
  EXPECT_EQ(t.shownAdID, -1);
  EXPECT_EQ(t.ticketPrices, (std::vector<int32_t>{4, 4, 6, 8, 7}));
  EXPECT_EQ(bought, std::vector<int>{1});
  // The bought theatre becomes the current one and its management screen opens without another
  // call to ShowTheatre().
  EXPECT_EQ(Screen().GetCurrentTheatre(), Player().theatres[1]);
  EXPECT_EQ(Panels().openPanel, kManage);
  EXPECT_EQ(TextOf(kManage, "ChangeTheatreName/titleText"), "The Velvet Lantern");
  EXPECT_EQ(TextOf(kManage, "info/seatsText"), "Seats: 140");

  // Saved at once, with the theatre and the lower balance.
  EXPECT_GT(fakes.data.writeCount, writesBefore);
  GamePtr saved = Saved();
  ASSERT_EQ(saved->player->theatres.size(), 2u);
  EXPECT_EQ(saved->player->theatres[1]->theatreName, "The Velvet Lantern");
  EXPECT_EQ(saved->player->Money(), 0);
  // Spending is not revenue.
  EXPECT_EQ(Player().company->allTimeRevenue, saved->player->company->allTimeRevenue);
}

TEST_F(ManageTheatreTest, WithoutEnoughMoneyTheBuyButtonCannotBeTapped) {
  SetMoney(49'999);
  Screen().ShowTheatreForSale(1);
  Frames(30);
  // Tap() reports false for a disabled button, so the handler does not run and money and theatres
  // stay as they were.
  EXPECT_FALSE(Input::Tap(Get(kBuy, "BuySelectedTheatre")));
  EXPECT_EQ(Player().theatres.size(), 1u);
  EXPECT_EQ(Player().Money(), 49'999);
  EXPECT_EQ(Panels().openPanel, kBuy);
}

TEST_F(ManageTheatreTest, ATheatreCannotBeBoughtTwiceNorOneWithoutARow) {
  SetMoney(200'000);
  Screen().ShowTheatreForSale(1);
  // The first call pays 50,000 of the 200,000. The second finds the theatre owned and takes
  // nothing, which leaves 150,000.
  Screen().BuySelectedTheatre();
  Screen().BuySelectedTheatre();  // a second tap before the screen changed
  EXPECT_EQ(Player().theatres.size(), 2u);
  EXPECT_EQ(Player().Money(), 150'000);

  // A door with no row in the table: the all-zero offer, which nothing can buy.
  Screen().ShowTheatre(9, false);
  EXPECT_EQ(Panels().openPanel, kBuy);
  EXPECT_EQ(TextOf(kBuy, "saleTitleText"), "");
  EXPECT_EQ(TextOf(kBuy, "saleSeatsText"), "0 seats");
  EXPECT_EQ(TextOf(kBuy, "BuySelectedTheatre/label"), "0$");
  // A price of 0 is covered by the 150,000 at hand, so money alone would enable the button. The
  // missing row has to disable it.
  EXPECT_FALSE(Enabled(kBuy, "BuySelectedTheatre"));
  // Called directly, past the disabled button: the purchase itself must refuse as well.
  Screen().BuySelectedTheatre();
  EXPECT_EQ(Player().theatres.size(), 2u);
  EXPECT_EQ(Player().Money(), 150'000);
}

TEST_F(ManageTheatreTest, RenameHandsTheNameToTheKeyboardAndKeepsWhatComesBackWithinTheLimit) {
  Screen().ShowTheatre(0, true);
  // One hidden input field takes the typing. The rename puts the current name into it and gives it
  // the focus, and the submitted text comes back as the new name.
  UiObject& field = *Panels().invisibleInputField;
  ASSERT_TRUE(Input::Tap(Get(kManage, "ChangeTheatreName")));
  EXPECT_EQ(field.GetInput().text, "The Grandeur");
  EXPECT_EQ(scene->GetEngine().Pointer().Focused(), &field);

  const auto limit = static_cast<size_t>(scene->Tables().game.maxNameLength);
  // The first name typed below has 13 characters, so the limit must be above 12 for it to be kept
  // whole.
  ASSERT_GT(limit, 12u);
  struct Case {
    std::string typed, kept;
  };
  // Spaces at the ends and markup characters are kept as typed, a text of 300 is cut to the limit,
  // and an empty name is accepted.
  for (const Case& c : {Case{"  Odeon <b>2 ", "  Odeon <b>2 "},
                        Case{std::string(300, 'x'), std::string(limit, 'x')}, Case{"", ""}}) {
    SCOPED_TRACE(c.typed);
    // The first round uses the focus left by the tap above. Once a submit has ended the input, the
    // rename has to be started again.
    if (!scene->GetEngine().Pointer().Focused()) Screen().ChangeTheatreName();
    ASSERT_TRUE(scene->GetEngine().Pointer().SubmitText(c.typed));
    EXPECT_EQ(Player().GetTheatreByID(0)->theatreName, c.kept);
    EXPECT_EQ(TextOf(kManage, "ChangeTheatreName/titleText"), c.kept);
    EXPECT_EQ(Saved()->player->theatres[0]->theatreName, c.kept);
  }
}

TEST_F(ManageTheatreTest, StatisticsOpenAtOnceForTheCurrentTheatre) {
  Screen().ShowTheatre(0, true);
  ASSERT_TRUE(Input::Tap(Get(kManage, "OpenStatistics")));
  EXPECT_EQ(Panels().openPanel, PanelType::THEATRESTATS);
  // No frames run between the tap and this check, so a fade here would fail the test.
  EXPECT_TRUE(Panel(PanelType::THEATRESTATS).ActiveSelf());
  EXPECT_FALSE(Panel(kManage).ActiveSelf());
  EXPECT_EQ(Screen().GetCurrentTheatre(), Player().GetTheatreByID(0));
}

}  // namespace
}  // namespace kt
