# Canada unlocked and raised one step in the licensing room; from the next 06:00 it sells the
# company's production beside the home market, while the United Kingdom, not bought, sells nothing.
wait 3
tap SALESMAIN
wait 1
dump world.json
tap SALESMAIN/frame/content/map/country0
wait 1
tap SALESMAIN/frame/content/ShowCountryInfo
wait 1
dump unlock.json
tap SALESMAIN/upgradePopup/card/UpgradeCountry
wait 1
tap SALESMAIN/frame/content/ShowCountryInfo
wait 1
dump upgrade.json
tap SALESMAIN/upgradePopup/card/UpgradeCountry
wait 1
dump bought.json
tap SALESMAIN/frame/header/CloseActivePanel
wait 1
# From 09:00 past the next 06:00: 21 game hours.
clock +1720
wait 5
tap SALESMAIN
wait 1
dump after_world.json
tap SALESMAIN/frame/content/map/homeButton
wait 1
dump after_home.json
tap SALESMAIN/frame/content/map/country0
wait 1
dump after_canada.json
tap SALESMAIN/frame/content/map/country1
wait 1
dump after_uk.json
