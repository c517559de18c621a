# A new company whose theatre shows its first movie (Ski Course, out) with an empty snack stand;
# its second movie (Feral Tulip) comes out in two game days, its third in ten.
string(JSON movie GET "${game_json}" player boughtMovies 0 ID)
string(JSON game_json SET "${game_json}" player theatres 0 shownMovieID ${movie})
