#include "state/data_manager.h"

#include <gtest/gtest.h>

#include "platform/base64.h"
#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "state/save_format.h"
#include "state/save_json.h"

namespace kt {
namespace {

const ContentTables& Tables() {
  static const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  return tables;
}

struct Question {
  std::string title, text, yes, no;
  std::function<void(bool)> answer;
};

struct DataManagerFixture : ::testing::Test {
  FakeServiceSet fakes;
  Engine engine;
  std::vector<std::string> calls;
  std::vector<Question> questions;
  std::unique_ptr<DataManager> dm;
  int loadedEvents = 0;
  Subscription loadedSub;

  void SetUp() override { Services::Instance = &fakes.services; }
  void TearDown() override {
    dm.reset();
    Services::Instance = nullptr;
  }

  DataManager& Make() {
    DataManager::Hooks hooks;
    hooks.initDataBase = [this] { calls.push_back("InitDataBase"); };
    hooks.startEventCalculation = [this] { calls.push_back("StartEventCalculation"); };
    hooks.nextTutorialStep = [this] { calls.push_back("NextTutorialStep"); };
    hooks.showCustomQuestion = [this](const std::string& t, const std::string& q, const std::string& y,
                                      const std::string& n, std::function<void(bool)> cb) {
      questions.push_back({t, q, y, n, std::move(cb)});
    };
    dm = std::make_unique<DataManager>(engine, fakes.services, Tables(), hooks);
    loadedSub = dm->onDataLoaded.Subscribe([this] { ++loadedEvents; });
    return *dm;
  }
  void StartAndRun() {
    Make().Start();
    headless::RunSeconds(engine, 0.2);
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (auto& e : fakes.analytics.events)
      out.push_back(e.name + ":" + (e.params.empty() ? "" : e.params[0].second));
    return out;
  }
  bool Logged(const std::string& line) const {
    for (auto& l : fakes.log.lines)
      if (l.message == line) return true;
    return false;
  }
  void WriteSave(const char* file, const GameData& g) { fakes.data.WriteAllText(file, EncodeSave(g)); }
};

TEST_F(DataManagerFixture, FirstStartCreatesAGameAndWritesNothing) {
  Make().Start();
  EXPECT_TRUE(fakes.device.neverSleep);
  EXPECT_EQ(fakes.device.targetFrameRate, 30);
  EXPECT_EQ(dm->data, nullptr) << "the load waits 0.1 s behind the loading panel";
  headless::RunSeconds(engine, 0.2);
  ASSERT_NE(dm->data, nullptr);
  EXPECT_TRUE(dm->DataLoaded());
  EXPECT_EQ(fakes.prefs.GetInt("gamestarted"), 1);
  EXPECT_TRUE(Logged("Initialize starting Save Game."));
  EXPECT_FALSE(fakes.data.Exists("/save.bin"));
  EXPECT_FALSE(fakes.data.Exists("/backup.bin"));
  EXPECT_EQ(dm->data->player->food->foodAvailable.size(), Tables().food.foodItems.size());
  EXPECT_EQ(dm->data->player->food->foodSellingPrice[0], Tables().food.foodItems[0].centSellTargetPrice - 30);
  EXPECT_EQ(calls, (std::vector<std::string>{"InitDataBase", "StartEventCalculation", "NextTutorialStep"}));
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_TRUE(questions.empty());
}

TEST_F(DataManagerFixture, SavesBothFilesAndLoadsThemNextTime) {
  StartAndRun();
  dm->data->player->money += 1234;
  dm->data->tutorial.baseTutorialIndex = -1;
  dm->SaveState();
  ASSERT_TRUE(fakes.data.Exists("/save.bin"));
  EXPECT_EQ(fakes.data.ReadAllText("/save.bin"), fakes.data.ReadAllText("/backup.bin"));
  GamePtr saved = dm->data;

  calls.clear();
  loadedEvents = 0;
  StartAndRun();
  EXPECT_TRUE(Logged("Save Game loaded."));
  EXPECT_EQ(FirstDifference(*saved, *dm->data), "");
  EXPECT_EQ(calls, (std::vector<std::string>{"InitDataBase", "StartEventCalculation"})) << "tutorial finished";
}

TEST_F(DataManagerFixture, StartedDeviceWithoutASaveAsksAndDoesNotTryTheBackup) {
  fakes.prefs.SetInt("gamestarted", 1);
  WriteSave("/backup.bin", *GameData::New(5));
  StartAndRun();
  EXPECT_TRUE(Logged("Save Game not found!"));
  EXPECT_EQ(Events(), (std::vector<std::string>{"error:nogamefound"}));
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].title, "Couldn't Load Savegame");
  EXPECT_EQ(questions[0].text, "Restart your phone and try again or reset the game and start over.");
  EXPECT_EQ(questions[0].yes, "Reset");
  EXPECT_EQ(questions[0].no, "Retry");
  EXPECT_FALSE(dm->DataLoaded());
  ASSERT_NE(dm->data, nullptr) << "screens get a game to show behind the dialog";
  dm->SaveState();
  EXPECT_FALSE(fakes.data.Exists("/save.bin")) << "nothing is saved from the stand-in game";
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(loadedEvents, 1);
}

TEST_F(DataManagerFixture, CorruptSaveFallsBackToTheBackup) {
  fakes.prefs.SetInt("gamestarted", 1);
  fakes.data.WriteAllText("/save.bin", "garbage!");
  GamePtr backup = GameData::New(77);
  backup->player->money += 5;
  WriteSave("/backup.bin", *backup);
  StartAndRun();
  EXPECT_TRUE(Logged("Backup loaded!"));
  EXPECT_EQ(Events(), (std::vector<std::string>{"error:backuploaded"}));
  ASSERT_TRUE(dm->DataLoaded());
  EXPECT_EQ(dm->data->player->Money(), 20005);
  dm->SaveState();
  EXPECT_EQ(fakes.data.ReadAllText("/save.bin"), fakes.data.ReadAllText("/backup.bin")) << "the primary is rewritten";
}

TEST_F(DataManagerFixture, BothCorruptAsksThenResetStartsANewGameAndRetryReadsAgain) {
  fakes.prefs.SetInt("gamestarted", 1);
  fakes.data.WriteAllText("/save.bin", "AAAA");                 // Base64, but no game
  fakes.data.WriteAllText("/backup.bin", Base64Encode("junk"));  // decodes, fails after
  StartAndRun();
  EXPECT_EQ(Events(), (std::vector<std::string>{"error:backuploaded", "error:backupfailed"}));
  EXPECT_TRUE(Logged("Both Save Games corrupt!"));
  ASSERT_EQ(questions.size(), 1u);

  // Retry: both files are read again, and fail again.
  questions[0].answer(false);
  headless::RunSeconds(engine, 0.2);
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_FALSE(fakes.data.ReadAllText("/save.bin").value().empty());

  // Reset: a new game is saved, then loaded by the start procedure.
  calls.clear();
  questions[1].answer(true);
  EXPECT_EQ(Events().back(), "error:gamereset");
  GamePtr written = DecodeSave(fakes.data.ReadAllText("/save.bin").value());
  headless::RunSeconds(engine, 0.2);
  EXPECT_TRUE(dm->DataLoaded());
  EXPECT_EQ(FirstDifference(*written, *dm->data), "");
  EXPECT_EQ(calls, (std::vector<std::string>{"InitDataBase", "StartEventCalculation", "NextTutorialStep"}));
}

TEST_F(DataManagerFixture, AFailedWriteOfTheSaveLeavesTheBackupAndReachesTheCaller) {
  StartAndRun();
  dm->SaveState();
  auto backupBefore = fakes.data.ReadAllText("/backup.bin");
  dm->data->player->money += 1;
  fakes.data.failWrites = true;
  EXPECT_THROW(dm->SaveState(), std::runtime_error);
  EXPECT_EQ(fakes.data.ReadAllText("/backup.bin"), backupBefore);
}

TEST_F(DataManagerFixture, GoingToTheBackgroundSavesOnlyALoadedGame) {
  Make();
  dm->OnApplicationPause(true);
  EXPECT_FALSE(fakes.data.Exists("/save.bin"));
  dm->Start();
  headless::RunSeconds(engine, 0.2);
  dm->OnApplicationPause(false);
  EXPECT_FALSE(fakes.data.Exists("/save.bin")) << "coming back does nothing";
  dm->OnApplicationPause(true);
  EXPECT_TRUE(fakes.data.Exists("/save.bin"));
}

TEST_F(DataManagerFixture, SeatCountsAreRepairedFromTheTableAndSeatUpgrades) {
  const ContentTables& t = Tables();
  ASSERT_FALSE(t.theatres.empty());
  const UpgradeConfigItem* seats = nullptr;
  for (auto& u : t.upgrades.upgradeItems)
    if (u.upgradeType == UpgradeConfigItem::UpgradeType::SEATS) {
      seats = &u;
      break;
    }
  ASSERT_NE(seats, nullptr);
  GamePtr g = GameData::New(1);
  auto& start = g->player->theatres[0];
  start->boughtUpgrades.Add(seats->index);
  start->nrSeats = 3;  // disagrees
  auto bought = TheatreData::New(t.theatres[0].theatreID, "B");
  bought->nrSeats = t.theatres[0].nrSeats;  // agrees
  g->player->theatres.Add(bought);
  auto unknown = TheatreData::New(9999, "Gone");
  unknown->nrSeats = 321;
  g->player->theatres.Add(unknown);
  fakes.prefs.SetInt("gamestarted", 1);
  WriteSave("/save.bin", *g);
  StartAndRun();
  const auto& th = dm->data->player->theatres;
  EXPECT_EQ(th[0]->nrSeats, 100 + static_cast<int32_t>(seats->upgradeAmount));
  EXPECT_EQ(th[1]->nrSeats, t.theatres[0].nrSeats);
  EXPECT_EQ(th[2]->nrSeats, 321) << "a theatre without a table row keeps its seats";
}

TEST_F(DataManagerFixture, RemoveMovieSavesThroughTheDataManager) {
  StartAndRun();
  dm->data->player->RemoveMovieByID(424242, dm->world);
  EXPECT_TRUE(fakes.data.Exists("/save.bin"));
}

TEST(TheatreConfig, StartTheatreIsBuiltInAndUnknownIdsHaveNoRow) {
  std::vector<TheatreConfigItem> table{{4, 5000, 150, "Lux"}};
  auto start = FindTheatreConfig(table, 0);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->nrSeats, 100);
  EXPECT_EQ(start->unlockPrice, 0);
  EXPECT_EQ(FindTheatreConfig(table, 4)->startName, "Lux");
  EXPECT_FALSE(FindTheatreConfig(table, 5));
}

}  // namespace
}  // namespace kt
