# A new game buys the low time boost with its start money and the high one in the sandbox store;
# the clock then runs 45 + 3 + 30 game hours per real hour. A money pack pays its amount once.
wait 3
expect TopBar/moneyDisplay 20,000$
expect TopBar/dateDisplay 1. Jan 1990
tap towerContent/*/TIMEMACHINE
wait 1
expect TIMEMACHINE/frame/content/low/lowOffer/lowPrice 20,000$
tap lowPriceBtn
wait 1
expect TopBar/moneyDisplay 0$
expect TIMEMACHINE/frame/content/low/lowRunning/lowTimeLeft Active for: 3d0h
tap highPriceBtn
wait 1
# The store's question is the game's own dialog: what the boost does and what it costs.
expect SecurityQuestionPopup/card/questionTitle Buy the time boost?
screenshot boost_question.png
tap SecurityQuestionPopup/card/yes
wait 1
expect TIMEMACHINE/frame/content/high/highRunning/highTimeLeft Active for: 4d0h
screenshot time_machine.png
tap TIMEMACHINE/frame/header/CloseActivePanel
wait 1
tap ShowPanel
wait 1
expect IAPSHOP/frame/content/itemList/itemContainer/row0/dollarDisplay 50,000$
tap row0/getIAPBtn
wait 1
expect SecurityQuestionPopup/card/questionTitle Buy this money pack?
screenshot pack_question.png
tap SecurityQuestionPopup/card/no
wait 1
expect IAPSHOP/frame/content/storeStatus Purchase cancelled.
expect TopBar/moneyDisplay 0$
tap row0/getIAPBtn
wait 1
tap SecurityQuestionPopup/card/yes
wait 1
expect TopBar/moneyDisplay 50,000$
expect IAPSHOP/frame/content/storeStatus +50,000$
screenshot shop.png
tap IAPSHOP/frame/header/CloseActivePanel
wait 1
clock +3600
wait 5
expect TopBar/dateDisplay 4. Jan 1990
expect TopBar/moneyDisplay 50,000$
