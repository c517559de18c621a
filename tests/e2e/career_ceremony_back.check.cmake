e2e_has(title.json "\"path\": \"AwardCeremony/awardPanel\"" TRUE)
e2e_has(reveal0.json "\"path\": \"AwardCeremony/awardPanel\"" TRUE)

# Back ended the show; the level-up news that waited behind it shows now.
e2e_has(after.json "\"path\": \"AwardCeremony/awardPanel\"" FALSE)
e2e_text(after.json "NewsPaper/parent/rotateAni/headLine" headline)
if(NOT headline STREQUAL "Movie Company on the Rise!")
  message(FATAL_ERROR "career_ceremony_back: after Back the screen shows '${headline}'")
endif()

# The prizes were paid as the show began, yet the top bar counts each in only at its reveal: the
# title shows the money from before. Back shows the whole balance, every prize revealed or not,
# and the news then pays its bonus as it shows; closing it with a second Back pays nothing more.
e2e_money(before.json before)
e2e_money(title.json title)
e2e_text(after.json "NewsPaper/parent/rotateAni/bonusPanel/bonusAmountDisplay" t)
e2e_dollars("${t}" bonus)
e2e_money(after.json after)
math(EXPR prizes "${after} - ${bonus} - ${before}")
if(NOT title EQUAL before OR prizes LESS_EQUAL 0)
  message(FATAL_ERROR "career_ceremony_back: money ${before}$ before the show, ${title}$ under "
                      "its title, ${after}$ after Back with the news' ${bonus}$ bonus")
endif()
e2e_has(closed.json "\"path\": \"NewsPaper/parent\"" FALSE)
e2e_money(closed.json closed)
if(NOT closed EQUAL after)
  message(FATAL_ERROR "career_ceremony_back: ${closed}$ after the news closed, ${after}$ before")
endif()

# The save holds the ceremony as held, with its awards, so the next start does not hold it again.
e2e_save(saved)
string(JSON count GET "${saved}" player awardCount)
set(won 0)
foreach(film RANGE 0 2)
  foreach(c RANGE 0 6)
    string(JSON flag GET "${saved}" player movieProjectArchive ${film} wonAwards ${c})
    if(flag)
      math(EXPR won "${won} + 1")
    endif()
  endforeach()
endforeach()
if(NOT count EQUAL 1 OR won EQUAL 0)
  message(FATAL_ERROR "career_ceremony_back: ${count} ceremonies and ${won} awards saved")
endif()
