# An established company with a million dollars for its first own movie. Its revenue sits just
# past the start of level 40, about 300,000$ short of the next level, so the release's sales
# bring no level-up news in front of the screens the script taps.
string(JSON money GET "${game_json}" player money)
math(EXPR money "${money} + 1000000")
string(JSON game_json SET "${game_json}" player money ${money})
string(JSON game_json SET "${game_json}" player company allTimeRevenue 2260000)
# No press news while the script runs: the next press event is a hundred days of real time
# away.
string(JSON last GET "${game_json}" lastHypeEvent)
math(EXPR last "${last} + 86400000000000")
string(JSON game_json SET "${game_json}" lastHypeEvent ${last})
