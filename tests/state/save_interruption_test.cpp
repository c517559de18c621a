// A save cut off at any point (the app killed, the battery gone) must leave a loadable game.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>

#include "kept_queue.h"
#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "platform/real_services.h"
#include "state/config_tables.h"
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
  KeptQueue queue;
  bool asked = false;

  explicit GameRun(const fs::path& dir) : disk(dir.string()) {
    fakes.services.data = &disk;
    fakes.prefs.SetInt("gamestarted", 1);
    DataManager::Hooks hooks;
    hooks.showCustomQuestion = [this](auto&&...) { asked = true; };
    dm = std::make_unique<DataManager>(engine, fakes.services, Tables(), hooks);
    dm->world.events = &queue;
  }
  void Load() {
    dm->Start();
    headless::RunSeconds(engine, 0.2);
  }
};

class SaveInterrupted : public ::testing::TestWithParam<int> {
 protected:
  fs::path dir = fs::temp_directory_path() /
                 ("kt_interrupt_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam()));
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

// A level-up waits in the queue; then its news shows and pays, and the save that follows is cut
// off at step k of its three files (events, save, backup; each written, then renamed), or the
// save itself is damaged so the backup loads. Whatever the next start finds, the bonus is paid
// exactly once: it is in the money loaded, or its news is queued again to pay it.
class RewardInterrupted : public SaveInterrupted {
 protected:
  void SetUp() override {
    dir += "_reward";
    SaveInterrupted::SetUp();
  }
};

TEST_P(RewardInterrupted, PaysTheBonusExactlyOnce) {
  const int step = GetParam();  // 6: the save completes; 7: and then save.bin is damaged
  constexpr int kBonus = 5000;
  int64_t before = 0;
  {
    GameRun first(dir);
    first.fakes.prefs.DeleteKey("gamestarted");
    first.Load();
    ASSERT_TRUE(first.dm->DataLoaded());
    first.queue.QueueNews("Level Up!", "Level 2", kBonus, false);
    first.dm->SaveState();  // the first save of a run writes the backup too
    before = first.dm->data->player->Money();
    // The news shows: marked shown, then paid; the payment's save keeps both.
    first.queue.events[0].shown = true;
    first.dm->data->player->ChangeMoney(kBonus, false, false, first.dm->world);
    int steps = 0;
    first.disk.stepHook = [&](const char*) {
      if (steps++ == step) throw Killed{};
    };
    if (step < 6) {
      EXPECT_THROW(first.dm->SaveData(*first.dm->data), Killed);
    } else {
      first.dm->SaveState();  // the backup is not due: it keeps the game before the payment
      EXPECT_EQ(steps, 4) << "the events file and the save";
    }
  }
  if (step == 7) std::ofstream(dir / "save.bin") << "damaged";
  GameRun second(dir);
  second.Load();
  ASSERT_TRUE(second.dm->DataLoaded());
  const int64_t money = second.dm->data->player->Money();
  ASSERT_EQ(second.queue.restored.size(), 1u) << "the news shows again either way";
  const bool willPay = !second.queue.restored[0].shown;
  EXPECT_EQ(money + (willPay ? kBonus : 0), before + kBonus);
  if (step >= 3 && step <= 6) {
    EXPECT_EQ(money, before + kBonus) << "the save was complete";
  }
  if (step == 7) {
    EXPECT_EQ(money, before) << "the backup's game, with its own queue";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, RewardInterrupted, ::testing::Range(0, 8));

TEST(SaveDurability, TheBackupWaitsForTheDiskAtLeastOnceAMinuteAndInTheBackground) {
  FakeServiceSet fakes;
  Engine engine;
  DataManager dm(engine, fakes.services, Tables(), {});
  dm.Start();
  headless::RunSeconds(engine, 0.2);
  using D = DataDirectory::Durability;
  auto pass = [&] {
    fakes.data.writes.clear();
    dm.SaveState();
    return fakes.data.writes;
  };
  const std::vector<D> saveOnly{D::NORMAL}, withBackup{D::NORMAL, D::FLUSHED};
  EXPECT_EQ(pass(), withBackup) << "the first save of a run";
  const int interval = Tables().saves.backupFlushSeconds;
  for (int s = 1; s < interval; ++s) {
    headless::RunSeconds(engine, 1);
    ASSERT_EQ(pass(), saveOnly) << s;
  }
  headless::RunSeconds(engine, 1);
  EXPECT_EQ(pass(), withBackup);
  fakes.data.writes.clear();
  dm.OnApplicationPause(true);
  EXPECT_EQ(fakes.data.writes, (std::vector<D>{D::FLUSHED, D::FLUSHED}));
}

// Files as a power cut leaves them in the worst case the file systems allow: a file replaced
// without a flush may come back empty; a flushed one comes back as it was written.
struct PowerCutDirectory : MemoryDataDirectory {
  std::map<std::string, std::string> onDisk;
  void WriteAllText(const std::string& name, const std::string& text,
                    Durability durability) override {
    MemoryDataDirectory::WriteAllText(name, text, durability);
    onDisk[DataFileName(name)] = durability == Durability::FLUSHED ? text : "";
  }
  void CutPower() { files = onDisk; }
};

TEST(SaveDurability, AfterAPowerCutAtAnyMomentAGameAtMostAMinuteOldLoads) {
  const int interval = Tables().saves.backupFlushSeconds;
  // Cuts spread over three minutes of play with a save each second, and one after going to the
  // background.
  std::vector<int> cuts;
  for (int m = 0; m < 3; ++m)
    for (int s : {1, 2, 7, interval / 2, interval - 1, interval}) cuts.push_back(m * interval + s);
  cuts.push_back(3 * interval + 1);
  for (int cutAt : cuts) {
    SCOPED_TRACE(cutAt);
    FakeServiceSet fakes;
    PowerCutDirectory disk;
    fakes.services.data = &disk;
    int64_t newest = 0;
    {
      Engine engine;
      DataManager dm(engine, fakes.services, Tables(), {});
      dm.Start();
      headless::RunSeconds(engine, 0.2);
      for (int s = 0; s < cutAt && s <= 3 * interval; ++s) {
        dm.data->time = s;  // the second of play this save holds
        dm.SaveState();
        newest = s;
        headless::RunSeconds(engine, 1);
      }
      if (cutAt > 3 * interval) dm.OnApplicationPause(true);
    }
    disk.CutPower();
    Engine engine;
    bool asked = false;
    DataManager::Hooks hooks;
    hooks.showCustomQuestion = [&](auto&&...) { asked = true; };
    DataManager next(engine, fakes.services, Tables(), hooks);
    next.Start();
    headless::RunSeconds(engine, 0.2);
    ASSERT_FALSE(asked);
    ASSERT_TRUE(next.DataLoaded());
    EXPECT_GE(next.data->time, newest - interval);
    if (cutAt > 3 * interval) {
      EXPECT_EQ(next.data->time, newest) << "the background save is on the disk";
    }
  }
}

// A real data directory in a fresh temporary folder.
struct DiskFixture : ::testing::Test {
  fs::path dir =
      fs::temp_directory_path() / ("kt_saves_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
  }
};

TEST_F(DiskFixture, TemporaryFilesOfInterruptedSavesAreRemovedAtStart) {
  for (const char* name : {"save.bin.tmp-a1B2c3", "backup.bin.tmp-XyZ789", "save.bin.tmp-000000",
                           "prefs.txt.tmp-Qr5sT6", "events.txt.tmp-uV7wX8"})
    Write(name, "cut off");
  for (const char* name : {"notes.txt", "save.bin.tmp-toolongname", "save.old.bin", "prefs.txt"})
    Write(name, "keep");
  GameRun run(dir);
  run.fakes.prefs.DeleteKey("gamestarted");
  run.Load();
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(dir)) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"notes.txt", "save.bin.tmp-toolongname", "save.old.bin",
                                         "prefs.txt"}));
  EXPECT_TRUE(run.fakes.log.Has(LogType::LOG, "Removed 5 temporary files of interrupted saves."));
}

TEST_F(DiskFixture, ASaveThatIsNoFileFallsBackToTheBackup) {
  {
    GameRun first(dir);
    first.fakes.prefs.DeleteKey("gamestarted");
    first.Load();
    first.dm->data->player->money += 99;
    first.dm->SaveState();
  }
  fs::remove(dir / "save.bin");
  fs::create_directory(dir / "save.bin");
  GameRun second(dir);
  second.Load();
  EXPECT_FALSE(second.asked);
  ASSERT_TRUE(second.dm->DataLoaded());
  EXPECT_EQ(second.dm->data->player->Money(), 20099);
}

// Faults of a real file system: each save fails with the system's reason, is reported once, the
// game goes on, and the save gets through once the fault is gone.
TEST_F(DiskFixture, RealWriteFaultsAreReportedOnceAndSavingResumes) {
  struct Fault {
    const char* reason;
    std::function<bool(const fs::path&)> begin;  // false: this machine cannot make the fault
    std::function<void(const fs::path&)> end;
  };
  static rlimit saved{};
  const Fault faults[] = {
      {"Is a directory", [](const fs::path& d) { return fs::create_directory(d / "backup.bin"); },
       [](const fs::path& d) { fs::remove(d / "backup.bin"); }},
      {"File too large",
       [](const fs::path&) {
         getrlimit(RLIMIT_FSIZE, &saved);
         rlimit small = saved;
         small.rlim_cur = 64;  // far below a save; the signal must not end the test
         return setrlimit(RLIMIT_FSIZE, &small) == 0;
       },
       [](const fs::path&) { setrlimit(RLIMIT_FSIZE, &saved); }},
      {"No space left on device",
       [](const fs::path& d) {
         // A full tiny file system, where this machine lets the test mount one.
         if (::mount("tmpfs", d.c_str(), "tmpfs", 0, "size=256k") != 0) return false;
         std::ofstream(d / "filler") << std::string(256 * 1024, 'x');
         return true;
       },
       [](const fs::path& d) { fs::remove(d / "filler"); }},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.reason);
    const fs::path data = dir / f.reason;
    fs::create_directories(data);
    if (!f.begin(data)) {
      std::cout << "skipped, this machine cannot make the fault: " << f.reason << "\n";
      continue;
    }
    struct Unmount {  // only the tmpfs case mounted something
      fs::path at;
      ~Unmount() { ::umount(at.c_str()); }
    } unmount{data};
    {
      GameRun run(data);
      run.fakes.prefs.DeleteKey("gamestarted");
      run.Load();
      ASSERT_TRUE(run.dm->DataLoaded());
      for (int pass = 0; pass < 3; ++pass) EXPECT_NO_THROW(run.dm->SaveState());
      EXPECT_NO_THROW(run.dm->OnApplicationPause(true));
      f.end(data);
      // A backup that failed is tried again at the next backup, a save at the next save.
      headless::RunSeconds(run.engine, Tables().saves.backupFlushSeconds);
      int reports = 0;
      for (const auto& l : run.fakes.log.lines) reports += l.type == LogType::EXCEPTION;
      EXPECT_EQ(reports, 1);
      EXPECT_TRUE(run.fakes.log.Has(LogType::EXCEPTION, f.reason));
      run.dm->data->player->money += 5;
      run.dm->SaveState();
      EXPECT_TRUE(run.fakes.log.Has(LogType::LOG, "saved again"));
    }
    GameRun next(data);
    next.Load();
    ASSERT_TRUE(next.dm->DataLoaded());
    EXPECT_EQ(next.dm->data->player->Money(), 20005);
  }
}

}  // namespace
}  // namespace kt
