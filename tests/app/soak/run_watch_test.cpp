#include "app/soak/run_watch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/fake_services.h"
#include "state/config_tables.h"
#include "state/game_data.h"
#include "state/world.h"

namespace kt {
namespace {

// What kinotrove-sim --check prints when a game day ends with an invariant broken: which one, the
// game date and what broke it. A save cannot carry such a game in (the loader repairs it), so the
// game is broken in memory, as a fault in the hourly work would break it.
TEST(RunWatch, ADayThatBreaksAnInvariantIsNamedWithItsDate) {
  const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  FakeServiceSet fakes;
  World world(tables, fakes.services);
  world.game = GameData::New(0);
  RunWatch::Options options;
  options.check = true;
  options.level = tables.game.level;
  RunWatch watch(options);
  watch.Attach(world);
  EXPECT_EQ(watch.Begin(*world.game, 0), std::nullopt);
  world.game->time += 24;
  EXPECT_EQ(watch.Day(*world.game, 0.5), std::nullopt);

  world.game->time += 24;
  world.game->player->theatres[0]->shownMovieID = 9999;
  EXPECT_EQ(watch.Day(*world.game, 1),
            std::optional<std::string>("invariant broken on 1990-01-03: every shown or planned "
                                       "movie owned: theatre 0 shows movie 9999, which is not "
                                       "owned"));
  watch.Detach();
}

}  // namespace
}  // namespace kt
