# A movie made by taps from the studio door to its premiere, then put on in the first theatre
# from My Movies (its details and the theatre rows), where its shows sell seats; the archive
# keeps it.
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
# Two of the starting movies came out meanwhile: their news comes first.
tap CloseNews
wait 2
tap CloseNews
wait 2
expect MoviePremiere/moviePremierePanel/card/movieTitle Harbour Steel
wait 2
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
