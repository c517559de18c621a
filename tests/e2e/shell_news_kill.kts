# A level-up reached while a panel is open, and the game ends there, killed before the news could
# show: the check file starts the game again (shell_news_kill.replay), where the news shows and
# pays its bonus once, and once more, where nothing is left to show or pay.
wait 3
expect TopBar/moneyDisplay 20,000$
tap TopBar/ShowPanel
wait 1
# One game hour: the 10:00 show sells tickets and takes the company to level 2.
clock +80
wait 3
dump killed.json
