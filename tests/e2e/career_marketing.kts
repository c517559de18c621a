# A company with money promotes its coming movie: a radio campaign bought on the campaign screen,
# then, four game days later, the movie's hype has grown and it can have another.
wait 3
tap MARKETINGOVERVIEW
wait 1
dump list.json
tap MARKETINGOVERVIEW/frame/content/movieList/movieContainer/row1/buyButton
wait 1
dump details.json
tap MARKETINGDETAILS/frame/content/campaign1/startButton1
wait 1
dump running.json
tap MARKETINGONGOING/frame/header/CloseActivePanel
wait 1
clock +8000
wait 5
# Half an hour or more away opens the summary of what happened meanwhile: closed.
tap AwaySummary/card/CloseAway
wait 1
# The press wrote twice about the company's coming movies meanwhile, and a starting movie
# came out.
tap CloseNews
wait 2
tap CloseNews
wait 2
tap CloseNews
wait 2
tap MARKETINGOVERVIEW
wait 1
dump after.json
tap MARKETINGOVERVIEW/frame/content/movieList/movieContainer/row0/buyButton
wait 1
dump again.json
