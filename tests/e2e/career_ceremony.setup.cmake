# The last afternoon of the first year (14:00 of its day 360). The company released three
# productions this year, with casts and scripts graded A, top budgets and high ratings, so it
# has a fair chance at most awards; it has earned nothing yet, so its first licensing day takes
# it up a level.
string(JSON game_json SET "${game_json}" time 8630)
string(JSON game_json SET "${game_json}" player company allTimeRevenue 0)
string(JSON game_json SET "${game_json}" player awardCount 0)
set(crew_look "\"hairSprite\": 0, \"faceSprite\": 0, \"hairColor\": [90, 60, 30], \"skinColor\": [230, 180, 150], \"skills\": [0.9, 0.9, 0.9, 0.9, 0.9, 0.9], \"salary\": 5000")
string(JSON template GET "${game_json}" player currentProject)
string(JSON movie GET "${game_json}" player boughtMovies 0)
foreach(i RANGE 0 2)
  math(EXPR id "9001 + ${i}")
  math(EXPR released "7900 + 100 * ${i}")
  math(EXPR head "${i} + 1")
  string(JSON m SET "${movie}" ID ${id})
  string(JSON m SET "${m}" movieTitle "\"Our Film ${i}\"")
  string(JSON m SET "${m}" releaseTime ${released})
  string(JSON m SET "${m}" movieYear 1990)
  string(JSON m SET "${m}" rating 90)
  string(JSON m SET "${m}" playerMovie true)
  string(JSON p SET "${template}" ID ${head})
  string(JSON p SET "${p}" movie "${m}")
  string(JSON p SET "${p}" crewFitRating "\"A\"")
  string(JSON p SET "${p}" scriptRating "\"A\"")
  string(JSON p SET "${p}" budgets "[2, 9, 14]")
  string(JSON p SET "${p}" totalLicensingFees 200000)
  string(JSON p SET "${p}" role1
         "{\"crewName\": \"Lead Actor ${i}\", \"headSprite\": ${head}, ${crew_look}, \"male\": true}")
  string(JSON p SET "${p}" role2
         "{\"crewName\": \"Lead Actress ${i}\", \"headSprite\": ${head}, ${crew_look}, \"male\": false}")
  string(JSON p SET "${p}" director
         "{\"crewName\": \"Director ${i}\", \"headSprite\": ${head}, ${crew_look}, \"male\": true}")
  string(JSON game_json SET "${game_json}" player movieProjectArchive ${i} "${p}")
endforeach()
