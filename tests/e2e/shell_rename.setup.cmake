# A rich company whose theatre carries a long name: an eleven-digit balance, a 40-character name.
string(JSON money GET "${game_json}" player money)
math(EXPR money "${money} + 12345658901")
string(JSON game_json SET "${game_json}" player money ${money})
string(JSON game_json SET "${game_json}" player theatres 0 theatreName
       "\"The Grand Imperial Palace of Moving Pics\"")
