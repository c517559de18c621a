# A production started by taps and cancelled from its progress screen: the plain question is
# answered yes, 80% of the paid budget comes back to the dollar, the movie leaves My Movies and
# the overview starts a new project.
wait 3
tap PROJECTOVERVIEW
wait 1
expect PROJECTOVERVIEW/frame/content/StartMovieProject/label ??? $
tap PROJECTOVERVIEW/frame/content/PROJECTBASICS
wait 1
tap PROJECTBASICS/frame/content/SelectGenre3
tap PROJECTBASICS/frame/content/ChangeMovieTitle
type Harbour Steel
wait 1
expect PROJECTBASICS/frame/content/ChangeMovieTitle/projectName Harbour Steel
expect PROJECTBASICS/frame/content/selectedGenre Action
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
tap PROJECTOVERVIEW/frame/content/PROJECTBUDGET
wait 1
tap PROJECTBUDGET/frame/content/category0/NextBudget
tap PROJECTBUDGET/frame/content/category1/NextBudget
tap PROJECTBUDGET/frame/content/category2/NextBudget
wait 1
tap PROJECTBUDGET/frame/content/PROJECTOVERVIEW
wait 1
dump overview.json
tap PROJECTOVERVIEW/frame/content/StartMovieProject
wait 1
dump started.json
# A few days into the production.
clock +1920
wait 1
dump running.json
tap PROJECTONGOING/frame/content/CancelMovieProduction
wait 1
expect SecurityQuestionPopup/card/questionLabel Warning: You will have to create a completely new movie and you will only get 80% of the original budget back.
tap SecurityQuestionPopup/card/yes
wait 1
dump cancelled.json
screenshot cancelled.png
expect PROJECTOVERVIEW/frame/content/StartMovieProject/label ??? $
tap PROJECTOVERVIEW/frame/header/CloseActivePanel
wait 1
tap MANAGEMOVIES
wait 1
dump owned.json
