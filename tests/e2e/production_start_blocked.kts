# The start button stays shut while a step is missing and while the company cannot pay: the title
# and genre, the script and the cast are done but not the budget; then the budget too, on a
# company with only 1,000$.
wait 3
include parts/production_basics.kts
include parts/production_script.kts
tap PROJECTSCRIPT/frame/content/PROJECTOVERVIEW
wait 1
include parts/production_cast.kts
tap PROJECTCAST/frame/content/PROJECTOVERVIEW
wait 1
dump missing.json
screenshot missing.png
expect PROJECTOVERVIEW/frame/content/StartMovieProject/label ??? $
include parts/production_budget.kts
tap PROJECTBUDGET/frame/content/PROJECTOVERVIEW
wait 1
dump short.json
screenshot short.png
# Closing and opening again from the studio door asks the same.
tap PROJECTOVERVIEW/frame/header/CloseActivePanel
wait 1
tap PROJECTOVERVIEW
wait 1
dump again.json
