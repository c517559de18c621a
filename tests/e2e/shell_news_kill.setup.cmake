# The Grandeur shows a movie and the company is a few dollars short of its second level.
string(JSON game_json SET "${game_json}" player theatres 0 shownMovieID 555)
string(JSON game_json SET "${game_json}" player company allTimeRevenue 2990)
