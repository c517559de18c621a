# Plays one automation script in a fresh data directory; the script's relative files (dumps,
# screenshots) land in WORK. A companion SCRIPT.check.cmake, if present, then checks them.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
execute_process(COMMAND ${GAME} --headless --data-dir ${WORK}/data --seed 7 --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed with status ${rc}")
endif()
string(REGEX REPLACE "\\.kts$" ".check.cmake" check ${SCRIPT})
if(EXISTS ${check})
  include(${check})
endif()
