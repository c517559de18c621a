# The show's tickets are what the top bar gained (no food stock, no ad yet).
e2e_text(after_show.json "TopBar/moneyDisplay" money)
e2e_text(theatre.json "panels/MANAGETHEATRE/frame/content/info/revenueText" revenue)
e2e_dollars("${money}" m)
e2e_dollars("${revenue}" r)
math(EXPR gained "${m} - 20000")
if(r LESS_EQUAL 0 OR NOT gained EQUAL r)
  message(FATAL_ERROR "core_loop: money grew by ${gained}$, the show took ${r}$")
endif()

# The room shows the comedy and how full the show is.
file(READ ${WORK}/after_show.json dump)
string(REGEX MATCH "\"path\": \"tower/towerContent/[a-z0-9]+/theatre0\",[^}]*\"sprite\": \"room/1\"" room "${dump}")
if(NOT room)
  message(FATAL_ERROR "core_loop: The Grandeur's room does not show the comedy")
endif()
e2e_text(after_show.json "tower/towerContent/[a-z0-9]+/theatre0/fillStatus" fill)
if(NOT fill MATCHES "^[0-9]+%$")
  message(FATAL_ERROR "core_loop: the room's fill reads '${fill}'")
endif()

# Eight dollars more sells fewer seats.
e2e_text(raised.json "panels/MANAGETHEATRE/frame/content/slot0/ticketSoldText" sold)
if(sold STREQUAL "Sold: 100%" OR NOT sold MATCHES "^Sold: [0-9]+%$")
  message(FATAL_ERROR "core_loop: at 12$ the estimate reads '${sold}'")
endif()
