# A company with a million dollars to make its first movie.
string(JSON money GET "${game_json}" player money)
math(EXPR money "${money} + 1000000")
string(JSON game_json SET "${game_json}" player money ${money})
# No press news while the script runs: the next press event is a hundred days of real time
# away, so only the premiere is shown at the release.
string(JSON last GET "${game_json}" lastHypeEvent)
math(EXPR last "${last} + 86400000000000")
string(JSON game_json SET "${game_json}" lastHypeEvent ${last})
