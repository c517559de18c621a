# The phone's back key in the middle of the award show: the show ends at once, the prizes it
# settled when it began stay paid (all of them, revealed or not), and the news behind it comes
# next.
include parts/award_show_begins.kts
wait 2
tap AwardCeremony/awardPanel/card/stage/envelope
wait 1
dump reveal0.json
back
wait 1
dump after.json
back
wait 1
dump closed.json
