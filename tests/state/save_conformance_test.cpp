// Checks the save against the reference serializer, run under Mono through the C# peer in
// tests/peer/save_peer.cs: the same game written by both sides gives the same save text, each
// side reads the other's save back to the same game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "../peer/mono_peer.h"
#include "platform/base64.h"
#include "platform/nrbf/reader.h"
#include "state/save_format.h"
#include "state/save_json.h"
#include "state/save_schema.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kNow = 638'713'188'000'000'000;
const std::vector<int32_t> kFoodTargets = {250, 180, 400, 95};
constexpr int32_t kFoodBelowTarget = 30;  // the peer's new game starts its prices this far below

// ---------------------------------------------------------------- the test games
// Both must be built exactly as the peer builds them (save_peer.cs): same values, same Add
// calls in the same order, same sharing.

// An element assignment through the reference list's indexer counts as a change; ours does not
// count it (operator[] hands out a reference), so the test records the change itself.
template <class T>
void AssignCounted(List<T>& list, size_t index, T value) {
  std::vector<T> items = list.Items();
  items.at(index) = value;
  list.Restore(std::move(items), list.Capacity(), list.Version() + 1);
}

GamePtr NewGame() {
  GamePtr g = GameData::New(kNow);
  g->player->food->InitFoodData(kFoodTargets, kFoodBelowTarget);
  return g;
}

GamePtr PlayedGame() {
  GamePtr g = NewGame();
  PlayerData& p = *g->player;
  p.food->foodAvailable[0] = 10;
  p.food->foodAvailable[2] = 7;
  p.food->foodAvailable[3] = 2;
  p.food->storageCapacity = 300;
  p.unlockedMarket = true;

  TheatrePtr lux = TheatreData::New(3, "Lux");
  lux->nrSeats = 160;
  lux->shownMovieID = 556;
  lux->plannedMovieID = 1000;
  lux->shownAdID = 2;
  lux->boughtUpgrades.Add(2);
  lux->boughtUpgrades.Add(5);
  lux->boughtUpgrades.Add(7);
  lux->stats.fillHistory(0, 0) = 0.1f;
  lux->stats.fillHistory(4, 29) = 0.625f;
  lux->stats.fillHistory(2, 13) = 1e-7f;
  lux->stats.ticketRevenueHistory[0] = 1280;
  lux->stats.foodRevenueHistory[1] = 333;
  lux->stats.adRevenueHistory[29] = 50;
  lux->stats.ticketsSold[0] = 88;
  lux->stats.foodItemsSold[5] = 19;
  lux->totalRevenue = 4'000'000'000LL;
  lux->lastFill = 0.1f;
  lux->lastModernization = 4321;
  lux->modLevel = 1;
  p.theatres.Add(lux);
  p.theatres[0]->shownMovieID = 555;

  for (int32_t i = 0; i < 5; ++i) {
    auto ad = std::make_shared<AdData>();
    ad->ID = i;
    ad->endTime = 24 * (i + 3);
    ad->revPerShowing = 50 + i;
    ad->minSeats = 10 * i;
    ad->companyID = i * 3;
    p.ads.Add(ad);
  }
  g->highestAdID = 5;

  // A released production: its movie is also a bought movie.
  ProjectPtr project = NewMovieProject(0);
  MovieData& m = *project->movie;
  m.ID = 1000;
  m.movieYear = 1990;
  m.grossing = 123'456'789'012LL;
  m.genre = MovieGenre::SCIFI;
  m.releaseTime = 2000;
  m.hypeBonus = 1e-7f;
  m.rating = 27;
  m.revenueMade = -15;
  m.marketing.marketingType = 2;
  m.marketing.marketingEndDate = 777;
  m.marketing.marketingBonus = -0.25f;
  project->script = {3, 1, 4, 1, 5};
  project->scriptRating = "B";
  project->fullScriptText = "";
  project->role1 = project->actorCandidates[3];
  CrewMember& lead = *project->role1;
  lead.crewName = "Ada Vorn";
  lead.headSprite = 4;
  lead.hairSprite = 2;
  lead.faceSprite = 1;
  lead.hairColor = {255, 128, 0};
  lead.skinColor = {200, 150, 120};
  lead.skills = {1, 2, 3, 4, 5, 6};
  lead.salary = 12000;
  lead.male = true;
  project->director = project->directorCandidates[0];
  project->director->crewName = "Bo Linder";
  project->director->skills.assign(kGenreCount, 0.5f);
  project->crewFitRating = "A";
  project->budgets = {0, 2, -1};
  project->budgetNumbers = {1000, 25000, 0};
  project->qualityFactor = 0.1f;
  project->finalBudget = 26000;
  project->totalLicensingFees = 1500;
  project->allTimeLicensingFees = 9'000'000'000'000'000'000LL;
  project->wonAwards[2] = true;
  p.boughtMovies.Add(project->movie);
  p.movieProjectArchive.Add(project);
  p.countMovieProjectID = 1;
  p.currentProject = NewMovieProject(1);

  // Bought and dropped again: the list keeps its grown capacity.
  auto dropped = std::make_shared<MovieData>();
  dropped->ID = 777;
  dropped->movieTitle = "Dropped";
  dropped->rating = 3;
  p.boughtMovies.Add(dropped);
  p.boughtMovies.RemoveAt(p.boughtMovies.size() - 1);

  auto offer = std::make_shared<MovieData>();
  offer->ID = 42;
  offer->movieTitle = "Glass Harbour";
  offer->movieYear = 1989;
  offer->grossing = 5'000'000'000LL;
  offer->genre = MovieGenre::THRILLER;
  offer->releaseTime = 100;
  offer->hypeFactor = 1;
  offer->hypeBonus = 1e-7f;
  offer->rating = 49;
  offer->moviePrice = 30000;
  g->availableMovies.Add(offer);
  for (int32_t id : {10000, 10001}) {
    auto classic = std::make_shared<MovieData>();
    classic->ID = id;
    classic->movieTitle = id == 10000 ? "Old Reel" : "Older Reel";
    classic->isClassic = true;
    g->availableClassics.Add(classic);
  }
  g->availableClassics.Clear();
  // One shared offer many times over, then cleared but one: 299 empty slots in a row.
  auto reel = std::make_shared<MovieData>();
  reel->ID = 10002;
  reel->movieTitle = "Reel Again";
  reel->isClassic = true;
  for (int i = 0; i < 300; ++i) g->availableClassics.Add(reel);
  int seen = 0;  // the predicate may be copied, so its count lives outside it
  g->availableClassics.RemoveAll([&seen](const MoviePtr&) { return seen++ > 0; });
  g->classicIndex = 7;
  g->highestClassicID = 10002;

  g->tutorial.baseTutorialIndex = -1;
  AssignCounted(g->tutorial.panelTutorialShown, 5, true);
  g->tutorial.panelTutorialShown.Add(true);

  p.sales->countryBoni[1] = 0.05f;
  p.sales->countryBoni[5] = 1e-7f;
  p.sales->countryRevenueHistory(6, 0) = 1234;
  p.sales->countryRevenueHistory(0, 29) = -5;
  p.company->companyName = "Nordlicht Pictures \xC3\xA9\xE2\x98\x85";
  p.company->allTimeRevenue = 123'456'789'012'345LL;
  p.company->reputation = 27;
  p.company->logoID = 3;
  p.awardCount = 2;
  p.timeMachineStampLow = kNow + 36'000'000'000LL;
  p.timeMachineStampHigh = std::numeric_limits<int64_t>::max();
  p.timeMachineStampUltra = std::numeric_limits<int64_t>::min();
  p.money += -25999;
  g->time = 8640 * 3 + 17;
  g->nextPaymentEvent = kNow + 1;
  g->paymentEventSeen = true;
  return g;
}

// After a modernization (upgrades cleared) and a tutorial reset (every flag set false).
GamePtr ModernizedGame() {
  GamePtr g = PlayedGame();
  TheatreData& lux = *g->player->theatres[1];
  lux.boughtUpgrades.Clear();
  lux.totalRevenue = 0;
  lux.modLevel = 2;
  lux.lastModernization = 26000;
  for (size_t i = 0; i < g->tutorial.panelTutorialShown.size(); ++i)
    AssignCounted(g->tutorial.panelTutorialShown, i, false);
  return g;
}

GamePtr TestGame(const std::string& which) {
  if (which == "new") return NewGame();
  if (which == "modernized") return ModernizedGame();
  return PlayedGame();
}

// ---------------------------------------------------------------- list shapes
// What FirstDifference leaves out: every list's capacity and change counter, which the save
// keeps so that a loaded game writes the same bytes again.

struct ListShapes {
  std::vector<std::string> lines;
  std::string path;

  template <class T>
  void operator()(const char* name, T& field) {
    std::string saved = path;
    path += std::string(".") + name;
    Visit(field);
    path = saved;
  }

  template <class T>
  void Visit(T& field) {
    if constexpr (requires { field.Capacity(); }) {
      lines.push_back(path + " size " + std::to_string(field.size()) + " capacity " +
                      std::to_string(field.Capacity()) + " version " +
                      std::to_string(field.Version()));
      if constexpr (requires { *field[0]; }) {
        std::string saved = path;
        for (size_t i = 0; i < field.size(); ++i) {
          path = saved + "[" + std::to_string(i) + "]";
          if (field[i]) Fields(*this, *field[i]);
        }
        path = saved;
      }
    } else if constexpr (std::is_same_v<T, TutorialData> || std::is_same_v<T, Statistics>) {
      Fields(*this, field);
    } else if constexpr (requires { field.get(); }) {
      if (field) Fields(*this, *field);
    }
  }
};

std::vector<std::string> ShapesOf(GameData& g) {
  ListShapes s;
  s.path = "game";
  Fields(s, g);
  return s.lines;
}

// ---------------------------------------------------------------- the peer

fs::path PeerSource() {
  if (const char* env = std::getenv("KT_SAVE_PEER_SOURCE")) return env;
  return fs::path(__FILE__).parent_path() / ".." / "peer" / "save_peer.cs";
}

std::string ReadText(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

std::vector<uint8_t> Decode(const std::string& text) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(Base64Decode(text, bytes, &error)) << error;
  return bytes;
}

std::string Hex(const std::vector<uint8_t>& b, size_t from, size_t to) {
  std::string out;
  char cell[4];
  for (size_t i = from; i < to && i < b.size(); ++i) {
    std::snprintf(cell, sizeof cell, "%02x ", b[i]);
    out += cell;
  }
  return out;
}

// "" when equal; else the first differing offset with the bytes around it on both sides.
std::string FirstByteDifference(const std::vector<uint8_t>& ours,
                                const std::vector<uint8_t>& reference) {
  size_t n = std::min(ours.size(), reference.size());
  size_t at = 0;
  while (at < n && ours[at] == reference[at]) ++at;
  if (at == n && ours.size() == reference.size()) return "";
  std::ostringstream s;
  s << "first difference at offset " << at << " (0x" << std::hex << at << std::dec << "); sizes "
    << ours.size() << " (ours) vs " << reference.size() << " (reference)\n";
  size_t from = at >= 24 ? at - 24 : 0;
  s << "  ours:      " << Hex(ours, from, at + 24)
    << "\n  reference: " << Hex(reference, from, at + 24) << "\n  (from offset " << from << ")";
  return s.str();
}

class SaveConformance : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() {
    if (!peer::MonoInstalled()) return;
    // The output name is the assembly name the save's library record carries.
    mono.Build(PeerSource(), "Kinotrove.exe", "kt_save_peer");
    dir = mono.dir;
  }
  static void TearDownTestSuite() { mono.Remove(); }
  void SetUp() override {
    if (!peer::MonoInstalled())
      GTEST_SKIP()
          << "mono and mcs not installed; the save is not checked against the reference serializer";
    ASSERT_TRUE(mono.built) << "the C# peer did not compile:\n" << mono.BuildLog();
  }
  // Runs the peer; its stdout goes to `output`, its stderr to output + ".err".
  static int Peer(const std::string& args, const fs::path& output) {
    return mono.Run(args, output, output.string() + ".err");
  }
  // The reference's save of the test game.
  static std::string ReferenceSave(const std::string& which) {
    fs::path out = dir / ("reference_" + which + ".txt");
    int rc = Peer("write " + out.string() + " " + which, dir / ("write_" + which + ".log"));
    EXPECT_EQ(rc, 0) << ReadText(dir / ("write_" + which + ".log.err"));
    return ReadText(out);
  }

  static inline peer::MonoPeer mono;
  static inline fs::path dir;
};

TEST_P(SaveConformance, OurSaveIsTheReferenceSaveByteForByte) {
  const std::string reference = ReferenceSave(GetParam());
  ASSERT_FALSE(reference.empty());
  GamePtr game = TestGame(GetParam());
  std::vector<uint8_t> referenceBytes = Decode(reference);
  std::vector<uint8_t> ours = SerializeGame(*game);

  // The reference stream names the game's library as ours does.
  nrbf::Graph g = nrbf::Read(referenceBytes);
  bool hasLibrary = false;
  for (const auto& [id, name] : g.Libraries()) hasLibrary = hasLibrary || name == kGameLibrary;
  EXPECT_TRUE(hasLibrary) << "the reference stream has no library record \"" << kGameLibrary
                          << "\"";
  EXPECT_LT(g.EndOffset(), referenceBytes.size())
      << "the reference buffer should end in spare zero bytes";

  if (GetParam() == "modernized") {
    // The reference runtime's List<int>.Clear leaves the old values in the unused slots of its
    // array (it only wipes arrays of references) and the formatter writes the whole array; our
    // list keeps no stale slots and writes zeros there. Readers ignore slots past _size. So the
    // saves may differ in exactly those three Int32 slots of the cleared upgrade list, nowhere
    // else.
    const std::vector<uint8_t> stale = {2, 0, 0, 0, 5, 0, 0, 0, 7, 0, 0, 0};
    const std::vector<uint8_t> header = {0x04, 0, 0, 0,
                                         0x08};  // ArraySinglePrimitive: length 4, Int32
    ASSERT_EQ(ours.size(), referenceBytes.size());
    size_t first = 0;
    while (first < ours.size() && ours[first] == referenceBytes[first]) ++first;
    if (first == ours.size()) return;  // our list learnt to keep stale slots: fully equal
    ASSERT_GE(first, header.size());
    ASSERT_LE(first + stale.size(), ours.size());
    EXPECT_TRUE(std::equal(header.begin(), header.end(),
                           ours.begin() + static_cast<std::ptrdiff_t>(first - header.size())))
        << FirstByteDifference(ours, referenceBytes);
    EXPECT_TRUE(std::equal(stale.begin(), stale.end(),
                           referenceBytes.begin() + static_cast<std::ptrdiff_t>(first)))
        << FirstByteDifference(ours, referenceBytes);
    EXPECT_TRUE(std::all_of(ours.begin() + static_cast<std::ptrdiff_t>(first),
                            ours.begin() + static_cast<std::ptrdiff_t>(first + stale.size()),
                            [](uint8_t b) { return b == 0; }));
    std::vector<uint8_t> patched = ours;
    std::copy(stale.begin(), stale.end(), patched.begin() + static_cast<std::ptrdiff_t>(first));
    EXPECT_EQ(FirstByteDifference(patched, referenceBytes), "")
        << "a difference beyond the cleared list's stale slots";
    return;
  }
  std::string difference = FirstByteDifference(ours, referenceBytes);
  EXPECT_EQ(difference, "");
  if (difference.empty()) {
    EXPECT_EQ(EncodeSave(*game), reference) << "same bytes, different save text";
  }
}

TEST_P(SaveConformance, TheReferenceSaveLoadsAsTheSameGame) {
  const std::string reference = ReferenceSave(GetParam());
  ASSERT_FALSE(reference.empty());
  GamePtr expected = TestGame(GetParam());
  GamePtr loaded = DecodeSave(reference);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(FirstDifference(*expected, *loaded), "");
  EXPECT_EQ(ShapesOf(*loaded), ShapesOf(*expected));
  EXPECT_EQ(loaded->player->Money(), expected->player->Money());

  const PlayerData& p = *loaded->player;
  for (const ProjectPtr& project : p.movieProjectArchive) {
    EXPECT_EQ(project->movie, p.GetBoughtMovieByID(project->movie->ID))
        << "a production's movie came back as a copy";
    EXPECT_EQ(project->role1, project->actorCandidates[3])
        << "the lead came back as a copy of the candidate";
    EXPECT_EQ(project->director, project->directorCandidates[0]);
  }
  // Texts the reference wrote as null come back null, not empty.
  EXPECT_TRUE(p.currentProject->scriptRating.IsNull());
  EXPECT_TRUE(p.currentProject->actorCandidates[0]->crewName.IsNull());
}

TEST_P(SaveConformance, TheReferenceReadsOurSaveAsItsOwn) {
  const std::string reference = ReferenceSave(GetParam());
  ASSERT_FALSE(reference.empty());
  const fs::path oursFile = dir / ("ours_" + GetParam() + ".txt");
  WriteText(oursFile, EncodeSave(*TestGame(GetParam())));
  const fs::path referenceFile = dir / ("reference_" + GetParam() + ".txt");

  const fs::path oursDump = dir / ("ours_" + GetParam() + ".dump");
  const fs::path referenceDump = dir / ("reference_" + GetParam() + ".dump");
  ASSERT_EQ(Peer("read " + oursFile.string(), oursDump), 0)
      << "the reference could not read our save:\n"
      << ReadText(oursDump.string() + ".err");
  ASSERT_EQ(Peer("dump " + referenceFile.string(), referenceDump), 0)
      << ReadText(referenceDump.string() + ".err");
  const std::string theirs = ReadText(referenceDump);
  const std::string ours = ReadText(oursDump);

  // The dump is the whole game, not an empty or failed listing.
  EXPECT_NE(
      theirs.find("assembly = Kinotrove, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null\n"),
      std::string::npos);
  EXPECT_NE(theirs.find("game.player.boughtMovies[2].movieTitle = \"Rottenface: Florida Chainsaw "
                        "Slaughtering III\"\n"),
            std::string::npos);
  EXPECT_NE(theirs.find("game.tutorial.panelTutorialShown = List<Boolean> count "),
            std::string::npos);

  // Line by line, so a failure names the first field that differs.
  std::istringstream a(ours), b(theirs);
  std::string la, lb;
  size_t line = 0;
  while (true) {
    bool moreA = static_cast<bool>(std::getline(a, la));
    bool moreB = static_cast<bool>(std::getline(b, lb));
    ++line;
    if (!moreA && !moreB) break;
    ASSERT_EQ(moreA ? la : "<end>", moreB ? lb : "<end>")
        << "dump line " << line << " (ours, then the reference's)";
  }
  EXPECT_GT(line, 500u);
}

INSTANTIATE_TEST_SUITE_P(Games, SaveConformance, ::testing::Values("new", "played", "modernized"),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                           if (p.param == "new") return std::string("NewGame");
                           return p.param == "played" ? std::string("PlayedGame")
                                                      : std::string("ModernizedGame");
                         });

}  // namespace
}  // namespace kt
