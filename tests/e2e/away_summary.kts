# Ten minutes away tell nothing. Ten hours in the background are 450 game hours: the clock makes
# up its cap of 5 game days, and one panel says so, with the income by kind, the shows, the movie
# that came out and the news waiting. The news waits behind it; one tap closes it and the news
# follows.
wait 3
clock +600
wait 3
dump short.json
background
clock +36000
foreground
wait 3
expect AwaySummary/card/timeAway You were away for 10 hours.
expect AwaySummary/card/hoursRun The clock made up 5 days of game time.
expect AwaySummary/card/hoursSkipped It makes up at most 5 days at a time, so 13 days 18 hours went by without shows or income.
expect AwaySummary/card/released Out now: Feral Tulip
dump away.json
screenshot away.png
tap AwaySummary/card/CloseAway
wait 2
dump after.json
screenshot after.png
