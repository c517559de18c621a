/*
 * Writes one production's record into the text objects and award badges of its panel.
 * ShowArchiveDetails does the whole fill in one pass and keeps nothing of the production
 * afterwards. Data that is missing from the save, such as a crew member, a budget choice or an
 * award flag, shows as blank or not won.
 */
#include "market/movie_archive_details.h"

#include "platform/format.h"
#include "state/budget_table.h"

namespace kt {

namespace {

// Neither colour tag is closed, so the coloured amount has to stay the last thing in the text.
const char* const kLossMarkUp = "<color=#aa0000>";
const char* const kProfitMarkUp = "<color=#1C7E1C>";

// An empty role gives an empty name, so its label still appears.
std::string NameOf(const CrewPtr& crew) { return crew ? crew->crewName.str() : std::string(); }

// The item a production chose in budget category `category`; "" when the save names no item the
// table has.
std::string BudgetItemName(const std::vector<BudgetItem>& items, const MovieProjectData& p,
                           size_t category) {
  if (category >= p.budgets.size()) return "";
  // The saved number is an index into the whole item table, not a position within its category.
  // With 10 items, 9 names the last one, while 10 and -1 both give "".
  const int32_t item = p.budgets[category];
  if (item < 0 || static_cast<size_t>(item) >= items.size()) return "";
  return items[static_cast<size_t>(item)].itemName;
}

}  // namespace

// Keeps a reference to budgetItems, so the table must outlive this object.
MovieArchiveDetails::MovieArchiveDetails(const std::vector<BudgetItem>& budgetItems,
                                         const MovieArchiveDetailsObjects& o)
    : movieTitle(o.movieTitle),
      movieScript(o.movieScript),
      movieScriptGrade(o.movieScriptGrade),
      movieCast(o.movieCast),
      movieCastGrade(o.movieCastGrade),
      movieBudget(o.movieBudget),
      movieFinance(o.movieFinance),
      awardObjects(o.awardObjects),
      noAwardLabel(o.noAwardLabel),
      budgetItems_(budgetItems) {}

// Breaking even counts as a profit. A budget of 500000 with fees of 200000 gives -300000 in the
// loss colour. The subtraction is done in 64 bits because the fees are.
std::string MovieArchiveDetails::FinanceText(int32_t finalBudget, int64_t allTimeLicensingFees) {
  return "Production Cost: " + FormatMoney(finalBudget) +
         "\nLicensing Revenue: " + FormatMoney(allTimeLicensingFees) +
         "\nProfit: " + (allTimeLicensingFees < finalBudget ? kLossMarkUp : kProfitMarkUp) +
         FormatMoney(allTimeLicensingFees - finalBudget);
}

void MovieArchiveDetails::ShowArchiveDetails(ProjectPtr toShow) {
  if (!toShow) return;
  const MovieProjectData& p = *toShow;
  movieTitle->GetText().text = p.movie ? p.movie->movieTitle.str() : std::string();
  // Stored with the script screen's mark on the word last edited; here nothing is being edited.
  movieScript->GetText().text = ScriptWithoutEditMark(p.fullScriptText);
  movieScriptGrade->GetText().text = p.scriptRating;
  movieCast->GetText().text = "Role #1: " + NameOf(p.role1) + "\nRole #2: " + NameOf(p.role2) +
                              "\nDirector: " + NameOf(p.director);
  movieCastGrade->GetText().text = p.crewFitRating;
  movieBudget->GetText().text = "Location: " + BudgetItemName(budgetItems_, p, 0) +
                                "\nSpecial Effects: " + BudgetItemName(budgetItems_, p, 1) +
                                "\nCostumes: " + BudgetItemName(budgetItems_, p, 2);
  movieFinance->GetText().text = FinanceText(p.finalBudget, p.allTimeLicensingFees);

  bool anyAward = false;
  for (size_t i = 0; i < awardObjects.size(); ++i) {
    // wonAwards may be shorter than the badge array; categories past its end count as not won.
    const bool won = i < p.wonAwards.size() && p.wonAwards[i];
    // A category without a badge object is skipped here, but a win in it still hides noAwardLabel.
    if (awardObjects[i]) awardObjects[i]->SetActive(won);
    anyAward = anyAward || won;
  }
  noAwardLabel->SetActive(!anyAward);
}

}  // namespace kt
