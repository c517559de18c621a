# A production started by taps and cancelled from its progress screen: the plain question is
# answered yes, 80% of the paid budget comes back to the dollar, the movie leaves My Movies and
# the overview starts a new project.
wait 3
include parts/production_basics.kts
include parts/production_script.kts
tap PROJECTSCRIPT/frame/content/PROJECTOVERVIEW
wait 1
include parts/production_cast.kts
tap PROJECTCAST/frame/content/PROJECTOVERVIEW
wait 1
include parts/production_budget.kts
tap PROJECTBUDGET/frame/content/PROJECTOVERVIEW
wait 1
dump overview.json
tap PROJECTOVERVIEW/frame/content/StartMovieProject
wait 1
dump started.json
# A few days into the production.
clock +1920
wait 1
# Half an hour or more away opens the summary of what happened meanwhile: closed.
tap AwaySummary/card/CloseAway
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
