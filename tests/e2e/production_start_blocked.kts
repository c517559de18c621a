# The start button stays shut while a step is missing and while the company cannot pay: the title
# and genre, the script and the cast are done but not the budget; then the budget too, on a
# company with only 1,000$.
wait 3
tap PROJECTOVERVIEW
wait 1
tap PROJECTOVERVIEW/frame/content/PROJECTBASICS
wait 1
tap PROJECTBASICS/frame/content/SelectGenre3
tap PROJECTBASICS/frame/content/ChangeMovieTitle
type Harbour Steel
wait 1
tap PROJECTBASICS/frame/content/PROJECTOVERVIEW
wait 1
tap PROJECTOVERVIEW/frame/content/PROJECTSCRIPT
wait 1
tap PROJECTSCRIPT/frame/content/wordArea/wordList/content/row1
tap PROJECTSCRIPT/frame/content/slotCard/NextWord
wait 1
tap PROJECTSCRIPT/frame/content/wordArea/wordList/content/row2
wait 1
tap PROJECTSCRIPT/frame/content/PROJECTOVERVIEW
wait 1
tap PROJECTOVERVIEW/frame/content/PROJECTCAST
wait 1
tap PROJECTCAST/frame/content/memberArea/memberList/content/row0
wait 1
tap PROJECTCAST/frame/content/CategoryButtonPressed1
wait 1
tap PROJECTCAST/frame/content/memberArea/memberList/content/row0
wait 1
tap PROJECTCAST/frame/content/CategoryButtonPressed2
wait 1
tap PROJECTCAST/frame/content/memberArea/memberList/content/row0
wait 1
tap PROJECTCAST/frame/content/PROJECTOVERVIEW
wait 1
dump missing.json
screenshot missing.png
expect PROJECTOVERVIEW/frame/content/StartMovieProject/label ??? $
tap PROJECTOVERVIEW/frame/content/PROJECTBUDGET
wait 1
tap PROJECTBUDGET/frame/content/category0/NextBudget
tap PROJECTBUDGET/frame/content/category1/NextBudget
tap PROJECTBUDGET/frame/content/category2/NextBudget
wait 1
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
