# A movie made by taps from the studio door to its premiere, then put on in the first theatre
# from My Movies (its details and the theatre rows), where its shows sell seats; the archive
# keeps it.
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
tap PROJECTONGOING/frame/header/CloseActivePanel
wait 1
# About 2,000 game hours of production, caught up 120 game hours (9,600 s) at a time.
clock +9600
wait 3
clock +9600
wait 3
clock +9600
wait 3
clock +9600
wait 3
clock +9600
wait 3
clock +9600
wait 3
clock +9600
wait 3
clock +9600
wait 3
clock +9600
wait 3
clock +9600
wait 3
clock +9600
wait 3
clock +9600
wait 3
clock +9600
wait 3
clock +9600
wait 3
clock +9600
wait 3
clock +9600
wait 3
clock +9600
wait 3
clock +9600
wait 3
clock +9600
wait 3
expect MoviePremiere/moviePremierePanel/card/movieTitle Harbour Steel
tap MoviePremiere/moviePremierePanel/card/ClosePremiere
wait 2
tap MANAGEMOVIES
wait 1
dump owned.json
expect MANAGEMOVIES/frame/content/movieList/movieContainer/row3/movieTitle Harbour Steel
tap MANAGEMOVIES/frame/content/movieList/movieContainer/row3/buyButton
wait 1
expect MOVIEDETAILS/frame/content/movieTitle Harbour Steel
tap MOVIEDETAILS/frame/content/theatreDetailContainer/content/row0/SelectTheatre
wait 1
dump planned.json
screenshot planned.png
tap MOVIEDETAILS/frame/header/CloseActivePanel
wait 1
# Two game days of shows (80 s a game hour).
clock +3840
wait 3
tap theatre0/door
wait 1
dump theatre.json
screenshot theatre.png
tap MANAGETHEATRE/frame/header/CloseActivePanel
wait 1
tap MOVIEARCHIVE
wait 1
dump archive.json
expect MOVIEARCHIVE/frame/content/movieList/movieListContainer/row0/movieTitle Harbour Steel
