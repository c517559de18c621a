# An established company with a million dollars for its first own movie; its revenue sits just
# past the start of level 40, so no level-up news comes between the taps.
string(JSON money GET "${game_json}" player money)
math(EXPR money "${money} + 1000000")
string(JSON game_json SET "${game_json}" player money ${money})
string(JSON game_json SET "${game_json}" player company allTimeRevenue 2260000)
string(JSON last GET "${game_json}" lastHypeEvent)
math(EXPR last "${last} + 86400000000000")
string(JSON game_json SET "${game_json}" lastHypeEvent ${last})
