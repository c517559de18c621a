# The home screen comes up: sky and tower, scrolled to the ground floor.
frames 30
dump home.json
screenshot home.png
drag tower -900
frames 5
screenshot home_scrolled.png
