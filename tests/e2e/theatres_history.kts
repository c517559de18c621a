# The statistics of the Grandeur and the company office over a month of history: their graphs
# are read off the scene, labels and points.
wait 3
tap theatre0/door
wait 1
tap MANAGETHEATRE/frame/content/OpenStatistics
wait 1
dump stats_all.json
screenshot stats.png
tap THEATRESTATS/frame/content/revenue/revenueTab1
wait 1
dump stats_tickets.json
tap THEATRESTATS/frame/content/revenue/revenueTab2
wait 1
dump stats_food.json
tap THEATRESTATS/frame/header/CloseActivePanel
wait 1
tap OFFICE
wait 1
dump office_all.json
screenshot office.png
tap OFFICE/frame/content/revenue/revenueTab2
wait 1
dump office_food.json
