/*
 * Runs the checker over sound games, over games damaged in one place each, and over a game saved
 * and loaded again. Begin takes the starting point and every Check compares the game with what the
 * tally has booked since, besides looking at the state itself. A sound game yields nullopt; a
 * damaged one yields the broken invariant and a detail text. Money must therefore go through
 * ChangeMoney on a world whose ledger is the tally, or the check reports it.
 */
#include "app/soak/invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/fake_services.h"
#include "state/config_tables.h"
#include "state/game_data.h"
#include "state/money_tally.h"
#include "state/save_format.h"
#include "state/world.h"

namespace kt {
namespace {

const ContentTables& Tables() {
  static const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  return tables;
}

// A new game on a World whose money ledger is the tally, as kinotrove-sim sets it.
struct Game {
  FakeServiceSet fakes;
  World world{Tables(), fakes.services};
  MoneyTally tally;
  // Declared after the tally, which it is built with and goes on reading during the checks.
  InvariantChecker checker{tally, Tables().game.level};

  Game() {
    world.game = GameData::New(0);
    world.ledger = &tally;
  }
  GameData& game() { return *world.game; }
  // Goes through world.game on each call, so after a reload it gives the player of the loaded game
  // and not the old one.
  PlayerData& player() { return *world.game->player; }
};

TEST(InvariantChecker, SoundGamePassesDayAfterDay) {
  Game g;
  g.checker.Begin(g.game());
  ASSERT_EQ(g.checker.Check(g.game()), std::nullopt);
  // Income of every kind, spending, and revenue enough for level-ups, through the money rule.
  for (int day = 0; day < 5; ++day) {
    // Runs over the kinds by number up to kMoneyKinds, so a kind added to that count is covered
    // without a change here. Each gets a different amount, from 10'000 upwards.
    for (int k = 0; k < kMoneyKinds; ++k)
      g.player().ChangeMoney(10'000 * (k + 1), true, false, g.world, static_cast<MoneyKind>(k));
    g.player().ChangeMoney(-7'000, true, false, g.world);
    g.game().time += 24;
    std::optional<Broken> b = g.checker.Check(g.game());
    // gtest evaluates the streamed message only when the comparison fails, and then `b` holds a
    // value, so reading through it is fine.
    EXPECT_EQ(b, std::nullopt) << b->invariant << ": " << b->detail;
  }
  // Makes sure the run did include level-ups; otherwise the level rule would have been checked on
  // a level that never moved.
  EXPECT_GT(g.player().company->GetLevel(Tables().game.level), 1);
  // One save for the check before the loop and one for each of the five days.
  EXPECT_EQ(g.checker.SavesChecked(), 6);
}

// `before` runs ahead of Begin and must leave the game sound; `breakIt` runs after a passed check
// and does the one thing the checker has to name.
struct BrokenCase {
  const char* name;
  std::function<void(Game&)> before;  // sound changes before the checks begin
  std::function<void(Game&)> breakIt;
  const char* invariant;
  const char* detail;  // a part of the message
};

// For the cases that can start from an untouched new game.
void Nothing(Game&) {}

TEST(InvariantChecker, EachBrokenInvariantIsCaughtAndNamed) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Two ways for a save to be broken close the list. Genre 42 stops the reading with an error,
  // while the null movie does load, but only after a repair, which counts as broken too.
  const BrokenCase cases[] = {
      {"money changed behind the ledger", Nothing, [](Game& g) { g.player().money += 5; },
       InvariantChecker::kLedger, "money is 20005$"},
      {"money through the rule, then behind it",
       [](Game& g) { g.player().ChangeMoney(500, true, false, g.world, MoneyKind::TICKETS); },
       [](Game& g) {
         // Booked spending first, then one dollar taken directly: 20000 + 500 - 100 = 20400 is
         // accounted for, so 20399 is wrong by just the unbooked dollar.
         g.player().ChangeMoney(-100, true, false, g.world);
         g.player().money -= 1;
       },
       InvariantChecker::kLedger, "money is 20399$"},
      {"a NaN hype", Nothing, [nan](Game& g) { g.player().boughtMovies[0]->hypeFactor = nan; },
       InvariantChecker::kFinite, "hypeFactor"},
      {"an infinite fill", Nothing, [inf](Game& g) { g.player().theatres[0]->lastFill = inf; },
       InvariantChecker::kFinite, "lastFill"},
      {"a NaN in a fill history", Nothing,
       [nan](Game& g) { g.player().theatres[0]->stats.fillHistory.values[7] = nan; },
       InvariantChecker::kFinite, "fill history entry 7"},
      {"a NaN crew skill", Nothing,
       [nan](Game& g) { g.player().currentProject->actorCandidates[0]->skills[2] = nan; },
       InvariantChecker::kFinite, "skill 2"},
      {"a short ticket revenue history", Nothing,
       [](Game& g) { g.player().theatres[0]->stats.ticketRevenueHistory.pop_back(); },
       InvariantChecker::kHistories, "ticket revenue history has 29 entries, not 30"},
      {"a country revenue history of the wrong shape", Nothing,
       [](Game& g) { g.player().sales->countryRevenueHistory = Array2D<int32_t>(kMarkets, 29); },
       InvariantChecker::kHistories, "country revenue history"},
      {"a long budget list", Nothing,
       [](Game& g) { g.player().currentProject->budgets.push_back(0); },
       InvariantChecker::kHistories, "budgets has 4 entries"},
      {"a shown movie not owned", Nothing,
       [](Game& g) { g.player().theatres[0]->shownMovieID = 9999; }, InvariantChecker::kOwned,
       "shows movie 9999"},
      {"a planned movie sold", Nothing,
       [](Game& g) {
         PlayerData& p = g.player();
         // The ID is stored before the movie leaves the list, so the plan points at a movie the
         // player no longer has.
         p.theatres[0]->plannedMovieID = p.boughtMovies[0]->ID;
         p.boughtMovies.RemoveAt(0);
       },
       InvariantChecker::kOwned, "plans movie"},
      {"a level that falls",
       [](Game& g) { g.player().ChangeMoney(100'000, true, false, g.world, MoneyKind::FOOD); },
       [](Game& g) { g.player().company->allTimeRevenue = 0; }, InvariantChecker::kLevel,
       "level 1 after"},
      {"a save that does not read back", Nothing,
       [](Game& g) { g.player().boughtMovies[0]->genre = static_cast<MovieGenre>(42); },
       InvariantChecker::kSave, "no genre 42"},
      {"a save with an empty entry", Nothing,
       [](Game& g) { g.player().archivedMovies.Add(nullptr); }, InvariantChecker::kSave,
       "reading it back repaired"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game and checker for each case, so damage from one cannot set off the check in the
    // next.
    Game g;
    c.before(g);
    g.checker.Begin(g.game());
    // Proves that the fault found below comes from breakIt and was not there already.
    ASSERT_EQ(g.checker.Check(g.game()), std::nullopt) << "sound before it is broken";
    c.breakIt(g);
    std::optional<Broken> b = g.checker.Check(g.game());
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->invariant, c.invariant) << b->detail;
    // Only part of the text is compared, enough to show that the message points at the damaged
    // value.
    EXPECT_NE(b->detail.find(c.detail), std::string::npos) << b->detail;
  }
}

TEST(InvariantChecker, AGameLoadedAgainGoesOnFromTheOneBefore) {
  // A careful player closes the game and opens it again: the save must bring back the money
  // and level, and the catch-up's changes are booked on the same ledger.
  struct Case {
    const char* name;
    std::function<void(Game&)> damageTheLoad;  // what the save lost, if anything
    const char* invariant;                     // null: sound
  } cases[] = {
      {"kept", [](Game&) {}, nullptr},
      {"money lost", [](Game& g) { g.player().money -= 1; }, InvariantChecker::kLedger},
      {"revenue lost", [](Game& g) { g.player().company->allTimeRevenue = 0; },
       InvariantChecker::kLevel},
  };
  for (const Case& c : cases) {
    Game g;
    g.checker.Begin(g.game());
    g.player().ChangeMoney(900'000, true, false, g.world, MoneyKind::TICKETS);
    ASSERT_EQ(g.checker.Check(g.game()), std::nullopt) << c.name;
    // The level must have risen above 1, or resetting the revenue in the last case could not make
    // it fall.
    ASSERT_GT(g.player().company->GetLevel(Tables().game.level), 1) << c.name;

    // The loaded game replaces the old one while checker and tally stay as they are. Begin is not
    // called again, since that would accept the loaded money and level as a new starting point and
    // hide a loss.
    g.world.game = DeserializeGame(SerializeGame(g.game()));
    c.damageTheLoad(g);
    // This change is booked, so in the "money lost" case only the single dollar is unexplained,
    // not the 50.
    g.player().ChangeMoney(-50, true, false, g.world);  // the catch-up after the load
    std::optional<Broken> b = g.checker.Check(g.game());
    // A null invariant marks the sound case, where money, level and later spending all have to
    // agree with the old ledger.
    if (!c.invariant) {
      EXPECT_EQ(b, std::nullopt) << c.name << ": " << b->invariant << ": " << b->detail;
    } else {
      ASSERT_TRUE(b.has_value()) << c.name;
      EXPECT_EQ(b->invariant, c.invariant) << c.name << ": " << b->detail;
    }
  }
}

}  // namespace
}  // namespace kt
