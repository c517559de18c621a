# With money to spend: buy a new release from the market and a second theatre, then plan a
# coming movie into the second theatre.
wait 3
expect TopBar/moneyDisplay 2,000,000$
tap BUYMOVIES
wait 1
dump market.json
tap BUYMOVIES/frame/content/movieList/movieContainer/row1/buyButton
wait 1
dump bought.json
tap BUYMOVIES/frame/header/CloseActivePanel
wait 1
# The room's "For sale" sign opens the sale, as its door does.
tap theatre1/forSale
wait 1
screenshot for_sale.png
expect BUYTHEATRE/frame/content/BuySelectedTheatre/label 50,000$
tap BUYTHEATRE/frame/content/BuySelectedTheatre
wait 1
dump second_theatre.json
tap MANAGETHEATRE/frame/header/CloseActivePanel
wait 1
tap MANAGEMOVIES
wait 1
dump owned.json
tap MANAGEMOVIES/frame/content/movieList/movieContainer/row1/buyButton
wait 1
tap MOVIEDETAILS/frame/content/theatreDetailContainer/content/row1/SelectTheatre
wait 1
dump scheduled.json
screenshot scheduled.png
