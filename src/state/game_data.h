#pragma once
// Everything the game remembers between runs hangs off one GameData. Field order and names are
// the save format: add fields at the end of a record and teach the save tables about them.
// Records held by reference are shared_ptr (a movie can be both bought and a project's movie);
// TutorialData, Statistics and Marketing are values inside their owner.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "state/save_list.h"
#include "state/show_hours.h"

namespace kt {

struct LevelCurve;
struct ReputationConfig;

struct World;
struct ContentTables;
struct CountryItem;
struct GameData;

enum class MovieGenre : int32_t {
  NONE = -1,
  COMEDY = 0,
  WESTERN = 1,
  ROMANCE = 2,
  ACTION = 3,
  DRAMA = 4,
  THRILLER = 5,
  SCIFI = 6,
  FANTASY = 7,
  HORROR = 8,
};
inline constexpr int kGenreCount = 9;

// The start theatre's seats before upgrades (it has no row in the theatre table); a new theatre
// record has them until its row's are set.
inline constexpr int32_t kStartTheatreSeats = 100;

// The balance is stored minus this constant; readers add it back. Fixed for every build and save.
inline constexpr int64_t kMoneyOffset = 0x2D5A'7F31'0C4B'9E00;

// Lengths of the fixed arrays.
inline constexpr int kHistoryDays = 30;
inline constexpr int kForeignCountries = 6;
inline constexpr int kMarkets = kForeignCountries + 1;  // home market first
inline constexpr int kAwardCategories = 7;
inline constexpr int kBudgetCategories = 3;
inline constexpr int kScriptWords = 5;
inline constexpr int kTutorialPanelFlags = 26;

// What a change of the balance was for, as the money ledger tells income apart.
enum class MoneyKind : int32_t { TICKETS, FOOD, ADS, LICENSING, AWARDS, OTHER };
inline constexpr int kMoneyKinds = 6;

struct Marketing {
  int32_t marketingType = 0;
  int64_t marketingEndDate = 0;
  float marketingBonus = 0;
};

struct MovieData {
  int32_t ID = 0;
  SavedString movieTitle;
  int32_t movieYear = 0;
  int64_t grossing = 0;
  MovieGenre genre = MovieGenre::COMEDY;
  bool playerMovie = false;
  int32_t releaseTime = 0;
  float hypeFactor = 0;
  float hypeBonus = 0;
  int32_t rating = 0;
  int32_t moviePrice = 0;
  int32_t revenueMade = 0;
  Marketing marketing;
  bool isClassic = false;

  // Sets `rating` from `grossing` and resets `hypeFactor` to 1.
  void CalculateRating();
  // Drawing power at game time `now`: a multiplier on the seat fill.
  float GetHype(int64_t now) const;
};
using MoviePtr = std::shared_ptr<MovieData>;

struct CrewMember {
  SavedString crewName;
  int32_t headSprite = -1;
  int32_t hairSprite = 0;
  int32_t faceSprite = 0;
  std::vector<uint8_t> hairColor = {0, 0, 0};
  std::vector<uint8_t> skinColor = {0, 0, 0};
  std::vector<float> skills = std::vector<float>(6, 0.0f);
  int32_t salary = 0;
  bool male = false;
};
using CrewPtr = std::shared_ptr<CrewMember>;

struct MovieProjectData {
  int32_t ID = 0;
  MoviePtr movie;
  std::vector<int32_t> script;
  SavedString scriptRating;
  SavedString fullScriptText;
  List<CrewPtr> actorCandidates;
  List<CrewPtr> directorCandidates;
  CrewPtr role1;
  CrewPtr role2;
  CrewPtr director;
  SavedString crewFitRating;
  std::vector<int32_t> budgets;
  std::vector<int32_t> budgetNumbers;
  float qualityFactor = 0;
  int32_t finalBudget = 0;
  int32_t totalLicensingFees = 0;
  int64_t allTimeLicensingFees = 0;
  std::vector<bool> wonAwards;

  // At release: sets qualityFactor, totalLicensingFees, the movie's grossing and rating, and adds
  // the rating to the company's reputation (of the world's game).
  void CalculateMovieQuality(World& world);
};
using ProjectPtr = std::shared_ptr<MovieProjectData>;

struct AdData {
  int32_t ID = 0;
  int64_t endTime = 0;
  int32_t revPerShowing = 0;
  int32_t minSeats = 0;
  int32_t companyID = 0;

  // Fills this record as a fresh offer with ID `setID`, ending at a day boundary.
  void CreateAd(int setID, const World& world);
};
using AdPtr = std::shared_ptr<AdData>;

struct Statistics {
  Array2D<float> fillHistory;
  std::vector<int32_t> ticketRevenueHistory;
  std::vector<int32_t> foodRevenueHistory;
  std::vector<int32_t> adRevenueHistory;
  std::vector<int32_t> ticketsSold;
  std::vector<int32_t> foodItemsSold;

  // All six histories at their sizes, zero.
  static Statistics Empty();
};

struct TheatreData {
  int32_t ID = 0;
  int32_t nrSeats = 0;
  int32_t shownMovieID = 0;
  int32_t plannedMovieID = 0;
  std::vector<int32_t> ticketPrices;
  Statistics stats;
  SavedString theatreName;
  int32_t shownAdID = 0;
  List<int32_t> boughtUpgrades;
  int64_t totalRevenue = 0;
  float lastFill = 0;
  int64_t lastModernization = 0;
  int32_t modLevel = 0;

  // A newly created theatre: 100 seats, nothing shown, prices 4, 4, 6, 8, 7, empty histories.
  static std::shared_ptr<TheatreData> New(int32_t id, std::string name);

  // Plays show `timeSlot` (0 = 10:00 ... 4 = 23:00): books tickets, food and ad money and writes
  // the day's statistics; after slot 4 the histories move on by one day.
  void StartShow(int timeSlot, World& world);
  // Share of the seats `movie` would sell in `timeSlot`, 0 to 1, in `game` (this theatre's).
  float CalculateSeatFill(int timeSlot, const MovieData& movie, const GameData& game,
                          const ContentTables& tables) const;
  void CalculateFood(int seatsSold, World& world);
  void CalculateAds(int seatsSold, World& world);
  float GetPreciseLevel() const;
  int32_t GetLevel() const;
};
using TheatrePtr = std::shared_ptr<TheatreData>;

struct FoodData {
  int32_t storageCapacity = 0;
  std::vector<int32_t> foodAvailable;
  std::vector<int32_t> foodSellingPrice;

  // Sizes both arrays for `sellTargetCents.size()` items: no stock, each price `belowTargetCents`
  // below its item's target price (the food table's market.startBelowTargetCents).
  void InitFoodData(const std::vector<int32_t>& sellTargetCents, int32_t belowTargetCents);
  int32_t GetAllFoodCount() const;
  int32_t GetFreeCapacity() const;

  static std::shared_ptr<FoodData> New();
};
using FoodPtr = std::shared_ptr<FoodData>;

struct CompanyData {
  SavedString companyName;
  int64_t allTimeRevenue = 0;
  int32_t reputation = 0;
  int32_t logoID = 0;

  static std::shared_ptr<CompanyData> New();

  // The level its all-time revenue gives on `curve` (the tables' game.level).
  float GetPreciseLevel(const LevelCurve& curve) const;
  int32_t GetLevel(const LevelCurve& curve) const;
  // Scales crew salaries and skills and a production's gross (the tables' game.reputation).
  float GetReputationFactor(const ReputationConfig& c) const;
};
using CompanyPtr = std::shared_ptr<CompanyData>;

struct SalesData {
  std::vector<float> countryBoni;
  Array2D<int32_t> countryRevenueHistory;

  static std::shared_ptr<SalesData> New();

  // Dollars for the next licensing step of foreign country `index`.
  int64_t GetUpgradeCost(int index, const std::vector<CountryItem>& countries) const;
};
using SalesPtr = std::shared_ptr<SalesData>;

class PlayerData {
 public:
  int64_t money = 0;  // the balance minus kMoneyOffset; read through Money()
  List<TheatrePtr> theatres;
  List<MoviePtr> boughtMovies;
  List<MoviePtr> archivedMovies;
  ProjectPtr currentProject;
  List<ProjectPtr> movieProjectArchive;
  List<AdPtr> ads;
  FoodPtr food;
  bool unlockedMarket = false;
  CompanyPtr company;
  int32_t countMovieProjectID = 0;
  SalesPtr sales;
  int32_t awardCount = 0;
  int64_t timeMachineStampLow = 0;
  int64_t timeMachineStampHigh = 0;
  int64_t timeMachineStampUltra = 0;

  // Saturates at the 64-bit limit for a stored value no game writes.
  int64_t Money() const {
    int64_t balance = 0;
    return __builtin_add_overflow(money, kMoneyOffset, &balance) ? INT64_MAX : balance;
  }
  // The only way to change the balance. Revenue raises the company level; each new level is
  // announced. `saveUpdate` refreshes the top bar and saves. The world's money ledger, if any,
  // hears of every change with its `kind`.
  void ChangeMoney(int64_t delta, bool countToCompanyRevenue, bool saveUpdate, World& world,
                   MoneyKind kind = MoneyKind::OTHER);

  TheatrePtr GetTheatreByID(int32_t id) const;
  bool ownsTheatre(int32_t theatreID) const;
  MoviePtr GetBoughtMovieByID(int32_t id) const;
  bool HasBoughtMovieID(int32_t id) const;
  AdPtr GetAdByID(int32_t id) const;
  ProjectPtr GetMovieProjectByMovieID(int32_t movieID) const;
  // Drops the last bought movie with that ID and clears every theatre's reference to it, then
  // saves (also when there was no such movie).
  void RemoveMovieByID(int32_t id, World& world);
  void GenerateStartMovies();

  // A new company: 20,000$, the start theatre, the start movies, a new project.
  static std::shared_ptr<PlayerData> New();
};
using PlayerPtr = std::shared_ptr<PlayerData>;

struct TutorialData {
  int32_t baseTutorialIndex = 0;
  List<bool> panelTutorialShown;
};

struct GameData {
  PlayerPtr player;
  int64_t time = 0;
  int64_t lastUpdate = 0;
  List<MoviePtr> availableMovies;
  List<MoviePtr> availableClassics;
  int32_t highestAdID = 0;
  int64_t lastHypeEvent = 0;
  int32_t classicIndex = 0;
  int32_t highestClassicID = 0;
  TutorialData tutorial;
  int64_t nextPaymentEvent = 0;
  bool paymentEventSeen = false;

  // A new game at 09:00 on 1 Jan 1990; both real-time stamps are `nowTicks`.
  static std::shared_ptr<GameData> New(int64_t nowTicks);
};
using GamePtr = std::shared_ptr<GameData>;

// The start balance and the new project's defaults come from the project code; these are the
// hooks the records call into.
// The script screen marks the word being edited in `fullScriptText` with this colour, and the
// text is stored so; every other screen shows the script without the mark.
inline constexpr const char* kScriptEditMarkUp = "<color=#B04629>";
inline constexpr const char* kScriptEditEnd = "</color>";
std::string ScriptWithoutEditMark(const std::string& fullScriptText);

// The title a new project starts with; the project counts as not yet named while it has it.
inline constexpr const char* kDefaultMovieTitle = "Movie Title";
ProjectPtr NewMovieProject(int32_t id);

}  // namespace kt
