# Ten minutes away: no panel.
e2e_has(short.json "\"name\": \"AwaySummary\"" FALSE)
# The panel covers the news while it shows; once closed, the news comes.
e2e_has(away.json "\"path\": \"NewsPaper/parent\"" FALSE)
e2e_has(after.json "\"name\": \"AwaySummary\"" FALSE)
e2e_has(after.json "\"path\": \"NewsPaper/parent\"" TRUE)

# The income it tells is what the balance gained over the catch-up (nothing was spent), kind by
# kind adding up to the total; tickets paid for the shows.
e2e_money(short.json before)
e2e_money(away.json after)
set(sum 0)
foreach(kind Tickets Food Ads Licensing)
  e2e_text(away.json "AwaySummary/card/income${kind}Row/income${kind}" text)
  e2e_dollars("${text}" v)
  math(EXPR sum "${sum} + ${v}")
  if(kind STREQUAL "Tickets" AND NOT v GREATER 0)
    message(FATAL_ERROR "away_summary: the shows earned no tickets: ${text}")
  endif()
endforeach()
e2e_text(away.json "AwaySummary/card/incomeTotalRow/incomeTotal" total)
e2e_dollars("${total}" t)
math(EXPR gained "${after} - ${before}")
if(NOT sum EQUAL t OR NOT t EQUAL gained)
  message(FATAL_ERROR "away_summary: kinds add to ${sum}$, the total reads ${t}$, the balance gained ${gained}$")
endif()

# Five days of five shows, every one at an empty snack stand; news waits.
e2e_text(away.json "AwaySummary/card/shows" shows)
if(NOT shows STREQUAL "25 shows had no snacks to sell")
  message(FATAL_ERROR "away_summary: the shows read '${shows}'")
endif()
e2e_text(away.json "AwaySummary/card/waiting" waiting)
if(NOT waiting MATCHES "^Waiting for you: .*news stor")
  message(FATAL_ERROR "away_summary: what waits reads '${waiting}'")
endif()
