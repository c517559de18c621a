# A first movie made by taps from the studio door: genre and title, a script, two actors and a
# director, the budget; started and paid, counted down to its release, premiered, then found
# among the owned movies and in the archive.
wait 3
include parts/production_basics.kts
include parts/production_script.kts
screenshot script.png
tap PROJECTSCRIPT/frame/content/PROJECTOVERVIEW
wait 1
include parts/production_cast.kts
dump cast.json
screenshot cast.png
tap PROJECTCAST/frame/content/PROJECTOVERVIEW
wait 1
include parts/production_budget.kts
dump budget.json
screenshot budget.png
tap PROJECTBUDGET/frame/content/PROJECTOVERVIEW
wait 1
dump overview.json
screenshot overview.png
tap PROJECTOVERVIEW/frame/content/StartMovieProject
wait 1
dump started.json
screenshot ongoing.png
tap PROJECTONGOING/frame/header/CloseActivePanel
wait 1
# About 2,000 game hours of production, caught up 120 game hours (9,600 s) at a time.
clock +9600
wait 3
# Half an hour or more away opens the summary of what happened meanwhile: closed.
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
clock +9600
wait 3
tap AwaySummary/card/CloseAway
wait 1
# Two of the starting movies came out meanwhile: their news comes first.
tap CloseNews
wait 2
tap CloseNews
wait 2
expect MoviePremiere/moviePremierePanel/card/movieTitle Harbour Steel
wait 3
screenshot premiere.png
dump premiere.json
tap MoviePremiere/moviePremierePanel/card/ClosePremiere
wait 1
dump after_premiere.json
# A hundred days of shows, and the movie's first days of licensing in the catch-up of its
# release, took the company up six levels, each with its news and bonus.
expect NewsPaper/parent/rotateAni/newsContent Ambermere Film Works is so successful, it reached a whole new level: 2
tap NewsPaper/parent/rotateAni/CloseNews
wait 2
expect NewsPaper/parent/rotateAni/newsContent Ambermere Film Works is so successful, it reached a whole new level: 3
tap NewsPaper/parent/rotateAni/CloseNews
wait 2
expect NewsPaper/parent/rotateAni/newsContent Ambermere Film Works is so successful, it reached a whole new level: 4
tap NewsPaper/parent/rotateAni/CloseNews
wait 2
expect NewsPaper/parent/rotateAni/newsContent Ambermere Film Works is so successful, it reached a whole new level: 5
tap NewsPaper/parent/rotateAni/CloseNews
wait 2
expect NewsPaper/parent/rotateAni/newsContent Ambermere Film Works is so successful, it reached a whole new level: 6
tap NewsPaper/parent/rotateAni/CloseNews
wait 2
expect NewsPaper/parent/rotateAni/newsContent Ambermere Film Works is so successful, it reached a whole new level: 7
tap NewsPaper/parent/rotateAni/CloseNews
wait 2
tap MANAGEMOVIES
wait 1
dump owned.json
screenshot owned.png
expect MANAGEMOVIES/frame/content/movieList/movieContainer/row3/movieTitle Harbour Steel
expect MANAGEMOVIES/frame/content/movieList/movieContainer/row3/movieRating 13
tap MANAGEMOVIES/frame/header/CloseActivePanel
wait 1
tap MOVIEARCHIVE
wait 1
dump archive.json
screenshot archive.png
expect MOVIEARCHIVE/frame/content/movieList/movieListContainer/row0/movieTitle Harbour Steel
# Its record: the script reads as a finished sentence, no word marked as being edited.
tap MOVIEARCHIVE/frame/content/movieList/movieListContainer/row0/buyButton
wait 1
screenshot archive_details.png
