# A company just into level 11, with room for a day of sales before level 12 (Canada and the
# United Kingdom can be unlocked, Germany not yet), with a million dollars and its first
# production out since the game began, selling licences every day.
string(JSON money GET "${game_json}" player money)
math(EXPR money "${money} + 980000")
string(JSON game_json SET "${game_json}" player money ${money})
string(JSON game_json SET "${game_json}" player company allTimeRevenue 188000)
string(JSON project GET "${game_json}" player currentProject)
string(JSON movie GET "${game_json}" player boughtMovies 0)
string(JSON movie SET "${movie}" ID 9001)
string(JSON movie SET "${movie}" movieTitle "\"Our Own Epic\"")
string(JSON movie SET "${movie}" releaseTime 0)
string(JSON movie SET "${movie}" movieYear 1990)
string(JSON movie SET "${movie}" playerMovie true)
string(JSON project SET "${project}" ID 1)
string(JSON project SET "${project}" movie "${movie}")
string(JSON project SET "${project}" totalLicensingFees 500000)
string(JSON game_json SET "${game_json}" player movieProjectArchive 0 "${project}")
