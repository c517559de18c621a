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
