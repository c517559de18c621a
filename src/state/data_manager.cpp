#include "state/data_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/base64.h"
#include "platform/format.h"
#include "state/company_names.h"
#include "state/save_format.h"
#include "state/world_rules.h"

namespace kt {

namespace {

constexpr float kStartDelaySeconds = 0.1f;
constexpr int kTargetFrameRate = 30;
constexpr int32_t kStartTheatreSeats = 100;

const char* const kLoadFailureTitle = "Couldn't Load Savegame";
const char* const kLoadFailureText =
    "Restart your phone and try again or reset the game and start over.";
const char* const kSaveFailureTrace = "while saving the game; it is saved again at the next pass";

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
      config(tables.game),
      foodConfig(tables.food),
      adConfig(tables.advertisers),
      upgradeConfig(tables.upgrades),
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
  for (const FoodConfigItem& item : foodConfig.foodItems)
    targets.push_back(item.centSellTargetPrice);
  game->player->food->InitFoodData(targets, foodConfig.market.startBelowTargetCents);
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
  for (const char* file : {kSaveFile, kBackupFile}) {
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

void DataManager::WriteFiles(const GameData& game, DataDirectory::Durability save,
                             std::optional<DataDirectory::Durability> backup) {
  std::string text = EncodeSave(game);
  // Each file is replaced whole, one after the other, so a save cut off at any point leaves at
  // least one of them loadable. A failure on the first leaves the backup as it was.
  services_.data->WriteAllText(kSaveFile, text, save);
  if (services_.prefs->GetInt(kStartedPreference, 0) == 0)
    services_.prefs->SetInt(kStartedPreference, 1);
  if (backup) services_.data->WriteAllText(kBackupFile, text, *backup);
}

void DataManager::SaveData(const GameData& game, bool flushed) {
  auto durability =
      flushed ? DataDirectory::Durability::FLUSHED : DataDirectory::Durability::NORMAL;
  WriteFiles(game, durability, durability);
}

void DataManager::SaveGuarded(bool background) {
  using Durability = DataDirectory::Durability;
  const double now = engine_.Time();
  // The per-pass save is not flushed (it comes every second, on a phone's flash); the backup is
  // replaced only by flushed writes, so after a power cut it holds a game at most
  // backupFlushSeconds of play old even when the unflushed save comes back empty.
  const bool flushBackup = background || !lastBackupFlush_ ||
                           now - *lastBackupFlush_ >= tables_.saves.backupFlushSeconds;
  try {
    if (background) {
      SaveData(*data, true);
    } else {
      WriteFiles(*data, Durability::NORMAL,
                 flushBackup ? std::optional(Durability::FLUSHED) : std::nullopt);
    }
  } catch (const std::exception& e) {
    ReportSaveFailure(e);
    return;
  }
  ++savesWritten_;
  if (flushBackup) lastBackupFlush_ = now;
  if (failedSaves_ > 0) {
    services_.log->Info("The game is saved again after " + std::to_string(failedSaves_) +
                        " failed saves.");
    failedSaves_ = 0;
    reportedSaveFailures_.clear();
  }
}

void DataManager::ReportSaveFailure(const std::exception& failure) {
  ++failedSaves_;
  // One report for each kind (a full disk, a refused permission, ...), not one a second.
  const auto* fileError = dynamic_cast<const FileWriteError*>(&failure);
  const std::string kind = fileError ? fileError->Reason() : failure.what();
  if (!reportedSaveFailures_.insert(kind).second) return;
  services_.log->Exception(std::string("The game could not be saved: ") + failure.what(),
                           kSaveFailureTrace);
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
      Repair(log, price, config.minTicketPrice, config.maxTicketPrice, name + "'s ticket price");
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
  const size_t items = foodConfig.foodItems.size();
  if (food.foodAvailable.size() != items || food.foodSellingPrice.size() != items) {
    log.Warning("Repaired the save: food for " + std::to_string(food.foodAvailable.size()) +
                " items, now " + std::to_string(items));
    for (size_t i = food.foodSellingPrice.size(); i < items; ++i) {
      std::vector<int32_t> target{foodConfig.foodItems[i].centSellTargetPrice};
      FoodData fresh;
      fresh.InitFoodData(target, foodConfig.market.startBelowTargetCents);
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
  if (!data || !data->player) return;
  for (const TheatrePtr& theatre : data->player->theatres) {
    int32_t upgradeSeats = 0;
    for (const UpgradeConfigItem& u : upgradeConfig.upgradeItems) {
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
  return kt::GetAdCompanyByID(adConfig, companyID);
}

void DataManager::OnApplicationPause(bool paused) {
  if (paused && dataLoaded_ && data) SaveGuarded(true);
}

}  // namespace kt
