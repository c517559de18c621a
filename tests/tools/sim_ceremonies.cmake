# Without screens the simulator holds the yearly award ceremonies too: a game fast-forwarded past
# its first New Year has held one, and its count is in the save.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${SIM} --data-dir ${WORK}/data --hours 8700 --seed 1
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kinotrove-sim failed (${rc}): ${err}")
endif()
execute_process(COMMAND ${TOOL} dump ${WORK}/data/save.bin
                RESULT_VARIABLE rc OUTPUT_VARIABLE json ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kinotrove-save dump failed (${rc}): ${err}")
endif()
string(REGEX MATCH "\"awardCount\": *([0-9]+)" found "${json}")
if(NOT CMAKE_MATCH_1 STREQUAL "1")
  message(FATAL_ERROR "after one New Year the save holds \"${found}\", not one ceremony")
endif()
