# The start button: shut with a step missing, shut with the total above the money, and nothing paid.
set(start "panels/PROJECTOVERVIEW/frame/content/StartMovieProject")
function(start_shut file)
  file(READ ${WORK}/${file} dump)
  string(REGEX MATCH "\"enabled\": (true|false),[ \n]*\"name\": \"StartMovieProject\",[ \n]*\"path\": \"${start}\"" m "${dump}")
  if(NOT m OR NOT CMAKE_MATCH_1 STREQUAL "false")
    message(FATAL_ERROR "${E2E_NAME}: in ${file} the start button is not shut ('${m}')")
  endif()
endfunction()

start_shut(missing.json)
e2e_has(missing.json "PROJECTOVERVIEW/frame/content/PROJECTCAST/finished\"" TRUE)
e2e_has(missing.json "PROJECTOVERVIEW/frame/content/PROJECTBUDGET/finished\"" FALSE)

foreach(file short.json again.json)
  start_shut(${file})
  e2e_has(${file} "PROJECTOVERVIEW/frame/content/PROJECTBUDGET/finished\"" TRUE)
  e2e_text(${file} "${start}/label" caption)
  e2e_dollars("${caption}" total)
  e2e_money(${file} money)
  if(NOT money EQUAL 1000 OR NOT total GREATER money)
    message(FATAL_ERROR "${E2E_NAME}: ${file} asks ${total}$ of a company with ${money}$")
  endif()
  e2e_has(${file} "panels/PROJECTONGOING\"" FALSE)
endforeach()

# The shut button says why when only the money is missing.
e2e_text(missing.json "panels/PROJECTOVERVIEW/frame/content/startHint" hint)
e2e_text(short.json "panels/PROJECTOVERVIEW/frame/content/startHint" shortHint)
if(NOT hint STREQUAL "The budget is paid when the production starts." OR
   NOT shortHint STREQUAL "Not enough money for this production.")
  message(FATAL_ERROR "${E2E_NAME}: the hints read '${hint}' and '${shortHint}'")
endif()
