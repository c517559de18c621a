# The layer check on small trees: a downward include passes; an upward one, an SDL include in
# the model and a folder missing from the order each stop it with a line naming the file.
set(work ${WORK})
function(check_tree name expect)  # files as pairs: path text
  set(root ${work}/${name})
  file(REMOVE_RECURSE ${root})
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE 2 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET ARGV ${i} path)
    list(GET ARGV ${j} text)
    file(WRITE ${root}/${path} "${text}\n")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${root} -P ${CHECK} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(expect STREQUAL "pass")
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${name}: expected to pass, got: ${err}")
    endif()
  else()
    if(rc EQUAL 0)
      message(FATAL_ERROR "${name}: expected a failure naming ${expect}")
    endif()
    string(FIND "${err}" "${expect}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: the failure does not name ${expect}: ${err}")
    endif()
  endif()
endfunction()

check_tree(downward pass
  state/a.h "#include \"platform/ui.h\""
  market/b.cpp "#include \"state/a.h\"\n#include \"theatres/c.h\""
  app/scene/d.cpp "#include \"tower/e.h\"\n#include <SDL.h>")
check_tree(upward "state/money.cpp includes market/buy_movies.h"
  state/money.cpp "#include \"market/buy_movies.h\"")
check_tree(sideways "theatres/x.cpp includes tower/door.h"
  theatres/x.cpp "#include \"tower/door.h\"")
check_tree(sdl "shell/s.cpp: SDL only in platform/sdl and app"
  shell/s.cpp "#include <SDL.h>")
check_tree(platform_knows_no_game "platform/ui.cpp includes state/game_data.h"
  platform/ui.cpp "#include \"state/game_data.h\"")
check_tree(unknown_folder "src/extras is not in the layer order"
  extras/x.cpp "#include \"platform/ui.h\"")
