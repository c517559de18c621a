#include "state/data_manager.h"

#include <stdexcept>

#include "platform/base64.h"
#include "state/save_format.h"

namespace kt {

namespace {

constexpr float kStartDelaySeconds = 0.1f;
constexpr int kTargetFrameRate = 30;
constexpr int32_t kStartTheatreSeats = 100;

const char* const kLoadFailureTitle = "Couldn't Load Savegame";
const char* const kLoadFailureText = "Restart your phone and try again or reset the game and start over.";

}  // namespace

std::optional<TheatreConfigItem> FindTheatreConfig(const std::vector<TheatreConfigItem>& table, int32_t id) {
  if (id == 0) return TheatreConfigItem{0, 0, kStartTheatreSeats, ""};
  for (const TheatreConfigItem& t : table)
    if (t.theatreID == id) return t;
  return std::nullopt;
}

DataManager::DataManager(Engine& engine, Services& services, const ContentTables& tables, Hooks startHooks)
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
}

DataManager::~DataManager() {
  engine_.Routines().StopAll(this);
}

void DataManager::Start() {
  services_.device->SetNeverSleep(true);
  services_.device->SetTargetFrameRate(kTargetFrameRate);
  engine_.Routines().Start(StartProcedure(), this);
}

Routine DataManager::StartProcedure() {
  onLoading.Raise();
  co_await WaitSeconds{kStartDelaySeconds};
  data = LoadData();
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
  for (const FoodConfigItem& item : foodConfig.foodItems) targets.push_back(item.centSellTargetPrice);
  game->player->food->InitFoodData(targets);
  return game;
}

GamePtr DataManager::ReadSave(const char* file, bool backup) {
  std::optional<std::string> text = services_.data->ReadAllText(file);
  if (!text) throw SaveFormatError(std::string(file) + " cannot be read");
  std::string bytes;
  std::string error;
  if (!Base64Decode(*text, bytes, &error)) throw SaveFormatError(std::string(file) + " is not Base64: " + error);
  if (backup) {
    services_.log->Info("Backup loaded!");
    services_.analytics->Event("error", {{"type", "backuploaded"}});
  } else {
    services_.log->Info("Save Game loaded.");
  }
  return DeserializeGame({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

GamePtr DataManager::LoadData() {
  Preferences& prefs = *services_.prefs;
  if (!services_.data->Exists(kSaveFile)) {
    if (prefs.GetInt(kStartedPreference, 0) == 0) {
      services_.log->Info("Initialize starting Save Game.");
      prefs.SetInt(kStartedPreference, 1);
      return NewGame();
    }
    services_.log->Info("Save Game not found!");
    services_.analytics->Event("error", {{"type", "nogamefound"}});
    OpenLoadFailureDialog();
    return nullptr;
  }
  prefs.SetInt(kStartedPreference, 1);
  try {
    return ReadSave(kSaveFile, false);
  } catch (const std::exception& primary) {
    services_.log->Warning(std::string("The save could not be read: ") + primary.what());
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
  hooks.showCustomQuestion(kLoadFailureTitle, kLoadFailureText, "Reset", "Retry", [this](bool reset) { ResetGame(reset); });
}

void DataManager::SaveState() {
  if (dataLoaded_ && data) SaveData(*data);
}

void DataManager::SaveData(const GameData& game, bool flushed) {
  std::string text = EncodeSave(game);
  auto durability = flushed ? DataDirectory::Durability::FLUSHED : DataDirectory::Durability::NORMAL;
  // Each file is replaced whole, one after the other, so a save cut off at any point leaves at
  // least one of them loadable. A failure on the first leaves the backup as it was; either
  // failure reaches the caller.
  services_.data->WriteAllText(kSaveFile, text, durability);
  services_.data->WriteAllText(kBackupFile, text, durability);
}

void DataManager::ResetGame(bool reset) {
  if (reset) {
    services_.analytics->Event("error", {{"type", "gamereset"}});
    services_.prefs->SetInt(kStartedPreference, 1);
    data = NewGame();
    dataLoaded_ = true;
    SaveData(*data);
  }
  engine_.Routines().Start(StartProcedure(), this);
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
    if (row->nrSeats + upgradeSeats != theatre->nrSeats) theatre->nrSeats = row->nrSeats + upgradeSeats;
  }
}

const AdCompanyConfigItem* DataManager::GetAdCompanyByID(int32_t companyID) const {
  return kt::GetAdCompanyByID(adConfig, companyID);
}

void DataManager::OnApplicationPause(bool paused) {
  if (paused && dataLoaded_ && data) SaveData(*data, true);
}

}  // namespace kt
