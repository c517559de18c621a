e2e_has(closed.json "\"name\": \"AwaySummary\"" FALSE)
