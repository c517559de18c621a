# The box office's three charts with the company's production among the catalogue's movies.
wait 3
tap BOXOFFIC
wait 1
dump this_year.json
tap BOXOFFIC/frame/content/chartType1
wait 1
dump all_time.json
screenshot all_time.png
tap BOXOFFIC/frame/content/chartType2
wait 1
dump own.json
screenshot own.png
