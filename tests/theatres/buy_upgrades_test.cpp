#include "theatres/buy_upgrades.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "state/config_tables.h"
#include "theatre_fixture.h"

namespace kt {
namespace {

constexpr PanelType kShop = PanelType::THEATREUPGRADE;
constexpr PanelType kManage = PanelType::MANAGETHEATRE;
constexpr int kSeats = 0;
constexpr int kScreen = 1;

struct BuyUpgradesTest : testing::TheatreFixture {
  BuyUpgrades& Shop() { return scene->Get<BuyUpgrades>(); }
  TheatreData& Theatre() { return *Player().GetTheatreByID(0); }
  UiObject& Row(int i) { return Get(kShop, "upgradeList/itemContainer/row" + std::to_string(i)); }
  UiObject& RowPart(int i, const std::string& part) {
    UiObject* o = Row(i).Find(part);
    if (!o) o = Row(i).FindDescendant(part);
    if (!o) throw std::runtime_error("no " + part);
    return *o;
  }
  // Opens the start theatre, then its shop through the theatre screen's button.
  void Open(int64_t theatreRevenue) {
    Theatre().totalRevenue = theatreRevenue;
    Screen().ShowTheatre(0, true);
    Frames(1);
    ASSERT_TRUE(Input::Tap(Get(kManage, "THEATREUPGRADE")));
    Frames(40);
    ASSERT_EQ(Panels().openPanel, kShop);
  }
  void Choose(int kind) {
    ASSERT_TRUE(Input::Tap(Get(kShop, "ShowUpgrades" + std::to_string(kind))));
    Frames(1);
  }
};

// Theatre revenue that gives level 5 (and not 6): the second seat upgrade's level.
constexpr int64_t kLevel5Revenue = 13'000;

TEST_F(BuyUpgradesTest, TheShopShowsTheTheatreAndNoRowsUntilAKindIsChosen) {
  Open(kLevel5Revenue);
  ASSERT_EQ(Theatre().GetLevel(), 5);
  EXPECT_EQ(TextOf(kShop, "header/theatreNameText"), "The Grandeur");
  EXPECT_EQ(TextOf(kShop, "header/levelText"), "Theatre level:\n<size=56><b>5");
  EXPECT_EQ(Shop().allItems.size(), 0u);
  EXPECT_TRUE(Get(kShop, "chooseHint").ActiveSelf());
  Choose(kScreen);
  EXPECT_EQ(Shop().allItems.size(), 5u);
  EXPECT_FALSE(Get(kShop, "chooseHint").ActiveSelf());
  // The chosen tab is orange-red, the others grey.
  EXPECT_EQ(Get(kShop, "ShowUpgrades1").GetImage().tint.r, 0.7f);
  EXPECT_EQ(Get(kShop, "ShowUpgrades0").GetImage().tint.r, 0.37f);
  // Shown again, the screen starts over without rows.
  Panels().CloseActivePanel();
  Frames(40);
  Panels().ShowPanelInstant(static_cast<int>(kShop));
  Frames(1);
  EXPECT_EQ(Shop().allItems.size(), 0u);
  EXPECT_EQ(Get(kShop, "ShowUpgrades1").GetImage().tint.r, 0.37f);
}

TEST_F(BuyUpgradesTest, RowsLockByLevelAndByTheChainBeforeThem) {
  SetMoney(1'000'000);
  Open(kLevel5Revenue);
  Choose(kSeats);
  // Seat chain: levels 2, 5, 10, 20, 40, 80.
  struct Case {
    int row;
    const char* name;
    const char* icon;
    const char* lock;  // "" when no level shows
    bool buyable;
  } cases[] = {
      {0, "Extra Seats I", "upgrades/seats1", "", true},
      {1, "Extra Seats II", "upgrades/lock", "", false},  // level reached, first not bought
      {2, "Extra Seats III", "upgrades/lock", "10", false},
      {5, "Extra Seats VI", "upgrades/lock", "80", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(RowPart(c.row, "itemName").GetText().text, c.name);
    EXPECT_EQ(RowPart(c.row, "description").GetText().text, "Effect: Increases seat capacity");
    EXPECT_EQ(RowPart(c.row, "upgradeIcon").GetImage().sprite, c.icon);
    EXPECT_EQ(RowPart(c.row, "lockText").GetText().text, c.lock);
    EXPECT_EQ(RowPart(c.row, "lockText").ActiveSelf(), *c.lock != '\0');
    EXPECT_EQ(RowPart(c.row, "BuyUpgrade").GetButton().enabled, c.buyable);
  }
  EXPECT_EQ(RowPart(0, "BuyUpgrade/label").GetText().text, "8,000$");
  EXPECT_EQ(RowPart(1, "BuyUpgrade/label").GetText().text, "20,000$");
  // Every kind says what it does.
  const char* effects[] = {"Effect: Increases seat capacity", "Effect: Increases ticket revenue",
                           "Effect: Increases food revenue", "Effect: Increases ticket revenue"};
  for (int kind = 0; kind < kUpgradeKinds; ++kind) {
    Choose(kind);
    EXPECT_EQ(RowPart(0, "description").GetText().text, effects[kind]) << kind;
  }
  // A locked row takes no purchase, even called past its button.
  Choose(kSeats);
  Shop().allItems[1].BuyUpgrade();
  Shop().UpgradeBought(scene->Tables().upgrades.upgradeItems[1]);
  Frames(1);
  EXPECT_TRUE(Theatre().boughtUpgrades.empty());
}

TEST_F(BuyUpgradesTest, ASeatUpgradeAddsItsSeatsAtOnceAndOpensTheNextOfItsChain) {
  SetMoney(50'000);
  Open(kLevel5Revenue);
  Choose(kSeats);
  ASSERT_TRUE(Input::Tap(RowPart(0, "BuyUpgrade")));
  // A second tap in the same frame, before the list is rebuilt, buys nothing more.
  Shop().allItems[0].BuyUpgrade();
  Frames(1);
  EXPECT_EQ(Theatre().boughtUpgrades.size(), 1u);
  EXPECT_EQ(Theatre().boughtUpgrades[0], 0);
  EXPECT_EQ(Theatre().nrSeats, 120);
  EXPECT_EQ(TextOf(kManage, "info/seatsText"), "Seats: 120");
  EXPECT_EQ(Player().Money(), 42'000);
  GamePtr saved = Saved();
  EXPECT_EQ(saved->player->theatres[0]->nrSeats, 120);
  EXPECT_EQ(saved->player->theatres[0]->boughtUpgrades.size(), 1u);
  // The list shows the same kind again: the first installed, the second buyable.
  EXPECT_FALSE(RowPart(0, "BuyUpgrade").ActiveSelf());
  EXPECT_TRUE(RowPart(0, "upgradeInstalled").ActiveSelf());
  EXPECT_EQ(RowPart(1, "upgradeIcon").GetImage().sprite, "upgrades/seats2");
  EXPECT_TRUE(RowPart(1, "BuyUpgrade").GetButton().enabled);
  EXPECT_FALSE(RowPart(1, "upgradeInstalled").ActiveSelf());
  // A bought upgrade cannot be bought again.
  Shop().UpgradeBought(scene->Tables().upgrades.upgradeItems[0]);
  Frames(1);
  EXPECT_EQ(Theatre().nrSeats, 120);
  EXPECT_EQ(Player().Money(), 42'000);
  // Loading the game again keeps the seats: configured seats plus the bought upgrade.
  Data().UpdateMissingData();
  EXPECT_EQ(Theatre().nrSeats, 120);
}

TEST_F(BuyUpgradesTest, MoneyIsCheckedWhenTheListIsFilled) {
  SetMoney(7'999);
  Open(kLevel5Revenue);
  Choose(kSeats);
  EXPECT_FALSE(RowPart(0, "BuyUpgrade").GetButton().enabled);
  Shop().UpgradeBought(scene->Tables().upgrades.upgradeItems[0]);
  Frames(1);
  EXPECT_TRUE(Theatre().boughtUpgrades.empty());
  EXPECT_EQ(Player().Money(), 7'999);
  // Money that arrives while the list is open shows once the list is filled again.
  SetMoney(8'000);
  EXPECT_FALSE(RowPart(0, "BuyUpgrade").GetButton().enabled);
  Choose(kSeats);
  EXPECT_TRUE(RowPart(0, "BuyUpgrade").GetButton().enabled);
}

TEST_F(BuyUpgradesTest, ScreenAndProjectorUpgradesRaiseTheTicketsOfAShow) {
  SetMoney(1'000'000);
  Open(1'000'000);  // every level these chains' first items need
  Choose(kScreen);
  ASSERT_TRUE(Input::Tap(RowPart(0, "BuyUpgrade")));
  Frames(1);
  Choose(3);
  ASSERT_TRUE(Input::Tap(RowPart(0, "BuyUpgrade")));
  Frames(1);
  EXPECT_EQ(Player().Money(), 1'000'000 - 8'000 - 12'000);
  // A full house at 10$: 1,000$ of tickets, +10 % screen, +10 % projector.
  TheatreData& t = Theatre();
  t.nrSeats = 100;
  t.shownMovieID = Player().boughtMovies[0]->ID;
  t.ticketPrices[0] = 1;  // cheap enough to fill every seat
  const int32_t before = t.stats.ticketRevenueHistory[0];
  t.StartShow(0, Data().world);
  const int32_t seats = t.stats.ticketsSold[0];
  ASSERT_GT(seats, 0);
  EXPECT_EQ(t.stats.ticketRevenueHistory[0] - before, static_cast<int32_t>(1.2f * seats));
}

TEST_F(BuyUpgradesTest, BackOpensTheTheatreAgain) {
  Open(0);
  ASSERT_TRUE(Input::Tap(Get(kShop, "BackToTheatre")));
  Frames(1);
  EXPECT_EQ(Panels().openPanel, kManage);
}

}  // namespace
}  // namespace kt
