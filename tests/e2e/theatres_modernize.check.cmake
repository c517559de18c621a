set(m "panels/MODERNIZE/frame/content")

e2e_text(ready.json "${m}/info/levelText" level)
e2e_text(ready.json "${m}/modernizeGroup/StartModernization/label" price)
if(NOT level STREQUAL "Theatre Level: 485" OR NOT price STREQUAL "190,000$")
  message(FATAL_ERROR "theatres_modernize: the grown theatre reads '${level}', '${price}'")
endif()
e2e_has(ready.json "\"path\": \"${m}/lockedGroup\"" FALSE)

# Declined, nothing changes.
e2e_money(declined.json declined)
e2e_text(declined.json "${m}/info/bonusText" bonus)
if(NOT declined EQUAL 1020000 OR NOT bonus STREQUAL "+0%")
  message(FATAL_ERROR "theatres_modernize: declining left ${declined}$ and '${bonus}'")
endif()

# Confirmed: paid, the bonus earned, the level back to 1 behind the lock.
e2e_money(modernized.json paid)
e2e_text(modernized.json "${m}/info/bonusText" bonus)
e2e_text(modernized.json "${m}/info/levelText" level)
e2e_text(modernized.json "${m}/info/lastModernizationText" date)
if(NOT paid EQUAL 830000 OR NOT bonus STREQUAL "+10%" OR NOT level STREQUAL "Theatre Level: 1"
   OR date STREQUAL "never")
  message(FATAL_ERROR
          "theatres_modernize: after it ${paid}$, '${bonus}', '${level}', last '${date}'")
endif()
e2e_has(modernized.json "\"path\": \"${m}/lockedGroup\"" TRUE)
e2e_has(modernized.json "\"path\": \"${m}/modernizeGroup\"" FALSE)

# The seats are back to the theatre's own and no upgrade is installed any more.
e2e_text(theatre.json "panels/MANAGETHEATRE/frame/content/info/seatsText" seats)
if(NOT seats STREQUAL "Seats: 100")
  message(FATAL_ERROR "theatres_modernize: the modernized theatre has '${seats}'")
endif()
e2e_has(shop.json "itemContainer/row0/BuyUpgrade\"" TRUE)
e2e_has(shop.json "upgradeInstalled" FALSE)
