/*
 * Exercises the panel that picks one item in each of three budget categories and adds up the cost
 * with the cast's salaries. The item on display (setBudgets) and the item the project holds
 * (budgets, with its price in budgetNumbers) are separate, and they part when a locked item is
 * shown. Label 0 is the cast, labels 1 to 3 are the categories and label 4 is the total.
 */
#include "production/movie_project_budget.h"

#include <gtest/gtest.h>

#include "platform/format.h"
#include "production_fixture.h"
#include "state/config_tables.h"

namespace kt::testing {
namespace {

struct BudgetTest : ProductionFixture {
  MovieProjectBudget& Screen() { return *Production().budget; }
  void SetReputation(int32_t r) { Player().company->reputation = r; }
  std::string Label(size_t i) { return TextOf(Screen().budgetNumbers[i]); }
  UiObject& Arrow(int category, const char* which) {
    return *scene->Root().Find("panels/PROJECTBUDGET/frame/content/category" +
                               std::to_string(category) + "/" + which);
  }
  // Positions run on through the categories, five items apiece: 0 to 4, 5 to 9 and 10 to 14.
  const BudgetItem& Item(int position) {
    return scene->Tables().budgetItems[static_cast<size_t>(position)];
  }
};

TEST_F(BudgetTest, TheFirstTapOfAnUnchosenCategoryChoosesItsFirstItem) {
  Open(PanelType::PROJECTBUDGET);
  EXPECT_EQ(Label(0), "0$") << "no cast chosen";
  EXPECT_EQ(Label(4), "0$");
  for (int c = 0; c < kBudgetCategories; ++c) {
    EXPECT_EQ(Label(static_cast<size_t>(c) + 1), "0$");
    const int before = Saves();
    // Category 1 uses the back arrow to show that, with nothing chosen, either direction lands on
    // the first item instead of wrapping to the last.
    ASSERT_TRUE(Input::Tap(Arrow(c, c == 1 ? "PrevBudget" : "NextBudget")));
    EXPECT_EQ(Project().budgets[static_cast<size_t>(c)], c * 5) << c;
    EXPECT_EQ(Project().budgetNumbers[static_cast<size_t>(c)], Item(c * 5).itemCost);
    EXPECT_EQ(Label(static_cast<size_t>(c) + 1), FormatMoney(Item(c * 5).itemCost));
    EXPECT_GT(Saves(), before);
  }
  EXPECT_EQ(TextOf(Screen().budgetDescriptions[1]), Item(5).itemName);
  EXPECT_EQ(TextOf(Screen().budgetDescriptions[0]), "???") << "the picture stands for the location";
  EXPECT_EQ(Screen().locationImage->image->sprite, "location/0");
  EXPECT_EQ(Label(4), FormatMoney(Item(0).itemCost + Item(5).itemCost + Item(10).itemCost));
}

TEST_F(BudgetTest, TheArrowsWrapWithinTheirCategory) {
  // High enough that no lock gets in the way, so the project's choice follows each step.
  SetReputation(10'000);
  Open(PanelType::PROJECTBUDGET);
  Screen().NextBudget(0);  // chooses 0
  Screen().PrevBudget(0);
  // Wrapping stays inside the category: category 0 goes from 0 to 4, and category 2 below goes
  // from 10 to 14, not to 9.
  EXPECT_EQ(Project().budgets[0], 4) << "before the first comes the fifth";
  Screen().NextBudget(0);
  EXPECT_EQ(Project().budgets[0], 0) << "after the fifth comes the first";
  Screen().NextBudget(2);  // chooses 10
  Screen().PrevBudget(2);
  EXPECT_EQ(Project().budgets[2], 14);
  Screen().NextBudget(2);
  EXPECT_EQ(Project().budgets[2], 10);
  EXPECT_EQ(Screen().locationImage->image->sprite, "location/0");
}

TEST_F(BudgetTest, ALockedItemIsShownButNotChosen) {
  SetReputation(0);
  Open(PanelType::PROJECTBUDGET);
  Screen().NextBudget(1);  // 5, free
  Screen().NextBudget(1);  // 6, needs reputation
  ASSERT_GT(Item(6).repRequirement, 0);
  // The display has moved on to 6 while the project keeps 5 and its price. The price in brackets
  // belongs to the item shown, and the total is still built from the one held.
  EXPECT_EQ(Screen().setBudgets[1], 6);
  EXPECT_EQ(Project().budgets[1], 5);
  EXPECT_EQ(Project().budgetNumbers[1], Item(5).itemCost);
  EXPECT_TRUE(Screen().lockPanel[1]->ActiveSelf());
  EXPECT_EQ(TextOf(Screen().lockNumbers[1]), std::to_string(Item(6).repRequirement));
  EXPECT_EQ(Label(2), "(" + FormatMoney(Item(6).itemCost) + ")");
  EXPECT_EQ(Label(4), FormatMoney(Item(5).itemCost)) << "the total keeps the item held";
  EXPECT_EQ(TextOf(Screen().budgetDescriptions[1]), Item(6).itemName);

  // Reputation gained later: the item must be stepped onto again.
  SetReputation(Item(6).repRequirement);
  Open(PanelType::PROJECTOVERVIEW);
  Open(PanelType::PROJECTBUDGET);
  EXPECT_EQ(Screen().setBudgets[1], 5) << "reopened on the project's choice";
  EXPECT_FALSE(Screen().lockPanel[1]->ActiveSelf());
  Screen().NextBudget(1);
  EXPECT_EQ(Project().budgets[1], 6);
}

TEST_F(BudgetTest, SalariesOfTheChosenCastCountTowardsTheTotal) {
  Project().role1 = Member(8'600);
  Project().director = Member(6'300);
  Open(PanelType::PROJECTBUDGET);
  // 8,600 + 6,300; the empty second role adds nothing.
  EXPECT_EQ(Label(0), "14,900$");
  Screen().NextBudget(0);
  EXPECT_EQ(Label(4), FormatMoney(14'900 + Item(0).itemCost));
}

TEST_F(BudgetTest, ChoicesOutsideTheirCategoryInADamagedSaveCountAsNone) {
  // 7 is a real item but belongs to category 1, so category 0 must refuse it. -1 means no choice,
  // and 99 lies past the last item.
  Project().budgets = {7, -1, 99};
  Open(PanelType::PROJECTBUDGET);
  EXPECT_EQ(Screen().setBudgets[0], -1);
  EXPECT_EQ(Label(1), "0$");
  EXPECT_EQ(Label(3), "0$");
  // A refused choice behaves like an unchosen category, so the first step lands on item 0 and
  // stores its price again.
  Screen().NextBudget(0);
  EXPECT_EQ(Project().budgets[0], 0);
  EXPECT_EQ(Project().budgetNumbers[0], Item(0).itemCost);
}

}  // namespace
}  // namespace kt::testing
