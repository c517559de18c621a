// The world's start from a saved game: the catalogue it reads and what it checks against it.
#include "sim/game_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sim_fixture.h"
#include "state/movie_ids.h"
#include "state/save_format.h"

namespace kt::testing {
namespace {

struct LoadedGame : ClockFixture {
  // The shipped catalogue, read on its own: what a saved game is built from.
  MovieDataBase releases{KT_CONTENT_DIR};
  GamePtr saved = GameData::New(fakes.clock.ticks - 80 * kTicksPerSecond);  // one game hour ago

  LoadedGame() { releases.InitDataBase(); }

  MoviePtr Release(int32_t id) {
    auto m = std::make_shared<MovieData>(releases.allMovies.at(static_cast<size_t>(id - 1)));
    EXPECT_EQ(m->ID, id);
    return m;
  }
  ProjectPtr Production(int32_t id, const std::string& title, int32_t releaseTime) {
    ProjectPtr p = NewMovieProject(saved->player->countMovieProjectID);
    p->movie->ID = id;
    p->movie->movieTitle = title;
    p->movie->genre = MovieGenre::DRAMA;
    p->movie->releaseTime = releaseTime;
    saved->player->boughtMovies.Add(p->movie);
    return p;
  }
  // Starts the game from `saved` as the run's save file, up to the end of its first pass.
  void Start() {
    fakes.data.files["save.bin"] = EncodeSave(*saved);
    fakes.prefs.SetInt("gamestarted", 1);
    BuildScene();
    RunUntil([&] { return Clock().PassesFinished() >= 1 && !Clock().Calculating(); });
  }
  bool Offered(int32_t id) { return IsMovieAvailable(Game(), id); }
  int RepairLines() {
    int n = 0;
    for (const auto& line : fakes.log.lines)
      if (line.type == LogType::WARNING &&
          line.message.find("Repaired the save: production") != std::string::npos)
        ++n;
    return n;
  }
};

TEST_F(LoadedGame, ProductionsOnCatalogueIDsAreRenumberedAtStart) {
  // An older game: its first production took 1001, a release of the catalogue, and its second,
  // shooting now, took 1003 while the company owned release 1003.
  const MoviePtr release1001 = Release(1001);
  saved->time = release1001->releaseTime - 500;  // release 1001 is due on the market
  PlayerData& player = *saved->player;
  ProjectPtr first = Production(1001, "First Light", static_cast<int32_t>(saved->time - 2000));
  first->movie->rating = 30;
  player.movieProjectArchive.Add(first);
  player.countMovieProjectID = 1;
  const MoviePtr release1003 = Release(1003);
  release1003->releaseTime = static_cast<int32_t>(saved->time - 100);
  player.boughtMovies.Add(release1003);
  player.currentProject = Production(1003, "Second Wind", static_cast<int32_t>(saved->time + 900));
  player.currentProject->ID = 1;
  player.theatres[0]->shownMovieID = 1001;
  player.theatres[0]->plannedMovieID = 1003;
  Start();

  EXPECT_EQ(RepairLines(), 2);
  EXPECT_TRUE(fakes.log.Has(LogType::WARNING, "\"First Light\" had movie ID 1001"));
  const MoviePtr made = Player().movieProjectArchive.at(0)->movie;
  const MoviePtr shooting = Player().currentProject->movie;
  EXPECT_EQ(made->ID, kFirstProductionID + 1);
  EXPECT_EQ(shooting->ID, kFirstProductionID + 3);
  EXPECT_EQ(Player().theatres[0]->shownMovieID, made->ID);
  EXPECT_EQ(Player().theatres[0]->plannedMovieID, shooting->ID);
  EXPECT_TRUE(Offered(1001)) << "release 1001 is offered again";
  // The save written by the pass holds the new IDs.
  const GamePtr written = DecodeSave(fakes.data.files.at("save.bin"));
  EXPECT_EQ(written->player->movieProjectArchive.at(0)->movie->ID, kFirstProductionID + 1);

  // Deleting release 1003 no longer takes the production with it.
  Player().RemoveMovieByID(1003, World());
  EXPECT_EQ(Player().GetBoughtMovieByID(shooting->ID), shooting);
  EXPECT_FALSE(Player().HasBoughtMovieID(1003));
}

TEST_F(LoadedGame, ProductionsWithoutAClashKeepTheirIDs) {
  // Past the catalogue's last release, and of the new numbering.
  const int32_t last = releases.allMovies.back().ID;
  saved->time = 20'000;
  ProjectPtr old = Production(last + 1, "Old Numbering", 19'000);
  old->movie->rating = 30;
  saved->player->movieProjectArchive.Add(old);
  saved->player->currentProject = Production(kFirstProductionID + 1, "New Numbering", 21'000);
  saved->player->theatres[0]->shownMovieID = last + 1;
  Start();

  EXPECT_EQ(RepairLines(), 0);
  EXPECT_EQ(Player().movieProjectArchive.at(0)->movie->ID, last + 1);
  EXPECT_EQ(Player().currentProject->movie->ID, kFirstProductionID + 1);
  EXPECT_EQ(Player().theatres[0]->shownMovieID, last + 1);
}

}  // namespace
}  // namespace kt::testing
