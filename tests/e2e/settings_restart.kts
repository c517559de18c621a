# Music and notifications switched off by taps; the check file then starts the game again in the
# same data directory with settings_restart.replay.
wait 3
tap SETTINGS
wait 1
expect SETTINGS/frame/content/music/ToggleMusic/label ON
expect SETTINGS/frame/content/notifications/ToggleNotifications/label ON
tap SETTINGS/frame/content/music/ToggleMusic
wait 1
tap SETTINGS/frame/content/notifications/ToggleNotifications
wait 1
expect SETTINGS/frame/content/music/ToggleMusic/label OFF
expect SETTINGS/frame/content/notifications/ToggleNotifications/label OFF
dump first_run.json
tap SETTINGS/frame/header/CloseActivePanel
wait 1
background
