# A company with two million dollars to spend.
string(JSON money GET "${game_json}" player money)
math(EXPR money "${money} + 1980000")
string(JSON game_json SET "${game_json}" player money ${money})
