# The tower lives: visitors come in and ride up; a drop a visitor left is collected by a tap and
# the top bar gains exactly its amount.
frames 30
wait 15
dump early.json
wait 225
dump before.json
screenshot before.png
tap visitors/moneyDrop
frames 3
dump after.json
screenshot after.png
wait 1
dump later.json
