# A new company's first show, by taps: the movie list behind the white door, the first movie,
# The Grandeur's row; the 10:00 show sells tickets, the room shows the genre and the fill; a
# higher ticket price sells fewer seats.
wait 3
tap MANAGEMOVIES
wait 1
tap MANAGEMOVIES/frame/content/movieList/movieContainer/row0/buyButton
wait 1
expect MOVIEDETAILS/frame/content/movieTitle Ski Course
tap MOVIEDETAILS/frame/content/theatreDetailContainer/content/row0/SelectTheatre
wait 1
expect MOVIEDETAILS/frame/content/theatreDetailContainer/content/row0/showingMovie Showing: Ski Course
tap MOVIEDETAILS/frame/header/CloseActivePanel
wait 1
expect TopBar/moneyDisplay 20,000$
# One game hour: 09:00 to the 10:00 show.
clock +80
wait 3
dump after_show.json
screenshot after_show.png
tap theatre0/door
wait 1
expect MANAGETHEATRE/frame/content/showingText Showing: Ski Course
dump theatre.json
expect MANAGETHEATRE/frame/content/slot0/ticketPriceText 4$
expect MANAGETHEATRE/frame/content/slot0/ticketSoldText Sold: 100%
tap MANAGETHEATRE/frame/content/slot0/up
tap MANAGETHEATRE/frame/content/slot0/up
tap MANAGETHEATRE/frame/content/slot0/up
tap MANAGETHEATRE/frame/content/slot0/up
tap MANAGETHEATRE/frame/content/slot0/up
tap MANAGETHEATRE/frame/content/slot0/up
tap MANAGETHEATRE/frame/content/slot0/up
tap MANAGETHEATRE/frame/content/slot0/up
expect MANAGETHEATRE/frame/content/slot0/ticketPriceText 12$
dump raised.json
screenshot theatre.png
tap MANAGETHEATRE/frame/header/CloseActivePanel
wait 1
