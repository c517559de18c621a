# A first start: the loading panel goes once the clock has landed, the top bar shows the new
# company at nine in the morning on its first day, and a panel opens and closes by taps.
frames 1
dump loading.json
wait 3
dump tower.json
expect TopBar/moneyDisplay 20,000$
expect TopBar/dateDisplay 1. Jan 1990
expect TopBar/timeDisplay 9:00<size=12><b>am
screenshot tower.png
# The guide's welcome and its first step take the taps until they are read.
tap tutorial/tutorialPopup
wait 0.5
tap tutorial/tutorialPopup
dump guided.json
tap TopBar/ShowPanel
frames 1
# Still fading: the shop shows only once the screen is black.
dump fading.json
wait 1
dump shop.json
expect IAPSHOP/frame/header/title Shop
# The shop's tip, the first time it opens.
dump shop_tip.json
tap tutorial/tutorialPopup
screenshot shop.png
tap IAPSHOP/frame/header/CloseActivePanel
wait 1
dump closed.json
expect TopBar/moneyDisplay 20,000$
