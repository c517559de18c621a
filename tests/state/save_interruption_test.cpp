// A save cut off at any point (the app killed, the battery gone) must leave a loadable game.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "platform/real_services.h"
#include "state/data_manager.h"
#include "state/save_json.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

struct Killed {};

const ContentTables& Tables() {
  static const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  return tables;
}

// One start of the game on a real data directory.
struct GameRun {
  FakeServiceSet fakes;
  DiskDataDirectory disk;
  Engine engine;
  std::unique_ptr<DataManager> dm;
  bool asked = false;

  explicit GameRun(const fs::path& dir) : disk(dir.string()) {
    fakes.services.data = &disk;
    fakes.prefs.SetInt("gamestarted", 1);
    DataManager::Hooks hooks;
    hooks.showCustomQuestion = [this](auto&&...) { asked = true; };
    dm = std::make_unique<DataManager>(engine, fakes.services, Tables(), hooks);
  }
  void Load() {
    dm->Start();
    headless::RunSeconds(engine, 0.2);
  }
};

class SaveInterrupted : public ::testing::TestWithParam<int> {
 protected:
  fs::path dir = fs::temp_directory_path() / ("kt_interrupt_" + std::to_string(::getpid()) + "_" +
                                               std::to_string(GetParam()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_P(SaveInterrupted, LeavesTheOldOrTheNewGame) {
  int64_t oldMoney = 0, newMoney = 0;
  {
    GameRun first(dir);
    first.fakes.prefs.DeleteKey("gamestarted");
    first.Load();
    ASSERT_TRUE(first.dm->DataLoaded());
    first.dm->SaveState();
    oldMoney = first.dm->data->player->Money();
    // The next save dies at step k: 0 the save's temp file written, 1 the save renamed,
    // 2 the backup's temp file written, 3 the backup renamed.
    first.dm->data->player->money += 777;
    newMoney = first.dm->data->player->Money();
    int steps = 0;
    first.disk.stepHook = [&](const char*) {
      if (steps++ == GetParam()) throw Killed{};
    };
    EXPECT_THROW(first.dm->SaveData(*first.dm->data, true), Killed);
  }
  GameRun second(dir);
  second.Load();
  EXPECT_FALSE(second.asked) << "a cut-off save must not lose the game";
  ASSERT_TRUE(second.dm->DataLoaded());
  int64_t money = second.dm->data->player->Money();
  EXPECT_TRUE(money == oldMoney || money == newMoney) << money;
  if (GetParam() >= 1) {
    EXPECT_EQ(money, newMoney) << "the save itself was complete";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, SaveInterrupted, ::testing::Values(0, 1, 2, 3));

TEST(SaveDurability, OnlyTheBackgroundSaveWaitsForTheDisk) {
  FakeServiceSet fakes;
  Engine engine;
  DataManager dm(engine, fakes.services, Tables(), {});
  dm.Start();
  headless::RunSeconds(engine, 0.2);
  dm.SaveState();
  dm.OnApplicationPause(true);
  using D = DataDirectory::Durability;
  EXPECT_EQ(fakes.data.writes, (std::vector<D>{D::NORMAL, D::NORMAL, D::FLUSHED, D::FLUSHED}));
}

}  // namespace
}  // namespace kt
