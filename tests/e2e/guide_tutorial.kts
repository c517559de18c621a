# A new company guided by taps from the welcome to the end of the first-run guide: the white door,
# the first movie, the start theatre, a look at the theatre, the closing remark. Afterwards the
# movie's Delete button works.
wait 3
dump welcome.json
tap tutorial/tutorialPopup
expect tutorial/tutorialPopup/bubble/tutorialText First we'll go to 'Manage Movies' where you can see all movies that you currently own. Tap on the white door!
screenshot step1.png
wait 0.5
tap tutorial/tutorialPopup
dump step2.json
screenshot step2.png
tap MANAGEMOVIES
wait 1
# The movie list's tips, then the finger on the first movie.
expect tutorial/tutorialPopup/bubble/tutorialText Your goal: run a profitable movie company. Show movies, set good prices, buy more movies and theatres, make your own and win awards!
screenshot list_tip.png
tap tutorial/tutorialPopup
wait 0.5
tap tutorial/tutorialPopup
dump list.json
screenshot list.png
tap MANAGEMOVIES/frame/content/movieList/movieContainer/row0/buyButton
wait 1
tap tutorial/tutorialPopup
wait 0.5
tap tutorial/tutorialPopup
screenshot details.png
dump details_guided.json
tap MOVIEDETAILS/frame/content/theatreDetailContainer/content/row0/SelectTheatre
wait 1
expect tutorial/tutorialPopup/bubble/tutorialText Good you have assigned the movie. It will be shown during opening times. Now go back by tapping the square on the upper right!
tap tutorial/tutorialPopup
tap MOVIEDETAILS/frame/header/CloseActivePanel
wait 1
expect tutorial/tutorialPopup/bubble/tutorialText Now let's take a look at your theatre!
screenshot step3.png
tap tutorial/tutorialPopup
tap theatre0/door
wait 1
tap tutorial/tutorialPopup
wait 0.5
tap tutorial/tutorialPopup
wait 0.5
tap tutorial/tutorialPopup
dump theatre.json
tap MANAGETHEATRE/frame/header/CloseActivePanel
wait 1
expect tutorial/tutorialPopup/bubble/tutorialText One last thing: the time in our world proceeds even when you leave the game. So if you run out of stuff to do just come back later.
screenshot closing.png
tap tutorial/tutorialPopup
dump over.json
# The guide is over: the list opens without tips and the movie can be deleted.
tap MANAGEMOVIES
wait 1
tap MANAGEMOVIES/frame/content/movieList/movieContainer/row0/buyButton
wait 1
dump details.json
background
