/*
 * Drives the sales screen through taps on its map, its info button and its upgrade popup, then
 * compares the texts and sprites with the player's data. Selecting a country fills the info area,
 * the info button opens the popup, and the popup's button buys the next step, which raises that
 * country's bonus and takes the money. Bonus and revenue history are often written straight into
 * the player's data; the screen is then opened afresh so that it reads them. The last cases check
 * how the revenue history is summed and how a flat graph is explained.
 */
#include "career/sales_statistics.h"

#include <gtest/gtest.h>

#include "career_fixture.h"
#include "platform/format.h"
#include "state/config_tables.h"

namespace kt::testing {
namespace {

struct SalesStatisticsTest : CareerFixture {
  SalesStatistics& Sales() { return *Career().salesStatistics; }
  const CountryItem& Country(size_t c) { return scene->Tables().countries.at(c); }
  // Indexed like the country table: 0 while a country is not bought, salePercBonus once it is
  // unlocked, and one more salePercBonus for each upgrade.
  std::vector<float>& Boni() { return Player().sales->countryBoni; }
  // Rows are markets and columns are days. Row 0 is the home market and row c + 1 is country c;
  // column 0 is the latest day.
  Array2D<int32_t>& History() { return Player().sales->countryRevenueHistory; }
  UiObject& Map() { return *Sales().panel->Find("frame/content/map"); }
  UiObject& Marker(size_t c) { return *Map().Find("country" + std::to_string(c)); }
  UiObject& Home() { return *Map().Find("homeButton"); }
  UiObject& Info() { return *Sales().panel->Find("frame/content/ShowCountryInfo"); }
  UiObject& Popup() { return *Sales().panel->Find("upgradePopup"); }
  UiObject& Buy() { return *Popup().Find("card/UpgradeCountry"); }
  std::string Title() { return TextOf(Sales().panel->Find("frame/content/titleText")); }
  std::string BonusText() { return TextOf(Sales().panel->Find("frame/content/bonusText")); }

  // The smallest all-time revenue that gives the company `level`.
  void SetLevel(int32_t level) {
    CompanyData& company = *Player().company;
    // Doubles the revenue until the level is reached, then halves the range between low and high.
    // This relies on the level never falling as revenue grows. If the level began at 5, high would
    // go 1, 2, 4, 8, and the probes 4, 6 and 5 would then settle on 5.
    int64_t low = 0, high = 1;
    company.allTimeRevenue = high;
    while (company.GetLevel(scene->Tables().game.level) < level) company.allTimeRevenue = high *= 2;
    while (low < high) {
      company.allTimeRevenue = (low + high) / 2;
      if (company.GetLevel(scene->Tables().game.level) >= level)
        high = company.allTimeRevenue;
      else
        low = company.allTimeRevenue + 1;
    }
    // The last probe may have been one below the answer, so the result is written back.
    company.allTimeRevenue = high;
    // Fails when the level table jumps over the wanted level. An ASSERT in a helper leaves just
    // the helper, so the calling test still runs on.
    ASSERT_EQ(company.GetLevel(scene->Tables().game.level), level);
  }
  // Opens the screen afresh (from another one when it is open already).
  void Show() {
    Open(PanelType::OFFICE);
    Open(PanelType::SALESMAIN);
  }
  // Taps country `c` on the map until it is the selection (a second tap would show the world).
  void Choose(size_t c) {
    ASSERT_TRUE(Input::Tap(Marker(c)));
    if (Title() != Country(c).countryName) {
      ASSERT_TRUE(Input::Tap(Marker(c)));
    }
    ASSERT_EQ(Title(), Country(c).countryName);
  }
};

TEST_F(SalesStatisticsTest, OpensOnTheWorldAndATapOnTheSelectionSwitchesBackToIt) {
  Show();
  EXPECT_EQ(Title(), "World Wide");
  EXPECT_FALSE(Info().ActiveSelf());
  EXPECT_NE(TextOf(Sales().panel->Find("frame/content/messageText")), "");
  struct Step {
    UiObject* tap;
    std::string title;
  };
  const std::string second = Country(2).countryName;
  // The steps share one selection, so each title depends on the taps before it. The fourth step
  // goes from a country straight to the home market without passing through the world.
  for (const Step& s : {Step{&Marker(2), second}, Step{&Marker(2), "World Wide"},
                        Step{&Marker(2), second}, Step{&Home(), "United States"},
                        Step{&Home(), "World Wide"}, Step{&Marker(0), Country(0).countryName}}) {
    ASSERT_TRUE(Input::Tap(*s.tap));
    EXPECT_EQ(Title(), s.title);
  }
  // Leaving and coming back starts from the world again.
  Show();
  EXPECT_EQ(Title(), "World Wide");
}

bool Overlap(const Rect& a, const Rect& b) {
  // The comparisons are strict, so rectangles that merely touch do not overlap: with a from 0 to
  // 10 and b starting at 10, the test 10 < 10 fails.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(SalesStatisticsTest, EveryNameOnTheMapIsClearOfTheMarkersTheirRingsAndTheOtherNames) {
  std::vector<std::pair<std::string, Rect>> names{
      {"homeName", Map().Find("homeName")->CanvasRect()}};
  std::vector<std::pair<std::string, Rect>> rings{
      {"home", Home().Find("selectedRing")->CanvasRect()}};
  for (size_t c = 0; c < scene->Tables().countries.size(); ++c) {
    const std::string n = std::to_string(c);
    names.emplace_back("countryName" + n, Map().Find("countryName" + n)->CanvasRect());
    rings.emplace_back("country" + n, Marker(c).Find("selectedRing")->CanvasRect());
  }
  const Rect map = Map().CanvasRect();
  for (const auto& [name, r] : names) {
    EXPECT_TRUE(map.Contains({r.x, r.y}) && map.Contains({r.x + r.w, r.y + r.h}))
        << name << " leaves the map";
    // A name is held against the ring of each marker, its own included, because the ring appears
    // around a marker once it is selected.
    for (const auto& [marker, ring] : rings)
      EXPECT_FALSE(Overlap(r, ring)) << name << " covers " << marker << " or its ring";
    for (const auto& [other, o] : names) {
      // Names are unique, so comparing them skips just the rectangle itself. Each pair is tested
      // from both sides.
      if (other != name) {
        EXPECT_FALSE(Overlap(r, o)) << name << " covers " << other;
      }
    }
  }
}

TEST_F(SalesStatisticsTest, TheMapShowsEachCountryInItsLockState) {
  const CountryItem& canada = Country(0);
  // Sets the level to Canada's own threshold, which makes country 0 available without buying it.
  // Country 3 also has no bonus, so it counts as locked by level as long as the table asks a
  // higher level for it.
  SetLevel(canada.unlockLevel);
  Boni()[1] = Country(1).salePercBonus;      // unlocked once
  Boni()[2] = 3 * Country(2).salePercBonus;  // upgraded twice
  Show();
  struct Case {
    size_t country;
    CountryState state;
  };
  const int32_t level = Player().company->GetLevel(scene->Tables().game.level);
  for (Case c : {Case{0, CountryState::CAN_UNLOCK}, Case{1, CountryState::UNLOCKED},
                 Case{2, CountryState::UPGRADED}, Case{3, CountryState::LOCKED_BY_LEVEL}}) {
    SCOPED_TRACE(c.country);
    // Checks the state rule by itself first, so a failure tells a wrong state from a marker that
    // draws the right state wrongly.
    EXPECT_EQ(StateOfCountry(Country(c.country), Boni()[c.country], level), c.state);
    UiObject& m = Marker(c.country);
    UiObject* lock = m.Find("lock");
    // Lock and share badge exclude each other: a country that is still closed shows the shade and
    // the lock, a bought one the badge with its share.
    const bool open = c.state == CountryState::UNLOCKED || c.state == CountryState::UPGRADED;
    EXPECT_EQ(m.Find("lockedShade")->ActiveSelf(), !open);
    EXPECT_EQ(lock->ActiveSelf(), !open);
    EXPECT_EQ(m.Find("shareBadge")->ActiveSelf(), open);
    switch (c.state) {
      case CountryState::LOCKED_BY_LEVEL:
        EXPECT_EQ(TextOf(lock->Find("lockedLevel")), std::to_string(Country(3).unlockLevel));
        EXPECT_EQ(lock->GetImage().sprite, "ui/lock");
        break;
      case CountryState::CAN_UNLOCK:
        EXPECT_EQ(TextOf(lock->Find("lockedLevel")), "");
        EXPECT_EQ(lock->GetImage().sprite, "map/lock_open");
        break;
      case CountryState::UNLOCKED:
        EXPECT_EQ(m.Find("shareBadge")->GetImage().sprite, "map/badge");
        EXPECT_EQ(TextOf(m.Find("shareBadge/label")), FormatFloat(Boni()[1] * 100) + "%");
        break;
      case CountryState::UPGRADED:
        EXPECT_EQ(m.Find("shareBadge")->GetImage().sprite, "map/badge_gold");
        break;
    }
  }
}

TEST_F(SalesStatisticsTest, ACountryAboveTheCompanyLevelCannotBeBought) {
  const CountryItem& uk = Country(1);
  SetLevel(uk.unlockLevel - 1);
  SetMoney(10'000'000);
  Show();
  Choose(1);
  EXPECT_TRUE(Info().ActiveSelf());
  // The info area still appears for a country out of reach, because its label has to name the
  // level that is needed; just the button is off.
  EXPECT_FALSE(Info().GetButton().enabled);
  EXPECT_FALSE(Input::Tappable(Info()));
  EXPECT_EQ(TextOf(Info().Find("label")), "Level " + std::to_string(uk.unlockLevel) + " needed");
  EXPECT_EQ(BonusText(), "Sales Bonus: 0%");
  // A stale call buys nothing either.
  EXPECT_FALSE(Sales().UpgradeCountry());
  EXPECT_EQ(Boni()[1], 0);
  EXPECT_EQ(Player().Money(), 10'000'000);

  // The threshold itself is enough: at exactly unlockLevel the same country can be unlocked. The
  // screen is opened again to pick up the changed level.
  SetLevel(uk.unlockLevel);
  Show();
  Choose(1);
  EXPECT_TRUE(Info().GetButton().enabled);
  EXPECT_EQ(TextOf(Info().Find("label")), "Unlock");
}

TEST_F(SalesStatisticsTest, UnlockingNeedsExactlyThePrice) {
  const CountryItem& canada = Country(0);
  SetLevel(canada.unlockLevel);
  // The failing case has to come first: it leaves the bonus at 0, so the second pass still faces
  // an unlock and not an upgrade.
  for (const auto& [money, buys] : {std::pair{int64_t{canada.unlockPrice} - 1, false},
                                    std::pair{int64_t{canada.unlockPrice}, true}}) {
    SCOPED_TRACE(money);
    SetMoney(money);
    Show();
    Choose(0);
    // The popup opens even when the money is short, so that it can show the price and the missing
    // sum.
    ASSERT_TRUE(Input::Tap(Info()));
    ASSERT_TRUE(Popup().ActiveSelf());
    EXPECT_EQ(TextOf(Popup().Find("card/popupTitle")), "Unlock " + canada.countryName);
    EXPECT_EQ(TextOf(Popup().Find("card/popupText")),
              "Unlock:\n+" + FormatFloat(canada.salePercBonus * 100) + "% Sales\n+" +
                  FormatFloat(canada.grossingPerc * 100) + "% Box Office");
    EXPECT_EQ(TextOf(Buy().Find("label")), FormatMoney(canada.unlockPrice));
    EXPECT_EQ(Buy().GetButton().enabled, buys);
    EXPECT_EQ(TextOf(Popup().Find("card/popupNote")), buys ? "" : "You need 1$ more.");
    // Calls the purchase directly, past the disabled button, to show that it checks the money
    // itself.
    EXPECT_EQ(Sales().UpgradeCountry(), buys);
    EXPECT_EQ(Player().Money(), buys ? 0 : money);
    EXPECT_EQ(Boni()[0], buys ? canada.salePercBonus : 0);
  }
}

TEST_F(SalesStatisticsTest, EachStepAddsTheBonusAndCostsMoreThanTheLast) {
  const CountryItem& canada = Country(0);
  SetLevel(canada.unlockLevel);
  SetMoney(10'000'000);
  Show();
  Choose(0);
  int64_t money = Player().Money();
  // Stays 0 through the unlock, whose price comes from its own field. The first upgrade is
  // therefore just compared with 0, and growth from one upgrade to the next is checked from step 3
  // on.
  int64_t lastStep = 0;
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE(step);
    const int64_t price = Sales().StepPrice(0);
    if (step == 1) {
      EXPECT_EQ(price, canada.unlockPrice);
    } else {
      EXPECT_EQ(price, Player().sales->GetUpgradeCost(0, scene->Tables().countries));
      EXPECT_GT(price, lastStep);
      lastStep = price;
    }
    ASSERT_TRUE(Input::Tap(Info()));
    // The popup names the total after the purchase, not the gain. At step 3 the bonus is twice
    // salePercBonus, so the text promises three times that value.
    if (step > 1) {
      EXPECT_EQ(TextOf(Popup().Find("card/popupTitle")), "Upgrade " + canada.countryName);
      EXPECT_EQ(
          TextOf(Popup().Find("card/popupText")),
          "Upgrade to:\n+" + FormatFloat((canada.salePercBonus + Boni()[0]) * 100) + "% Sales");
    }
    // Taken right before the tap, so that the rise can be put down to the purchase.
    const int saves = Saves();
    ASSERT_TRUE(Input::Tap(Buy()));
    money -= price;
    EXPECT_EQ(Player().Money(), money);
    EXPECT_GT(Saves(), saves);
    // The bonus is built by repeated float additions, so it may differ in the last digits from one
    // multiplication.
    EXPECT_NEAR(Boni()[0], canada.salePercBonus * static_cast<float>(step), 1e-5f);
    // The country stays selected, shows its new share and the map follows.
    EXPECT_FALSE(Popup().ActiveSelf());
    EXPECT_EQ(Title(), canada.countryName);
    EXPECT_EQ(BonusText(), "Sales Bonus: " + FormatFloat(Boni()[0] * 100) + "%");
    EXPECT_EQ(TextOf(Info().Find("label")), "Upgrade");
    EXPECT_FALSE(Marker(0).Find("lockedShade")->ActiveSelf());
    EXPECT_EQ(Marker(0).Find("shareBadge")->GetImage().sprite,
              step == 1 ? "map/badge" : "map/badge_gold");
    EXPECT_NE(TextOf(Sales().panel->Find("frame/content/messageText")), "");
  }
  // The first upgrade steps of the table's first country, worked out by hand.
  Boni()[0] = canada.salePercBonus;
  EXPECT_EQ(Sales().StepPrice(0), 27'000);
  Boni()[0] = 3 * canada.salePercBonus;
  EXPECT_EQ(Sales().StepPrice(0), 31'000);
}

TEST_F(SalesStatisticsTest, ABoughtCountrySellsFromTheNextMorning) {
  const CountryItem& canada = Country(0);
  SetLevel(canada.unlockLevel);
  // Exactly the price, so the purchase leaves 0 and the balance at the end consists of sales
  // alone.
  SetMoney(canada.unlockPrice);
  ProjectPtr p = NewMovieProject(7);
  p->movie->ID = 1000;
  p->totalLicensingFees = 100'000;
  Player().movieProjectArchive.Add(p);
  Game().time = 24 * 40;  // midnight
  p->movie->releaseTime = static_cast<int32_t>(Game().time);
  Show();
  Choose(0);
  ASSERT_TRUE(Input::Tap(Info()));
  ASSERT_TRUE(Input::Tap(Buy()));
  ASSERT_EQ(Player().Money(), 0);

  PassAfterSeconds(12 * 80);  // past 06:00
  const Array2D<int32_t>& h = History();
  ASSERT_GT(h(0, 0), 0);
  // The new country earns its share of the home market's sales; one not bought earns nothing.
  EXPECT_NEAR(h(1, 0), h(0, 0) * canada.salePercBonus, 1);
  EXPECT_EQ(h(2, 0), 0);
  EXPECT_EQ(Player().Money(), h(0, 0) + h(1, 0));
}

TEST_F(SalesStatisticsTest, TheCloseButtonBuysNothing) {
  SetLevel(Country(0).unlockLevel);
  SetMoney(1'000'000);
  Show();
  Choose(0);
  ASSERT_TRUE(Input::Tap(Info()));
  ASSERT_TRUE(Input::Tap(*Popup().Find("card/CloseUpgradeCountry")));
  EXPECT_FALSE(Popup().ActiveSelf());
  EXPECT_EQ(Player().Money(), 1'000'000);
  EXPECT_EQ(Boni()[0], 0);
}

TEST_F(SalesStatisticsTest, TheGraphSumsTheWorldAndShowsOneMarketAlone) {
  // Day d of market row r earns (r + 1) * 100 + d, except the latest day of the home market.
  Array2D<int32_t>& h = History();
  ASSERT_EQ(h.rows, kMarkets);
  ASSERT_GE(h.cols, 30);
  // The values tell row and day apart: row 3, day 3 holds 403. Clearing the latest home day then
  // gives the world sum a clear minimum at day 0.
  for (int r = 0; r < h.rows; ++r)
    for (int d = 0; d < 30; ++d) h(r, d) = (r + 1) * 100 + d;
  h(0, 0) = 0;
  std::vector<int64_t> world = MarketRevenue(h, SalesStatistics::kWorldWide);
  int64_t day5 = 0;
  for (int r = 0; r < h.rows; ++r) day5 += h(r, 5);
  EXPECT_EQ(world[5], day5);
  // The home market reads row 0, so day 7 is 100 + 7. Country 2 reads row 3, so day 3 is 400 + 3.
  EXPECT_EQ(MarketRevenue(h, SalesStatistics::kHomeMarket)[7], 107);
  EXPECT_EQ(MarketRevenue(h, 2)[3], 403);

  Show();
  const LineGraph& g = *Sales().revenueGraph;
  ASSERT_EQ(g.points.size(), 30u);
  // The world's smallest day is the latest (home market 0), its largest the oldest.
  const int64_t high = world[29];
  // The smallest value lies at the bottom, y 0, and the largest at 310. Days run from right to
  // left in steps of 19: day 0 at 570, day 29 at 570 - 29 * 19 = 19.
  EXPECT_EQ(g.points[0].y, 0);
  EXPECT_FLOAT_EQ(g.points[29].y, 310);
  EXPECT_FLOAT_EQ(g.points[0].x, 570);
  EXPECT_FLOAT_EQ(g.points[29].x, 19);
  EXPECT_EQ(TextOf(Sales().panel->Find("frame/content/statisticsPanel/graph/axisLabel2")),
            FormatN0(high) + "$");

  Choose(2);
  EXPECT_FLOAT_EQ(g.points[0].y, 0);  // day 0: 400, the least of the row
  EXPECT_FLOAT_EQ(g.points[29].y, 310);
  // The row runs from 400 to 429, so day 10 lies 10 / 29 of the way up. The graph now scales to
  // this country alone, no longer to the world.
  EXPECT_FLOAT_EQ(g.points[10].y, 10 * 310.0f / 29);
}

TEST_F(SalesStatisticsTest, FlatHistoriesDrawAFlatLine) {
  struct Case {
    int32_t value;
    std::array<std::string, 3> labels;
    float y;
    std::string note;
  };
  // Equal values have no spread to scale by. For 2,000 the axis runs from 1,990 to 2,000, which
  // puts the line at the top, (2000 - 1990) / 10 * 310 = 310. With no sales the line stays at the
  // bottom and a note explains it.
  for (const Case& c : {Case{0, {"0$", "", ""}, 0, "No sales yet"},
                        Case{2000, {"1,990$", "1,995$", "2,000$"}, 310, ""}}) {
    SCOPED_TRACE(c.value);
    Array2D<int32_t>& h = History();
    // Clears the other markets as well, because the screen opens on the world and its sum must
    // equal the home value.
    for (int32_t& v : h.values) v = 0;
    for (int d = 0; d < 30; ++d) h(0, d) = c.value;  // the home market alone
    Show();
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(TextOf(Sales().panel->Find("frame/content/statisticsPanel/graph/axisLabel" +
                                           std::to_string(i))),
                c.labels[i]);
    for (const Vec2& p : Sales().revenueGraph->points) EXPECT_FLOAT_EQ(p.y, c.y);
    EXPECT_EQ(TextOf(Sales().panel->Find("frame/content/statisticsPanel/graph/plot/note")), c.note);
  }
}

}  // namespace
}  // namespace kt::testing

namespace kt::testing {
namespace {

// The result has 30 days whatever the size of the history. Day 2 of the world is 50 + 50 = 100 and
// day 3 is past the last column, so it is 0. Country 4 would need row 5, which leaves its whole
// result at zero.
TEST(MarketRevenueTest, AShortHistoryCountsTheMissingDaysAndMarketsAsNothing) {
  Array2D<int32_t> h(2, 3);  // a damaged save: two markets, three days
  for (int32_t& v : h.values) v = 50;
  EXPECT_EQ(MarketRevenue(h, SalesStatistics::kWorldWide)[2], 100);
  EXPECT_EQ(MarketRevenue(h, SalesStatistics::kWorldWide)[3], 0);
  EXPECT_EQ(MarketRevenue(h, 0)[1], 50);
  EXPECT_EQ(MarketRevenue(h, 4), std::vector<int64_t>(30, 0));
}

// A flat graph says why: a country not bought sells nothing, a bought one may have had no day yet.
TEST_F(SalesStatisticsTest, AFlatCountryGraphSaysWhy) {
  // Reaches the level of country 1 without buying it, so its message asks for the unlock. Country
  // 0 gets a bonus but no revenue, which is the other reason for a flat graph.
  SetLevel(Country(1).unlockLevel);
  Boni()[0] = Country(0).salePercBonus;
  auto message = [&] { return TextOf(Sales().panel->Find("frame/content/messageText")); };
  Show();
  Choose(1);
  EXPECT_EQ(message(), "Unlock this country to sell your movies here.");
  Choose(0);
  EXPECT_EQ(message(), "No sales in the last 30 days.");
  // Row 1 is country 0, and column 29 is the oldest day the graph still shows. One sale there is
  // enough to end the flat line.
  History()(1, 29) = 5;  // one day, a month ago
  Show();
  Choose(0);
  EXPECT_EQ(message(), "");
}

}  // namespace
}  // namespace kt::testing
