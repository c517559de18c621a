# The bubble greets the new company; the mask is up from the first step and gone at the end.
e2e_has(welcome.json "\"path\": \"tutorial/tutorialPopup\"" TRUE)
e2e_has(step2.json "\"path\": \"tutorial/tutorialPopup\"" FALSE)
e2e_has(step2.json "\"path\": \"tower/towerContent/tutorialFloorMask\"" TRUE)
e2e_has(over.json "\"path\": \"tower/towerContent/tutorialFloorMask\"" FALSE)
e2e_has(over.json "\"path\": \"tutorial/tutorialPopup\"" FALSE)

# Delete is off while the guide runs and on once it is over.
foreach(pair "details_guided.json;false" "details.json;true")
  list(GET pair 0 f)
  list(GET pair 1 want)
  file(READ ${WORK}/${f} dump)
  string(REGEX MATCH "\"enabled\": ([a-z]+),[^}]*\"path\": \"panels/MOVIEDETAILS/frame/content/deleteButton\"" m "${dump}")
  if(NOT CMAKE_MATCH_1 STREQUAL want)
    message(FATAL_ERROR "guide_tutorial: in ${f} Delete is '${CMAKE_MATCH_1}', expected ${want}")
  endif()
endforeach()

# The saved game has the guide finished.
e2e_save(saved)
string(JSON index GET "${saved}" tutorial baseTutorialIndex)
if(NOT index EQUAL -1)
  message(FATAL_ERROR "guide_tutorial: the saved guide is at step ${index}, not over (-1)")
endif()
string(JSON theatreSeen GET "${saved}" tutorial panelTutorialShown 3)
if(NOT theatreSeen)
  message(FATAL_ERROR "guide_tutorial: the theatre's tips are not marked as seen")
endif()
