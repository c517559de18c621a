/*
 * Checks that a film the player produces has an ID no release, classic or other film can have,
 * both when a new ID is handed out and when a game with clashing IDs is repaired. The fixture
 * builds a catalogue and a fresh game, and its helpers add productions, other films and theatres.
 * A test plants a clash, calls Repair, then compares the records, the theatre slots and the
 * returned report. The last tests also send the game through SerializeGame and DeserializeGame, to
 * show that a second repair finds nothing more.
 */
#include "state/movie_ids.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "state/config_tables.h"
#include "state/movie_data_base.h"
#include "state/save_format.h"
#include "state/world.h"

namespace kt {
namespace {

constexpr int kReleases = 1200;

// A catalogue of kReleases new releases, numbered 1 to kReleases by their lines.
std::string Releases() {
  std::string text = "Title~Gross~Year~Genre~Day";
  for (int line = 1; line <= kReleases; ++line)
    text +=
        "\nRelease " + std::to_string(line) + "~1000000~1995~DRAMA~" + std::to_string(line % 300);
  return text;
}

// The helpers reach the game through Player(), which follows the game pointer, so a test may put a
// new game there and go on using them. References taken into the old game must not be used after
// that.
struct MovieIDs : ::testing::Test {
  ContentTables noTables;
  Services noServices;
  World unsaved{noTables, noServices};
  MovieDataBase catalogue{Releases(), "Title~Gross~Genre\nOld~1000~COMEDY"};
  GamePtr game = GameData::New(0);

  MovieIDs() {
    catalogue.InitDataBase();
    // The clock stands between the helpers' release times: 40,000 in Archived is past, 60,000 in
    // Shooting is still to come. Moving it beyond either would turn one kind of production into
    // the other.
    game->time = 50'000;
  }
  PlayerData& Player() { return *game->player; }

  // A released production in the archive, its record shared with the bought list.
  ProjectPtr Archived(int32_t id, const std::string& title) {
    ProjectPtr p = NewMovieProject(Player().countMovieProjectID++);
    p->movie->ID = id;
    p->movie->movieTitle = title;
    p->movie->releaseTime = 40'000;
    p->movie->rating = 30;
    Player().movieProjectArchive.Add(p);
    Player().boughtMovies.Add(p->movie);
    return p;
  }
  // The current project, started: bought and not yet released.
  ProjectPtr Shooting(int32_t id, const std::string& title) {
    // A new game already has a current project, so its record is filled in instead of a new one
    // made. The release time and the entry in the bought list are what make it count as started.
    ProjectPtr p = Player().currentProject;
    p->movie->ID = id;
    p->movie->movieTitle = title;
    p->movie->releaseTime = 60'000;
    Player().boughtMovies.Add(p->movie);
    return p;
  }
  static MoviePtr Movie(int32_t id, const std::string& title, int32_t releaseTime = 30'000) {
    auto m = std::make_shared<MovieData>();
    m->ID = id;
    m->movieTitle = title;
    m->releaseTime = releaseTime;
    m->rating = 20;
    return m;
  }
  TheatreData& Theatre(int32_t id) {
    TheatrePtr t = TheatreData::New(id, "Theatre " + std::to_string(id));
    Player().theatres.Add(t);
    return *t;
  }
  std::vector<RenumberedProduction> Repair() {
    return RenumberClashingProductions(*game, catalogue);
  }
};

TEST_F(MovieIDs, ProductionsGetIDsOfTheirOwnApartFromReleasesAndClassics) {
  ASSERT_EQ(catalogue.allMovies.size(), static_cast<size_t>(kReleases));
  const MovieData& start = *Player().boughtMovies[0];
  const int32_t first = NewProductionMovieID(*game);
  EXPECT_EQ(first, kFirstProductionID);
  EXPECT_GT(first, catalogue.allMovies.back().ID);
  EXPECT_GT(first, game->highestClassicID);
  EXPECT_NE(first, start.ID);
  Player().countMovieProjectID = 3;
  EXPECT_EQ(NewProductionMovieID(*game), kFirstProductionID + 3) << "the project number shows";
}

TEST_F(MovieIDs, ADamagedCountOrATakenIDGivesTheLowestFreeOne) {
  struct Case {
    const char* what;
    int32_t count;
    std::vector<int32_t> held;  // IDs of bought movies
    int32_t expected;
  };
  // The ID wanted is kFirstProductionID plus the count. If that is held or out of range, the
  // search starts from the bottom: with offsets 0, 1 and 3 held, 2 is the first gap. A count of
  // 2,000,000,000 would give 3,000,000,000, more than an int32_t holds, so it has to be caught
  // before the addition.
  const Case cases[] = {
      {"taken", 3, {kFirstProductionID + 3}, kFirstProductionID},
      {"taken, the lowest too",
       3,
       {kFirstProductionID, kFirstProductionID + 1, kFirstProductionID + 3},
       kFirstProductionID + 2},
      {"negative count", -5, {}, kFirstProductionID},
      {"count past the last ID", 2'000'000'000, {kFirstProductionID}, kFirstProductionID + 1},
  };
  for (const Case& c : cases) {
    game = GameData::New(0);
    Player().countMovieProjectID = c.count;
    for (int32_t id : c.held) Player().boughtMovies.Add(Movie(id, "Held"));
    EXPECT_EQ(NewProductionMovieID(*game), c.expected) << c.what;
  }
  // The project's own record does not keep its new ID from it.
  game = GameData::New(0);
  Player().currentProject->movie->ID = kFirstProductionID;
  Player().boughtMovies.Add(Player().currentProject->movie);
  EXPECT_EQ(NewProductionMovieID(*game), kFirstProductionID);
}

TEST_F(MovieIDs, AProductionOnAnIDAReleaseOrClassicCanHaveIsRenumbered) {
  struct Case {
    const char* what;
    int32_t id;
    int32_t expected;  // the ID after the repair
    const char* clash;
  };
  // A moved ID is kFirstProductionID plus the old ID less 1,000: 1001 goes to offset 1, 1200 to
  // 200 and 10,005 to 9,005. The highest result, 1,999,998,999, still fits an int32_t. For -1
  // there is no such offset, and it gets the lowest ID. An empty clash marks a row that must stay
  // as it is, such as 1201, just past the catalogue.
  const Case cases[] = {
      {"a release", 1001, kFirstProductionID + 1, "catalogue release 1001 has"},
      {"the last release", kReleases, kFirstProductionID + kReleases - 1000,
       "catalogue release 1200 has"},
      {"past the catalogue", kReleases + 1, kReleases + 1, ""},
      {"a classic's", 10'005, kFirstProductionID + 9'005, "a classic can have"},
      {"the last classic's", kFirstProductionID - 1, 2 * kFirstProductionID - 1'001,
       "a classic can have"},
      {"none", -1, kFirstProductionID, "means no movie"},
      {"a production's", kFirstProductionID + 7, kFirstProductionID + 7, ""},
  };
  for (const Case& c : cases) {
    game = GameData::New(0);
    const MoviePtr movie = Archived(c.id, "Ours")->movie;
    const std::vector<RenumberedProduction> done = Repair();
    EXPECT_EQ(movie->ID, c.expected) << c.what;
    if (c.expected == c.id) {
      EXPECT_TRUE(done.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(done.size(), 1u) << c.what;
    EXPECT_EQ(done[0].from, c.id);
    EXPECT_EQ(done[0].to, c.expected);
    EXPECT_EQ(done[0].clash, c.clash) << c.what;
  }
}

TEST_F(MovieIDs, AProductionSharingItsIDWithAnotherMovieIsRenumbered) {
  struct Case {
    const char* what;
    std::function<void(GameData&, const MoviePtr&)> add;
  };
  const Case cases[] = {
      {"bought", [](GameData& g, const MoviePtr& m) { g.player->boughtMovies.Add(m); }},
      {"offered", [](GameData& g, const MoviePtr& m) { g.availableMovies.Add(m); }},
      {"an offered classic", [](GameData& g, const MoviePtr& m) { g.availableClassics.Add(m); }},
      {"kept aside", [](GameData& g, const MoviePtr& m) { g.player->archivedMovies.Add(m); }},
  };
  for (const Case& c : cases) {
    game = GameData::New(0);
    // 1250 lies past the catalogue, so the stranger is the one thing that clashes. It keeps its ID
    // in each of the four lists, and the production moves to offset 250.
    const MoviePtr other = Movie(kReleases + 50, "Stranger");
    c.add(*game, other);
    const MoviePtr ours = Archived(kReleases + 50, "Ours")->movie;
    const std::vector<RenumberedProduction> done = Repair();
    ASSERT_EQ(done.size(), 1u) << c.what;
    EXPECT_EQ(done[0].clash, "\"Stranger\" has too") << c.what;
    EXPECT_EQ(other->ID, kReleases + 50) << c.what;
    EXPECT_EQ(ours->ID, kFirstProductionID + kReleases + 50 - 1000) << c.what;
  }
}

TEST_F(MovieIDs, EveryReferenceFollowsTheRenumberedProduction) {
  // A released production on a release's ID, shown in one theatre and planned in another.
  const ProjectPtr made = Archived(1002, "Harbour Lights");
  TheatreData& shows = *Player().theatres[0];
  shows.shownMovieID = 1002;
  TheatreData& plans = Theatre(3);
  plans.plannedMovieID = 1002;
  // The case: release 1003 bought and shown, the production on 1003 planned.
  const MoviePtr release = Movie(1003, "Release 1003");
  Player().boughtMovies.Add(release);
  TheatreData& showsRelease = Theatre(5);
  showsRelease.shownMovieID = 1003;
  const ProjectPtr shooting = Shooting(1003, "Night Shift");
  TheatreData& waits = Theatre(7);
  waits.plannedMovieID = 1003;

  // The archive is reported before the current project, so done[0] is "Harbour Lights" and done[1]
  // is "Night Shift".
  const std::vector<RenumberedProduction> done = Repair();
  ASSERT_EQ(done.size(), 2u);
  const int32_t madeID = kFirstProductionID + 2, shootingID = kFirstProductionID + 3;
  EXPECT_EQ(made->movie->ID, madeID);
  EXPECT_EQ(Player().GetBoughtMovieByID(madeID), made->movie) << "still one shared record";
  EXPECT_EQ(Player().GetMovieProjectByMovieID(madeID), made) << "the archive finds it";
  EXPECT_EQ(shows.shownMovieID, madeID);
  EXPECT_EQ(plans.plannedMovieID, madeID);
  EXPECT_EQ(done[0].theatreSlots, 2);

  EXPECT_EQ(shooting->movie->ID, shootingID);
  EXPECT_EQ(release->ID, 1003) << "the release keeps its catalogue ID";
  // Two theatres hold 1003, so the kind of slot decides: a film being shown must be the release,
  // since the production is not out yet, while the plan belongs to the production.
  EXPECT_EQ(showsRelease.shownMovieID, 1003) << "the release shown stays";
  EXPECT_EQ(waits.plannedMovieID, shootingID) << "a plan waits for the unreleased production";
  EXPECT_EQ(done[1].theatreSlots, 1);
  EXPECT_EQ(DescribeRenumbering(done[1]),
            "Repaired the save: production \"Night Shift\" had movie ID 1003, which catalogue "
            "release 1003 has; it is now 1000000003, and 1 theatre slot follows it");

  // Deleting the release now takes the release, not the production.
  Player().RemoveMovieByID(1003, unsaved);
  EXPECT_FALSE(Player().HasBoughtMovieID(1003));
  EXPECT_EQ(Player().GetBoughtMovieByID(shootingID), shooting->movie);
  EXPECT_EQ(waits.plannedMovieID, shootingID);
}

// 1209 is past the catalogue, so the two clash only with each other and their order in the archive
// decides. The second goes to offset 209.
TEST_F(MovieIDs, OfTwoProductionsWithOneIDTheOlderKeepsIt) {
  const MoviePtr older = Archived(kReleases + 9, "First")->movie;
  const MoviePtr newer = Archived(kReleases + 9, "Second")->movie;
  const std::vector<RenumberedProduction> done = Repair();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].title, "Second");
  EXPECT_EQ(done[0].clash, "\"First\" has too");
  EXPECT_EQ(older->ID, kReleases + 9);
  EXPECT_EQ(newer->ID, kFirstProductionID + kReleases + 9 - 1000);
}

TEST_F(MovieIDs, AnUnsharedBoughtCopyMovesWithItsProduction) {
  // A save that keeps the bought record apart from the project's still means one movie.
  const ProjectPtr made = NewMovieProject(0);
  made->movie->ID = 1004;
  made->movie->releaseTime = 40'000;
  Player().movieProjectArchive.Add(made);
  // The copy is a second object with equal fields, so changing the project's record does not reach
  // the bought list. The repair has to set both IDs and must not take the copy for a stranger
  // holding 1004.
  MoviePtr copy = std::make_shared<MovieData>(*made->movie);
  Player().boughtMovies.Add(copy);
  Player().theatres[0]->shownMovieID = 1004;
  const std::vector<RenumberedProduction> done = Repair();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(made->movie->ID, kFirstProductionID + 4);
  EXPECT_EQ(copy->ID, kFirstProductionID + 4);
  EXPECT_EQ(Player().theatres[0]->shownMovieID, kFirstProductionID + 4);
}

TEST_F(MovieIDs, APlanningProjectIsLeftAlone) {
  // Not started: its record is owned by no list and its ID 0 means nothing yet.
  ASSERT_EQ(Player().currentProject->movie->releaseTime, 0);
  // 1005 is a release's ID and would be moved if the project had been started.
  Player().currentProject->movie->ID = 1005;
  EXPECT_TRUE(Repair().empty());
  EXPECT_EQ(Player().currentProject->movie->ID, 1005);
}

TEST_F(MovieIDs, AGameWithoutAClashReadsAndWritesTheSameBytes) {
  // Productions of the old numbering past the catalogue and of the new one, shown and planned,
  // next to releases and classics on the market.
  Archived(kReleases + 30, "Old Numbering");
  Archived(kFirstProductionID + 1, "New Numbering");
  Shooting(kFirstProductionID + 2, "Shooting");
  Player().theatres[0]->shownMovieID = kReleases + 30;
  Player().theatres[0]->plannedMovieID = kFirstProductionID + 2;
  // These two have a release's and a classic's ID but are market films, not productions, so the
  // repair has no reason to touch them.
  game->availableMovies.Add(Movie(1001, "Release 1001", 60'000));
  game->availableClassics.Add(Movie(10'000, "Classic", 60'000));
  const std::vector<uint8_t> written = SerializeGame(*game);
  const GamePtr read = DeserializeGame(written);
  EXPECT_TRUE(RenumberClashingProductions(*read, catalogue).empty());
  EXPECT_EQ(SerializeGame(*read), written);
}

TEST_F(MovieIDs, ARepairedGameHasNoClashLeft) {
  // Both would go to offset 1, because 1001 less 1,000 is 1, and neither may stay on a release's
  // ID. The second one moved must find another free ID, which the set of distinct IDs below
  // confirms.
  Archived(1001, "One");
  Archived(1001, "Two");
  Shooting(10'001, "Three");
  Player().theatres[0]->shownMovieID = 1001;
  ASSERT_EQ(Repair().size(), 3u);
  const std::vector<uint8_t> repaired = SerializeGame(*game);
  const GamePtr read = DeserializeGame(repaired);
  EXPECT_TRUE(RenumberClashingProductions(*read, catalogue).empty());
  EXPECT_EQ(SerializeGame(*read), repaired);
  // Three distinct production IDs, none a release's or a classic's.
  std::set<int32_t> ids;
  for (const ProjectPtr& p : read->player->movieProjectArchive) ids.insert(p->movie->ID);
  ids.insert(read->player->currentProject->movie->ID);
  EXPECT_EQ(ids.size(), 3u);
  for (int32_t id : ids) EXPECT_GE(id, kFirstProductionID);
}

}  // namespace
}  // namespace kt
