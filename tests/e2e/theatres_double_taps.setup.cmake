# A company with a million dollars and the wholesale market open.
string(JSON money GET "${game_json}" player money)
math(EXPR money "${money} + 980000")
string(JSON game_json SET "${game_json}" player money ${money})
string(JSON game_json SET "${game_json}" player unlockedMarket true)
