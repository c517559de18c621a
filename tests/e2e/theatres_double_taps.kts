# A double tap is one press: a purchase button is tapped twice a frame apart, as a quick double
# click does, and buys once; a press of its own half a second later buys again. The storage's
# button stays where it is with the next step's price; the market's row is rebuilt under the
# finger with the next offer.
wait 3
expect TopBar/moneyDisplay 1,000,000$
tap BUYFOOD
wait 1
tap BUYFOOD/frame/content/storage/ShowCapacityPopup
wait 1
expect BUYFOOD/capacityPopup/card/DoUpgrade/label 3,400$
tap BUYFOOD/capacityPopup/card/DoUpgrade
tap BUYFOOD/capacityPopup/card/DoUpgrade
wait 1
expect BUYFOOD/capacityPopup/card/DoUpgrade/label 5,000$
expect TopBar/moneyDisplay 996,600$
tap BUYFOOD/capacityPopup/card/DoUpgrade
wait 1
expect BUYFOOD/capacityPopup/card/DoUpgrade/label 6,600$
expect TopBar/moneyDisplay 991,600$
tap BUYFOOD/capacityPopup/card/CloseCapacityPopup
wait 1
expect BUYFOOD/frame/content/storage/storageText Storage used: 0/450
dump food.json
tap BUYFOOD/frame/header/CloseActivePanel
wait 1
# A new release from the market.
tap BUYMOVIES
wait 1
dump market.json
tap BUYMOVIES/frame/content/movieList/movieContainer/row0/buyButton
tap BUYMOVIES/frame/content/movieList/movieContainer/row0/buyButton
wait 1
dump bought.json
tap BUYMOVIES/frame/header/CloseActivePanel
wait 1
