/*
 * Exercises the DataManager's loading, saving, repairing and resetting of a game, with files,
 * preferences, log and analytics held in fakes and time advanced by a headless engine. The fixture
 * builds a manager with hooks that record their calls and dialogs, and a restart is played by
 * building another manager over the same fakes, so what one wrote the next one reads. Loading is
 * delayed, so a test must run the engine after Start before it looks at the game. Tests with a
 * loop use the same fakes in each round and clear what the previous round left behind.
 */
#include "state/data_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <ostream>

#include "kept_queue.h"
#include "platform/base64.h"
#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "platform/real_services.h"
#include "state/company_names.h"
#include "state/save_format.h"
#include "state/save_json.h"
#include "state/world_rules.h"

namespace kt {
namespace {

// The tables are read from the content directory on the first call and then shared by all tests.
// The static object outlives each fixture, so the reference given to a DataManager stays valid for
// its whole life.
const ContentTables& Tables() {
  static const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  return tables;
}

// A dialog the manager asked for, kept instead of shown. The test plays the player by calling
// answer later: true is the yes button, false the no button.
struct Question {
  std::string title, text, yes, no;
  std::function<void(bool)> answer;
};

// The fakes and the engine are declared before dm because the manager is built on both of them.
// Members are destroyed in reverse order, so they outlast it even without TearDown.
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
    // The manager goes first, while Services::Instance still points at the fakes, so its
    // destructor runs with the same services as the rest of the test.
    dm.reset();
    Services::Instance = nullptr;
  }

  // Builds a manager without starting it, so a test can set up its world or send it a pause before
  // Start. It replaces the previous manager but leaves files, preferences and log alone, which is
  // what makes a second call behave like a restart of the app. The hooks only append to calls and
  // questions, so both the set and the order of calls can be compared.
  DataManager& Make() {
    DataManager::Hooks hooks;
    hooks.initDataBase = [this] { calls.push_back("InitDataBase"); };
    hooks.startEventCalculation = [this] { calls.push_back("StartEventCalculation"); };
    hooks.nextTutorialStep = [this] { calls.push_back("NextTutorialStep"); };
    hooks.showCustomQuestion = [this](const std::string& t, const std::string& q,
                                      const std::string& y, const std::string& n,
                                      std::function<void(bool)> cb) {
      questions.push_back({t, q, y, n, std::move(cb)});
    };
    dm = std::make_unique<DataManager>(engine, fakes.services, Tables(), hooks);
    loadedSub = dm->onDataLoaded.Subscribe([this] { ++loadedEvents; });
    return *dm;
  }
  // The load waits 0.1 s after Start, so 0.2 s of engine time is enough for it to have finished or
  // to have asked its question.
  void StartAndRun() {
    Make().Start();
    headless::RunSeconds(engine, 0.2);
  }
  // Reduces each analytics event to its name and the value of its first parameter, such as
  // "error:nogamefound". Further parameters are dropped, and an event without parameters ends in
  // the colon.
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (auto& e : fakes.analytics.events)
      out.push_back(e.name + ":" + (e.params.empty() ? "" : e.params[0].second));
    return out;
  }
  // Matches the whole message. Tests that know only a part of the line, or that care about its
  // type, use fakes.log.Has instead.
  bool Logged(const std::string& line) const {
    for (auto& l : fakes.log.lines)
      if (l.message == line) return true;
    return false;
  }
  // Puts an encoded game straight into the fake directory without a manager, so no preference is
  // set and no backup is written along with it. A test that needs the device to count as started
  // sets gamestarted itself.
  void WriteSave(const char* file, const GameData& g) {
    fakes.data.WriteAllText(file, EncodeSave(g));
  }
};

TEST_F(DataManagerFixture, FirstStartCreatesAGameAndWritesNothingUntilTheFirstSave) {
  Make().Start();
  EXPECT_TRUE(fakes.device.neverSleep);
  EXPECT_EQ(fakes.device.targetFrameRate, 30);
  EXPECT_EQ(dm->data, nullptr) << "the load waits 0.1 s behind the loading panel";
  headless::RunSeconds(engine, 0.2);
  ASSERT_NE(dm->data, nullptr);
  EXPECT_TRUE(dm->DataLoaded());
  EXPECT_EQ(fakes.prefs.GetInt("gamestarted"), 0) << "set by the first save that is written";
  EXPECT_TRUE(Logged("Initialize starting Save Game."));
  EXPECT_FALSE(fakes.data.Exists("/save.bin"));
  EXPECT_FALSE(fakes.data.Exists("/backup.bin"));
  EXPECT_EQ(dm->data->player->food->foodAvailable.size(), Tables().food.foodItems.size());
  // Selling prices start 30 cents below the target price: an item with a target of 100 starts at
  // 70.
  EXPECT_EQ(dm->data->player->food->foodSellingPrice[0],
            Tables().food.foodItems[0].centSellTargetPrice - 30);
  EXPECT_EQ(calls, (std::vector<std::string>{"InitDataBase", "StartEventCalculation",
                                             "NextTutorialStep"}));
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_TRUE(questions.empty());
  // No frame is running here, so the save is written at once and the preference can be checked on
  // the next line.
  dm->SaveState();
  EXPECT_EQ(fakes.prefs.GetInt("gamestarted"), 1);
}

TEST_F(DataManagerFixture, ANewCompanyIsOfferedANameDrawnFromItsOwnStream) {
  // Each seed of the name stream names the company from the table; the world's draws are the
  // ones a game without naming would make.
  for (uint64_t seed : {1u, 2u, 3u}) {
    SeededRandom names(seed);
    SeededRandom expected(seed);
    // Names are drawn from a stream of their own. The second generator has the same seed, so
    // drawing a name from it directly must give the name the manager chose.
    fakes.services.nameRandom = &names;
    StartAndRun();
    ASSERT_NE(dm->data, nullptr);
    const std::string& name = dm->data->player->company->companyName;
    EXPECT_EQ(name, CompanyNames(Tables().companyNames, kCompanyNameTable).Generate(expected));
    EXPECT_NE(name, "Kinotrove Pictures") << "the placeholder before a name is drawn";
    SeededRandom untouched(1);
    // The fallback stream is compared with a fresh one of seed 1. Their next draws agree only if
    // creating and naming the game took nothing from the fallback.
    EXPECT_EQ(fakes.random.fallback.Range(0, 1 << 30), untouched.Range(0, 1 << 30));
    // The name stream lives only for this round of the loop, so the services must let go of it
    // before the round ends.
    fakes.services.nameRandom = nullptr;
    dm.reset();
    // The comparison above took one number from the fallback, so it is seeded again or the next
    // round would start one draw late.
    fakes.random.fallback = SeededRandom(1);
  }
}

// Without a written save there is neither a file nor the gamestarted preference, so the second
// start looks like a first one: no question and no error event.
TEST_F(DataManagerFixture, AGameKilledBeforeItsFirstSaveStartsAfreshWithoutTheDialog) {
  StartAndRun();
  ASSERT_TRUE(dm->DataLoaded());
  dm.reset();  // killed: nothing was written yet
  StartAndRun();
  EXPECT_TRUE(questions.empty());
  EXPECT_TRUE(dm->DataLoaded());
  EXPECT_EQ(Events(), std::vector<std::string>{});
}

TEST_F(DataManagerFixture, SavesBothFilesAndLoadsThemNextTime) {
  StartAndRun();
  dm->data->player->money += 1234;
  // An index of -1 stands for a finished tutorial. That is why the second start is expected to
  // leave out the NextTutorialStep call.
  dm->data->tutorial.baseTutorialIndex = -1;
  dm->SaveState();
  ASSERT_TRUE(fakes.data.Exists("/save.bin"));
  EXPECT_EQ(fakes.data.ReadAllText("/save.bin"), fakes.data.ReadAllText("/backup.bin"));
  // Holds on to the first game after its manager is replaced, so the loaded one can be compared
  // with it field by field.
  GamePtr saved = dm->data;

  calls.clear();
  loadedEvents = 0;
  StartAndRun();
  EXPECT_TRUE(Logged("Save Game loaded."));
  EXPECT_EQ(FirstDifference(*saved, *dm->data), "");
  EXPECT_EQ(calls, (std::vector<std::string>{"InitDataBase", "StartEventCalculation"}))
      << "tutorial finished";
}

TEST_F(DataManagerFixture, AFrameSavesOnceAtItsEndWithEverythingItsSavePointsChanged) {
  StartAndRun();
  const int64_t before = dm->SavesWritten();
  // Two save points in one frame, the game changed between and after them.
  engine.Routines().Later([&] {
    dm->data->player->money += 100;
    dm->SaveState();
    dm->data->player->money += 20;
    dm->SaveState();
    dm->data->player->money += 3;
  });
  headless::RunFrames(engine, 1);
  EXPECT_EQ(dm->SavesWritten(), before + 1) << "one encode and write for the frame";
  // The three changes add up to 123. A write at the first save point would hold only 100 of it,
  // and one at the second only 120, so equal money proves that the write came after the whole
  // function had run.
  EXPECT_EQ(DecodeSave(*fakes.data.ReadAllText("/save.bin"))->player->money,
            dm->data->player->money)
      << "written at the frame's end, with what came after the last save point";

  // The next frame saves again; a frame without a save point writes nothing.
  engine.Routines().Later([&] { dm->SaveState(); });
  // Two frames run but only the first has a save point, so the count rises by one, not two.
  headless::RunFrames(engine, 2);
  EXPECT_EQ(dm->SavesWritten(), before + 2);

  // Outside a frame (tools, a test between frames) it saves at once.
  dm->data->player->money += 7;
  dm->SaveState();
  EXPECT_EQ(dm->SavesWritten(), before + 3);
  EXPECT_EQ(DecodeSave(*fakes.data.ReadAllText("/save.bin"))->player->money,
            dm->data->player->money);
}

// The preference says a game was once saved, yet both files are gone. The manager must not quietly
// start a new game over that, so it asks, and until the answer the game counts as not loaded.
TEST_F(DataManagerFixture, StartedDeviceWithoutASaveOrBackupAsks) {
  fakes.prefs.SetInt("gamestarted", 1);
  StartAndRun();
  EXPECT_TRUE(Logged("Save Game not found!"));
  EXPECT_EQ(Events(), (std::vector<std::string>{"error:nogamefound"}));
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].title, "Couldn't Load Savegame");
  EXPECT_EQ(questions[0].text,
            "Restart your phone and try again or reset the game and start over.");
  EXPECT_EQ(questions[0].yes, "Reset");
  EXPECT_EQ(questions[0].no, "Retry");
  EXPECT_FALSE(dm->DataLoaded());
  ASSERT_NE(dm->data, nullptr) << "screens get a game to show behind the dialog";
  dm->SaveState();
  EXPECT_FALSE(fakes.data.Exists("/save.bin")) << "nothing is saved from the stand-in game";
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(loadedEvents, 1);
}

// The order of the events matters: the missing save is reported first, then the turn to the
// backup. With gamestarted at 0 the backup must still win over creating a new game.
TEST_F(DataManagerFixture, AMissingSaveFallsBackToTheBackup) {
  // Also when the preferences were lost with the save: the backup is a game all the same.
  for (int started : {1, 0}) {
    SCOPED_TRACE(started);
    fakes.data.files.clear();
    fakes.analytics.events.clear();
    questions.clear();
    fakes.prefs.SetInt("gamestarted", started);
    GamePtr backup = GameData::New(5);
    backup->player->money += 42;
    WriteSave("/backup.bin", *backup);
    StartAndRun();
    EXPECT_EQ(Events(), (std::vector<std::string>{"error:nogamefound", "error:backuploaded"}));
    EXPECT_TRUE(questions.empty());
    ASSERT_TRUE(dm->DataLoaded());
    // A new game has 20000, so 20042 can only come from the backup with its extra 42, not from a
    // freshly created game.
    EXPECT_EQ(dm->data->player->Money(), 20042);
  }
}

TEST_F(DataManagerFixture, CorruptSaveFallsBackToTheBackup) {
  fakes.prefs.SetInt("gamestarted", 1);
  fakes.data.WriteAllText("/save.bin", "garbage!");
  GamePtr backup = GameData::New(77);
  backup->player->money += 5;
  WriteSave("/backup.bin", *backup);
  StartAndRun();
  EXPECT_TRUE(Logged("Backup loaded!"));
  // The save exists but cannot be decoded, so there is no nogamefound event here, unlike when the
  // file is missing.
  EXPECT_EQ(Events(), (std::vector<std::string>{"error:backuploaded"}));
  ASSERT_TRUE(dm->DataLoaded());
  EXPECT_EQ(dm->data->player->Money(), 20005);
  dm->SaveState();
  EXPECT_EQ(fakes.data.ReadAllText("/save.bin"), fakes.data.ReadAllText("/backup.bin"))
      << "the primary is rewritten";
}

TEST_F(DataManagerFixture, BothCorruptAsksThenResetStartsANewGameAndRetryReadsAgain) {
  fakes.prefs.SetInt("gamestarted", 1);
  fakes.data.WriteAllText("/save.bin", "AAAA");                  // Base64, but no game
  fakes.data.WriteAllText("/backup.bin", Base64Encode("junk"));  // decodes, fails after
  StartAndRun();
  // The backuploaded event is sent before the backup has proved readable. It says that the manager
  // turned to the backup, and backupfailed follows when that did not work either.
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
  // True is the Reset button. The new game is written during the answer itself, so the file can be
  // decoded before the engine runs. The load that follows must then give back that same game
  // rather than create another one.
  questions[1].answer(true);
  EXPECT_EQ(Events().back(), "error:gamereset");
  GamePtr written = DecodeSave(fakes.data.ReadAllText("/save.bin").value());
  headless::RunSeconds(engine, 0.2);
  EXPECT_TRUE(dm->DataLoaded());
  EXPECT_EQ(FirstDifference(*written, *dm->data), "");
  EXPECT_EQ(calls, (std::vector<std::string>{"InitDataBase", "StartEventCalculation",
                                             "NextTutorialStep"}));
}

// Counts the log lines of type EXCEPTION, the form in which a failed save is reported. The
// comparison adds 0 or 1 for each line.
int ExceptionLines(const RecordingLog& log) {
  int n = 0;
  for (const auto& l : log.lines) n += l.type == LogType::EXCEPTION;
  return n;
}

// Reports are limited by kind: a repeated reason stays quiet, a new reason is reported, and a good
// save clears the memory so that the first reason counts as new again. The expected exception
// counts 1, 2 and 3 follow these steps.
TEST_F(DataManagerFixture, AFailingSaveIsReportedOncePerKindRetriedAndNeverThrown) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> faults;  // file -> the system's reason
    bool saveWritten;                           // save.bin gets through while the fault lasts
  } cases[] = {
      // A backup that alone fails has a test of its own: the game is saved then.
      {"disk full",
       {{"save.bin", "No space left on device"}, {"backup.bin", "No space left on device"}},
       false},
      {"read-only directory",
       {{"save.bin", "Permission denied"}, {"backup.bin", "Permission denied"}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakes.data.files.clear();
    fakes.prefs.values.clear();
    fakes.log.lines.clear();
    StartAndRun();
    const std::string reason = c.faults.begin()->second;
    fakes.data.writeFaults = c.faults;
    const size_t writesBefore = fakes.data.writes.size();
    // Each pass makes two saves, one by SaveState and one by going to the background, so five
    // passes give ten failures. The two with the input/output error below bring the total to the
    // 12 named in the log line.
    for (int pass = 0; pass < 5; ++pass) {
      dm->data->player->money += 1;
      EXPECT_NO_THROW(dm->SaveState());
      EXPECT_NO_THROW(dm->OnApplicationPause(true));
    }
    EXPECT_GE(fakes.data.writes.size() - writesBefore, 10u) << "every save tries again";
    EXPECT_EQ(ExceptionLines(fakes.log), 1) << "one report for the kind";
    EXPECT_TRUE(fakes.log.Has(LogType::EXCEPTION, reason));
    EXPECT_EQ(fakes.data.Exists("/save.bin"), c.saveWritten);

    fakes.data.writeFaults = {{"save.bin", "Input/output error"}};
    dm->SaveState();
    dm->SaveState();
    EXPECT_EQ(ExceptionLines(fakes.log), 2) << "another kind is reported too";

    fakes.data.writeFaults.clear();
    dm->data->player->money += 1;
    dm->SaveState();
    EXPECT_TRUE(fakes.log.Has(LogType::LOG, "saved again after 12 failed saves")) << c.what;
    EXPECT_EQ(DecodeSave(*fakes.data.ReadAllText("/save.bin"))->player->money,
              dm->data->player->money);
    EXPECT_EQ(fakes.data.ReadAllText("/save.bin"), fakes.data.ReadAllText("/backup.bin"))
        << "the backup that was due is written as soon as it can be";
    fakes.data.writeFaults = c.faults;
    dm->OnApplicationPause(true);
    EXPECT_EQ(ExceptionLines(fakes.log), 3) << "after a good save the same fault is news again";
    fakes.data.writeFaults.clear();
  }
}

// A backup.bin that can never be written (a directory in its way, a read-only file): the game is
// still saved every pass, the backup waits for the disk only at its own rhythm, and the one
// report names the backup, not the game.
TEST_F(DataManagerFixture, ABackupThatCannotBeWrittenIsTriedAtItsRhythmAndReportedAsTheBackup) {
  using D = DataDirectory::Durability;
  const int interval = Tables().saves.backupFlushSeconds;
  const int seconds = 320;
  for (const char* reason : {"Is a directory", "Permission denied"}) {
    SCOPED_TRACE(reason);
    fakes.data.files.clear();
    fakes.prefs.values.clear();
    fakes.log.lines.clear();
    StartAndRun();
    ASSERT_TRUE(dm->DataLoaded());
    fakes.data.writeFaults = {{"backup.bin", reason}};
    const size_t writesBefore = fakes.data.writes.size();
    const int64_t savesBefore = dm->SavesWritten();
    // Each round saves outside a frame and then lets one second pass, so there are 320 saves one
    // second apart and the backup's interval runs on engine time.
    for (int s = 0; s < seconds; ++s) {
      dm->data->player->money += 1;
      EXPECT_NO_THROW(dm->SaveState());
      headless::RunSeconds(engine, 1);
    }
    // The fake directory records the durability of each write it is asked for, including those
    // that fail. Only a backup attempt counts as FLUSHED here. With an interval of 60 seconds, for
    // instance, 320 / 60 gives 5, so 5 or 6 attempts are accepted, depending on whether one falls
    // at the very start.
    int flushed = 0;
    for (size_t i = writesBefore; i < fakes.data.writes.size(); ++i)
      flushed += fakes.data.writes[i] == D::FLUSHED;
    EXPECT_LE(flushed, seconds / interval + 1) << "one try that waits for the disk per interval";
    EXPECT_GE(flushed, seconds / interval) << "but the backup is still tried";
    EXPECT_EQ(dm->SavesWritten() - savesBefore, seconds) << "every save got through";
    EXPECT_EQ(DecodeSave(*fakes.data.ReadAllText("/save.bin"))->player->money,
              dm->data->player->money);
    EXPECT_EQ(ExceptionLines(fakes.log), 1);
    EXPECT_TRUE(fakes.log.Has(LogType::EXCEPTION, "The backup could not be written"));
    EXPECT_TRUE(fakes.log.Has(LogType::EXCEPTION, "backup.bin"));
    EXPECT_TRUE(fakes.log.Has(LogType::EXCEPTION, reason));
    EXPECT_FALSE(fakes.log.Has(LogType::EXCEPTION, "The game could not be saved"));

    // Once it can be written, the next backup due writes it and says so.
    fakes.data.writeFaults.clear();
    // The loop runs one round more than the interval has seconds, so at least one save comes when
    // a backup is due. The loop itself changes nothing in the game, so the two files must match
    // whichever round wrote the backup.
    for (int s = 0; s <= interval; ++s) {
      dm->SaveState();
      headless::RunSeconds(engine, 1);
    }
    EXPECT_EQ(fakes.data.ReadAllText("/save.bin"), fakes.data.ReadAllText("/backup.bin"));
    EXPECT_TRUE(fakes.log.Has(LogType::LOG, "The backup is saved again after"));
    EXPECT_FALSE(fakes.log.Has(LogType::LOG, "The game is saved again"));
  }
}

// The queue file is of less weight than the save: without it the game still loads and only the
// queued events are lost. A missing file is an ordinary log line, while a damaged one is a warning
// that gives the reason.
TEST_F(DataManagerFixture, AMissingOrDamagedQueueFileGivesALogLineAndAnEmptyQueue) {
  const std::string head = "kinotrove-events 1\n";
  struct Case {
    const char* what;
    std::optional<std::string> file;
    LogType type;
    const char* line;
  } cases[] = {
      {"missing", std::nullopt, LogType::LOG,
       "No queued events are kept beside the save (events.txt is missing): the queue starts "
       "empty."},
      {"another file", "gamestarted=1\n", LogType::WARNING,
       "The queued events file events.txt is damaged (line 1: not a queued events file): the "
       "queue starts empty."},
      {"cut off", head + "save 0123456789abcdef 1\nnews 500", LogType::WARNING,
       "damaged (line 3: the last line has no line break)"},
      {"far too large", std::string(static_cast<size_t>(Tables().saves.maxSaveFileBytes) + 1, '\n'),
       LogType::WARNING, "damaged (it is no file of a queue's size)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakes.data.files.clear();
    fakes.log.lines.clear();
    fakes.prefs.SetInt("gamestarted", 1);
    WriteSave("/save.bin", *GameData::New(0));
    if (c.file) fakes.data.WriteAllText("/events.txt", *c.file);
    KeptQueue queue;
    // The queue has to be attached between building and starting the manager, because the load is
    // what reads events.txt and would hand the events over.
    Make().world.events = &queue;
    dm->Start();
    headless::RunSeconds(engine, 0.2);
    ASSERT_TRUE(dm->DataLoaded()) << "the game goes on";
    EXPECT_TRUE(fakes.log.Has(c.type, c.line));
    // A damaged file is refused as a whole. Nothing from its readable first lines may reach the
    // queue.
    EXPECT_EQ(queue.restores, 0);
    // The next save writes the file afresh, and it reads back.
    queue.QueueNews("Level Up!", "", 700, true);
    dm->SaveState();
    const auto generations = DecodeEventFile(fakes.data.ReadAllText("/events.txt").value());
    ASSERT_EQ(generations.size(), 1u);
    EXPECT_EQ(generations[0].events[0].event.News()->levelUpBonus, 700);
    // The manager's world points at the queue, which ends with this round of the loop, so the
    // manager is destroyed first.
    dm.reset();
  }
}

TEST_F(DataManagerFixture, AFailedWriteOfTheSaveLeavesTheBackup) {
  StartAndRun();
  dm->SaveState();
  auto backupBefore = fakes.data.ReadAllText("/backup.bin");
  dm->data->player->money += 1;
  fakes.data.failWrites = true;
  // SaveData passes the write error on, while SaveState and OnApplicationPause catch it and report
  // it in the log. Code that calls SaveData directly must handle the exception itself.
  EXPECT_THROW(dm->SaveData(*dm->data), FileWriteError)
      << "SaveData itself still reaches its caller";
  dm->OnApplicationPause(true);
  EXPECT_EQ(fakes.data.ReadAllText("/backup.bin"), backupBefore);
}

// A reset moves the damaged files to their .old names before it writes the new game, and replaces
// an older generation already there. This has to work even when the write fails, because the
// damaged files may be all that is left of the player's game.
TEST_F(DataManagerFixture, ResetKeepsTheOldFilesAndGoesOnWhenNothingCanBeWritten) {
  for (bool writable : {true, false}) {
    SCOPED_TRACE(writable);
    fakes.data.files.clear();
    questions.clear();
    calls.clear();
    fakes.log.lines.clear();
    fakes.prefs.SetInt("gamestarted", 1);
    fakes.data.WriteAllText("/save.bin", "damaged save");
    fakes.data.WriteAllText("/backup.bin", "damaged backup");
    fakes.data.WriteAllText("/save.old.bin", "an older generation");
    StartAndRun();
    ASSERT_EQ(questions.size(), 1u);
    // Writing is blocked only after the question has appeared, so the start itself runs the same
    // way in both rounds.
    fakes.data.failWrites = !writable;
    questions[0].answer(true);
    headless::RunSeconds(engine, 0.2);
    EXPECT_TRUE(dm->DataLoaded()) << "the new game runs";
    EXPECT_EQ(calls, (std::vector<std::string>{"InitDataBase", "StartEventCalculation",
                                               "NextTutorialStep"}));
    EXPECT_EQ(questions.size(), 1u) << "no second dialog";
    EXPECT_EQ(fakes.data.ReadAllText("/save.old.bin"), "damaged save");
    EXPECT_EQ(fakes.data.ReadAllText("/backup.old.bin"), "damaged backup");
    // The damaged save has been moved away, so if the new one cannot be written there is no
    // save.bin at all, and the new game runs from memory until a later save succeeds.
    EXPECT_EQ(fakes.data.Exists("/save.bin"), writable);
    EXPECT_EQ(ExceptionLines(fakes.log), writable ? 0 : 1);
    if (writable) {
      EXPECT_EQ(FirstDifference(*DecodeSave(*fakes.data.ReadAllText("/save.bin")), *dm->data), "");
    }
    fakes.data.failWrites = false;
    dm->SaveState();
    EXPECT_TRUE(fakes.data.Exists("/save.bin")) << "saving resumes once it can";
  }
}

// Counts what is read, so a test can tell a file refused by its size from one read and refused.
struct ReadCountingDirectory : MemoryDataDirectory {
  std::vector<std::string> reads;
  std::optional<std::string> ReadAllText(const std::string& name) override {
    reads.push_back(name);
    return MemoryDataDirectory::ReadAllText(name);
  }
};

TEST_F(DataManagerFixture, ASaveLargerThanAnySaveIsRefusedUnread) {
  ReadCountingDirectory data;
  fakes.services.data = &data;
  fakes.prefs.SetInt("gamestarted", 1);
  const size_t limit = static_cast<size_t>(Tables().saves.maxSaveFileBytes);
  ASSERT_GT(limit, 1'000'000u) << "a late game is under a megabyte";
  // One byte over the limit is the smallest size that must be refused. The keys of the fake's file
  // map have no leading slash, while the names the manager asks for do.
  data.files["save.bin"] = std::string(limit + 1, 'A');
  data.files["backup.bin"] = EncodeSave(*GameData::New(3));
  StartAndRun();
  EXPECT_TRUE(dm->DataLoaded());
  EXPECT_EQ(data.reads, std::vector<std::string>{"/backup.bin"});
  EXPECT_TRUE(fakes.log.Has(LogType::WARNING, "larger than any save"));
  EXPECT_EQ(Events(), (std::vector<std::string>{"error:backuploaded"}));
  // The counting directory is a local of this test and is gone before TearDown destroys the
  // manager, so the services must point back at the fixture's directory.
  fakes.services.data = &fakes.data;
}

TEST_F(DataManagerFixture, ValuesOutOfRangeAreRepairedOnLoad) {
  const GameConfig& config = Tables().game;
  GamePtr g = GameData::New(7);
  auto& theatre = *g->player->theatres[0];
  // The five prices cover both ends: -5 and the smallest integer rise to the minimum, one above
  // the maximum falls to it, and the minimum itself and 6 stay. That makes three repairs, one log
  // line each.
  theatre.ticketPrices = {-5, config.minTicketPrice, 6, config.maxTicketPrice + 1,
                          std::numeric_limits<int32_t>::min()};
  g->time = std::numeric_limits<int64_t>::max() - 3;
  g->lastHypeEvent = std::numeric_limits<int64_t>::max();
  g->player->timeMachineStampUltra = -1;
  g->player->company->allTimeRevenue = -400;
  g->player->food->InitFoodData(
      {100}, Tables().food.market.startBelowTargetCents);  // one item, fewer than the table
  fakes.prefs.SetInt("gamestarted", 1);
  WriteSave("/save.bin", *g);
  StartAndRun();
  ASSERT_TRUE(dm->DataLoaded());
  const GameData& got = *dm->data;
  EXPECT_EQ(got.player->theatres[0]->ticketPrices,
            (std::vector<int32_t>{config.minTicketPrice, config.minTicketPrice, 6,
                                  config.maxTicketPrice, config.minTicketPrice}));
  EXPECT_EQ(got.time, Tables().saves.maxGameHours);
  EXPECT_GT(got.lastHypeEvent, 0);
  EXPECT_LT(got.lastHypeEvent, std::numeric_limits<int64_t>::max() / 2)
      << "room for intervals after it";
  EXPECT_EQ(got.player->timeMachineStampUltra, 0);
  EXPECT_EQ(got.player->company->allTimeRevenue, 0);
  const auto& items = Tables().food.foodItems;
  ASSERT_EQ(got.player->food->foodAvailable.size(), items.size());
  ASSERT_EQ(got.player->food->foodSellingPrice.size(), items.size());
  EXPECT_EQ(got.player->food->foodSellingPrice[0], 70) << "what the save had";
  EXPECT_EQ(got.player->food->foodSellingPrice[1], items[1].centSellTargetPrice - 30)
      << "a new item's start price";
  int repairLines = 0;
  for (const auto& l : fakes.log.lines)
    repairLines += l.message.rfind("Repaired the save: ", 0) == 0;
  EXPECT_EQ(repairLines, 8)
      << "one line each: three prices, time, press event, boost, revenue, food";
}

// A value no game writes, the value the loader puts in its place, and a part of its one log line.
struct UnplayableCase {
  const char* name;
  std::function<void(GameData&)> damage;
  // Returns a double whatever the field's type, so one comparison serves integers and floats
  // alike. Each 32-bit integer fits a double exactly.
  std::function<double(const GameData&)> value;
  double repaired;
  const char* line;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// The mutable and const overloads share a name because a case writes through damage and reads back
// through value, which sees a const game.
TheatreData& StartTheatre(GameData& g) { return *g.player->theatres[0]; }
const TheatreData& StartTheatre(const GameData& g) { return *g.player->theatres[0]; }
MovieData& FirstMovie(GameData& g) { return *g.player->boughtMovies[0]; }
const MovieData& FirstMovie(const GameData& g) { return *g.player->boughtMovies[0]; }

// A released production whose director's skills are given.
void ArchiveProduction(GameData& g, std::vector<float> skills) {
  auto project = std::make_shared<MovieProjectData>();
  project->ID = 4;
  project->movie = std::make_shared<MovieData>();
  project->movie->ID = 1004;
  project->movie->hypeFactor = 1;
  // All lists get the sizes the game expects, so the only thing to repair in the production is
  // what the case itself damages.
  project->script.assign(kScriptWords, 0);
  project->budgets.assign(kBudgetCategories, -1);
  project->budgetNumbers.assign(kBudgetCategories, 0);
  project->wonAwards.assign(kAwardCategories, false);
  project->director = std::make_shared<CrewMember>();
  project->director->crewName = "Ada Oduya";
  project->director->skills = std::move(skills);
  g.player->movieProjectArchive.Add(project);
  // The movie sits in the archive and among the owned movies as one object, so damage made through
  // one is also seen through the other. The repair must still be reported only once.
  g.player->boughtMovies.Add(project->movie);
}

// Each row has one fault and expects one log line. Counts are brought back to the nearest allowed
// value, a hype factor that is not finite becomes 1, other such numbers become 0, and a theatre's
// movie that is not owned becomes -1.
const UnplayableCase kUnplayableCases[] = {
    {"ModernizationsPastTheTable", [](GameData& g) { StartTheatre(g).modLevel = kIntMax; },
     [](const GameData& g) { return StartTheatre(g).modLevel; },
     static_cast<double>(Tables().saves.maxModLevel), "theatre 0's modernization level"},
    {"NegativeModernizations", [](GameData& g) { StartTheatre(g).modLevel = -2; },
     [](const GameData& g) { return StartTheatre(g).modLevel; }, 0,
     "theatre 0's modernization level"},
    {"MoreCeremoniesThanYears",
     [](GameData& g) {
       g.time = 3 * kHoursPerGameYear + 100;  // in 1993: three New Years passed
       g.player->awardCount = kIntMax;
     },
     [](const GameData& g) { return g.player->awardCount; }, 3, "award ceremonies"},
    {"NegativeCeremonies", [](GameData& g) { g.player->awardCount = -1; },
     [](const GameData& g) { return g.player->awardCount; }, 0, "award ceremonies"},
    {"HypeNotANumber", [](GameData& g) { FirstMovie(g).hypeFactor = kNaN; },
     [](const GameData& g) { return FirstMovie(g).hypeFactor; }, 1, "movie 555's hype was NaN"},
    {"HypeOfAnOfferInfinite",
     [](GameData& g) {
       auto offer = std::make_shared<MovieData>();
       offer->ID = 12;
       offer->hypeFactor = kInf;
       g.availableMovies.Add(offer);
     },
     [](const GameData& g) { return g.availableMovies[0]->hypeFactor; }, 1, "movie 12's hype"},
    {"HypeBonusMinusInfinite", [](GameData& g) { FirstMovie(g).hypeBonus = -kInf; },
     [](const GameData& g) { return FirstMovie(g).hypeBonus; }, 0, "movie 555's hype bonus"},
    {"CampaignBonusNotANumber", [](GameData& g) { FirstMovie(g).marketing.marketingBonus = kNaN; },
     [](const GameData& g) { return FirstMovie(g).marketing.marketingBonus; }, 0,
     "movie 555's campaign bonus"},
    {"CandidateSkillsNotANumber",
     [](GameData& g) {
       auto& skills = g.player->currentProject->actorCandidates[3]->skills;
       skills[0] = kNaN;
       skills[5] = kInf;
     },
     [](const GameData& g) {
       const auto& skills = g.player->currentProject->actorCandidates[3]->skills;
       // Both damaged skills are checked through their sum, which is 0 only if neither a NaN nor
       // an infinity is left in it.
       return skills[0] + skills[5];
     },
     0, "skills had 2 values not finite"},
    {"ReleasedDirectorSkillInfinite",
     [](GameData& g) {
       ArchiveProduction(g, {1, 2, -kInf, 4, 5, 6, 7, 8, 9});
     },
     [](const GameData& g) { return g.player->movieProjectArchive[0]->director->skills[2]; }, 0,
     "production 4's director Ada Oduya's skills had 1 value not finite"},
    {"ReleasedMovieHypeNotANumber",
     [](GameData& g) {
       ArchiveProduction(g, std::vector<float>(9, 1.0f));
       g.player->movieProjectArchive[0]->movie->hypeBonus = kNaN;
     },
     [](const GameData& g) { return g.player->movieProjectArchive[0]->movie->hypeBonus; }, 0,
     "movie 1004's hype bonus"},
    {"QualityNotANumber",
     [](GameData& g) {
       ArchiveProduction(g, std::vector<float>(9, 1.0f));
       g.player->movieProjectArchive[0]->qualityFactor = kNaN;
     },
     [](const GameData& g) { return g.player->movieProjectArchive[0]->qualityFactor; }, 0,
     "production 4's quality"},
    {"LastFillInfinite", [](GameData& g) { StartTheatre(g).lastFill = kInf; },
     [](const GameData& g) { return StartTheatre(g).lastFill; }, 0, "theatre 0's last fill"},
    {"FillHistoryNotANumber", [](GameData& g) { StartTheatre(g).stats.fillHistory(2, 7) = kNaN; },
     [](const GameData& g) { return StartTheatre(g).stats.fillHistory(2, 7); }, 0,
     "theatre 0's fill history"},
    {"CountryShareNotANumber", [](GameData& g) { g.player->sales->countryBoni[1] = kNaN; },
     [](const GameData& g) { return g.player->sales->countryBoni[1]; }, 0, "the country shares"},
    {"ShowsAMovieNotOwned", [](GameData& g) { StartTheatre(g).shownMovieID = 9999; },
     [](const GameData& g) { return StartTheatre(g).shownMovieID; }, -1,
     "theatre 0's shown movie 9999 is not owned"},
    {"PlansAMovieNotOwned", [](GameData& g) { StartTheatre(g).plannedMovieID = 1000; },
     [](const GameData& g) { return StartTheatre(g).plannedMovieID; }, -1,
     "theatre 0's planned movie 1000 is not owned"},
};

// GoogleTest finds this function by argument lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const UnplayableCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from Test, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in Test a second time.
struct UnplayableValues : DataManagerFixture, ::testing::WithParamInterface<UnplayableCase> {};

TEST_P(UnplayableValues, AreRepairedOnLoadInOneLogLine) {
  const UnplayableCase& c = GetParam();
  GamePtr g = GameData::New(7);
  // Food is filled with one price per table item. A shorter list would be repaired too, and its
  // line would break the count of exactly one.
  g->player->food->InitFoodData(std::vector<int32_t>(Tables().food.foodItems.size(), 200),
                                Tables().food.market.startBelowTargetCents);
  c.damage(*g);
  fakes.prefs.SetInt("gamestarted", 1);
  WriteSave("/save.bin", *g);
  StartAndRun();
  ASSERT_TRUE(dm->DataLoaded());
  EXPECT_EQ(c.value(*dm->data), c.repaired);
  std::vector<std::string> repairs;
  for (const auto& l : fakes.log.lines)
    if (l.message.find("Repaired") != std::string::npos) repairs.push_back(l.message);
  ASSERT_EQ(repairs.size(), 1u) << ::testing::PrintToString(repairs);
  EXPECT_EQ(repairs[0].rfind("Repaired the save: ", 0), 0u) << repairs[0];
  EXPECT_NE(repairs[0].find(c.line), std::string::npos) << repairs[0];
  // The repaired game is what is saved: the next start repairs nothing.
  dm->SaveState();
  dm.reset();
  fakes.log.lines.clear();
  StartAndRun();
  ASSERT_TRUE(dm->DataLoaded());
  EXPECT_EQ(c.value(*dm->data), c.repaired);
  for (const auto& l : fakes.log.lines)
    EXPECT_EQ(l.message.find("Repaired"), std::string::npos) << l.message;
}

INSTANTIATE_TEST_SUITE_P(Table, UnplayableValues, ::testing::ValuesIn(kUnplayableCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The counterpart to the repairs: values that sit exactly on a limit, or are huge but finite, must
// pass through untouched. Two full years allow two ceremonies, and the planned and shown movies
// are ones the new game owns.
TEST_F(DataManagerFixture, ValuesAtTheEdgeOfTheirRangeAreKept) {
  GamePtr g = GameData::New(7);
  g->player->food->InitFoodData(std::vector<int32_t>(Tables().food.foodItems.size(), 200),
                                Tables().food.market.startBelowTargetCents);
  g->time = 2 * kHoursPerGameYear;
  g->player->awardCount = 2;
  g->player->theatres[0]->modLevel = Tables().saves.maxModLevel;
  g->player->theatres[0]->shownMovieID = 556;
  g->player->theatres[0]->plannedMovieID = 557;
  g->player->boughtMovies[0]->hypeBonus = -3.5e6f;
  g->player->boughtMovies[0]->hypeFactor = std::numeric_limits<float>::max();
  g->player->sales->countryBoni[0] = 0.1f;
  fakes.prefs.SetInt("gamestarted", 1);
  const std::string text = EncodeSave(*g);
  fakes.data.WriteAllText("/save.bin", text);
  StartAndRun();
  ASSERT_TRUE(dm->DataLoaded());
  EXPECT_EQ(FirstDifference(*g, *dm->data), "");
  dm->SaveState();
  EXPECT_EQ(*fakes.data.ReadAllText("/save.bin"), text) << "read and written byte for byte";
  for (const auto& l : fakes.log.lines)
    EXPECT_EQ(l.message.find("Repaired"), std::string::npos) << l.message;
}

TEST_F(DataManagerFixture, AGameInRangeIsLoadedUnchanged) {
  GamePtr g = GameData::New(7);
  g->player->food->InitFoodData(std::vector<int32_t>(Tables().food.foodItems.size(), 200),
                                Tables().food.market.startBelowTargetCents);
  fakes.prefs.SetInt("gamestarted", 1);
  WriteSave("/save.bin", *g);
  StartAndRun();
  EXPECT_EQ(FirstDifference(*g, *dm->data), "");
  for (const auto& l : fakes.log.lines)
    EXPECT_EQ(l.message.find("Repaired"), std::string::npos) << l.message;
}

TEST_F(DataManagerFixture, GoingToTheBackgroundSavesOnlyALoadedGame) {
  Make();
  // Before Start there is no game, so going to the background must not write a file that a later
  // start would take for a save.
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
  // The first theatre owns a seat upgrade but claims 3 seats, so the load must work out its count
  // again: 100 built-in seats plus the upgrade's amount. The second already agrees with its table
  // row, and the third has an id with no row to compare with.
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
  // A fresh game has written nothing yet, so the file can only come from the removal, which
  // reaches the manager's save through the world it is given.
  EXPECT_TRUE(fakes.data.Exists("/save.bin"));
}

TEST(TheatreConfig, StartTheatreIsBuiltInAndUnknownIdsHaveNoRow) {
  // The table leaves out id 0 on purpose. The start theatre must be found without a row, with 100
  // seats and a price of 0, while id 5, which is neither built in nor listed, gives no result.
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
