#pragma once
// Owns the one GameData of the run: loads it at start (falling back to the backup), creates a new
// game on a first start, asks what to do when neither file can be read, repairs old saves, and
// saves it. Every other part saves through SaveState().
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/routine.h"
#include "platform/services.h"
#include "state/config_tables.h"
#include "state/game_data.h"
#include "state/queued_events.h"
#include "state/world.h"

namespace kt {

// The configuration of a theatre by its ID. The start theatre (ID 0) is built in; an ID without
// a row gives nothing.
std::optional<TheatreConfigItem> FindTheatreConfig(const std::vector<TheatreConfigItem>& table,
                                                   int32_t id);

class DataManager : public Component {
 public:
  // What the start procedure calls in parts that sit above this one; the app wires them.
  struct Hooks {
    std::function<void()> initDataBase;           // read the movie catalogues
    std::function<void()> startEventCalculation;  // start the game clock
    std::function<void()> nextTutorialStep;       // continue the first-run tutorial
    // The confirmation dialog: title, text, yes label, no label, answer callback.
    std::function<void(const std::string&, const std::string&, const std::string&,
                       const std::string&, std::function<void(bool)>)>
        showCustomQuestion;
  };

  DataManager(Engine& engine, Services& services, const ContentTables& tables, Hooks hooks);
  // What the start procedure calls above this layer; the shell adds the dialog.
  Hooks hooks;
  ~DataManager() override;
  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

  // The run's world: the game, the tables, the services and the ports up to the screens.
  World world;
  GamePtr& data = world.game;
  std::string saveFileName = "save";
  std::vector<std::string> genreIcons;  // sprite per genre, COMEDY first
  Event<> onLoading;                    // the start procedure begins: the loading screen shows
  Event<> onDataLoaded;

  // Sets the screen never to sleep and 30 frames a second, then runs the start procedure.
  void Start();
  // Saves if a game has been loaded or created; otherwise does nothing. Never throws: a failed
  // write is reported once for each file and kind of failure, and tried again: the save at the
  // next save, the backup at the next backup. The backup is written only when it also waits for
  // the disk: at the first save of a run, then at most saves.backupFlushSeconds of play apart,
  // so it is the copy a power cut cannot empty. The queue of pop-up events (world.events) is
  // written with the save, into a file of its own, whenever it differs from what is there.
  // Within a frame the game is saved once, at the frame's end, with everything the frame changed:
  // a second call in the same frame adds no save of its own. Outside a frame it saves at once.
  void SaveState();
  // Saves written to the files (not counting those dropped as a second in a frame).
  int64_t SavesWritten() const { return savesWritten_; }
  // Writes both files (and the queued events); `flushed`: wait until they are on the disk.
  // Failures reach the caller.
  void SaveData(const GameData& game, bool flushed = false);
  GamePtr LoadData();
  void ResetGame(bool reset);
  void UpdateMissingData();
  // The advertiser with `companyID` in world.tables, or null.
  const AdCompanyConfigItem* GetAdCompanyByID(int32_t companyID) const;

  bool DataLoaded() const { return dataLoaded_; }
  // The app's pause: going to the background saves both files and waits for the disk (failures
  // are reported as in SaveState).
  void OnApplicationPause(bool paused);

  // File names in the data directory.
  static constexpr const char* kSaveFile = "/save.bin";
  static constexpr const char* kBackupFile = "/backup.bin";
  // The pop-up events still to show, for each save on the disk (docs/event-queue-format.md).
  static constexpr const char* kEventsFile = "/events.txt";
  // Where a reset keeps the two files it replaces (one generation).
  static constexpr const char* kOldSaveFile = "/save.old.bin";
  static constexpr const char* kOldBackupFile = "/backup.old.bin";
  static constexpr const char* kStartedPreference = "gamestarted";

 private:
  // `ready`: a game made in memory (a reset) that is started instead of reading the files.
  Routine StartProcedure(GamePtr ready = nullptr);
  GamePtr NewGame();
  // Reads, decodes and deserializes one file; throws on any failure.
  GamePtr ReadSave(const char* file, bool logBackup);
  void OpenLoadFailureDialog();
  void RemoveInterruptedSaves();
  // What one save wrote: the failure of each file that failed. The backup is not tried when
  // the save failed, and the events file only when it changed.
  struct WriteOutcome {
    std::exception_ptr events, save, backup;
    bool eventsTried = false, backupTried = false;
  };
  // Writes the queued events, the save and, when `backup` is given, the backup; sets
  // "gamestarted" once the save is written. Throws only what is no std::exception.
  WriteOutcome WriteFiles(const GameData& game, DataDirectory::Durability save,
                          std::optional<DataDirectory::Durability> backup);
  void SaveGuarded(bool background);
  // Logs a write of `file` that failed (once per kind until it gets through) or got through
  // again after failing.
  void NoteWrite(const char* file, const std::exception_ptr& failure);
  // The queue kept with the loaded save, read at start into the event queue (or kept here while
  // the run has none); a damaged or missing file gives a log line and an empty queue.
  void RestoreQueuedEvents(GameData& game);
  std::vector<QueuedEvent> PendingEvents() const;
  std::optional<uint64_t> FileFingerprint(const char* file);
  // Writes the save a frame asked for at the frame's end, every frame.
  Routine SaveAtFrameEnds();
  bool InFrame() const { return engine_.FrameCount() != frameEnded_; }
  // Values no game reaches, brought back into their range, each repair in one log line.
  void RepairLoadedValues(GameData& game);
  // Values that would break the shows, the ceremony or the hype arithmetic: counts past what a
  // game can reach, floats that are not finite, theatres showing or planning a movie not owned.
  void RepairUnplayableValues(GameData& game);
  void KeepOldFiles();

  Engine& engine_;
  Services& services_;
  const ContentTables& tables_;
  bool dataLoaded_ = false;
  struct FileFailures {
    std::set<std::string> reported;  // kinds already shown since the last good write
    int failed = 0;                  // writes failed since the last good one
  };
  std::map<std::string, FileFailures> failures_;  // by file name
  std::optional<double> lastBackupTry_;  // engine time the backup was last written or tried
  // The queue's generations kept with save.bin and backup.bin (their blocks of the events file;
  // empty: none), and the events file as it is on the disk (none: not known, write it).
  EventBlock savedEvents_, backupEvents_;
  std::optional<std::string> eventsOnDisk_;
  std::vector<QueuedEvent> unclaimedEvents_;   // read at start while the run had no queue
  const char* loadedFrom_ = nullptr;           // the file the game was read from, if any
  std::optional<uint64_t> loadedFingerprint_;  // and its text's fingerprint
  uint64_t frameEnded_ = 0;                    // the last frame whose end has been reached
  bool savePending_ = false;                   // this frame asked for a save
  int64_t savesWritten_ = 0;
};

}  // namespace kt
