# Helpers for the end-to-end scripts' check files; `E2E_NAME` names the script in messages.

# e2e_has(FILE NEEDLE TRUE|FALSE): the dump FILE does (or does not) contain NEEDLE.
function(e2e_has file needle present)
  file(READ ${WORK}/${file} dump)
  string(FIND "${dump}" "${needle}" at)
  if(present AND at EQUAL -1)
    message(FATAL_ERROR "${E2E_NAME}: ${file} lacks ${needle}")
  elseif(NOT present AND NOT at EQUAL -1)
    message(FATAL_ERROR "${E2E_NAME}: ${file} still shows ${needle}")
  endif()
endfunction()

# e2e_text(FILE PATH OUT): the text of the object at PATH (a regular expression) in dump FILE.
function(e2e_text file path out)
  file(READ ${WORK}/${file} dump)
  # PATH names the object's last levels, as the script's tap and expect do.
  string(REGEX MATCH "\"path\": \"([^\"]*/)?${path}\",[^}]*\"text\": \"([^\"]*)\"" m "${dump}")
  if(NOT m)
    message(FATAL_ERROR "${E2E_NAME}: ${file} has no text at ${path}")
  endif()
  set(${out} "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

# e2e_dollars(TEXT OUT): the whole dollars of a money text such as "Revenue: 1,250$".
function(e2e_dollars text out)
  string(REGEX MATCH "([0-9,]+)\\$" m "${text}")
  if(NOT m)
    message(FATAL_ERROR "${E2E_NAME}: no money in '${text}'")
  endif()
  string(REPLACE "," "" v "${CMAKE_MATCH_1}")
  set(${out} ${v} PARENT_SCOPE)
endfunction()

# e2e_money(FILE OUT): the top bar's money in dump FILE.
function(e2e_money file out)
  e2e_text(${file} "TopBar/moneyDisplay" t)
  e2e_dollars("${t}" v)
  set(${out} ${v} PARENT_SCOPE)
endfunction()

# e2e_save(OUT): the game's save at the end of the script, as the save tool's JSON.
function(e2e_save out)
  execute_process(COMMAND ${TOOL} dump ${WORK}/data/save.bin OUTPUT_VARIABLE json RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${E2E_NAME}: the save does not read")
  endif()
  set(${out} "${json}" PARENT_SCOPE)
endfunction()

# e2e_scheduled(FILE OUT): what the notifications FILE (written by the script's `notifications`)
# holds scheduled, as a list of "TITLE at +MINUTES" (minutes after the file's moment, whole).
function(e2e_scheduled file out)
  file(READ ${WORK}/${file} json)
  string(JSON now GET "${json}" nowTicks)
  string(JSON n LENGTH "${json}" pending)
  set(result "")
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON title GET "${json}" pending ${i} title)
      string(JSON fire GET "${json}" pending ${i} fireTicks)
      math(EXPR ticks "${fire} - ${now}")
      math(EXPR minutes "${ticks} / 600000000")
      math(EXPR rest "${ticks} % 600000000")
      if(NOT rest EQUAL 0)
        message(FATAL_ERROR "${E2E_NAME}: ${file}: ${title} fires between whole minutes")
      endif()
      list(APPEND result "${title} at +${minutes}")
    endforeach()
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# e2e_same(WHAT ACTUAL EXPECTED): the two lists are equal.
function(e2e_same what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${E2E_NAME}: ${what} is '${actual}', expected '${expected}'")
  endif()
endfunction()

# e2e_run(SCRIPT): plays another script (a path relative to the test's script) in the same data
# directory, as the next start of the game.
function(e2e_run script)
  get_filename_component(here ${SCRIPT} DIRECTORY)
  execute_process(COMMAND ${GAME} --headless --data-dir ${WORK}/data --seed 7 --script ${here}/${script}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${E2E_NAME}: ${script} failed with status ${rc}")
  endif()
endfunction()
