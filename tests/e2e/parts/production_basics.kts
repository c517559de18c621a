# From the tower: the studio door, then an action movie titled Harbour Steel; back on the overview.
tap PROJECTOVERVIEW
wait 1
expect PROJECTOVERVIEW/frame/content/StartMovieProject/label ??? $
tap PROJECTOVERVIEW/frame/content/PROJECTBASICS
wait 1
tap PROJECTBASICS/frame/content/SelectGenre3
tap PROJECTBASICS/frame/content/ChangeMovieTitle
type Harbour Steel
wait 1
expect PROJECTBASICS/frame/content/ChangeMovieTitle/projectName Harbour Steel
expect PROJECTBASICS/frame/content/selectedGenre Action
tap PROJECTBASICS/frame/content/PROJECTOVERVIEW
wait 1
