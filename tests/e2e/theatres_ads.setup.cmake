# Two theatres show a movie; the second is the Velvet Lantern with its 140 seats. At 1 pm both
# ask 30$ a ticket, which few will pay.
string(JSON game_json SET "${game_json}" player theatres 0 shownMovieID 555)
string(JSON game_json SET "${game_json}" player theatres 0 ticketPrices 1 30)
string(JSON second GET "${game_json}" player theatres 0)
string(JSON second SET "${second}" ID 1)
string(JSON second SET "${second}" theatreName "\"The Velvet Lantern\"")
string(JSON second SET "${second}" nrSeats 140)
string(JSON game_json SET "${game_json}" player theatres 1 "${second}")
