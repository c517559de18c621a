# A first run that saves; its check then damages both save files and starts the game again
# with shell_damaged_save.replay.
wait 3
expect TopBar/moneyDisplay 20,000$
