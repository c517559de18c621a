# A company making its first movie, out 90 game hours from now, while its theatre shows a
# campaign that ends in 10 game hours. At the clock's 45 game hours a real hour the premiere is
# 120 minutes away and the campaign's end 14 + 5 = 19 minutes.
string(JSON now GET "${game_json}" time)
math(EXPR release "${now} + 90")
math(EXPR adEnd "${now} + 10")
string(JSON game_json SET "${game_json}" player currentProject movie releaseTime ${release})
string(JSON game_json SET "${game_json}" player currentProject movie genre 0)
string(JSON game_json SET "${game_json}" player currentProject movie movieTitle "\"Our Premiere\"")
string(JSON game_json SET "${game_json}" player ads 0 endTime ${adEnd})
string(JSON adID GET "${game_json}" player ads 0 ID)
string(JSON game_json SET "${game_json}" player theatres 0 shownAdID ${adID})
