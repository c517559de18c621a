# From the afternoon of the year's last day (career_ceremony.setup.cmake) to the award show's
# title: a panel is open across New Year and the next 06:00, and the show waits for it to close.
wait 3
tap TopBar/ShowPanel
wait 1
# Past New Year: from 14:00 of the year's last day to 02:30.
clock +1000
wait 5
# And past 06:00: the first licensing day takes the company up a level.
clock +400
wait 5
dump before.json
tap IAPSHOP/frame/header/CloseActivePanel
wait 1
dump title.json
