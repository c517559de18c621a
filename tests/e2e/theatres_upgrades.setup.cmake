# The Grandeur has earned 100,000$ (theatre level 29) and the company has 50,000$.
string(JSON game_json SET "${game_json}" player theatres 0 totalRevenue 100000)
string(JSON money GET "${game_json}" player money)
math(EXPR money "${money} + 30000")
string(JSON game_json SET "${game_json}" player money ${money})
