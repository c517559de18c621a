# From the overview: the first step of each budget category; stays on the budget screen.
tap PROJECTOVERVIEW/frame/content/PROJECTBUDGET
wait 1
tap PROJECTBUDGET/frame/content/category0/NextBudget
tap PROJECTBUDGET/frame/content/category1/NextBudget
tap PROJECTBUDGET/frame/content/category2/NextBudget
wait 1
