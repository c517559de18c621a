# The office's tip shows the first time the office opens, and not the second time.
wait 3
dump tower.json
tap towerContent/*/OFFICE
wait 1
expect tutorial/tutorialPopup/bubble/tutorialText Welcome to your office. Here you see the company's figures and can rename your company.
dump first.json
screenshot first.png
tap tutorial/tutorialPopup
dump read.json
tap OFFICE/frame/header/CloseActivePanel
wait 1
tap towerContent/*/OFFICE
wait 1
dump second.json
tap OFFICE/frame/header/CloseActivePanel
wait 1
background
