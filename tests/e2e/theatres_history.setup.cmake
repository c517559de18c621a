# A month of history in the Grandeur: ticket revenue falling from 3,000$ today by 100$ a day,
# a steady 500$ of food a day, and a count of tickets rising with age.
foreach(d RANGE 29)
  math(EXPR tickets "3000 - 100 * ${d}")
  math(EXPR sold "10 * ${d}")
  string(JSON game_json SET "${game_json}" player theatres 0 stats ticketRevenueHistory ${d} ${tickets})
  string(JSON game_json SET "${game_json}" player theatres 0 stats foodRevenueHistory ${d} 500)
  string(JSON game_json SET "${game_json}" player theatres 0 stats ticketsSold ${d} ${sold})
endforeach()
