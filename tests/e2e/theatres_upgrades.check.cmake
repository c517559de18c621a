set(rows "panels/THEATREUPGRADE/frame/content/upgradeList/itemContainer")

# Each kind is bought in order: only the first seat upgrade is on sale at the start, the third
# stays closed after the first even with the money for it.
foreach(case "shop.json;row0;true" "shop.json;row1;false" "first.json;row1;true"
        "first.json;row2;false")
  list(GET case 0 file)
  list(GET case 1 row)
  list(GET case 2 enabled)
  file(READ ${WORK}/${file} dump)
  string(REGEX MATCH "\"enabled\": ([a-z]+),[^}]*\"path\": \"${rows}/${row}/BuyUpgrade\"" m
               "${dump}")
  if(NOT m OR NOT CMAKE_MATCH_1 STREQUAL enabled)
    message(FATAL_ERROR "theatres_upgrades: in ${file} ${row} can be bought: '${CMAKE_MATCH_1}'")
  endif()
endforeach()
e2e_money(first.json first)
e2e_money(second.json second)
if(NOT first EQUAL 42000 OR NOT second EQUAL 22000)
  message(FATAL_ERROR "theatres_upgrades: the money went 50000$ -> ${first}$ -> ${second}$")
endif()
e2e_text(second.json "${rows}/row0/upgradeInstalled" installed)
if(NOT installed STREQUAL "Installed")
  message(FATAL_ERROR "theatres_upgrades: the first upgrade reads '${installed}'")
endif()
# 20 seats each.
e2e_text(theatre.json "panels/MANAGETHEATRE/frame/content/info/seatsText" seats)
if(NOT seats STREQUAL "Seats: 140")
  message(FATAL_ERROR "theatres_upgrades: the theatre has '${seats}' after two seat upgrades")
endif()
