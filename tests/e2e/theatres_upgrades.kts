# Buy the first two seat upgrades of the Grandeur, one after the other, and see its seats grow.
wait 3
expect TopBar/moneyDisplay 50,000$
tap theatre0/door
wait 1
expect MANAGETHEATRE/frame/content/info/seatsText Seats: 100
tap MANAGETHEATRE/frame/content/THEATREUPGRADE
wait 1
tap THEATREUPGRADE/frame/content/ShowUpgrades0
wait 1
dump shop.json
tap THEATREUPGRADE/frame/content/upgradeList/itemContainer/row0/BuyUpgrade
wait 1
dump first.json
tap THEATREUPGRADE/frame/content/upgradeList/itemContainer/row1/BuyUpgrade
wait 1
dump second.json
screenshot upgrades.png
tap THEATREUPGRADE/frame/content/BackToTheatre
wait 1
dump theatre.json
