/*
 * Covers buying offers and classics and deleting owned movies, with movies built by the fixture's
 * Offer helper. A purchase takes the price, puts the movie among the owned ones by release time
 * and removes it from the list it was sold from. Deletion works by ID and also clears that ID from
 * the theatres. Cases compare the Check result with the Do result, then look at money, lists and
 * saves.
 */
#include "commands/movie_commands.h"

#include "commands_fixture.h"

namespace kt {
namespace {

using MovieCommands = testing::CommandsFixture;

TEST_F(MovieCommands, BuyingAnOfferChecksOwnershipAndMoney) {
  struct Case {
    const char* name;
    int64_t money;
    bool owned;
    bool ok;
    const char* reason;
  } cases[] = {
      {"affordable", 5000, false, true, ""},
      {"exactly the price", 1000, false, true, ""},
      {"a dollar short", 999, false, false, kNotEnoughMoney},
      {"already owned", 5000, true, false, "Already owned."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game per row empties the offers again, which the count of 0 or 1 at the end of the row
    // relies on.
    SetUp();
    SetMoney(c.money);
    const MoviePtr offer = Offer(500, 1000, 20);
    world.Game().availableMovies.Add(offer);
    // This is a second object with the same ID, so ownership has to be found by ID and not by
    // pointer.
    if (c.owned) Player().boughtMovies.Add(Offer(500, 1000, 20));
    const size_t ownedBefore = Player().boughtMovies.size();
    const int savesBefore = saves;

    const CommandCheck check = CheckBuyMovie(world, *offer);
    EXPECT_EQ(check.ok, c.ok);
    EXPECT_EQ(check.reason, c.reason);
    // The price is filled in for refused offers too.
    EXPECT_EQ(check.price, 1000);

    const CommandResult done = DoBuyMovie(world, offer);
    EXPECT_EQ(done.done, c.ok);
    EXPECT_EQ(done.reason, c.reason);
    EXPECT_EQ(Money(), c.ok ? c.money - 1000 : c.money);
    EXPECT_EQ(Player().boughtMovies.size(), ownedBefore + (c.ok ? 1 : 0));
    EXPECT_EQ(world.Game().availableMovies.size(), c.ok ? 0u : 1u);
    EXPECT_EQ(saves, savesBefore + (c.ok ? 1 : 0));
  }
}

TEST_F(MovieCommands, BoughtMoviesStayInReleaseOrderAndAGoneOfferIsStillBought) {
  SetMoney(10'000);
  // Starting from an empty list makes the positions below predictable.
  Player().boughtMovies.Clear();
  Player().boughtMovies.Add(Offer(1, 0, 10));
  Player().boughtMovies.Add(Offer(2, 0, 30));
  // Dropped from the market's list while the player looked at it.
  const MoviePtr gone = Offer(3, 100, 20);
  ASSERT_TRUE(DoBuyMovie(world, gone));
  ASSERT_EQ(Player().boughtMovies.size(), 3u);
  // Release times 10, 20 and 30 put the new movie in the middle; appending it would leave it at
  // index 2.
  EXPECT_EQ(Player().boughtMovies[1]->ID, 3);
  EXPECT_EQ(Money(), 9'900);
  // A second tap on the same row buys nothing.
  EXPECT_FALSE(DoBuyMovie(world, gone));
  EXPECT_EQ(Money(), 9'900);
}

TEST_F(MovieCommands, AClassicLeavesTheClassicsNotTheMarket) {
  SetMoney(10'000);
  // Both movies cost the same and share a release time, so nothing but the list they are in tells
  // them apart.
  const MoviePtr classic = Offer(800, 2000, 0);
  const MoviePtr release = Offer(801, 2000, 0);
  world.Game().availableClassics.Add(classic);
  world.Game().availableMovies.Add(release);
  ASSERT_TRUE(DoBuyClassic(world, classic));
  EXPECT_EQ(world.Game().availableClassics.size(), 0u);
  EXPECT_EQ(world.Game().availableMovies.size(), 1u);
  EXPECT_TRUE(Player().HasBoughtMovieID(800));
  EXPECT_EQ(Money(), 8'000);
}

TEST_F(MovieCommands, DeletingKeepsTheLastMovieAndClearsTheTheatres) {
  Player().boughtMovies.Clear();
  Player().boughtMovies.Add(Offer(1, 0, 0));
  EXPECT_EQ(CheckDeleteMovie(world, 1).reason, "The last movie cannot be deleted.");
  // One movie is owned here, yet ID 9 is answered with the missing ownership: that is checked
  // before the rule about the last movie.
  EXPECT_EQ(CheckDeleteMovie(world, 9).reason, "This movie is not owned.");
  Player().boughtMovies.Add(Offer(2, 0, 0));
  // The same movie is both running and planned, so deleting it has to reset two fields to -1, the
  // value for no movie.
  Player().theatres[0]->shownMovieID = 2;
  Player().theatres[0]->plannedMovieID = 2;
  const int before = saves;
  ASSERT_TRUE(DoDeleteMovie(world, 2));
  EXPECT_FALSE(Player().HasBoughtMovieID(2));
  EXPECT_EQ(Player().theatres[0]->shownMovieID, -1);
  EXPECT_EQ(Player().theatres[0]->plannedMovieID, -1);
  EXPECT_EQ(saves, before + 1);
  // With movie 2 gone, movie 1 is the last one again and is protected.
  EXPECT_FALSE(DoDeleteMovie(world, 1));
}

TEST_F(MovieCommands, NothingCanBeDoneWithoutAGame) {
  const MoviePtr offer = Offer(5, 1, 0);
  // Without a game the commands have to answer with a reason instead of reaching for player data.
  world.game = nullptr;
  EXPECT_EQ(CheckBuyMovie(world, *offer).reason, kNoGame);
  EXPECT_FALSE(DoBuyMovie(world, offer));
  EXPECT_FALSE(DoDeleteMovie(world, 5));
}

}  // namespace
}  // namespace kt
