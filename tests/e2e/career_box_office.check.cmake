set(chart "panels/BOXOFFIC/frame/content/chartList/chartContainer")

# This year's chart (1990) leaves out the production of 1989.
e2e_text(this_year.json "panels/BOXOFFIC/frame/content/chartType0/yearLabel" year)
if(NOT year STREQUAL "1990")
  message(FATAL_ERROR "career_box_office: the year label reads '${year}'")
endif()
e2e_has(this_year.json "Our Own Epic" FALSE)

# All time: the production ranks by its gross among the catalogue's movies, highlighted.
e2e_text(all_time.json "${chart}/row5/movieTitle" title)
e2e_text(all_time.json "${chart}/row5/movieRank" rank)
e2e_text(all_time.json "${chart}/row5/movieGrossing" gross)
if(NOT title STREQUAL "<color=#1C7E1C>Our Own Epic" OR NOT rank STREQUAL "<color=#7BCD6B>6"
   OR NOT gross STREQUAL "1,200,000,000$")
  message(FATAL_ERROR "career_box_office: row 6 of all time reads '${rank}' '${title}' '${gross}'")
endif()
e2e_has(all_time.json "\"path\": \"${chart}/row5/ownMarker\"" TRUE)
e2e_has(all_time.json "\"path\": \"${chart}/row4/ownMarker\"" FALSE)
e2e_text(all_time.json "${chart}/row4/movieGrossing" above)
e2e_text(all_time.json "${chart}/row6/movieGrossing" below)
e2e_dollars("${above}" a)
e2e_dollars("${below}" b)
if(a LESS 1200000000 OR b GREATER 1200000000)
  message(FATAL_ERROR "career_box_office: the production sits between ${a}$ and ${b}$")
endif()

# Own movies: only the production.
e2e_text(own.json "${chart}/row0/movieTitle" own)
if(NOT own STREQUAL "<color=#1C7E1C>Our Own Epic")
  message(FATAL_ERROR "career_box_office: the own chart starts with '${own}'")
endif()
e2e_has(own.json "\"path\": \"${chart}/row1\"" FALSE)
