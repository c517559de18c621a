// The playing bot through the screens, its visits with the game closed between them, and the
// replay of a recorded run.
#include "app/bot/bot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/bot/runner.h"
#include "app/bot/session.h"
#include "app/options.h"
#include "state/data_manager.h"

namespace kt::bot {
namespace {

namespace fs = std::filesystem;

// A fresh data directory per test, removed afterwards.
struct TempDir {
  fs::path path;
  explicit TempDir(const std::string& name) {
    path = fs::temp_directory_path() / ("kt_bot_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  std::string Str() const { return path.string(); }
};

SessionOptions OptionsFor(const TempDir& dir, uint64_t seed = 1) {
  SessionOptions o;
  o.dataDir = dir.Str();
  o.seed = seed;
  o.startTicks = kDefaultHeadlessStartTicks;
  return o;
}

std::string SaveBytes(const TempDir& dir) {
  std::ifstream in(dir.Str() + DataManager::kSaveFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the game held when it was put down.
struct Facts {
  size_t theatres = 0, showing = 0, planned = 0, movies = 0, ads = 0, upgrades = 0;
  int32_t foodStock = 0;
  std::vector<int32_t> startTheatrePrices;  // the five shows of the theatre every game starts with
  int64_t money = 0;
};

Facts FactsOf(Scene& scene) {
  const PlayerData& p = *scene.Data().data->player;
  Facts f;
  f.theatres = p.theatres.size();
  for (const TheatrePtr& t : p.theatres) {
    if (t->shownMovieID >= 0) ++f.showing;
    if (t->plannedMovieID >= 0) ++f.planned;
    if (t->shownAdID >= 0) ++f.ads;
    f.upgrades += t->boughtUpgrades.size();
    if (t->ID == 0) f.startTheatrePrices = t->ticketPrices;
  }
  f.movies = p.boughtMovies.size();
  f.foodStock = p.food->GetAllFoodCount();
  f.money = p.Money();
  return f;
}

TEST(EagerBot, PlaysEveryAffordableKindOfOperationAndNeverGoesIntoDebt) {
  TempDir dir("eager");
  Session session(OptionsFor(dir));
  Bot bot(*FindStrategy("eager"));
  std::optional<Facts> atStart;
  Facts atEnd;
  int64_t lowestMoney = std::numeric_limits<int64_t>::max();
  int passes = 0;
  session.onPass = [&](const GameData& g) {
    lowestMoney = std::min(lowestMoney, g.player->Money());
    ++passes;
  };
  session.onLine = [&](const std::string& line) {
    if (line == "open" && !atStart) atStart = FactsOf(*session.GetScene());
  };
  session.beforeClose = [&](Scene& scene) { atEnd = FactsOf(scene); };
  RunLength three;
  three.gameHours = 3 * 7 * 24;
  std::string error;
  ASSERT_TRUE(PlayStrategy(session, bot, three, {}, error)) << error;
  ASSERT_TRUE(atStart);
  EXPECT_GT(passes, 0);
  EXPECT_GE(lowestMoney, 0);
  EXPECT_GE(atEnd.money, 0);

  // Through the screens: a movie shown, one planned, one bought, prices changed, food stocked,
  // an ad placed, an upgrade bought, news closed.
  EXPECT_EQ(atStart->showing, 0u);
  EXPECT_EQ(atEnd.showing, atEnd.theatres);
  EXPECT_GT(atEnd.planned, 0u);
  EXPECT_GT(atEnd.movies, atStart->movies);
  ASSERT_FALSE(atStart->startTheatrePrices.empty());
  EXPECT_NE(atEnd.startTheatrePrices, atStart->startTheatrePrices);
  EXPECT_GT(atEnd.ads, 0u);
  EXPECT_GT(atEnd.upgrades, 0u);
  const std::map<std::string, int>& done = bot.Done();
  for (const char* kind : {"show", "plan", "buy-movie", "ticket-price", "buy-food", "ad", "upgrade",
                           "campaign", "close-news"})
    EXPECT_GT(done.count(kind) ? done.at(kind) : 0, 0) << kind;
}

TEST(CarefulBot, VisitsWithTheGameClosedBetweenAndCatchesUpAtEachStart) {
  TempDir dir("careful");
  const Strategy& careful = *FindStrategy("careful");
  Session session(OptionsFor(dir));
  Bot bot(careful);
  std::vector<std::string> lines;
  std::vector<int64_t> closedAt, openedAt;  // game time at each close and after each start
  int64_t cap = 0;
  session.onLine = [&](const std::string& line) {
    lines.push_back(line);
    if (line == "open") {
      openedAt.push_back(session.GetScene()->Data().data->time);
      cap = session.GetScene()->Data().world.tables.game.maxTimeCalculationSteps;
    }
  };
  session.beforeClose = [&](Scene& scene) { closedAt.push_back(scene.Data().data->time); };
  std::vector<int64_t> reported;
  RunHooks hooks;
  hooks.onRealDay = [&](int64_t day, const Snapshot&) { reported.push_back(day); };
  RunLength oneDay;
  oneDay.realDays = 1;
  std::string error;
  ASSERT_TRUE(PlayStrategy(session, bot, oneDay, hooks, error)) << error;
  EXPECT_FALSE(session.IsOpen());
  EXPECT_EQ(reported, std::vector<int64_t>{1});

  // One start and one close per visit; while closed only the phone's clock moves.
  ASSERT_EQ(openedAt.size(), careful.visitHoursOfDay.size());
  ASSERT_EQ(closedAt.size(), openedAt.size());
  bool open = false;
  for (const std::string& line : lines) {
    if (line == "open") {
      EXPECT_FALSE(open);
      open = true;
    } else if (line == "close") {
      EXPECT_TRUE(open);
      open = false;
    } else if (!open) {
      EXPECT_EQ(line.rfind("clock ", 0), 0u) << "while closed: " << line;
    }
  }
  // The gaps between visits are longer than the catch-up cap: each start caught up exactly the
  // cap, and nothing ran while the game was closed.
  for (size_t i = 1; i < openedAt.size(); ++i)
    EXPECT_EQ(openedAt[i] - closedAt[i - 1], cap) << "visit " << i;
  // A visit of a few minutes sees a few game hours.
  for (size_t i = 0; i < openedAt.size(); ++i) {
    EXPECT_GT(closedAt[i], openedAt[i]);
    EXPECT_LT(closedAt[i] - openedAt[i], cap);
  }
  // Each start after the first tells what happened while the game was closed; the bot closes
  // that panel as a player would, and the news behind it is read.
  const std::map<std::string, int>& done = bot.Done();
  EXPECT_EQ(done.count("close-away") ? done.at("close-away") : 0,
            static_cast<int>(openedAt.size()) - 1);
  EXPECT_GT(done.count("close-news") ? done.at("close-news") : 0, 0);
}

// A recorded run of the eager bot, as the sim tool writes it.
std::string RecordRun(const TempDir& dir, int64_t hours, uint64_t seed) {
  Session session(OptionsFor(dir, seed));
  Bot bot(*FindStrategy("eager"));
  std::ostringstream record;
  ReplayHeader header;
  header.seed = seed;
  header.startTicks = kDefaultHeadlessStartTicks;
  header.strategy = "eager";
  record << FormatReplayHeader(header);
  session.onLine = [&](const std::string& line) { record << line << '\n'; };
  RunLength length;
  length.gameHours = hours;
  std::string error;
  EXPECT_TRUE(PlayStrategy(session, bot, length, {}, error)) << error;
  return record.str();
}

// Plays a recording into `dir`; the error, if any.
std::string Replay(const TempDir& dir, const std::string& recording) {
  std::istringstream in(recording);
  ReplayHeader header;
  if (std::optional<std::string> bad = ReadReplayHeader(in, header)) return *bad;
  SessionOptions o = OptionsFor(dir, header.seed);
  o.startTicks = header.startTicks;
  Session session(o);
  std::string error;
  return PlayRecorded(session, in, error) ? "" : error;
}

TEST(Replay, GivesTheSameSaveAsTheRecordedRunEveryTime) {
  TempDir recorded("recorded"), first("first"), second("second"), changed("changed");
  const std::string recording = RecordRun(recorded, 10 * 24, 7);
  ASSERT_NE(recording.find("\ntap "), std::string::npos);
  ASSERT_EQ(Replay(first, recording), "");
  ASSERT_EQ(Replay(second, recording), "");
  const std::string bytes = SaveBytes(recorded);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(SaveBytes(first), bytes);
  EXPECT_EQ(SaveBytes(second), bytes);

  // Without the first raise of the ticket prices the run ends elsewhere: the check can fail.
  std::string edited = recording;
  const std::string raise = "tap MANAGETHEATRE/frame/content/slot0/up\n";
  size_t at = edited.find(raise);
  ASSERT_NE(at, std::string::npos);
  edited.erase(at, raise.size());
  ASSERT_EQ(Replay(changed, edited), "");
  EXPECT_NE(SaveBytes(changed), bytes);
}

TEST(Replay, ReportsWhatIsWrongWithABrokenRecording) {
  struct Case {
    const char* recording;
    const char* message;
  } cases[] = {
      {"", "not a recorded run"},
      {"kinotrove-replay 1\nseed x\n", "expected a whole number"},
      {"kinotrove-replay 1\nseed 1\n", "the header ends before \"start\""},
      {"kinotrove-replay 1\nseed 1\nstart 638713188000000000\nstrategy eager\nopen\njump 3\n",
       "command 2 after the header: unknown command \"jump\""},
      {"kinotrove-replay 1\nseed 1\nstart 638713188000000000\nstrategy eager\ntap MANAGEMOVIES\n",
       "command 1 after the header: tap: the game is not open"},
      {"kinotrove-replay 1\nseed 1\nstart 638713188000000000\nstrategy eager\nopen\ntap nothing\n",
       "tap nothing: no active, enabled object matches"},
  };
  for (const Case& c : cases) {
    TempDir dir("broken");
    std::string error = Replay(dir, c.recording);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.recording << " gave: " << error;
  }
}

}  // namespace
}  // namespace kt::bot
