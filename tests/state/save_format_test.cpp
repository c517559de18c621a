/*
 * Tests the binary save and its JSON form by building games, writing them, reading them back and
 * comparing the results. PlayedGame supplies a graph with shared objects; many tests damage it or
 * its bytes before loading. SerializeGame and DeserializeGame work on raw bytes, while EncodeSave
 * and DecodeSave wrap the same game as base64 text. Damage falls into two groups: a malformed
 * stream or an impossible value must raise SaveFormatError, while a wrong shape is repaired on
 * load and noted in the list the caller passes. The last tests check that the writer refuses a
 * game beyond the reader's limits.
 */
#include "state/save_format.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base64.h"
#include "platform/nrbf/reader.h"
#include "state/save_json.h"

namespace kt {
namespace {

// A fixed time, not a clock reading, so that two separately built games can be compared field by
// field.
constexpr int64_t kNow = 638'713'188'000'000'000;

// A game with something in every kind of field: a shared movie, ads, a second theatre with
// upgrades and histories, an archived production with its cast.
GamePtr PlayedGame() {
  // Builds a fresh graph on each call, so a test may change its game without affecting another.
  auto g = GameData::New(kNow);
  PlayerData& p = *g->player;
  p.food->InitFoodData({250, 180, 400}, 30);
  // Three entries to match the three prices above; the repair case that pops one price relies on
  // this to get 3 against 2.
  p.food->foodAvailable = {10, 0, 7};
  auto lux = TheatreData::New(3, "Lux");
  lux->boughtUpgrades.Add(2);
  lux->boughtUpgrades.Add(5);
  // The last cell of a 5 x 30 grid, so a lost row or column shows. 0.625 is exact in binary, which
  // lets tests compare it with ==.
  lux->stats.fillHistory(4, 29) = 0.625f;
  lux->stats.ticketsSold[0] = 88;
  lux->lastFill = 0.5f;
  // Lands at index 1, behind the theatre that GameData::New provides. Tests therefore use
  // theatres[1], while repair notes call it theatre 3, after its ID.
  p.theatres.Add(lux);
  for (int i = 0; i < 5; ++i) {
    auto ad = std::make_shared<AdData>();
    ad->ID = i;
    ad->endTime = 24 * (i + 3);
    ad->companyID = i * 3;
    p.ads.Add(ad);
  }
  // Production in the shops: its movie is also a bought movie.
  auto project = NewMovieProject(0);
  project->movie->ID = 1000;
  project->movie->genre = MovieGenre::SCIFI;
  project->movie->marketing.marketingEndDate = 777;
  // Shares the candidate's object instead of copying it, so the name and skills set next also
  // change actorCandidates[3]. The sharing test checks that this link survives a load.
  project->role1 = project->actorCandidates[3];
  project->role1->crewName = "Ada Vorn";
  project->role1->skills = {1, 2, 3, 4, 5, 6};
  project->director = project->directorCandidates[0];
  project->director->skills.assign(9, 0.5f);
  project->wonAwards[2] = true;
  project->scriptRating = "B";
  p.boughtMovies.Add(project->movie);
  p.movieProjectArchive.Add(project);
  auto offer = std::make_shared<MovieData>();
  offer->ID = 42;
  offer->movieTitle = "Glass Harbour";
  // Does not fit in 32 bits, so a field written too narrow would come back changed.
  offer->grossing = 5'000'000'000LL;
  g->availableMovies.Add(offer);
  g->tutorial.panelTutorialShown.Set(5, true);
  p.sales->countryBoni[1] = 0.05f;
  p.sales->countryRevenueHistory(6, 0) = 1234;
  p.money += 999;
  g->time = 8640 * 3 + 17;
  return g;
}

TEST(SaveFormat, RoundTripKeepsEveryField) {
  for (const GamePtr& game : {GameData::New(kNow), PlayedGame()}) {
    GamePtr back = DeserializeGame(SerializeGame(*game));
    // An empty text means that no difference was found; otherwise the failure prints the text.
    EXPECT_EQ(FirstDifference(*game, *back), "");
  }
}

TEST(SaveFormat, ASharedMovieIsWrittenOnceAndComesBackShared) {
  GamePtr back = DeserializeGame(SerializeGame(*PlayedGame()));
  const PlayerData& p = *back->player;
  MoviePtr bought = p.GetBoughtMovieByID(1000);
  ASSERT_NE(bought, nullptr);
  // Compares pointers, not contents: two equal copies of the movie would fail. The write through
  // one path and the read through the other, below, show the same thing.
  EXPECT_EQ(bought, p.movieProjectArchive[0]->movie);
  EXPECT_EQ(p.movieProjectArchive[0]->role1, p.movieProjectArchive[0]->actorCandidates[3]);
  bought->revenueMade = 5;
  EXPECT_EQ(p.movieProjectArchive[0]->movie->revenueMade, 5);
}

TEST(SaveFormat, SavingALoadedGameGivesTheSameBytes) {
  std::vector<uint8_t> first = SerializeGame(*PlayedGame());
  std::vector<uint8_t> second = SerializeGame(*DeserializeGame(first));
  EXPECT_EQ(first, second) << "list capacities, versions and sharing survive a load";
}

TEST(SaveFormat, TheBufferIsWholeWithZerosAfterTheEnd) {
  std::vector<uint8_t> bytes = SerializeGame(*GameData::New(kNow));
  size_t size = bytes.size();
  EXPECT_GE(size, 256u);
  // A power of two shares no bit with the number below it: 256 & 255 is 0, but 300 & 299 is 296.
  // Zero would pass too, which the check for 256 rules out.
  EXPECT_EQ(size & (size - 1), 0u) << "capacity from 256 by doubling";
  EXPECT_EQ(bytes.back(), 0);
  // The header: record 0, root id 1, header id -1, version 1.0; then the game's library.
  EXPECT_EQ(bytes[0], 0);
  // The root id is a little-endian 32-bit number after the record byte, so its low byte comes
  // first.
  EXPECT_EQ(bytes[1], 1);
  std::string head(bytes.begin(), bytes.begin() + 120);
  EXPECT_NE(head.find(kGameLibrary), std::string::npos);
  EXPECT_NE(head.find("GameData"), std::string::npos);
}

TEST(SaveFormat, TrailingZerosAndMoreAreIgnored) {
  std::vector<uint8_t> bytes = SerializeGame(*PlayedGame());
  // The new length is no longer a power of two, so the reader must not depend on the buffer's
  // size.
  bytes.resize(bytes.size() + 1000, 0);
  EXPECT_NO_THROW(DeserializeGame(bytes));
}

TEST(SaveFormat, SaveTextIsOneLineOfBase64) {
  std::string text = EncodeSave(*GameData::New(kNow));
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(FirstDifference(*GameData::New(kNow), *DecodeSave(text)), "");
  // The space and the exclamation mark are outside the base64 alphabet; callers get the same error
  // type as for a bad stream.
  EXPECT_THROW(DecodeSave("not base64!"), SaveFormatError);
}

// Replaces the first occurrence of `from` in the stream with `to` (same length).
std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, const std::string& from,
                             const std::string& to) {
  std::string s(bytes.begin(), bytes.end());
  size_t at = s.find(from);
  // EXPECT does not stop the function, hence the separate check for npos before the copy below.
  EXPECT_NE(at, std::string::npos) << from;
  // Strings in the stream carry a length prefix. A name of another length would break the framing,
  // and the test would then see a different error from the one it is after.
  EXPECT_EQ(from.size(), to.size());
  if (at != std::string::npos)
    std::copy(to.begin(), to.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  return bytes;
}

TEST(SaveFormat, RejectsStreamsThatAreNotTheGame) {
  std::vector<uint8_t> good = SerializeGame(*PlayedGame());
  // The first four cases swap one name and leave the framing intact, so the refusal must come from
  // checking names against the game's types. The last three break the stream itself.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"unknown root class", Patched(good, "GameData", "GameDatu")},
      {"unknown member", Patched(good, "nrSeats", "nrSeatz")},
      {"foreign library", Patched(good, "Kinotrove,", "Kinotrovo,")},
      {"unknown list type", Patched(good, "System.Collections.Generic.List`1[[MovieData",
                                    "System.Collections.Generic.List`1[[MovieDatu")},
      {"empty", {}},
      {"garbage", std::vector<uint8_t>(64, 0x41)},
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 300)},
  };
  for (auto& c : cases) EXPECT_THROW(DeserializeGame(c.bytes), SaveFormatError) << c.what;
}

TEST(SaveFormat, EveryFlippedBitIsRejectedCleanlyOrReadsAsAGame) {
  std::vector<uint8_t> good = SerializeGame(*GameData::New(kNow));
  size_t end = good.size();
  while (end > 0 && good[end - 1] == 0) --end;  // the trailing zeros are ignored anyway
  int rejected = 0, read = 0;
  // A few hundred places spread over the whole stream keep this quick under the sanitizers.
  size_t stride = std::max<size_t>(1, end / 300);
  for (size_t at = 0; at < end; at += stride) {
    for (int bit : {0, 3, 7}) {
      std::vector<uint8_t> bad = good;
      bad[at] = static_cast<uint8_t>(bad[at] ^ (1u << bit));
      // Catches just SaveFormatError; another exception type, say from a corrupted length, escapes
      // and fails the test.
      try {
        GamePtr g = DeserializeGame(bad);
        // A flip inside a value gives another, still well-formed game.
        ASSERT_NE(g, nullptr);
        ++read;
      } catch (const SaveFormatError&) {
        ++rejected;
      }
    }
  }
  // Both outcomes must occur, or a reader that refused everything or accepted everything would
  // pass.
  EXPECT_GT(rejected, 0);
  EXPECT_GT(read, 0);
}

// Copies the value's bytes in the machine's own order, which matches the stream on a little-endian
// machine. As int32_t, kMarker becomes DE C0 17 5A.
template <class T>
std::string BytesOf(T v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

// The stream with the 4 + 1 bytes of a MemberReference right after `m` (member values set to
// something unique) replaced by one ObjectNull: the member becomes null, the object it named
// stays behind unreferenced.

std::vector<uint8_t> NullAfter(std::vector<uint8_t> bytes, const std::string& m) {
  std::string s(bytes.begin(), bytes.end());
  // 0x09 is the record type of a MemberReference, so the search finds the marker just where a
  // reference follows it.
  size_t at = s.find(m + '\x09');
  EXPECT_NE(at, std::string::npos);
  EXPECT_EQ(s.find(m, at + 1), std::string::npos) << "the marker must be unique";
  if (at == std::string::npos) return bytes;
  auto ref = bytes.begin() + static_cast<std::ptrdiff_t>(at + m.size());
  *ref = 0x0A;
  // Drops the four id bytes, so 09 07 00 00 00 becomes 0A. Records follow one another without
  // fixed offsets, so the shorter stream still parses.
  bytes.erase(ref + 1, ref + 5);
  return bytes;
}

constexpr int32_t kMarker = 0x5A17C0DE;

// Each case damages one thing in a played game and must yield exactly one note. The loop then
// checks the repaired shape and that a second save and load needs no further repair.
TEST(SaveFormat, RepairsShapesNoGameWritesAndNotesEach) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    std::vector<uint8_t> (*bytes)();
    const char* note;  // part of the one repair line
  } cases[] = {
      {"null array",
       [] {
         GamePtr g = PlayedGame();
         g->player->theatres[1]->plannedMovieID = kMarker;  // the member before ticketPrices
         return NullAfter(SerializeGame(*g), BytesOf(kMarker));
       },
       "theatre 3's ticket prices had 0 entries; padded to 5"},
      {"null list",
       [] {
         GamePtr g = PlayedGame();
         g->time = kMarker;  // GameData: player, time, lastUpdate, availableMovies
         g->lastUpdate = kMarker;
         // Both fields are 64-bit, so the pattern is DE C0 17 5A 00 00 00 00 twice, 16 bytes in
         // all, ending where the reference to availableMovies begins.
         return NullAfter(SerializeGame(*g), BytesOf<int64_t>(kMarker) + BytesOf<int64_t>(kMarker));
       },
       "GameData.availableMovies was null; read as an empty list"},
      {"null record",
       [] {
         GamePtr g = PlayedGame();
         g->player->company = nullptr;
         return SerializeGame(*g);
       },
       "the company record was missing"},
      {"short history",
       [] {
         GamePtr g = PlayedGame();
         g->player->theatres[1]->stats.ticketsSold.resize(29);
         return SerializeGame(*g);
       },
       "theatre 3's tickets sold history had 29 entries; padded to 30"},
      {"long history",
       [] {
         GamePtr g = PlayedGame();
         g->player->theatres[0]->stats.foodRevenueHistory.resize(31, 5);
         return SerializeGame(*g);
       },
       "theatre 0's food revenue history had 31 entries; cut to 30"},
      {"fill history of the wrong size",
       [] {
         GamePtr g = PlayedGame();
         // Wrong in both directions: one row too few and one column too many.
         g->player->theatres[1]->stats.fillHistory = Array2D<float>(4, 31);
         return SerializeGame(*g);
       },
       "theatre 3's fill history was 4 x 31; made 5 x 30"},
      {"five countries",
       [] {
         GamePtr g = PlayedGame();
         g->player->sales->countryBoni.resize(5);
         return SerializeGame(*g);
       },
       "the country shares had 5 entries; padded to 6"},
      {"empty theatre slot",
       [] {
         GamePtr g = PlayedGame();
         g->player->theatres.Add(nullptr);
         return SerializeGame(*g);
       },
       "the theatre list had 1 empty entries; dropped"},
      {"empty movie slot",
       [] {
         GamePtr g = PlayedGame();
         // Put in front, so dropping it has to move the real movies back to their places.
         g->player->boughtMovies.Insert(0, nullptr);
         return SerializeGame(*g);
       },
       "the bought movies had 1 empty entries; dropped"},
      {"food arrays of different lengths",
       [] {
         GamePtr g = PlayedGame();
         g->player->food->foodSellingPrice.pop_back();
         return SerializeGame(*g);
       },
       "the food stock had 3 items and the prices 2; both cut to the shorter"},
      {"project without movie",
       [] {
         GamePtr g = PlayedGame();
         g->player->currentProject->movie = nullptr;
         return SerializeGame(*g);
       },
       "the current production had no movie; a new one is used"},
      {"short script",
       [] {
         GamePtr g = PlayedGame();
         // The expected note starts in mid-sentence because it is matched as a substring; the
         // words before it are not checked.
         g->player->movieProjectArchive[0]->script.resize(2);
         return SerializeGame(*g);
       },
       "'s script had 2 entries; padded to 5"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> repairs;
    GamePtr g;
    ASSERT_NO_THROW(g = DeserializeGame(c.bytes(), &repairs));
    // Exactly one line, so a repair that sets off a second note fails as well. The conditional
    // avoids reading repairs[0] from an empty list.
    ASSERT_EQ(repairs.size(), 1u) << (repairs.empty() ? "" : repairs[0]);
    EXPECT_NE(repairs[0].find(c.note), std::string::npos) << repairs[0];
    EXPECT_EQ(repairs[0].find('\n'), std::string::npos);
    // What the game indexes has its fixed shape now, and the repaired game saves and reads cleanly.
    const PlayerData& p = *g->player;
    // ASSERT rather than EXPECT, since the checks below dereference food.
    ASSERT_TRUE(p.company && p.food && p.sales && p.currentProject && p.currentProject->movie);
    for (const auto& t : p.theatres) {
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->ticketPrices.size(), static_cast<size_t>(kShowSlots));
      EXPECT_EQ(t->stats.ticketsSold.size(), static_cast<size_t>(kHistoryDays));
      EXPECT_EQ(t->stats.fillHistory.values.size(), static_cast<size_t>(kShowSlots * kHistoryDays));
    }
    for (const auto& m : p.boughtMovies) EXPECT_NE(m, nullptr);
    EXPECT_EQ(p.food->foodAvailable.size(), p.food->foodSellingPrice.size());
    std::vector<std::string> again;
    GamePtr back = DeserializeGame(SerializeGame(*g), &again);
    // The streamed part is evaluated only when the check fails, and then the list has a first
    // entry.
    EXPECT_TRUE(again.empty()) << again[0];
    EXPECT_EQ(FirstDifference(*g, *back), "");
  }
}

TEST(SaveFormat, RepairsKeepWhatTheSaveHad) {
  GamePtr g = PlayedGame();
  g->player->theatres[1]->stats.ticketsSold.resize(29);
  // One column too wide. The repair must copy by row and column: with rows stored one after
  // another, cell (4, 29) moves from index 4 * 31 + 29 = 153 to 4 * 30 + 29 = 149.
  g->player->theatres[1]->stats.fillHistory = Array2D<float>(5, 31);
  g->player->theatres[1]->stats.fillHistory(4, 29) = 0.625f;
  g->player->theatres[1]->ticketPrices = {9, 9};
  GamePtr back = DeserializeGame(SerializeGame(*g));
  const TheatreData& t = *back->player->theatres[1];
  EXPECT_EQ(t.stats.ticketsSold[0], 88);
  EXPECT_EQ(t.stats.ticketsSold[29], 0);
  EXPECT_EQ(t.stats.fillHistory(4, 29), 0.625f);
  // The two saved prices stay, and slots 2 to 4 take the start prices of their own positions: 6, 8
  // and 7.
  EXPECT_EQ(t.ticketPrices, (std::vector<int32_t>{9, 9, 6, 8, 7}))
      << "missing slots get the start prices";
}

TEST(SaveFormat, AGamesOwnSaveNeedsNoRepairAndWritesBackTheSameBytes) {
  for (GamePtr g : {GameData::New(kNow), PlayedGame()}) {
    std::vector<uint8_t> bytes = SerializeGame(*g);
    std::vector<std::string> repairs;
    GamePtr back = DeserializeGame(bytes, &repairs);
    EXPECT_TRUE(repairs.empty()) << repairs[0];
    // Also catches a load that changes something without noting it.
    EXPECT_EQ(SerializeGame(*back), bytes);
  }
}

TEST(SaveFormat, StillRefusesWhatCannotBeRepaired) {
  GamePtr g = PlayedGame();
  // Unlike a missing company record, which is replaced on load, a missing player leaves nothing to
  // repair.
  g->player = nullptr;
  EXPECT_THROW(DeserializeGame(SerializeGame(*g)), SaveFormatError) << "no company at all";
}

TEST(SaveFormat, RejectsAGenreOutsideTheTable) {
  GamePtr g = GameData::New(kNow);
  // The cast forces a value outside the genres. It is refused, not replaced by a default.
  g->player->boughtMovies[0]->genre = static_cast<MovieGenre>(9);
  EXPECT_THROW(DeserializeGame(SerializeGame(*g)), SaveFormatError);
}

// ---------------------------------------------------------------- JSON

TEST(SaveJson, RoundTripAndTheProjectMovieIsTheBoughtOne) {
  GamePtr game = PlayedGame();
  nlohmann::ordered_json j = GameToJson(*game);
  // ordered_json keeps insertion order; the plain json type would sort the keys and put
  // availableMovies before player.
  EXPECT_EQ(j.begin().key(), "player") << "fields in declaration order";
  EXPECT_EQ(j["player"]["theatres"][1]["theatreName"], "Lux");
  EXPECT_EQ(j["player"]["currentProject"]["scriptRating"], nullptr);
  GamePtr back = GameFromJson(j);
  EXPECT_EQ(FirstDifference(*game, *back), "");
  // JSON has no object references, so GameFromJson has to restore the sharing itself.
  EXPECT_EQ(back->player->movieProjectArchive[0]->movie, back->player->GetBoughtMovieByID(1000));
}

TEST(SaveJson, BadJsonNamesTheField) {
  struct Case {
    const char* path;
    nlohmann::ordered_json value;
    const char* message;
  } cases[] = {
      {"/player/theatres/0/nrSeats", "many", "player.theatres[0].nrSeats: expected a whole number"},
      {"/player/theatres/0/nrSeats", 1LL << 40, "player.theatres[0].nrSeats: number out of range"},
      {"/player/boughtMovies/0/genre", 12, "player.boughtMovies[0].genre: no genre 12"},
      {"/time", 1.5, "time: expected a whole number"},
  };
  for (auto& c : cases) {
    nlohmann::ordered_json j = GameToJson(*GameData::New(kNow));
    // The JSON pointer reaches the nested value and overwrites it in place; the expected message
    // names the same spot in dotted form.
    j[nlohmann::ordered_json::json_pointer(c.path)] = c.value;
    try {
      GameFromJson(j);
      ADD_FAILURE() << c.path;
    } catch (const SaveJsonError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  nlohmann::ordered_json j = GameToJson(*GameData::New(kNow));
  // The reader is strict both ways: a missing field and an unknown one are each refused.
  j["player"].erase("money");
  EXPECT_THROW(GameFromJson(j), SaveJsonError);
  j = GameToJson(*GameData::New(kNow));
  j["surprise"] = 1;
  EXPECT_THROW(GameFromJson(j), SaveJsonError);
}

// More owned movies than the reader's old 16 MiB graph limit took (about 14,000): saved and read
// back whole.
TEST(SaveLimits, TwentyThousandOwnedMoviesSaveAndLoad) {
  GamePtr g = PlayedGame();
  for (int32_t i = 0; i < 20'000; ++i) {
    auto m = std::make_shared<MovieData>();
    // IDs run from 20000 to 39999, clear of the played game's 1000 and 42.
    m->ID = 20'000 + i;
    m->movieTitle = "Catalogue Title Number " + std::to_string(i);
    m->genre = static_cast<MovieGenre>(i % kGenreCount);
    g->player->boughtMovies.Add(m);
  }
  const std::vector<uint8_t> bytes = SerializeGame(*g);
  nrbf::Limits old;
  old.maxDecodedBytes = 16u << 20;
  // Shows that the game really exceeds 16 MiB; otherwise the load below would prove nothing.
  EXPECT_THROW(nrbf::Read(bytes, old), nrbf::FormatError)
      << "the game should be over the old limit";
  GamePtr back = DeserializeGame(bytes);
  EXPECT_EQ(FirstDifference(*g, *back), "");
}

// What the reader would refuse is not written: the caller gets SaveTooLargeError naming what is
// too large. (The exact agreement at every limit is the NRBF layer's test.)
TEST(SaveLimits, AGameTheReaderWouldRefuseIsNotWritten) {
  const nrbf::Limits limits = SaveLimits();
  struct Case {
    const char* name;
    // std::function, since these lambdas capture limits.
    std::function<void(GameData&)> grow;
    const char* messagePart;
  };
  const Case cases[] = {
      {"company name",
       [&](GameData& g) {
         g.player->company->companyName = std::string(limits.maxStringBytes + 1, 'n');
       },
       "a string of 1048577 bytes exceeds the reader's limit of 1048576 bytes"},
      // A list's stored array has the list's capacity, which doubles past the limit here.
      {"owned movies",
       [&](GameData& g) {
         // Adds the same movie again and again, so the list grows but not the number of movie
         // objects. The loop stops at 1048577 entries, when the doubled capacity is 2097152, the
         // number in the message.
         const MoviePtr movie = g.player->boughtMovies[0];
         while (g.player->boughtMovies.size() <= limits.maxArrayLength)
           g.player->boughtMovies.Add(movie);
       },
       "an array or class of 2097152 elements exceeds the reader's limit of 1048576"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GamePtr over = PlayedGame();
    c.grow(*over);
    try {
      (void)EncodeSave(*over);
      ADD_FAILURE() << "a save the reader refuses was written";
    } catch (const SaveTooLargeError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("the game is too large to save"), std::string::npos) << message;
      EXPECT_NE(message.find(c.messagePart), std::string::npos) << message;
    }
    // The raw writer must refuse too, not just the text wrapper.
    EXPECT_THROW(SerializeGame(*over), SaveTooLargeError);
  }
}

TEST(SaveLimits, ATextRightAtTheLimitIsWrittenAndRead) {
  GamePtr g = PlayedGame();
  // Exactly 1048576 bytes; with the case one byte longer above, this pins the limit from both
  // sides.
  g->player->company->companyName = std::string(SaveLimits().maxStringBytes, 'n');
  GamePtr back = DecodeSave(EncodeSave(*g));
  EXPECT_EQ(back->player->company->companyName, g->player->company->companyName);
}
}  // namespace
}  // namespace kt
