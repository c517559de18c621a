# The start charged the total on the button; the cancellation gives back 80% of it, rounded to the
# whole dollar, and nothing else.
e2e_text(overview.json "panels/PROJECTOVERVIEW/frame/content/StartMovieProject/label" caption)
e2e_dollars("${caption}" total)
e2e_money(overview.json before)
e2e_money(started.json started)
math(EXPR paid "${before} - ${started}")
if(NOT paid EQUAL total)
  message(FATAL_ERROR "${E2E_NAME}: starting cost ${paid}$, the button said ${total}$")
endif()
# Days of production earn nothing: the money waits as it was left.
e2e_money(running.json running)
e2e_money(cancelled.json after)
math(EXPR refunded "${after} - ${running}")
# 80% of a whole number never ends in a half, so this rounding is exact.
math(EXPR expected "(${total} * 8 + 5) / 10")
if(NOT refunded EQUAL expected)
  message(FATAL_ERROR "${E2E_NAME}: ${total}$ paid, ${refunded}$ refunded, ${expected}$ due")
endif()
e2e_has(owned.json "\"text\": \"Harbour Steel\"" FALSE)
# The overview starts over: no step is marked done (a hidden mark is left out of the dump).
foreach(step BASICS SCRIPT CAST BUDGET)
  e2e_has(overview.json "PROJECTOVERVIEW/frame/content/PROJECT${step}/finished\"" TRUE)
  e2e_has(cancelled.json "PROJECTOVERVIEW/frame/content/PROJECT${step}/finished\"" FALSE)
endforeach()
