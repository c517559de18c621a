# Going to the background schedules the three notifications; coming back cancels them; switched
# off on the settings screen, going away schedules nothing.
wait 3
notifications start.json
background
notifications away.json
foreground
notifications back.json
tap SETTINGS
wait 1
expect SETTINGS/frame/content/notifications/ToggleNotifications/label ON
tap SETTINGS/frame/content/notifications/ToggleNotifications
wait 1
expect SETTINGS/frame/content/notifications/ToggleNotifications/label OFF
screenshot settings_off.png
notifications switched_off.json
background
notifications away_off.json
foreground
