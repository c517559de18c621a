# A tap made while the screen changes is not lost: 0.1 s after closing a panel, a tap on a door of
# the tower opens that door's panel once the change is over.
wait 3
tap OFFICE
wait 1
tap OFFICE/frame/header/CloseActivePanel
# The close took one frame; two more make 0.1 s.
frames 2
tap MANAGEMOVIES
wait 0.5
dump after.json
expect MANAGEMOVIES/frame/header/title My Movies
# The same with a tap at 0.2 s, when the screen is fully black.
tap MANAGEMOVIES/frame/header/CloseActivePanel
frames 5
tap OFFICE
wait 0.5
expect OFFICE/frame/header/title Office
