# Modernize the grown Grandeur: first decline, then confirm; its upgrades, extra seats and level
# start again and the ticket bonus is earned.
wait 3
tap theatre0/door
wait 1
expect MANAGETHEATRE/frame/content/info/seatsText Seats: 140
tap MANAGETHEATRE/frame/content/MODERNIZE
wait 1
dump ready.json
screenshot ready.png
tap MODERNIZE/frame/content/modernizeGroup/StartModernization
wait 1
tap SecurityQuestionPopup/card/no
wait 1
dump declined.json
tap MODERNIZE/frame/content/modernizeGroup/StartModernization
wait 1
tap SecurityQuestionPopup/card/yes
wait 1
dump modernized.json
screenshot modernized.png
tap MODERNIZE/frame/content/BackToTheatre
wait 1
dump theatre.json
tap MANAGETHEATRE/frame/content/THEATREUPGRADE
wait 1
tap THEATREUPGRADE/frame/content/ShowUpgrades0
wait 1
dump shop.json
