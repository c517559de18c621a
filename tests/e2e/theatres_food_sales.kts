# Buy popcorn at the food market, let the 10 am show sell some of it, and read the show's ticket
# and food revenue off the theatre's statistics.
wait 3
expect TopBar/moneyDisplay 20,000$
tap BUYFOOD
wait 1
tap BUYFOOD/frame/content/itemList/itemContainer/row0/BuyMore
wait 1
tap BUYFOOD/buyPopup/card/IncreaseNumber
tap BUYFOOD/buyPopup/card/IncreaseNumber
wait 1
dump popup.json
tap BUYFOOD/buyPopup/card/BuySelectedAmount
wait 1
dump bought.json
tap BUYFOOD/frame/header/CloseActivePanel
wait 1
dump before_show.json
# One game hour: the 10 am show.
clock +80
wait 3
dump after_show.json
tap theatre0/door
wait 1
tap MANAGETHEATRE/frame/content/OpenStatistics
wait 1
tap THEATRESTATS/frame/content/revenue/revenueTab2
wait 1
dump food_revenue.json
tap THEATRESTATS/frame/content/revenue/revenueTab1
wait 1
dump ticket_revenue.json
tap THEATRESTATS/frame/header/CloseActivePanel
wait 1
tap BUYFOOD
wait 1
dump food_after.json
screenshot food_after.png
