# The short soak: kinotrove-sim plays HOURS game hours on a fresh game (played by the bot PLAYER
# when it is given) with the invariants checked every game day and the balance report on; it ends well, with every check held and the report
# written. A broken invariant fails the test with the tool's message (the invariant and the date).
file(REMOVE_RECURSE ${WORK})
set(player)
if(PLAYER)
  set(player --bot ${PLAYER})
endif()
execute_process(COMMAND ${SIM} --data-dir ${WORK}/data --hours ${HOURS} --seed 1 --check
                        --report ${WORK}/report ${player}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the short soak failed (${rc}): ${err}")
endif()
foreach(needle "every invariant held" "peak resident memory" "daily.csv")
  string(FIND "${out}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the short soak printed no \"${needle}\"")
  endif()
endforeach()
file(STRINGS ${WORK}/report/daily.csv rows)
list(LENGTH rows count)
math(EXPR days "${HOURS} / 24 + 1")
if(count LESS days)
  message(FATAL_ERROR "daily.csv has ${count} lines for ${HOURS} game hours")
endif()
