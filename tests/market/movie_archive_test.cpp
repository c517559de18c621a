/*
 * Covers the archive of the player's own productions: the list, the record that opens when a row
 * is tapped, and the finance text. Production() builds a complete record; most tests put it into
 * the player's archive, open the list, tap a row and read the details panel. The archive has to be
 * filled before the panel opens, because that is when the rows are built. The tests of damaged
 * records and of the award badges also hand a record straight to ShowArchiveDetails.
 */
#include "market/movie_archive.h"

#include <gtest/gtest.h>

#include "market/movie_archive_details.h"
#include "market_fixture.h"
#include "state/config_tables.h"

namespace kt::testing {
namespace {

struct ArchiveTest : MarketFixture {
  MovieArchive& Archive() { return *Market().movieArchive; }
  MovieArchiveDetails& Details() { return *Market().movieArchiveDetails; }
  ProjectPtr Production(int32_t movieID, int32_t budget, int64_t fees) {
    auto p = std::make_shared<MovieProjectData>();
    p->movie = Movie(movieID, 0);
    p->movie->playerMovie = true;
    p->fullScriptText = "A <b>hero</b> rises.";
    p->scriptRating = "B";
    p->crewFitRating = "A+";
    p->role1 = std::make_shared<CrewMember>();
    p->role1->crewName = "Ann";
    p->role2 = std::make_shared<CrewMember>();
    p->role2->crewName = "Bo";
    p->director = std::make_shared<CrewMember>();
    p->director->crewName = "Cy";
    // Positions in the budget item table, in the order location, special effects, costumes.
    p->budgets = {0, 5, 10};
    p->finalBudget = budget;
    p->allTimeLicensingFees = fees;
    // One flag per award category, none of them won; a test sets the flags it needs.
    p->wonAwards = std::vector<bool>(kAwardCategories, false);
    return p;
  }
};

TEST_F(ArchiveTest, AnEmptyArchiveShowsOnlyItsLabel) {
  Open(PanelType::MOVIEARCHIVE);
  EXPECT_TRUE(Archive().noMoviesLabel->ActiveSelf());
  EXPECT_EQ(Archive().createdItems.size(), 0u);
}

TEST_F(ArchiveTest, TheScriptShowsNoWordAsBeingEdited) {
  // As the script screen stores it: the word last edited in its edit colour (the verb with its
  // space inside). Other mark-up stays.
  struct Case {
    const char* stored;
    const char* shown;
  } cases[] = {
      {"A brave <color=#B04629>knight </color>saves a town.", "A brave knight saves a town."},
      {"<color=#B04629>Brave</color> knight saves a town.", "Brave knight saves a town."},
      {"A brave knight saves a <color=#B04629>town</color>.", "A brave knight saves a town."},
      {"A <b>hero</b> rises.", "A <b>hero</b> rises."},
      {"A <color=#B04629>broken mark", "A <color=#B04629>broken mark"},
  };
  // Each case starts from an archive with a single record, so row 0 is the one under test. The
  // panel is closed and a second of frames runs before the next case opens the list again.
  for (const Case& c : cases) {
    ProjectPtr p = Production(500, 1000, 2000);
    p->fullScriptText = c.stored;
    Player().movieProjectArchive.Clear();
    Player().movieProjectArchive.Add(p);
    Open(PanelType::MOVIEARCHIVE);
    ASSERT_TRUE(Input::Tap(*Archive().createdItems[0].buyButton));
    EXPECT_EQ(TextOf(Details().movieScript), c.shown) << c.stored;
    EXPECT_EQ(p->fullScriptText, c.stored) << "the record keeps what it holds";
    scene->Panels().CloseActivePanel();
    headless::RunSeconds(scene->GetEngine(), 1);
  }
}

TEST_F(ArchiveTest, ProductionsAreListedAndOpenTheirRecord) {
  Player().movieProjectArchive.Add(Production(500, 1000, 2000));
  ProjectPtr second = Production(501, 250'000, 100'000);
  // Only category 6 is won, so the loop over the badges also catches one lit for the wrong
  // category.
  second->wonAwards[6] = true;
  Player().movieProjectArchive.Add(second);
  Open(PanelType::MOVIEARCHIVE);
  EXPECT_FALSE(Archive().noMoviesLabel->ActiveSelf());
  ASSERT_EQ(Archive().createdItems.size(), 2u);
  EXPECT_EQ(Archive().createdItems[1].saveMovie->ID, 501);

  ASSERT_TRUE(Input::Tap(*Archive().createdItems[1].buyButton));
  EXPECT_EQ(scene->Panels().openPanel, PanelType::MOVIEARCHIVEDETAILS);
  EXPECT_EQ(TextOf(Details().movieTitle), "Movie 501");
  EXPECT_EQ(TextOf(Details().movieScript), "A <b>hero</b> rises.");
  EXPECT_EQ(TextOf(Details().movieScriptGrade), "B");
  EXPECT_EQ(TextOf(Details().movieCast), "Role #1: Ann\nRole #2: Bo\nDirector: Cy");
  EXPECT_EQ(TextOf(Details().movieCastGrade), "A+");
  const auto& items = scene->Tables().budgetItems;
  EXPECT_EQ(TextOf(Details().movieBudget), "Location: " + items[0].itemName +
                                               "\nSpecial Effects: " + items[5].itemName +
                                               "\nCostumes: " + items[10].itemName);
  // Profit is revenue less cost: 100,000 - 250,000 = -150,000, which is below zero and so takes
  // the red colour.
  EXPECT_EQ(
      TextOf(Details().movieFinance),
      "Production Cost: 250,000$\nLicensing Revenue: 100,000$\nProfit: <color=#aa0000>-150,000$");
  for (size_t i = 0; i < kAwardCategories; ++i)
    EXPECT_EQ(Details().awardObjects[i]->ActiveSelf(), i == 6) << i;
  EXPECT_FALSE(Details().noAwardLabel->ActiveSelf());

  // The same panel now gets a record without awards, so the badge lit for the record before must
  // go dark and the label must come back.
  Details().ShowArchiveDetails(Player().movieProjectArchive[0]);
  EXPECT_TRUE(Details().noAwardLabel->ActiveSelf());
  for (UiObject* badge : Details().awardObjects) EXPECT_FALSE(badge->ActiveSelf());
}

// Zero counts as a profit: 1,000 - 1,000 gives a green 0$, and one dollar less in fees gives a red
// -1$.
TEST(ArchiveFinance, ProfitIsGreenFromBreakEvenAndRedWithAMinusBelow) {
  EXPECT_EQ(MovieArchiveDetails::FinanceText(1000, 1000),
            "Production Cost: 1,000$\nLicensing Revenue: 1,000$\nProfit: <color=#1C7E1C>0$");
  EXPECT_EQ(
      MovieArchiveDetails::FinanceText(1000, 2'501'000),
      "Production Cost: 1,000$\nLicensing Revenue: 2,501,000$\nProfit: <color=#1C7E1C>2,500,000$");
  EXPECT_EQ(MovieArchiveDetails::FinanceText(1000, 999),
            "Production Cost: 1,000$\nLicensing Revenue: 999$\nProfit: <color=#aa0000>-1$");
}

TEST_F(ArchiveTest, ARecordWithMissingCrewOrUnknownBudgetItemsStillShows) {
  // The record has no second role, one unknown budget item where three are expected, and no award
  // flags at all. Every caption still appears, with nothing after it where the data is lacking.
  ProjectPtr damaged = Production(502, 10, 10);
  damaged->role2.reset();
  damaged->budgets = {999};
  damaged->wonAwards.clear();
  Details().ShowArchiveDetails(damaged);
  EXPECT_EQ(TextOf(Details().movieCast), "Role #1: Ann\nRole #2: \nDirector: Cy");
  EXPECT_EQ(TextOf(Details().movieBudget), "Location: \nSpecial Effects: \nCostumes: ");
  EXPECT_TRUE(Details().noAwardLabel->ActiveSelf());
}

}  // namespace
}  // namespace kt::testing
