#include "state/data_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/base64.h"
#include "platform/format.h"
#include "state/company_names.h"
#include "state/config_tables.h"
#include "state/save_format.h"
#include "state/world_rules.h"

namespace kt {

namespace {

constexpr float kStartDelaySeconds = 0.1f;
constexpr int kTargetFrameRate = 30;

const char* const kLoadFailureTitle = "Couldn't Load Savegame";
const char* const kLoadFailureText =
    "Restart your phone and try again or reset the game and start over.";
const char* const kSaveFailureTrace = "while saving the game; it is saved again at the next pass";
const char* const kBackupFailureTrace =
    "while writing the backup; it is tried again at the next backup";
const char* const kEventsFailureTrace =
    "while saving the queued events; they are saved again with the next save";

// The last tick of 31 Dec 9999, the end of the wall clock's calendar.
constexpr int64_t kLastCalendarTick = 3'155'378'975'999'999'999;

// Brings `value` into [low, high]; says in one log line what it changed.
template <class T>
void Repair(Log& log, T& value, T low, T high, const std::string& what) {
  const T repaired = std::clamp(value, low, high);
  if (repaired == value) return;
  log.Warning("Repaired the save: " + what + " was " + std::to_string(value) + ", now " +
              std::to_string(repaired));
  value = repaired;
}

// A float that is NaN or infinite goes back to `fallback`; says so in one log line.
void RepairFinite(Log& log, float& value, float fallback, const std::string& what) {
  if (std::isfinite(value)) return;
  log.Warning("Repaired the save: " + what + " was " + FormatFloat(value) + ", now " +
              FormatFloat(fallback));
  value = fallback;
}

// All of a list's floats that are not finite go back to `fallback`, in one log line.
void RepairFinite(Log& log, std::vector<float>& values, float fallback, const std::string& what) {
  int broken = 0;
  for (float& v : values) {
    if (std::isfinite(v)) continue;
    v = fallback;
    ++broken;
  }
  if (broken > 0)
    log.Warning("Repaired the save: " + what + " had " + std::to_string(broken) +
                (broken == 1 ? " value" : " values") + " not finite, now " + FormatFloat(fallback));
}

void RepairMovieFloats(Log& log, MovieData& movie) {
  const std::string name = "movie " + std::to_string(movie.ID);
  // Every movie's hype starts at 1 (the rating sets it); bonuses start at none.
  RepairFinite(log, movie.hypeFactor, 1.0f, name + "'s hype");
  RepairFinite(log, movie.hypeBonus, 0.0f, name + "'s hype bonus");
  RepairFinite(log, movie.marketing.marketingBonus, 0.0f, name + "'s campaign bonus");
}

void RepairProjectFloats(Log& log, MovieProjectData& project) {
  const std::string name = "production " + std::to_string(project.ID);
  RepairFinite(log, project.qualityFactor, 0.0f, name + "'s quality");
  if (project.movie) RepairMovieFloats(log, *project.movie);
  auto crew = [&](const CrewPtr& member, const std::string& role) {
    if (member)
      RepairFinite(log, member->skills, 0.0f,
                   name + "'s " + role + " " + member->crewName.str() + "'s skills");
  };
  crew(project.role1, "first lead");
  crew(project.role2, "second lead");
  crew(project.director, "director");
  for (const CrewPtr& c : project.actorCandidates) crew(c, "actor candidate");
  for (const CrewPtr& c : project.directorCandidates) crew(c, "director candidate");
}

}  // namespace

std::optional<TheatreConfigItem> FindTheatreConfig(const std::vector<TheatreConfigItem>& table,
                                                   int32_t id) {
  if (id == 0) return TheatreConfigItem{0, 0, kStartTheatreSeats, ""};
  for (const TheatreConfigItem& t : table)
    if (t.theatreID == id) return t;
  return std::nullopt;
}

DataManager::DataManager(Engine& engine, Services& services, const ContentTables& tables,
                         Hooks startHooks)
    : hooks(std::move(startHooks)),
      world(tables, services),
      engine_(engine),
      services_(services),
      tables_(tables) {
  world.save = [this] { SaveState(); };
  for (int g = 0; g < kGenreCount; ++g) genreIcons.push_back("genre/" + std::to_string(g));
  frameEnded_ = engine_.FrameCount();
  engine_.Routines().Start(SaveAtFrameEnds(), this);
}

DataManager::~DataManager() { engine_.Routines().StopAll(this); }

void DataManager::Start() {
  services_.device->SetNeverSleep(true);
  services_.device->SetTargetFrameRate(kTargetFrameRate);
  engine_.Routines().Start(StartProcedure(), this);
}

Routine DataManager::StartProcedure(GamePtr ready) {
  onLoading.Raise();
  co_await WaitSeconds{kStartDelaySeconds};
  if (ready) {
    data = std::move(ready);
  } else {
    RemoveInterruptedSaves();
    data = LoadData();
    // Premieres are found by their movie's ID before a repair could change the IDs.
    if (data) RestoreQueuedEvents(*data);
    if (data) RepairLoadedValues(*data);
  }
  if (data) {
    dataLoaded_ = true;
    UpdateMissingData();
    if (hooks.initDataBase) hooks.initDataBase();
    if (hooks.startEventCalculation) hooks.startEventCalculation();
    if (data->tutorial.baseTutorialIndex != -1 && hooks.nextTutorialStep) hooks.nextTutorialStep();
  } else {
    // Something for the screens to show behind the dialog; never saved.
    data = GameData::New(services_.clock->NowTicks());
  }
  onDataLoaded.Raise();
}

GamePtr DataManager::NewGame() {
  GamePtr game = GameData::New(services_.clock->NowTicks());
  std::vector<int32_t> targets;
  for (const FoodConfigItem& item : tables_.food.foodItems)
    targets.push_back(item.centSellTargetPrice);
  game->player->food->InitFoodData(targets, tables_.food.market.startBelowTargetCents);
  // The company starts with a name of its own; the office renames it.
  game->player->company->companyName =
      CompanyNames(tables_.companyNames, kCompanyNameTable)
          .Generate(services_.nameRandom ? *services_.nameRandom : *services_.random);
  return game;
}

GamePtr DataManager::ReadSave(const char* file, bool backup) {
  // A late game is well under a megabyte; anything far larger is refused before it is read.
  const uint64_t limit = static_cast<uint64_t>(tables_.saves.maxSaveFileBytes);
  if (std::optional<uint64_t> size = services_.data->FileSize(file); size && *size > limit)
    throw SaveFormatError(std::string(file) + " is " + std::to_string(*size) +
                          " bytes, larger than any save (" + std::to_string(limit) + " at most)");
  std::optional<std::string> text = services_.data->ReadAllText(file);
  if (!text) throw SaveFormatError(std::string(file) + " cannot be read");
  loadedFrom_ = file;
  loadedFingerprint_ = SaveFingerprint(*text);
  std::string bytes;
  std::string error;
  if (!Base64Decode(*text, bytes, &error))
    throw SaveFormatError(std::string(file) + " is not Base64: " + error);
  if (backup) {
    services_.log->Info("Backup loaded!");
    services_.analytics->Event("error", {{"type", "backuploaded"}});
  } else {
    services_.log->Info("Save Game loaded.");
  }
  std::vector<std::string> repairs;
  GamePtr game =
      DeserializeGame({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, &repairs);
  for (const std::string& repair : repairs)
    services_.log->Warning(std::string("Repaired ") + file + ": " + repair);
  return game;
}

GamePtr DataManager::LoadData() {
  Preferences& prefs = *services_.prefs;
  loadedFrom_ = nullptr;
  loadedFingerprint_.reset();
  // A new game keeps no events; what an events file left by an older game holds belongs to no
  // save that is on the disk now.
  savedEvents_ = {};
  backupEvents_ = {};
  eventsOnDisk_ = EncodeEventFile({});
  unclaimedEvents_.clear();
  // A save.bin that is missing or no regular file still leaves the backup to try.
  if (!services_.data->Exists(kSaveFile)) {
    const bool haveBackup = services_.data->Exists(kBackupFile);
    if (prefs.GetInt(kStartedPreference, 0) == 0 && !haveBackup) {
      // "gamestarted" is set by the first save that is written, so a game killed before it
      // simply starts afresh.
      services_.log->Info("Initialize starting Save Game.");
      return NewGame();
    }
    services_.log->Info("Save Game not found!");
    services_.analytics->Event("error", {{"type", "nogamefound"}});
    if (!haveBackup) {
      OpenLoadFailureDialog();
      return nullptr;
    }
  } else {
    prefs.SetInt(kStartedPreference, 1);
    try {
      return ReadSave(kSaveFile, false);
    } catch (const std::exception& primary) {
      services_.log->Warning(std::string("The save could not be read: ") + primary.what());
    }
  }
  try {
    return ReadSave(kBackupFile, true);
  } catch (const std::exception& backup) {
    services_.log->Warning(std::string("The backup could not be read: ") + backup.what());
  }
  services_.analytics->Event("error", {{"type", "backupfailed"}});
  services_.log->Info("Both Save Games corrupt!");
  OpenLoadFailureDialog();
  return nullptr;
}

void DataManager::OpenLoadFailureDialog() {
  if (!hooks.showCustomQuestion) return;
  hooks.showCustomQuestion(kLoadFailureTitle, kLoadFailureText, "Reset", "Retry",
                           [this](bool reset) { ResetGame(reset); });
}

void DataManager::RemoveInterruptedSaves() {
  int removed = 0;
  for (const char* file : {kSaveFile, kBackupFile, kEventsFile, kPreferencesFile}) {
    try {
      removed += services_.data->RemoveTemporaries(file);
    } catch (const std::exception& e) {
      services_.log->Warning(std::string("Temporary files of ") + file +
                             " could not be removed: " + e.what());
    }
  }
  if (removed > 0)
    services_.log->Info("Removed " + std::to_string(removed) +
                        " temporary files of interrupted saves.");
}

void DataManager::SaveState() {
  if (!dataLoaded_ || !data) return;
  // The clock's pass, the press events and the sales all save in the same frame; one encode
  // and one write at the frame's end hold what each of them asked for.
  if (InFrame()) {
    savePending_ = true;
    return;
  }
  SaveGuarded(false);
}

Routine DataManager::SaveAtFrameEnds() {
  for (;;) {
    co_await EndOfFrame{};
    frameEnded_ = engine_.FrameCount();
    if (!savePending_) continue;
    savePending_ = false;
    if (dataLoaded_ && data) SaveGuarded(false);
  }
}

std::vector<QueuedEvent> DataManager::PendingEvents() const {
  std::vector<QueuedEvent> pending = unclaimedEvents_;
  if (world.events) {
    std::vector<QueuedEvent> queued = world.events->Pending();
    pending.insert(pending.end(), queued.begin(), queued.end());
  }
  return pending;
}

DataManager::WriteOutcome DataManager::WriteFiles(const GameData& game,
                                                  DataDirectory::Durability save,
                                                  std::optional<DataDirectory::Durability> backup) {
  WriteOutcome out;
  std::string text = EncodeSave(game);
  // With nothing queued now or kept for the files on the disk there is no generation to name,
  // and the fingerprint (a pass over the whole save) is not needed.
  const std::vector<QueuedEvent> pending = PendingEvents();
  const bool anyQueue =
      !pending.empty() || !savedEvents_.text.empty() || !backupEvents_.text.empty();
  const EventBlock events = EncodeEventGeneration(anyQueue ? SaveFingerprint(text) : 0, pending);
  // The events file first, with the queue of each save file on the disk and of the save about
  // to be written: whichever of them a kill leaves, its queue is there. It waits for the disk
  // when the backup does, so the backup's queue survives a power cut with it. A failure here
  // leaves the save to be written all the same.
  const std::string eventsFile = EncodeEventFile({backupEvents_, savedEvents_, events});
  if (eventsFile != eventsOnDisk_) {
    out.eventsTried = true;
    try {
      services_.data->WriteAllText(kEventsFile, eventsFile, backup ? *backup : save);
      eventsOnDisk_ = eventsFile;
    } catch (const std::exception&) {
      out.events = std::current_exception();
      eventsOnDisk_.reset();
    }
  }
  // Each save file is replaced whole, one after the other, so a save cut off at any point leaves
  // at least one of them loadable. A failure on the first leaves the backup as it was.
  try {
    services_.data->WriteAllText(kSaveFile, text, save);
  } catch (const std::exception&) {
    out.save = std::current_exception();
    return out;
  }
  savedEvents_ = events;
  if (services_.prefs->GetInt(kStartedPreference, 0) == 0)
    services_.prefs->SetInt(kStartedPreference, 1);
  if (!backup) return out;
  out.backupTried = true;
  try {
    services_.data->WriteAllText(kBackupFile, text, *backup);
    backupEvents_ = events;
  } catch (const std::exception&) {
    out.backup = std::current_exception();
  }
  return out;
}

void DataManager::SaveData(const GameData& game, bool flushed) {
  auto durability =
      flushed ? DataDirectory::Durability::FLUSHED : DataDirectory::Durability::NORMAL;
  const WriteOutcome out = WriteFiles(game, durability, durability);
  for (const std::exception_ptr& failure : {out.save, out.backup, out.events})
    if (failure) std::rethrow_exception(failure);
}

void DataManager::SaveGuarded(bool background) {
  using Durability = DataDirectory::Durability;
  const double now = engine_.Time();
  // The per-pass save is not flushed (it comes every second, on a phone's flash); the backup is
  // replaced only by flushed writes, so after a power cut it holds a game at most
  // backupFlushSeconds of play old even when the unflushed save comes back empty. A backup that
  // cannot be written waits as long before it is tried again: each try waits for the disk.
  const bool backupDue =
      background || !lastBackupTry_ || now - *lastBackupTry_ >= tables_.saves.backupFlushSeconds;
  const Durability durability = background ? Durability::FLUSHED : Durability::NORMAL;
  const WriteOutcome out =
      WriteFiles(*data, durability, backupDue ? std::optional(Durability::FLUSHED) : std::nullopt);
  // When the save failed too, its report speaks for both; the events are written again with it.
  if (out.eventsTried && !(out.events && out.save)) NoteWrite(kEventsFile, out.events);
  NoteWrite(kSaveFile, out.save);
  if (out.backupTried) {
    lastBackupTry_ = now;
    NoteWrite(kBackupFile, out.backup);
  }
  if (!out.save) ++savesWritten_;
}

void DataManager::NoteWrite(const char* file, const std::exception_ptr& failure) {
  FileFailures& f = failures_[file];
  const bool save = std::string_view(file) == kSaveFile;
  const bool backup = std::string_view(file) == kBackupFile;
  if (!failure) {
    if (f.failed > 0) {
      const std::string n = std::to_string(f.failed);
      services_.log->Info(save ? "The game is saved again after " + n + " failed saves."
                          : backup
                              ? "The backup is saved again after " + n + " failed writes."
                              : "The queued events are saved again after " + n + " failed writes.");
    }
    f = {};
    return;
  }
  ++f.failed;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    // One report for each kind (a full disk, a refused permission, ...), not one a second. The
    // message names the file: the path is in the system's words.
    const auto* fileError = dynamic_cast<const FileWriteError*>(&e);
    const std::string kind = fileError ? fileError->Reason() : e.what();
    if (!f.reported.insert(kind).second) return;
    if (save)
      services_.log->Exception(std::string("The game could not be saved: ") + e.what(),
                               kSaveFailureTrace);
    else if (backup)
      services_.log->Exception(
          std::string("The backup could not be written; the game itself is saved: ") + e.what(),
          kBackupFailureTrace);
    else
      services_.log->Exception(std::string("The queued events could not be saved: ") + e.what(),
                               kEventsFailureTrace);
  }
}

std::optional<uint64_t> DataManager::FileFingerprint(const char* file) {
  if (loadedFrom_ && std::string_view(file) == loadedFrom_) return loadedFingerprint_;
  const std::optional<uint64_t> size = services_.data->FileSize(file);
  if (!size || *size > static_cast<uint64_t>(tables_.saves.maxSaveFileBytes)) return std::nullopt;
  const std::optional<std::string> text = services_.data->ReadAllText(file);
  if (!text) return std::nullopt;
  return SaveFingerprint(*text);
}

void DataManager::RestoreQueuedEvents(GameData& game) {
  if (!loadedFrom_) return;  // a new game: nothing was kept for it
  Log& log = *services_.log;
  eventsOnDisk_.reset();  // rewritten at the next save unless it is read whole below
  std::vector<EventGeneration> generations;
  try {
    const std::optional<uint64_t> size = services_.data->FileSize(kEventsFile);
    if (!size && !services_.data->Exists(kEventsFile)) {
      log.Info(std::string("No queued events are kept beside the save (") + (kEventsFile + 1) +
               " is missing): the queue starts empty.");
      return;
    }
    if (!size || *size > static_cast<uint64_t>(tables_.saves.maxSaveFileBytes))
      throw EventFileError("it is no file of a queue's size");
    const std::optional<std::string> text = services_.data->ReadAllText(kEventsFile);
    if (!text) throw EventFileError("it cannot be read");
    generations = DecodeEventFile(*text);
    eventsOnDisk_ = *text;
  } catch (const EventFileError& e) {
    log.Warning(std::string("The queued events file ") + (kEventsFile + 1) + " is damaged (" +
                e.what() + "): the queue starts empty.");
    return;
  }
  // The generations of the two save files stay in the file for as long as those files do.
  using Kept = std::pair<const char*, EventBlock*>;
  for (auto [file, kept] : {Kept{kSaveFile, &savedEvents_}, Kept{kBackupFile, &backupEvents_}})
    if (std::optional<uint64_t> fp = FileFingerprint(file))
      if (const EventGeneration* g = FindGeneration(generations, *fp))
        *kept = {g->saveFingerprint, g->text};
  const EventGeneration* loaded =
      loadedFingerprint_ ? FindGeneration(generations, *loadedFingerprint_) : nullptr;
  if (!loaded) return;  // the queue was empty when this save was written
  std::vector<std::string> dropped;
  std::vector<QueuedEvent> events = ResolveEvents(loaded->events, game, dropped);
  for (const std::string& what : dropped)
    log.Warning("A queued event is dropped: " + what + " is not in the game.");
  log.Info("Restored " + std::to_string(events.size()) + " queued events.");
  if (world.events)
    world.events->Restore(std::move(events));
  else
    unclaimedEvents_ = std::move(events);
}

void DataManager::KeepOldFiles() {
  const std::pair<const char*, const char*> moves[] = {{kSaveFile, kOldSaveFile},
                                                       {kBackupFile, kOldBackupFile}};
  for (const auto& [from, to] : moves) {
    try {
      if (services_.data->Rename(from, to))
        services_.log->Info(std::string("Kept ") + from + " as " + to + ".");
    } catch (const std::exception& e) {
      services_.log->Warning(std::string("Could not keep ") + from + ": " + e.what());
    }
  }
}

void DataManager::ResetGame(bool reset) {
  if (!reset) {
    engine_.Routines().Start(StartProcedure(), this);
    return;
  }
  services_.analytics->Event("error", {{"type", "gamereset"}});
  services_.prefs->SetInt(kStartedPreference, 1);
  KeepOldFiles();
  // What the events file holds belongs to the games kept aside; the new one has no events yet.
  savedEvents_ = {};
  backupEvents_ = {};
  eventsOnDisk_ = EncodeEventFile({});
  unclaimedEvents_.clear();
  data = NewGame();
  dataLoaded_ = true;
  SaveState();
  // The new game starts from memory, so a reset goes on even when nothing can be written.
  engine_.Routines().Start(StartProcedure(data), this);
}

void DataManager::RepairLoadedValues(GameData& game) {
  Log& log = *services_.log;
  const int64_t maxHours = tables_.saves.maxGameHours;
  Repair<int64_t>(log, game.time, 0, maxHours, "time");
  PlayerData& player = *game.player;
  const std::pair<int64_t*, const char*> stamps[] = {
      {&game.lastUpdate, "lastUpdate"},
      {&game.lastHypeEvent, "lastHypeEvent"},
      {&game.nextPaymentEvent, "nextPaymentEvent"},
      {&player.timeMachineStampLow, "timeMachineStampLow"},
      {&player.timeMachineStampHigh, "timeMachineStampHigh"},
      {&player.timeMachineStampUltra, "timeMachineStampUltra"},
  };
  for (const auto& [stamp, name] : stamps) Repair<int64_t>(log, *stamp, 0, kLastCalendarTick, name);
  Repair<int64_t>(log, player.company->allTimeRevenue, 0, std::numeric_limits<int64_t>::max(),
                  "the company revenue");
  for (const TheatrePtr& theatre : player.theatres) {
    const std::string name = "theatre " + std::to_string(theatre->ID);
    for (int32_t& price : theatre->ticketPrices)
      Repair(log, price, tables_.game.minTicketPrice, tables_.game.maxTicketPrice,
             name + "'s ticket price");
    Repair<int64_t>(log, theatre->lastModernization, 0, maxHours, name + "'s last modernization");
  }
  for (const AdPtr& ad : player.ads)
    Repair<int64_t>(log, ad->endTime, 0, maxHours, "an advertising contract's end");
  for (const auto* list : {&player.boughtMovies, &player.archivedMovies, &game.availableMovies,
                           &game.availableClassics})
    for (const MoviePtr& movie : *list)
      Repair<int64_t>(log, movie->marketing.marketingEndDate, 0, maxHours, "a campaign's end");

  // The food screens index both arrays by the food table.
  FoodData& food = *player.food;
  const size_t items = tables_.food.foodItems.size();
  if (food.foodAvailable.size() != items || food.foodSellingPrice.size() != items) {
    log.Warning("Repaired the save: food for " + std::to_string(food.foodAvailable.size()) +
                " items, now " + std::to_string(items));
    for (size_t i = food.foodSellingPrice.size(); i < items; ++i) {
      std::vector<int32_t> target{tables_.food.foodItems[i].centSellTargetPrice};
      FoodData fresh;
      fresh.InitFoodData(target, tables_.food.market.startBelowTargetCents);
      food.foodSellingPrice.push_back(fresh.foodSellingPrice[0]);
    }
    food.foodAvailable.resize(items, 0);
    food.foodSellingPrice.resize(items);
  }
  RepairUnplayableValues(game);
}

void DataManager::RepairUnplayableValues(GameData& game) {
  Log& log = *services_.log;
  PlayerData& player = *game.player;
  // One ceremony is held at each New Year the game has passed.
  Repair<int32_t>(log, player.awardCount, 0,
                  static_cast<int32_t>(std::min<int64_t>(game.time / kHoursPerGameYear,
                                                         std::numeric_limits<int32_t>::max())),
                  "the number of award ceremonies");
  for (const TheatrePtr& theatre : player.theatres) {
    const std::string name = "theatre " + std::to_string(theatre->ID);
    Repair(log, theatre->modLevel, 0, tables_.saves.maxModLevel, name + "'s modernization level");
    RepairFinite(log, theatre->lastFill, 0.0f, name + "'s last fill");
    RepairFinite(log, theatre->stats.fillHistory.values, 0.0f, name + "'s fill history");
    // A show of a movie the company does not own plays to an empty hall; the slot is free.
    for (auto [slot, what] : {std::pair{&theatre->shownMovieID, "shown"},
                              std::pair{&theatre->plannedMovieID, "planned"}}) {
      if (*slot == -1 || player.HasBoughtMovieID(*slot)) continue;
      log.Warning("Repaired the save: " + name + "'s " + what + " movie " + std::to_string(*slot) +
                  " is not owned, now none");
      *slot = -1;
    }
  }
  for (const auto* list : {&player.boughtMovies, &player.archivedMovies, &game.availableMovies,
                           &game.availableClassics})
    for (const MoviePtr& movie : *list) RepairMovieFloats(log, *movie);
  if (player.currentProject) RepairProjectFloats(log, *player.currentProject);
  for (const ProjectPtr& project : player.movieProjectArchive) RepairProjectFloats(log, *project);
  // Zero is a country not unlocked: a share that is not a number cannot be told from that.
  RepairFinite(log, player.sales->countryBoni, 0.0f, "the country shares");
}

void DataManager::UpdateMissingData() {
  if (!world.HasGame()) return;
  for (const TheatrePtr& theatre : world.Player().theatres) {
    int32_t upgradeSeats = 0;
    for (const UpgradeConfigItem& u : tables_.upgrades.upgradeItems) {
      if (u.upgradeType != UpgradeConfigItem::UpgradeType::SEATS) continue;
      bool bought = false;
      for (int32_t index : theatre->boughtUpgrades) bought = bought || index == u.index;
      if (bought) upgradeSeats += static_cast<int32_t>(u.upgradeAmount);
    }
    // A theatre this version has no row for keeps its seats rather than dropping to none.
    std::optional<TheatreConfigItem> row = FindTheatreConfig(tables_.theatres, theatre->ID);
    if (!row) continue;
    if (row->nrSeats + upgradeSeats != theatre->nrSeats)
      theatre->nrSeats = row->nrSeats + upgradeSeats;
  }
}

const AdCompanyConfigItem* DataManager::GetAdCompanyByID(int32_t companyID) const {
  return kt::GetAdCompanyByID(tables_.advertisers, companyID);
}

void DataManager::OnApplicationPause(bool paused) {
  if (paused && dataLoaded_ && data) SaveGuarded(true);
}

}  // namespace kt
