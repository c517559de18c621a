/*
 * Lets the player step through the items of three budget categories and shows what the production
 * will cost. Two states run side by side: setBudgets is the item on display, while the project's
 * budgets hold the item really chosen. They differ while a locked item is displayed. An arrow
 * calls Step, which moves the display, stores the item if the rules allow it, and ends in
 * UpdateBudgets to redraw everything. OnShown brings the display back to the project's choices.
 */
#include "production/movie_project_budget.h"

#include <stdexcept>
#include <utility>

#include "platform/format.h"
#include "state/data_manager.h"

namespace kt {

namespace {

constexpr int kPerCategory = BudgetDataBase::kItemsPerCategory;
// Label 0 is the cast and label 4 the total; category c uses label c + 1 in between.
constexpr size_t kCastLabel = 0;
constexpr size_t kTotalLabel = 4;
const char* const kUnknown = "???";
const Color kInvisible{0, 0, 0, 0};
const Color kFullWhite{1, 1, 1, 1};

}  // namespace

MovieProjectBudget::MovieProjectBudget(DataManager& data, std::vector<BudgetItem> config,
                                       std::vector<std::string> sprites,
                                       const MovieProjectBudgetObjects& o)
    : ShownWatcher(Required(o.panel, "panel")),
      budgetNumbers(o.budgetNumbers),
      budgetDescriptions(o.budgetDescriptions),
      locationImage(&Required(o.locationImage, "location picture")),
      locationSprites(std::move(sprites)),
      lockPanel(o.lockPanel),
      lockNumbers(o.lockNumbers),
      budgetConfig(std::move(config)),
      data_(data) {
  // The items lie in one flat list of 3 x 5 = 15, where category c owns positions 5c to 5c + 4.
  if (budgetConfig.size() != static_cast<size_t>(kBudgetCategories * kPerCategory))
    throw std::invalid_argument("the budget screen needs five items per category");
  if (locationSprites.size() != static_cast<size_t>(kPerCategory))
    throw std::invalid_argument("the budget screen needs a picture per location");
  for (UiObject* label : budgetNumbers) Required(label, "budget label");
  for (int c = 0; c < kBudgetCategories; ++c) {
    const size_t i = static_cast<size_t>(c);
    Required(budgetDescriptions[i], "description");
    Required(lockPanel[i], "lock overlay");
    Required(lockNumbers[i], "lock label");
    taps_.push_back(Required(o.nextButtons[i], "next arrow").OnTap([this, c] { NextBudget(c); }));
    taps_.push_back(Required(o.prevButtons[i], "prev arrow").OnTap([this, c] { PrevBudget(c); }));
  }
}

// The other methods reach the project through here, so they can index its arrays by category
// without checking their length.
MovieProjectData& MovieProjectBudget::Project() const {
  const ProjectPtr& project = data_.world.Player().currentProject;
  if (!project) throw std::logic_error("the player has no movie project");
  // Older or damaged records may hold shorter arrays; the screen needs all three.
  project->budgets.resize(kBudgetCategories, -1);
  project->budgetNumbers.resize(kBudgetCategories, 0);
  return *project;
}

// Without a company the reputation counts as 0, so items that require more are locked.
int32_t MovieProjectBudget::Reputation() const {
  const CompanyPtr& company = data_.world.Player().company;
  return company ? company->reputation : 0;
}

// Positions count across the whole list: category 1 owns 5 to 9, so 4 or 10 gives null there. The
// -1 of an empty choice gives null in every category.
const BudgetItem* MovieProjectBudget::ItemOf(int category, int32_t position) const {
  const int32_t first = category * kPerCategory;
  if (position < first || position >= first + kPerCategory) return nullptr;
  return &budgetConfig[static_cast<size_t>(position)];
}

// Drops a locked item left on display from an earlier visit; an invalid choice is displayed as
// none.
void MovieProjectBudget::OnShown() {
  const MovieProjectData& project = Project();
  for (int c = 0; c < kBudgetCategories; ++c) {
    const int32_t chosen = project.budgets[static_cast<size_t>(c)];
    setBudgets[static_cast<size_t>(c)] = ItemOf(c, chosen) ? chosen : -1;
  }
  UpdateBudgets();
}

void MovieProjectBudget::NextBudget(int category) { Step(category, 1); }
void MovieProjectBudget::PrevBudget(int category) { Step(category, -1); }

void MovieProjectBudget::Step(int category, int by) {
  if (category < 0 || category >= kBudgetCategories) return;
  const size_t c = static_cast<size_t>(category);
  const int32_t first = category * kPerCategory;
  const int32_t chosen = Project().budgets[c];
  // While the project holds no valid item, either arrow leads to the category's first one.
  if (!ItemOf(category, chosen)) {
    // The first step chooses the first item, which needs no reputation.
    setBudgets[c] = first;
  } else {
    // Stepping starts from the item on display, not the one chosen, so the arrows can move past
    // locked items.
    const int32_t shown = ItemOf(category, setBudgets[c]) ? setBudgets[c] : chosen;
    // Wraps within the category. In category 1, next from 9 gives 5 + (4 + 1 + 5) % 5 = 5, and
    // previous from 5 gives 5 + (0 - 1 + 5) % 5 = 9. Adding kPerCategory keeps the left side from
    // going negative, where % would give a negative result.
    setBudgets[c] = first + ((shown - first + by + kPerCategory) % kPerCategory);
  }
  // A locked item is only shown: the project keeps what it had.
  if (CheckChooseBudget(data_.world, category, setBudgets[c]))
    DoChooseBudget(data_.world, category, setBudgets[c]);
  UpdateBudgets();
}

// Redraws all labels from setBudgets, but adds up only what the project would pay. With a locked
// item of 500 on display and one of 200 held, the label reads 500 in brackets and the total grows
// by 200; with nothing held it grows by nothing.
void MovieProjectBudget::UpdateBudgets() {
  const MovieProjectData& project = Project();
  int64_t total = CastSalaries(project);
  budgetNumbers[kCastLabel]->GetText().text = FormatMoney(total);
  for (int c = 0; c < kBudgetCategories; ++c) {
    const size_t i = static_cast<size_t>(c);
    Text& cost = budgetNumbers[i + 1]->GetText();
    const BudgetItem* item = ItemOf(c, setBudgets[i]);
    if (!item) {
      budgetDescriptions[i]->GetText().text = kUnknown;
      cost.text = FormatMoney(0);
      lockPanel[i]->Hide();
      if (c == 0) locationImage->GetImage().tint = kInvisible;
      continue;
    }
    if (c == 0) {
      Image& picture = locationImage->GetImage();
      // Category 0 starts at position 0, so its positions 0 to 4 serve directly as picture
      // indexes.
      picture.sprite = locationSprites[static_cast<size_t>(setBudgets[i])];
      picture.tint = kFullWhite;
    } else {
      budgetDescriptions[i]->GetText().text = item->itemName;
    }
    if (Reputation() < item->repRequirement) {
      lockPanel[i]->Show();
      lockNumbers[i]->GetText().text = std::to_string(item->repRequirement);
      cost.text = "(" + FormatMoney(item->itemCost) + ")";
      if (const BudgetItem* held = ItemOf(c, project.budgets[i])) total += held->itemCost;
    } else {
      lockPanel[i]->Hide();
      cost.text = FormatMoney(item->itemCost);
      total += item->itemCost;
    }
  }
  budgetNumbers[kTotalLabel]->GetText().text = FormatMoney(total);
}

}  // namespace kt
