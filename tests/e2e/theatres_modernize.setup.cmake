# The Grandeur has grown past level 300 with two seat upgrades and a screen upgrade; the company
# has 1,020,000$.
string(JSON game_json SET "${game_json}" player theatres 0 totalRevenue 2000000)
string(JSON game_json SET "${game_json}" player theatres 0 boughtUpgrades "[0, 1, 6]")
string(JSON game_json SET "${game_json}" player theatres 0 nrSeats 140)
string(JSON money GET "${game_json}" player money)
math(EXPR money "${money} + 1000000")
string(JSON game_json SET "${game_json}" player money ${money})
