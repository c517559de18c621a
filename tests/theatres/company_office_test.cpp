/*
 * Checks the company office: its figures, the logo button, renaming and the revenue graph, along
 * with the inflation percentage it shows. The percentage is tested as a plain function on the
 * shipped tables without a scene. The other tests set the company's data first and then open the
 * panel, which fills its texts from that data. Changes made through the panel are looked up in the
 * company data, on screen or in the save file.
 */
#include "theatres/company_office.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "state/config_tables.h"
#include "state/world_rules.h"
#include "theatre_fixture.h"

namespace kt {
namespace {

constexpr PanelType kOffice = PanelType::OFFICE;

struct CompanyOfficeTest : testing::TheatreFixture {
  CompanyOffice& Office() { return scene->Get<CompanyOffice>(); }
  CompanyData& Company() { return *Player().company; }
  void Open() {
    Panels().ShowPanelInstant(static_cast<int>(kOffice));
    Frames(1);
  }
};

// Loaded on the first call and kept until the program ends, so the tests without a scene share one
// copy and may hold references into it.
const ContentTables& Shipped() {
  static const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  return tables;
}

// A year has 8,640 hours and the rate moves only when one is complete: hour 8,639 still gives 0
// and hour 8,640 gives 7. The years add up without compounding, so ten years give 70 and forty
// give 280.
TEST(InflationPercentTest, TheRateIsTheWholePercentThePricesRose) {
  struct Case {
    int64_t hour;
    int32_t percent;
  } cases[] = {
      {0, 0},       {8'639, 0},       {8'640, 7},        {17'279, 7},       {17'280, 14},
      {25'920, 21}, {8'640 * 10, 70}, {8'640 * 20, 140}, {8'640 * 40, 280}, {8'640 * 200, 1'400}};
  for (const Case& c : cases)
    EXPECT_EQ(InflationPercent(c.hour, Shipped().game.inflation), c.percent) << c.hour;
}

// Every one of the first 201 years at 7 % a year reads 7 x years; the float index sits a hair
// below the whole percent in 20 of them.
TEST(InflationPercentTest, NoYearReadsAPointLowAndAFractionIsStillDropped) {
  // A plain cut to a whole number would read a point low wherever the float falls just under it,
  // so such a tiny gap has to be bridged.
  const InflationConfig seven{0.07f};
  for (int64_t year = 0; year <= 200; ++year)
    EXPECT_EQ(InflationPercent(year * kHoursPerGameYear, seven), 7 * year) << "year " << year;
  // Real halves must still be dropped: three years at 7.5 % make 22.5 and read 22. Rounding to the
  // nearest number would pass the loop above but fail here.
  const InflationConfig halves{0.075f};
  struct Case {
    int64_t year;
    int32_t percent;
  } cases[] = {{1, 7}, {2, 15}, {3, 22}, {4, 30}, {5, 37}};
  for (const Case& c : cases)
    EXPECT_EQ(InflationPercent(c.year * kHoursPerGameYear, halves), c.percent) << c.year;
}

TEST_F(CompanyOfficeTest, TheOfficeShowsTheCompanysFigures) {
  Company().companyName = "Lantern Pictures";
  Company().allTimeRevenue = 1'234'567;
  Company().reputation = 42;
  Company().logoID = 3;
  Game().time = 17'280;
  Open();
  EXPECT_EQ(TextOf(kOffice, "ChangeCompanyName/nameText"), "Lantern Pictures");
  EXPECT_EQ(TextOf(kOffice, "info/levelText"),
            "Level: " + std::to_string(Company().GetLevel(scene->Tables().game.level)));
  EXPECT_EQ(TextOf(kOffice, "info/revenueText"), "Revenue: 1,234,567$");
  EXPECT_EQ(TextOf(kOffice, "info/reputationText"), "Reputation: 42");
  EXPECT_EQ(TextOf(kOffice, "info/inflationText"), "Inflation: 14%");
  EXPECT_EQ(Get(kOffice, "info/logoImage").GetImage().sprite, "adlogos/3");
  // The bar shows only the part of the level after the decimal point, so it starts empty again at
  // each new level.
  EXPECT_FLOAT_EQ(Get(kOffice, "info/levelBarBack/levelBar").GetImage().fillAmount,
                  Company().GetPreciseLevel(scene->Tables().game.level) -
                      static_cast<float>(Company().GetLevel(scene->Tables().game.level)));
  EXPECT_EQ(Get(kOffice, "revenue/revenueTab0").GetImage().tint.r, 0.7f);
}

TEST_F(CompanyOfficeTest, TheLogoCyclesThroughTheAdvertisersAndWraps) {
  const int32_t logos = static_cast<int32_t>(scene->Tables().advertisers.companyItems.size());
  // With fewer than two logos the start value below would be negative and the cycle could not be
  // seen.
  ASSERT_GT(logos, 1);
  // Starts at the last logo but one, so that the first tap reaches the last logo and the second
  // wraps to 0.
  Company().logoID = logos - 2;
  Open();
  ASSERT_TRUE(Input::Tap(Get(kOffice, "info/SwitchLogo")));
  EXPECT_EQ(Company().logoID, logos - 1);
  EXPECT_EQ(Get(kOffice, "info/logoImage").GetImage().sprite,
            "adlogos/" + std::to_string(logos - 1));
  ASSERT_TRUE(Input::Tap(Get(kOffice, "info/SwitchLogo")));
  EXPECT_EQ(Company().logoID, 0);
  EXPECT_EQ(Saved()->player->company->logoID, 0);
  // A number no logo has (an edited save) starts again from the first.
  Company().logoID = 999;
  Office().SwitchLogo();
  EXPECT_EQ(Company().logoID, 0);
}

TEST_F(CompanyOfficeTest, RenamingStoresTheTextAsTyped) {
  Company().companyName = "Old Name";
  Open();
  ASSERT_TRUE(Input::Tap(Get(kOffice, "ChangeCompanyName")));
  // The tap loads the current name into the shared input field; ending the input below is what
  // stores the new one.
  EXPECT_EQ(Panels().invisibleInputField->GetInput().text, "Old Name");
  Panels().InputFieldEnded("  Reel <b>Dreams</b> ");
  EXPECT_EQ(Company().companyName.str(), "  Reel <b>Dreams</b> ");
  EXPECT_EQ(Saved()->player->company->companyName.str(), "  Reel <b>Dreams</b> ");
  EXPECT_EQ(TextOf(kOffice, "ChangeCompanyName/nameText"), "  Reel <b>Dreams</b> ");
}

// A blank is any text made only of spaces, tabs or line breaks. It must leave the data, the label
// and the save file unchanged.
TEST_F(CompanyOfficeTest, ABlankNameKeepsTheOldOne) {
  Open();
  ASSERT_TRUE(Input::Tap(Get(kOffice, "ChangeCompanyName")));
  Panels().InputFieldEnded("Old Name");
  for (const std::string blank : {"", " ", "   ", "\t\n \r"}) {
    SCOPED_TRACE("\"" + blank + "\"");
    ASSERT_TRUE(Input::Tap(Get(kOffice, "ChangeCompanyName")));
    // The field is filled from the stored name again, so a blank from the round before does not
    // linger in it.
    EXPECT_EQ(Panels().invisibleInputField->GetInput().text, "Old Name");
    Panels().InputFieldEnded(blank);
    EXPECT_EQ(Company().companyName.str(), "Old Name");
    EXPECT_EQ(TextOf(kOffice, "ChangeCompanyName/nameText"), "Old Name");
    ASSERT_NE(Saved(), nullptr);
    EXPECT_EQ(Saved()->player->company->companyName.str(), "Old Name");
  }
  // A name with something in it still goes in as typed.
  Panels().InputFieldEnded(" x ");
  // There was no new tap before this name, so a refused blank leaves the rename open for another
  // try.
  EXPECT_EQ(Company().companyName.str(), " x ");
}

TEST_F(CompanyOfficeTest, TheRevenueGraphAddsUpEveryTheatreAndTheLicensing) {
  auto second = TheatreData::New(1, "Second Screen");
  Player().theatres.Add(second);
  // Sets the newest day of both theatres to the same amounts: together 2,000 of tickets, 200 of
  // food and 20 of ads. With 5,002 from licensing the first tab adds up to 7,222.
  for (const TheatrePtr& t : Player().theatres) {
    t->stats.ticketRevenueHistory[0] = 1'000;
    t->stats.foodRevenueHistory[0] = 100;
    t->stats.adRevenueHistory[0] = 10;
  }
  Array2D<int32_t>& sales = Player().sales->countryRevenueHistory;
  sales(0, 0) = 5'000;  // home market
  sales(6, 0) = 2;      // the last foreign country
  Open();
  struct Case {
    int type;
    const char* top;
  } cases[] = {{0, "7,222$"}, {1, "2,000$"}, {2, "200$"}, {3, "20$"}, {4, "5,002$"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_TRUE(Input::Tap(Get(kOffice, "revenue/revenueTab" + std::to_string(c.type))));
    EXPECT_EQ(TextOf(kOffice, "revenue/graph/axisLabel2"), c.top);
    // The newest day is the only one with revenue, so its point is at the full height of 310 and
    // the day before lies on the bottom.
    EXPECT_FLOAT_EQ(Office().revenueGraph->points[0].y, 310);
    EXPECT_FLOAT_EQ(Office().revenueGraph->points[1].y, 0);
  }
  // Shown again, the first tab is selected.
  Panels().CloseActivePanel();
  Frames(40);
  Open();
  EXPECT_EQ(TextOf(kOffice, "revenue/graph/axisLabel2"), "7,222$");
  EXPECT_EQ(Get(kOffice, "revenue/revenueTab4").GetImage().tint.r, 0.37f);
}

}  // namespace
}  // namespace kt
