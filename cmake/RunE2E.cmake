# Plays one automation script in a fresh data directory; the script's relative files (dumps,
# screenshots) land in WORK. A companion SCRIPT.check.cmake, if present, then checks them.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

# A companion SCRIPT.setup.cmake starts the script from a prepared company: the game writes a
# new save, the setup changes the dump in `game_json` (string(JSON ... SET ...)), and the save
# tool writes it back as both files.
string(REGEX REPLACE "\\.kts$" ".setup.cmake" setup ${SCRIPT})
if(EXISTS ${setup})
  file(WRITE ${WORK}/new_game.kts "frames 10\nbackground\n")
  execute_process(COMMAND ${GAME} --headless --data-dir ${WORK}/data --seed 7 --script ${WORK}/new_game.kts
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND ${TOOL} dump ${WORK}/data/save.bin OUTPUT_VARIABLE game_json RESULT_VARIABLE rc2)
  if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0)
    message(FATAL_ERROR "${setup}: could not make the new game to start from")
  endif()
  # A prepared company has been through the first-run guide (its bubble takes every tap while it
  # shows): the base steps are over and every panel's tips seen. A setup may undo that.
  string(JSON game_json SET "${game_json}" tutorial baseTutorialIndex -1)
  string(REPEAT "true," 27 seen)
  string(JSON game_json SET "${game_json}" tutorial panelTutorialShown "[${seen}true]")
  include(${setup})
  file(WRITE ${WORK}/prepared.json "${game_json}")
  foreach(f save.bin backup.bin)
    execute_process(COMMAND ${TOOL} load ${WORK}/prepared.json ${WORK}/data/${f} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${setup}: the prepared game does not load")
    endif()
  endforeach()
endif()

execute_process(COMMAND ${GAME} --headless --data-dir ${WORK}/data --seed 7 --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed with status ${rc}")
endif()
string(REGEX REPLACE "\\.kts$" ".check.cmake" check ${SCRIPT})
if(EXISTS ${check})
  get_filename_component(E2E_NAME ${SCRIPT} NAME_WE)
  include(${CMAKE_CURRENT_LIST_DIR}/E2EChecks.cmake)
  include(${check})
endif()
