# The Grandeur shows a movie; popcorn sells at 3$ a piece.
string(JSON game_json SET "${game_json}" player theatres 0 shownMovieID 555)
string(JSON game_json SET "${game_json}" player food foodSellingPrice 0 300)
