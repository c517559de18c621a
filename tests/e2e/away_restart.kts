# Opened three hours after it was closed, the game catches up as it starts and says what the
# clock made up and what it left out; Back closes the panel as its button would.
wait 3
expect AwaySummary/card/timeAway You were away for 3 hours.
expect AwaySummary/card/hoursRun The clock made up 5 days of game time.
expect AwaySummary/card/hoursSkipped It makes up at most 5 days at a time, so 15 hours went by without shows or income.
back
wait 1
dump closed.json
