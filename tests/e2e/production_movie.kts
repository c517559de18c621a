# A first movie made by taps from the studio door: genre and title, a script, two actors and a
# director, the budget; started and paid, counted down to its release, premiered, then found
# among the owned movies and in the archive.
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
screenshot script.png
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
dump cast.json
screenshot cast.png
tap PROJECTCAST/frame/content/PROJECTOVERVIEW
wait 1
tap PROJECTOVERVIEW/frame/content/PROJECTBUDGET
wait 1
tap PROJECTBUDGET/frame/content/category0/NextBudget
tap PROJECTBUDGET/frame/content/category1/NextBudget
tap PROJECTBUDGET/frame/content/category2/NextBudget
wait 1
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
wait 3
screenshot premiere.png
dump premiere.json
tap MoviePremiere/moviePremierePanel/card/ClosePremiere
wait 1
dump after_premiere.json
# A hundred days of shows took the company up five levels, each with its news and bonus.
expect NewsPaper/parent/rotateAni/newsContent Ruzeziviv Udiruror is so successful, it reached a whole new level: 2
tap NewsPaper/parent/rotateAni/CloseNews
wait 2
expect NewsPaper/parent/rotateAni/newsContent Ruzeziviv Udiruror is so successful, it reached a whole new level: 3
tap NewsPaper/parent/rotateAni/CloseNews
wait 2
expect NewsPaper/parent/rotateAni/newsContent Ruzeziviv Udiruror is so successful, it reached a whole new level: 4
tap NewsPaper/parent/rotateAni/CloseNews
wait 2
expect NewsPaper/parent/rotateAni/newsContent Ruzeziviv Udiruror is so successful, it reached a whole new level: 5
tap NewsPaper/parent/rotateAni/CloseNews
wait 2
expect NewsPaper/parent/rotateAni/newsContent Ruzeziviv Udiruror is so successful, it reached a whole new level: 6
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
