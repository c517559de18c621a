# Visitors are in the tower a few seconds after the start.
file(READ ${WORK}/early.json early)
string(REGEX MATCHALL "\"path\": \"tower/towerContent/visitors/visitor\"" seen "${early}")
list(LENGTH seen visitors)
if(visitors LESS 2)
  message(FATAL_ERROR "tower_life: ${visitors} visitors after 15 seconds")
endif()

# The tapped drop shows its amount, and the top bar went up by exactly that.
e2e_money(before.json before)
e2e_money(after.json after)
e2e_text(after.json "visitors/moneyDrop/moneyDisplay" shown)
e2e_dollars("${shown}" amount)
math(EXPR gained "${after} - ${before}")
if(amount LESS_EQUAL 0 OR NOT gained EQUAL amount)
  message(FATAL_ERROR "tower_life: the drop showed ${amount}$, the top bar gained ${gained}$")
endif()

# The amount floated away with its drop; nothing more was paid.
e2e_money(later.json later)
if(NOT later EQUAL after)
  message(FATAL_ERROR "tower_life: money went from ${after} to ${later} after the drop had gone")
endif()
file(READ ${WORK}/later.json later_dump)
string(FIND "${later_dump}" "\"text\": \"${shown}\"" still)
if(NOT still EQUAL -1)
  message(FATAL_ERROR "tower_life: the collected amount is still shown a second later")
endif()
