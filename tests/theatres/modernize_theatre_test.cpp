/*
 * Tests modernization, which trades a grown theatre's upgrades, revenue and extra seats for a
 * higher modLevel and its bonus. The path runs from the theatre screen through
 * StartModernization(), which asks for confirmation, to Modernize(), which carries it out. Level
 * and money are separate conditions: the level decides whether the button's group or the lock is
 * shown, and the money decides whether the button is enabled. Open() takes the player's way in, so
 * tests set money, revenue and time before calling it.
 */
#include "theatres/modernize_theatre.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "shell/security_question_popup.h"
#include "theatre_fixture.h"
#include "theatres/buy_upgrades.h"

namespace kt {
namespace {

constexpr PanelType kModernize = PanelType::MODERNIZE;
constexpr PanelType kManage = PanelType::MANAGETHEATRE;

// Theatre revenue that gives level 300 and more.
constexpr int64_t kGrownRevenue = 2'000'000;

struct ModernizeTheatreTest : testing::TheatreFixture {
  ModernizeTheatre& Modernize() { return scene->Get<ModernizeTheatre>(); }
  SecurityQuestionPopup& Dialog() { return scene->Get<SecurityQuestionPopup>(); }
  TheatreData& Theatre() { return *Player().GetTheatreByID(0); }
  // A failed ASSERT in here leaves only Open(), not the test that called it, so later failures in
  // that test may stem from this one.
  void Open() {
    Screen().ShowTheatre(0, true);
    Frames(1);
    ASSERT_TRUE(Input::Tap(Get(kManage, "MODERNIZE")));
    Frames(40);
    ASSERT_EQ(Panels().openPanel, kModernize);
  }
  bool Shown(const char* path) { return Get(kModernize, path).ActiveSelf(); }
  // A theatre that has grown, with two seat upgrades and a screen upgrade.
  void Grow() {
    TheatreData& t = Theatre();
    t.totalRevenue = kGrownRevenue;
    // Indexes 0 and 1 add 20 seats each, which makes the 140 below out of the 100 the theatre was
    // built with.
    for (int32_t index : {0, 1, 6}) t.boughtUpgrades.Add(index);
    t.nrSeats = 140;
  }
};

// The level passed in is the number of modernizations already done, so level 0 gives the price of
// the first.
TEST_F(ModernizeTheatreTest, TheCostGrowsWithEachModernization) {
  struct Case {
    int level;
    int64_t cost;
  } cases[] = {{0, 190'000},   {1, 540'000},   {2, 1'190'000},
               {3, 2'030'000}, {4, 3'020'000}, {5, 4'140'000}};
  for (const Case& c : cases)
    EXPECT_EQ(ModernizeTheatre::modUpgradeCost(c.level, Data().world.tables.upgrades.modernization),
              c.cost)
        << c.level;
}

TEST_F(ModernizeTheatreTest, ATheatreNeverModernizedShowsNeverNoBonusAndTheFirstCost) {
  // Far more than the 190,000 asked, so the theatre's level is the only thing in the way.
  SetMoney(10'000'000);
  Open();
  EXPECT_EQ(TextOf(kModernize, "titleText"), "The Grandeur");
  EXPECT_EQ(TextOf(kModernize, "info/lastModernizationText"), "never");
  EXPECT_EQ(TextOf(kModernize, "info/bonusText"), "+0%");
  EXPECT_EQ(TextOf(kModernize, "info/levelText"), "Theatre Level: 1");
  EXPECT_EQ(TextOf(kModernize, "modernizeGroup/StartModernization/label"), "190,000$");
  // Below the level the button's group is hidden and the lock says what is needed.
  EXPECT_FALSE(Shown("modernizeGroup"));
  EXPECT_TRUE(Shown("lockedGroup"));
  EXPECT_EQ(TextOf(kModernize, "lockedGroup/lockedText"), "Reach theatre level 300\nto modernize.");
  // Called past the hidden button, nothing happens.
  Modernize().StartModernization();
  Modernize().Modernize();
  EXPECT_FALSE(Dialog().Asking());
  EXPECT_EQ(Theatre().modLevel, 0);
}

TEST_F(ModernizeTheatreTest, AGrownTheatreIsModernizedOnceThePlayerConfirms) {
  SetMoney(1'000'000);
  Grow();
  Game().time = 8640 + 24 * 40 + 5;  // 11 February 1991, 05:00
  Open();
  ASSERT_GE(Theatre().GetLevel(), Data().world.tables.upgrades.modernization.unlockLevel);
  EXPECT_TRUE(Shown("modernizeGroup"));
  EXPECT_FALSE(Shown("lockedGroup"));
  ASSERT_TRUE(Get(kModernize, "modernizeGroup/StartModernization").GetButton().enabled);

  // No: nothing changes.
  ASSERT_TRUE(Input::Tap(Get(kModernize, "modernizeGroup/StartModernization")));
  ASSERT_TRUE(Dialog().Asking());
  // The answer no. The frame after it lets the dialog finish before the theatre is checked.
  Dialog().ButtonPressed(false);
  Frames(1);
  EXPECT_EQ(Theatre().modLevel, 0);
  EXPECT_EQ(Player().Money(), 1'000'000);

  // Yes: the wipe and the bonus.
  ASSERT_TRUE(Input::Tap(Get(kModernize, "modernizeGroup/StartModernization")));
  Dialog().ButtonPressed(true);
  Frames(1);
  const TheatreData& t = Theatre();
  EXPECT_EQ(t.modLevel, 1);
  EXPECT_EQ(t.lastModernization, Game().time);
  EXPECT_TRUE(t.boughtUpgrades.empty());
  EXPECT_EQ(t.totalRevenue, 0);
  // The 40 seats from upgrades go with the upgrades, which brings 140 back to 100.
  EXPECT_EQ(t.nrSeats, 100);
  EXPECT_EQ(t.GetLevel(), 1);
  // 1,000,000 - 190,000, charged once although the question was asked twice.
  EXPECT_EQ(Player().Money(), 810'000);
  EXPECT_EQ(Saved()->player->theatres[0]->modLevel, 1);
  // The screen is filled again.
  EXPECT_EQ(TextOf(kModernize, "info/lastModernizationText"), "11. Feb 1991");
  EXPECT_EQ(TextOf(kModernize, "info/bonusText"), "+10%");
  EXPECT_EQ(TextOf(kModernize, "info/levelText"), "Theatre Level: 1");
  EXPECT_EQ(TextOf(kModernize, "modernizeGroup/StartModernization/label"), "540,000$");
  // The 810,000 left would pay the next 540,000, but revenue is 0 again and the level with it, so
  // the lock is back.
  EXPECT_TRUE(Shown("lockedGroup"));
  // Back on the theatre screen, which shows the wiped theatre.
  ASSERT_TRUE(Input::Tap(Get(kModernize, "BackToTheatre")));
  Frames(1);
  EXPECT_EQ(Panels().openPanel, kManage);
  EXPECT_EQ(TextOf(kManage, "info/seatsText"), "Seats: 100");
  EXPECT_EQ(TextOf(kManage, "info/levelText"), "Level: 1");
  // The upgrade chains start again from their first items.
  Theatre().totalRevenue = 1'000'000;
  BuyUpgrades& shop = scene->Get<BuyUpgrades>();
  shop.Prepare();
  shop.ShowUpgrades(0);
  EXPECT_TRUE(shop.allItems[0].buyButton->GetButton().enabled);
  EXPECT_FALSE(shop.allItems[0].upgradeInstalled->ActiveSelf());
  // Index 0 is no longer installed, so the item after it is locked again.
  EXPECT_EQ(shop.allItems[1].upgradeIcon->GetImage().sprite, "upgrades/lock");
}

TEST_F(ModernizeTheatreTest, WithoutTheMoneyTheButtonIsOffAndNothingIsAsked) {
  // One dollar below the first cost. The level is high enough, so the group stays visible and only
  // its button is off.
  SetMoney(189'999);
  Grow();
  Open();
  EXPECT_TRUE(Shown("modernizeGroup"));
  EXPECT_FALSE(Get(kModernize, "modernizeGroup/StartModernization").GetButton().enabled);
  Modernize().StartModernization();
  EXPECT_FALSE(Dialog().Asking());
  EXPECT_EQ(Theatre().modLevel, 0);
  EXPECT_EQ(Theatre().nrSeats, 140);
}

TEST_F(ModernizeTheatreTest, ATheatreWithoutATableRowKeepsItsBuiltSeats) {
  // A theatre this version has no row for: only the seats its upgrades added go.
  auto odd = TheatreData::New(42, "Old Annex");
  odd->nrSeats = 175;  // 135 built + 20 + 20 from the first two seat upgrades
  odd->totalRevenue = kGrownRevenue;
  odd->boughtUpgrades.Add(0);
  odd->boughtUpgrades.Add(1);
  odd->shownMovieID = -1;
  odd->shownAdID = -1;
  Player().theatres.Add(odd);
  SetMoney(1'000'000);
  // Makes theatre 42 the current one, which Fill() and Modernize() then work on.
  Screen().ShowTheatre(42, true);
  Frames(1);
  Modernize().Fill();
  // Called without the question. There is no table row to give the built seats, so they come from
  // subtraction: 175 - 20 - 20 = 135.
  Modernize().Modernize();
  EXPECT_EQ(odd->nrSeats, 135);
  EXPECT_EQ(odd->modLevel, 1);
}

}  // namespace
}  // namespace kt
