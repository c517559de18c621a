#pragma once
// The movie market and library as one module: new releases, classics, the owned movies with
// their details, the productions' archive.
#include <memory>
#include <vector>

#include "market/buy_classics.h"
#include "market/buy_movies.h"
#include "market/manage_movies.h"
#include "market/movie_archive.h"
#include "market/movie_archive_details.h"
#include "market/movie_details.h"
#include "platform/event.h"
#include "shell/game_context.h"

namespace kt {

class MarketModule : public Module {
 public:
  explicit MarketModule(GameContext& context);

  std::unique_ptr<BuyMovies> buyMovies;
  std::unique_ptr<BuyClassics> buyClassics;
  std::unique_ptr<MovieDetails> movieDetails;
  std::unique_ptr<ManageMovies> manageMovies;
  std::unique_ptr<MovieArchiveDetails> movieArchiveDetails;
  std::unique_ptr<MovieArchive> movieArchive;

 private:
  std::vector<Subscription> registrations_;  // taps and per-frame updates; undone first
};

std::unique_ptr<Module> BuildMarketModule(GameContext& context);

}  // namespace kt
