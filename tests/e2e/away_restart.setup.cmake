# The game was closed three hours ago (135 game hours at 45 an hour, 15 beyond the cap of 120),
# with its theatre showing its first movie.
string(JSON movie GET "${game_json}" player boughtMovies 0 ID)
string(JSON game_json SET "${game_json}" player theatres 0 shownMovieID ${movie})
string(JSON last GET "${game_json}" lastUpdate)
math(EXPR last "${last} - 3 * 3600 * 10000000")
string(JSON game_json SET "${game_json}" lastUpdate ${last})
