# A rename ends with its screen: closing the theatre panel leaves no name bar over the tower, and
# a new name stops at the longest name a rename takes.
wait 3
expect TopBar/moneyDisplay 12,345,678,901$
tap theatre0/door
wait 1
screenshot long_name.png
tap MANAGETHEATRE/frame/content/ChangeTheatreName
frames 1
dump renaming.json
tap MANAGETHEATRE/frame/header/CloseActivePanel
wait 1
dump closed.json
tap theatre0/door
wait 1
tap MANAGETHEATRE/frame/content/ChangeTheatreName
type Rivoli Supercinema Downtown Hall at the Old Harbour
expect MANAGETHEATRE/frame/content/ChangeTheatreName/titleText Rivoli Supercinema Downtown Hall
screenshot renamed.png
