# kinotrove-sim --replay-commands: a recorded run writes its command log beside the taps; a
# command log plays on the world without the screens, each command at its moment, to the same
# save every time; a refused or malformed line fails the run and names itself.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${SIM} --data-dir ${WORK}/rec --bot eager --hours 24 --seed 5
                        --record ${WORK}/run.txt RESULT_VARIABLE rc ERROR_VARIABLE e)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the recorded run failed: ${e}")
endif()
file(STRINGS ${WORK}/run.txt.commands logged)
list(GET logged 0 magic)
list(FILTER logged INCLUDE REGEX "^at [0-9]+ [a-z-]+")
list(LENGTH logged count)
if(NOT magic STREQUAL "kinotrove-replay 1" OR count LESS 5)
  message(FATAL_ERROR "the command log beside the run has ${count} commands")
endif()

set(start 638713188000000000)
math(EXPR t1 "${start} + 20000000")
math(EXPR t2 "${start} + 6000000000")
math(EXPR t3 "${start} + 36000000000")
file(WRITE ${WORK}/game.commands "kinotrove-replay 1\nseed 3\nstart ${start}\nstrategy hand\n"
     "at ${t1} buy-food 0 100\n"
     "at ${t1} ticket-price 0 0 up\n"
     "# a comment\n\n"
     "at ${t2} rename-theatre 0 Hall of \\\\ Fame\n"
     "at ${t3} food-price 1 down\n"
     "at ${t3} logo\n")
foreach(dir a b)
  execute_process(COMMAND ${SIM} --data-dir ${WORK}/${dir} --replay-commands ${WORK}/game.commands
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE e)
  string(FIND "${out}" "5 commands carried out, 0 refused" at)
  if(NOT rc EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "the command log did not replay (${rc}): ${out}${e}")
  endif()
endforeach()
file(SHA256 ${WORK}/a/save.bin first)
file(SHA256 ${WORK}/b/save.bin second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the same command log left two different saves")
endif()
execute_process(COMMAND ${TOOL} dump ${WORK}/a/save.bin OUTPUT_VARIABLE json)
string(FIND "${json}" "\"theatreName\": \"Hall of \\\\ Fame\"" named)
if(named EQUAL -1)
  message(FATAL_ERROR "the renamed theatre is not in the save")
endif()

function(expect_failure lines message)
  file(WRITE ${WORK}/bad.commands "kinotrove-replay 1\nseed 1\nstart ${start}\nstrategy hand\n${lines}")
  file(REMOVE_RECURSE ${WORK}/bad)
  execute_process(COMMAND ${SIM} --data-dir ${WORK}/bad --replay-commands ${WORK}/bad.commands
                  RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
  string(FIND "${e}" "${message}" at)
  if(rc EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "${lines}: status ${rc}, stderr: ${e}\nexpected a failure and: ${message}")
  endif()
endfunction()
expect_failure("at ${t1} buy-theatre 0\n" "bad.commands:5: \"buy-theatre 0\": This theatre is already owned.")
expect_failure("at ${t1} fly-to-moon\n" "unknown command \"fly-to-moon\"")
expect_failure("buy-theatre 1\n" "bad.commands:5: expected \"at TICKS COMMAND\"")
execute_process(COMMAND ${SIM} --data-dir ${WORK}/y --replay-commands x --seed 2
                RESULT_VARIABLE rc ERROR_VARIABLE e)
string(FIND "${e}" "--replay-commands takes only --data-dir and --content" at)
if(NOT rc EQUAL 2 OR at EQUAL -1)
  message(FATAL_ERROR "--replay-commands with --seed: status ${rc}, stderr: ${e}")
endif()
file(WRITE ${WORK}/x.commands "not a log\n")
execute_process(COMMAND ${SIM} --data-dir ${WORK}/x --replay-commands ${WORK}/x.commands
                RESULT_VARIABLE rc ERROR_VARIABLE e)
string(FIND "${e}" "not a recorded run" at)
if(rc EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "a file without the header: status ${rc}, stderr: ${e}")
endif()
