# A level-up reached while a panel is open waits for the panel to close, then shows its
# newspaper and pays its bonus once.
wait 3
expect TopBar/moneyDisplay 20,000$
tap TopBar/ShowPanel
wait 1
# One game hour: the 10:00 show sells tickets and takes the company to level 2.
clock +80
wait 3
dump panel_open.json
tap IAPSHOP/frame/header/CloseActivePanel
wait 3
dump news.json
screenshot news.png
expect NewsPaper/parent/rotateAni/bonusPanel/bonusAmountDisplay +11,000$ added
wait 1
tap CloseNews
wait 2
dump after_news.json
wait 5
dump later.json
