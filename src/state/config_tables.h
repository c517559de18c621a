#pragma once
// The authored tuning tables: the records the game reads, the holders of some of
// them, and the loader that reads content/tables/*.json. The game never writes these tables. A
// broken table stops the game at start with one TableError line naming the file and the problem;
// nothing here falls back to a default for a missing or mistyped field.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui.h"
#include "state/game_data.h"
#include "state/table_error.h"

namespace kt {

// ---- Global numbers -------------------------------------------------------------------------

// Game hours per real hour of the clock without a time boost.
inline constexpr int kGameHoursPerRealHour = 45;

// The bonus each level-up pays: steepPerLevel x level + steepBase dollars up to steepUntilLevel,
// then slowPerLevel x level + slowBase. The levels listed, and every crystalEvery-th, also give
// a time crystal.
// The company's level from its all-time revenue r, in bands: from the band's `from` on (the first
// band from 0), level = (r / divisor + shift) ^ exponent + base, floored.
struct LevelBand {
  float from = 0;
  float divisor = 1;
  float shift = 0;
  float exponent = 1;
  float base = 0;
};
struct LevelCurve {
  std::vector<LevelBand> bands;
};
// The precise level (not floored) at `revenue` dollars.
float LevelAt(const LevelCurve& curve, float revenue);

struct LevelUpConfig {
  int32_t steepUntilLevel = 0;
  int32_t steepPerLevel = 0;
  int32_t steepBase = 0;
  int32_t slowPerLevel = 0;
  int32_t slowBase = 0;
  std::vector<int32_t> crystalLevels;
  int32_t crystalEvery = 0;
};

// The movie market's offers. New releases are on offer from offerWindowHours before their
// release until offerMinLeadHours before it; an offer leaves leaveHoursBefore its release (for a
// classic: its end). Prices are rating x perRating x inflation, drawn between the two factors.
struct MarketConfig {
  int32_t leaveHoursBefore = 0;
  int32_t offerWindowHours = 0;
  int32_t offerMinLeadHours = 0;
  int32_t newReleasePricePerRating = 0;  // dollars
  int32_t classicPricePerRating = 0;     // dollars
  float priceLow = 0;
  float priceHigh = 0;
  int32_t classicOffers = 0;      // classics on offer at any time
  int32_t firstClassicHours = 0;  // the first classic's offer ends this many hours from now
  // Each later one ends a drawn gap in [classicGapMinHours, classicGapEndHours) after the last.
  int32_t classicGapMinHours = 0;
  int32_t classicGapEndHours = 0;
  // A new company's first movie: for its first openingOfferHours of game time the market also
  // offers one movie already out, the best rated of those released in the openingOfferMaxAgeHours
  // before the game's first day whose price is at most openingOfferMaxPrice. It comes out on that
  // first day.
  int32_t openingOfferHours = 0;
  int32_t openingOfferMaxAgeHours = 0;
  int32_t openingOfferMaxPrice = 0;  // dollars
};

// Press events on the movies: a bad one with chance badPercent, else a good one, each taking or
// giving hype drawn in its range; each comes a drawn [jitterMin, jitterEnd) x jitterStepSeconds
// off the mean interval. A campaign's hype bonus is paid times a factor in [bonusLow, bonusHigh].
struct PressConfig {
  int32_t badPercent = 0;
  float badLow = 0;
  float badHigh = 0;
  float goodLow = 0;
  float goodHigh = 0;
  int32_t jitterMin = 0;
  int32_t jitterEnd = 0;
  int32_t jitterStepSeconds = 0;
  float campaignBonusLow = 0;
  float campaignBonusHigh = 0;
};

// A new advertising offer. Its audience class is drawn first: none (any audience), small or
// large, the last two with a minimum audience drawn in [from, to) and rounded down to whole
// seatSteps. Then its duration class: long, medium or short, days drawn in [from, to), the
// shorter ones paying a bonus. It pays floor(factor x inflation x basePay) x payStep dollars
// a show, the factor being the audience class's plus the duration's bonus.
struct AdOfferConfig {
  struct Range {
    int32_t from = 0;
    int32_t to = 0;
    float value = 0;  // an audience class's factor, a duration's bonus
  };
  float anyAudienceFactor = 0;
  Range smallAudience;
  Range largeAudience;
  int32_t seatStep = 0;
  Range longDays;
  Range mediumDays;
  Range shortDays;
  float basePay = 0;
  int32_t payStep = 0;
};

// The reputation factor that scales grosses, crew pay and shown skills and award prizes:
// reputation ^ exponent x weight + base (base at reputation 0).
struct ReputationConfig {
  float exponent = 0;
  float weight = 0;
  float base = 0;
};

// Prices and pay rise by perYear (a fraction) each whole game year from the start: the price
// index is 1 + perYear x whole years.
struct InflationConfig {
  float perYear = 0;
};

// A new cast candidate. Skills start even and skillSteps times a share drawn in
// [stepLow, stepHigh) moves from one skill to another. The salary is a whole number drawn from
// the role's low to high (both included) x reputation factor x payScale, rounded, in paySteps
// dollars; an actor's is raised by inflation too.
struct CrewConfig {
  struct PayRange {
    int32_t low = 0;
    int32_t high = 0;
  };
  int32_t skillSteps = 0;
  float stepLow = 0;
  float stepHigh = 0;
  PayRange actorPay;
  PayRange directorPay;
  float payScale = 0;
  int32_t payStep = 0;  // dollars
};

// Days of the daily sales curve (content/text/sales_percentages.csv) the game reads.
inline constexpr int32_t kSalesCurveDays = 60;

// A released production's daily licensing sales: the sales curve's share up to lastCurveDay,
// then on tricklePercent of the days a share drawn in [trickleLow, trickleHigh].
struct LicensingConfig {
  int32_t lastCurveDay = 0;
  int32_t tricklePercent = 0;
  float trickleLow = 0;
  float trickleHigh = 0;
};

struct GameConfig {
  int32_t maxTicketPrice = 0;             // dollars, highest price the arrows allow
  int32_t minTicketPrice = 0;             // dollars, lowest price
  int32_t nrAvailableAds = 0;             // advertising offers the company always has
  int32_t adGenreBonus = 0;               // dollars per show for a favourite genre
  std::vector<int32_t> moneyDropAmounts;  // base amounts of visitors' drops, one picked per drop
  int32_t hoursMeanHypeEvent = 0;         // real hours between press events, on average
  int32_t maxTimeCalculationSteps = 0;    // most game hours one clock pass simulates
  // Real minutes a catch-up must make up before the player is told what happened meanwhile.
  int32_t awaySummaryMinutes = 0;
  LevelCurve level;  // the company's level by its all-time revenue
  // Game hours per real hour each time boost adds while it runs (the boosts add up).
  int32_t timeBoostLow = 0;
  int32_t timeBoostHigh = 0;
  int32_t timeBoostUltra = 0;
  // Real milliseconds of each frame a long clock pass may spend before it yields to the next.
  int32_t passFrameBudgetMilliseconds = 0;
  int32_t maxNameLength = 0;  // characters a rename takes (theatre, company, movie)
  // A tap this many real seconds after the one before, and at most this many canvas units from
  // it (across plus down), is the second tap of a double tap: one press, not a second purchase.
  float doubleTapSeconds = 0;
  float doubleTapDistance = 0;
  int32_t internetUnlockTime = 0;  // game hour from which internet campaigns can be bought
  float homeGrossingReach = 0;     // share of a movie's gross the home market alone brings in
  int32_t boxOfficeRows = 0;       // longest box office chart
  // Notifications while the game is away: "New Movies!" after this many minutes, a campaign's
  // end this many minutes after it, and only ends at most this many game hours ahead.
  int32_t notificationNewMoviesMinutes = 0;
  int32_t notificationAdEndExtraMinutes = 0;
  int32_t notificationMaxHoursAhead = 0;
  std::vector<std::string> songs;  // the background songs, files in content/music
  // The settings screen's outside links: two web addresses and a contact address for mail.
  std::string privacyLink;
  std::string chatLink;
  std::string contactEmail;
  LevelUpConfig levelUp;
  MarketConfig market;
  PressConfig press;
  AdOfferConfig adOffers;
  LicensingConfig licensing;
  ReputationConfig reputation;
  InflationConfig inflation;
  CrewConfig crew;
};

// The clock's speed with every boost running.
inline int64_t FastestTimeFactor(const GameConfig& c) {
  return static_cast<int64_t>(kGameHoursPerRealHour) + c.timeBoostLow + c.timeBoostHigh +
         c.timeBoostUltra;
}

// ---- Food -----------------------------------------------------------------------------------

struct FoodConfigItem {
  int32_t index = 0;  // equals the position in foodItems and in the player's food arrays
  std::string itemName;
  int32_t centBuyPrice = 0;         // per unit, before inflation
  int32_t centSellTargetPrice = 0;  // full demand at or below this price, before inflation
  float maxPercentageSell = 0;      // largest share of spectators buying one unit
  std::string iconName;             // sprite "food/" + iconName
  int32_t unlockLevel = 0;          // company level
};

// The snack market's own numbers.
struct FoodMarketConfig {
  int64_t unlockPrice = 0;            // dollars, the wholesale market, bought once
  int32_t priceStepCents = 0;         // one tap of a price arrow
  int32_t maxPriceCents = 0;          // the highest selling price
  int32_t startBelowTargetCents = 0;  // a new company's prices sit this far below the targets
  int32_t maxTypedAmount = 0;         // units the amount field accepts
  int32_t amountGrid = 0;             // typed amounts snap down to a multiple of this
  int32_t buttonStep = 0;             // units per tap of plus or minus
};

// Enlarging the snack storage of `c` units. The step grows with the storage:
// floor((c / growthBlock x growthPerBlock + growthBase) x growthScale) whole growthUnits; the
// price a little faster: floor(c ^ priceExponent x priceScale) whole priceUnits of dollars.
struct FoodStorageConfig {
  float growthBlock = 0;
  float growthPerBlock = 0;
  float growthBase = 0;
  float growthScale = 0;
  int32_t growthUnit = 0;  // units
  float priceExponent = 0;
  float priceScale = 0;
  int32_t priceUnit = 0;  // dollars
};

struct FoodConfig {
  std::vector<FoodConfigItem> foodItems;  // unlock levels never decrease along the list
  FoodMarketConfig market;
  FoodStorageConfig storage;
};

// ---- Upgrades -------------------------------------------------------------------------------

struct UpgradeConfigItem {
  enum class UpgradeType : int32_t { SEATS = 0, SCREEN = 1, LOBBY = 2, PROJECTOR = 3 };

  int32_t index = 0;  // stored in a theatre's boughtUpgrades; unique
  std::string itemName;
  std::string iconName;      // sprite "upgrades/" + iconName
  int32_t unlockLevel = 0;   // theatre level
  int32_t upgradePrice = 0;  // dollars
  float upgradeAmount = 0;   // seats added, or added to the ticket or food multiplier
  UpgradeType upgradeType = UpgradeType::SEATS;
};

// Modernizing a grown theatre. The n-th modernization costs
// ((n * costPerLevel) ^ costExponent + costBase) dollars, rounded to whole costUnits.
struct ModernizationConfig {
  int32_t unlockLevel = 0;  // theatre level from which a theatre can be modernized
  float costPerLevel = 0;
  float costExponent = 0;
  float costBase = 0;    // dollars, the first modernization
  int32_t costUnit = 0;  // dollars
};

struct UpgradeConfig {
  std::vector<UpgradeConfigItem> upgradeItems;  // each kind's chain in list order
  ModernizationConfig modernization;
};

// ---- Advertisers ----------------------------------------------------------------------------

struct AdCompanyConfigItem {
  int32_t ID = 0;  // equals the position: offers draw a position and look the advertiser up by ID
  std::string companyName;
  int32_t favGenre1 = 0;  // MovieGenre values
  int32_t favGenre2 = 0;
};

struct AdCompanyConfig {
  // An unauthored table holds this many blank advertisers, ID 0 upwards.
  static constexpr int32_t kBlankCompanies = 17;

  AdCompanyConfig();
  std::vector<AdCompanyConfigItem> companyItems;
};

// The first advertiser with that ID, or null.
const AdCompanyConfigItem* GetAdCompanyByID(const AdCompanyConfig& config, int32_t companyID);

// ---- Countries ------------------------------------------------------------------------------

// The price of a licensing step abroad: ((unlockPrice x scale x steps bought) ^ exponent + base)
// dollars, rounded to whole units. One block for all countries, copied into each.
struct CountryStepPrice {
  float scale = 0;
  float exponent = 0;
  float base = 0;    // dollars, the first step
  int32_t unit = 0;  // dollars
};

struct CountryItem {
  std::string countryName;
  int32_t unlockLevel = 0;  // company level
  int32_t unlockPrice = 0;  // dollars; also scales the price of later licensing steps
  float salePercBonus = 0;  // licensing share per step, a fraction
  float grossingPerc = 0;   // box-office share once unlocked, a fraction
  CountryStepPrice stepPrice;
  UiObject* lockedShade = nullptr;  // the map's objects; set by the scene
  UiObject* lockedLevel = nullptr;
};

// Holds the foreign markets in their fixed order (the country number).
class CountryConfig {
 public:
  static constexpr int kCountries = 6;  // the length of the saved countryBoni

  CountryConfig() = default;
  explicit CountryConfig(std::vector<CountryItem> countries);

  std::vector<CountryItem> config;
};

// ---- Marketing ------------------------------------------------------------------------------

struct MarketingItem {
  std::string marketingName;
  int32_t campaignCost = 0;      // dollars
  int32_t campaignDuration = 0;  // game hours
  float campaignBonus = 0;       // hype added when it ends
};

// A movie's marketingType is a position in campaigns.
class MarketingConfig {
 public:
  static constexpr int kScreenCampaigns = 4;  // the campaign screen has four start buttons

  MarketingConfig() = default;
  explicit MarketingConfig(std::vector<MarketingItem> items);

  std::vector<MarketingItem> campaigns;
};

// ---- Production budget ----------------------------------------------------------------------

struct BudgetItem {
  int32_t category = 0;  // 0 location, 1 special effects, 2 costumes
  int32_t itemCost = 0;  // dollars
  std::string itemName;
  int32_t repRequirement = 0;  // company reputation needed
};

// The budget screen steps through five items per category at fixed positions:
// 0-4 category 0, 5-9 category 1, 10-14 category 2.
class BudgetDataBase {
 public:
  static constexpr int kCategories = 3;
  static constexpr int kItemsPerCategory = 5;

  BudgetDataBase() = default;
  explicit BudgetDataBase(std::vector<BudgetItem> items, std::string genreTable = {});

  // The largest itemCost in that category; 0 for a category without items.
  int32_t GetMaxBudgetCost(int category) const;

  std::vector<BudgetItem> budgetItemConfig;
  // The budget-by-genre weights as authored text (the tilde-separated CSV dialect), unparsed:
  // its reader splits it where it is used.
  std::string budgetGenreConfig;
};

// ---- Theatres -------------------------------------------------------------------------------

// One purchasable theatre. ID 0 is the starting theatre every game owns; it is not in the table.
struct TheatreConfigItem {
  int32_t theatreID = 0;  // a tower room; stored as the bought theatre's ID
  int32_t unlockPrice = 0;
  int32_t nrSeats = 0;  // before seat upgrades
  std::string startName;
};

// ---- Awards ---------------------------------------------------------------------------------

struct AwardCategoryItem {
  std::string categoryName;  // one of the seven names the ceremony knows; selects the rule
  int32_t basePrize = 0;     // the prize is about basePrize x 250 dollars, scaled by reputation
  std::string catSprite;     // optional category picture, a sprite path; empty for none
};

// The company's chances at the ceremony. Chances are percent: a draw in [0, 100) below the
// chance wins. Acting and direction need a cast graded A, the script a script graded A.
struct AwardCeremonyConfig {
  int32_t actingChance = 0;     // per lead role of the award's sex
  int32_t directionChance = 0;  // the director
  int32_t scriptChance = 0;
  // Best Movie: rated above goodRating, goodChance; failing that, rated above greatRating,
  // greatChance.
  int32_t goodRating = 0;
  int32_t goodChance = 0;
  int32_t greatRating = 0;
  int32_t greatChance = 0;
  // Special effects and costumes: a draw in [0, perLevel x budget level + offset) at or above
  // craftWin wins.
  int32_t craftPerLevel = 0;
  int32_t effectsOffset = 0;
  int32_t costumesOffset = 0;
  int32_t craftWin = 0;
};

struct AwardConfig {
  static constexpr int kCategories = 7;  // the length of a project's wonAwards
  AwardCeremonyConfig ceremony;
  // Position = award flag index = order of the award marks in the archive.
  std::vector<AwardCategoryItem> awards;
};

// ---- Shop -----------------------------------------------------------------------------------

struct MoneyPackItem {
  std::string productID;  // store product identifier
  float packFactor = 0;   // multiple of the level-based base amount
};

struct ShopConfig {
  std::vector<MoneyPackItem> moneyPacks;  // the shop's rows, in order
  std::string timeMachineProductID;       // the high time boost, sold on the time machine panel
  // A pack grants round((level ^ levelExponent * levelScale * levelFraction + base) * packFactor)
  // * unitDollars, each step in single precision.
  float packLevelExponent = 0;
  float packLevelScale = 0;
  float packLevelFraction = 0;
  float packBase = 0;
  int32_t packUnitDollars = 0;
  // The sale doubles every pack for saleLengthSeconds; the first begins saleFirstDelaySeconds
  // after the shop is first opened, each later one a drawn gap in [min, max) seconds ahead.
  int32_t saleFirstDelaySeconds = 0;
  int32_t saleLengthSeconds = 0;
  int32_t saleMinGapSeconds = 0;
  int32_t saleMaxGapSeconds = 0;
  // The time machine: the low boost's price, each boost's run, the ultra bar's full length.
  int32_t lowBoostPrice = 0;
  int32_t lowBoostSeconds = 0;
  int32_t highBoostSeconds = 0;
  int32_t ultraBarSeconds = 0;
};

// ---- Saves ----------------------------------------------------------------------------------

struct SaveConfig {
  int32_t maxSaveFileBytes = 0;    // a save file larger than this is refused without reading it
  int32_t backupFlushSeconds = 0;  // most seconds of play between backups that wait for the disk
  int32_t maxGameHours = 0;        // a loaded save's game times are held at or below this
  int32_t maxModLevel = 0;         // a loaded theatre's modernizations are held at or below this
};

// ---- Movie quality --------------------------------------------------------------------------

// A production's quality at release, its licensing value and its box-office gross.
struct QualityConfig {
  struct GradeValue {
    std::string grade;
    float value = 0;
  };
  // The script grade is the base of the quality; a grade not listed gives plainScriptFactor.
  std::vector<GradeValue> scriptFactors;
  float plainScriptFactor = 0;
  // How well the cast fits the genre, added to the quality; a grade not listed adds nothing.
  std::vector<GradeValue> crewFitBonus;
  // Budget: each category weighs in by its genre weight / weightDivisor, measured as
  // (spent + cushion) / (dearest item + cushion); the sum adds (sum - par) * weight.
  float budgetWeightDivisor = 0;
  int32_t budgetCushion = 0;  // dollars
  float budgetPar = 0;
  float budgetWeight = 0;
  float licensingPerBudget = 0;  // licensing value = quality x budget x this
  // The gross is spread x quality x reputation factor / divisor x grossScale.
  int32_t normalDivisor = 0;
  // Flop: below this quality, with chance percent, at a reputation of at least minReputation.
  float flopBelow = 0;
  int32_t flopChancePercent = 0;
  int32_t flopMinReputation = 0;
  int32_t flopDivisor = 0;
  // Hit: above this quality, with chance percent, at a reputation above aboveReputation; the
  // divisor is drawn in [divisorFrom, divisorTo) and the licensing value raised.
  float hitAbove = 0;
  int32_t hitChancePercent = 0;
  int32_t hitAboveReputation = 0;
  int32_t hitDivisorFrom = 0;
  int32_t hitDivisorTo = 0;
  float hitLicensingBonus = 0;
  // Blockbuster: above this quality and reputation, when a draw in [0, 100) is at most
  // chanceUpTo; the licensing value doubles.
  float blockbusterAbove = 0;
  int32_t blockbusterAboveReputation = 0;
  int32_t blockbusterChanceUpTo = 0;
  int32_t blockbusterDivisor = 0;
  float grossScale = 0;
  float grossSpreadLow = 0;  // the gross is drawn between these factors
  float grossSpreadHigh = 0;
};

// ---- Shows: what makes people buy a ticket ----------------------------------------------------

struct ShowConfig {
  struct RatingStep {
    int32_t minRating;  // from this rating up ...
    int32_t bonus;      // ... people accept this many dollars more
  };
  std::array<int32_t, kShowSlots> referencePrice{};  // what a ticket should cost, before inflation
  std::vector<RatingStep> ratingSteps;               // highest rating first
  int32_t lowestRatingBonus = 0;                     // below the last step
  int32_t priceCushion = 0;  // dollars added to both prices: cheap tickets do not swing demand
  float demandExponent = 0;
  float demandCap = 0;  // demand from the price alone never passes this
  // What each genre adds at each show slot; the entries of a cell are added in turn.
  std::array<std::array<std::vector<float>, kShowSlots>, kGenreCount> genreSlotBonus{};
  // The audience share when 1, 2, ... of the company's theatres show one movie; the last entry
  // holds for more.
  std::vector<float> shareFactors;
  float modernizationTicketBonus = 0;  // per modernization level
};

// ---- Tower: what each storey holds, from the lobby up -----------------------------------------

struct TowerConfig {
  struct Storey {
    int32_t theatreID = -1;          // a theatre's storey; -1: a storey of doors
    std::vector<std::string> doors;  // panel names, left to right
    int32_t lockedMonths = 0;        // game months from the start before it opens; 0: open
    std::string lockText;            // the sign on the storey while it is locked
  };
  std::vector<Storey> storeys;
  // The life in the tower: the elevator's pace, the visitors and how often they come.
  struct VisitorTemplate {
    std::string sprite;   // the standing frame; "<sprite>_walk1", "_walk2" and "_left" mirrors
    float baseSpeed = 0;  // units per second
    float yOffset = 0;    // how far the feet sit above the floor line
  };
  struct Visitors {
    int32_t elevatorStartFloor = 0;
    float floorSeconds = 1;     // the car's time from one floor to the next
    float doorSeconds = 0.35f;  // its doors' time to open, and again to close
    float spawnMin = 0;         // seconds between two visitors coming in, from
    float spawnMax = 0;         // ... to
    int32_t maxSpawn = 0;       // visitors in the tower from 07:00 to 22:59
    int32_t nightMaxSpawn = 0;  // ... and late at night
    float queueSpacing = 0;     // units between visitors waiting for the car
    float moneyFloatStep = 0;   // units a collected amount rises per step
    std::vector<VisitorTemplate> templates;
  } visitors;
};

// ---- The first-run guide ------------------------------------------------------------------------

struct TutorialConfig {
  float fingerSeconds = 2;  // the pointing finger hides itself this long after it shows
  // Where the dimming mask's hole sits, its middle this far below the top of the tower's content
  // (negative, downwards): on the storey of the movie list's door and on the first theatre's.
  float movieListMaskY = 0;
  float firstTheatreMaskY = 0;
};

// Everything read from content/tables, checked.
struct ContentTables {
  GameConfig game;
  FoodConfig food;
  UpgradeConfig upgrades;
  AdCompanyConfig advertisers;
  std::vector<CountryItem> countries;
  std::vector<MarketingItem> campaigns;
  std::vector<BudgetItem> budgetItems;
  std::vector<TheatreConfigItem> theatres;
  AwardConfig awards;
  ShopConfig shop;
  ShowConfig shows;
  TowerConfig tower;
  TutorialConfig tutorial;
  QualityConfig quality;
  std::string tutorialTexts;  // the guide's texts by panel, CSV text
  std::string budgetGenre;    // the budget-by-genre weights, CSV text
  std::string scriptWords;    // the script words by slot and genre, CSV text
  std::string crewNames;      // the cast's first and last names, CSV text
  std::string companyNames;   // the parts of the names a new company is offered, CSV text
  std::string genreFit;       // actor skill weights by genre, CSV text
  std::string portraits;      // the portrait parts and colours, CSV text
  SaveConfig saves;
};

// File names under the content directory.
inline constexpr const char* kTablesDir = "tables";
inline constexpr const char* kGameTable = "game.json";
inline constexpr const char* kFoodTable = "food.json";
inline constexpr const char* kUpgradeTable = "upgrades.json";
inline constexpr const char* kAdvertiserTable = "advertisers.json";
inline constexpr const char* kCountryTable = "countries.json";
inline constexpr const char* kCampaignTable = "campaigns.json";
inline constexpr const char* kBudgetTable = "budget.json";
inline constexpr const char* kTheatreTable = "theatres.json";
inline constexpr const char* kAwardTable = "awards.json";
inline constexpr const char* kShopTable = "shop.json";
inline constexpr const char* kShowTable = "shows.json";
inline constexpr const char* kTowerTable = "tower.json";
inline constexpr const char* kSaveTable = "saves.json";
inline constexpr const char* kTutorialTable = "tutorial.json";
inline constexpr const char* kTutorialTextTable = "text/tutorial.csv";
inline constexpr const char* kQualityTable = "quality.json";
inline constexpr const char* kBudgetGenreTable = "text/budget_genre.csv";
inline constexpr const char* kScriptWordTable = "text/script_words.csv";
inline constexpr const char* kCrewNameTable = "text/crew_names.csv";
inline constexpr const char* kCompanyNameTable = "text/company_names.csv";
inline constexpr const char* kGenreFitTable = "text/genre_fit.csv";
inline constexpr const char* kPortraitTable = "text/portraits.csv";

// Reads and checks every table under contentDir + "/tables". Throws TableError.
ContentTables LoadContentTables(const std::string& contentDir);

// A whole authored file as text; TableError naming the path when it cannot be read.
std::string ReadContentFile(const std::string& path);

// One table from its JSON text. `file` names it in error messages. Each throws TableError.
GameConfig ParseGameConfig(std::string_view json, const std::string& file);
FoodConfig ParseFoodConfig(std::string_view json, const std::string& file);
UpgradeConfig ParseUpgradeConfig(std::string_view json, const std::string& file);
AdCompanyConfig ParseAdCompanyConfig(std::string_view json, const std::string& file);
std::vector<CountryItem> ParseCountries(std::string_view json, const std::string& file);
std::vector<MarketingItem> ParseCampaigns(std::string_view json, const std::string& file);
std::vector<BudgetItem> ParseBudgetItems(std::string_view json, const std::string& file);
std::vector<TheatreConfigItem> ParseTheatres(std::string_view json, const std::string& file);
AwardConfig ParseAwardConfig(std::string_view json, const std::string& file);
ShopConfig ParseShopConfig(std::string_view json, const std::string& file);
ShowConfig ParseShowConfig(std::string_view json, const std::string& file);
TowerConfig ParseTowerConfig(std::string_view json, const std::string& file);
SaveConfig ParseSaveConfig(std::string_view json, const std::string& file);
TutorialConfig ParseTutorialConfig(std::string_view json, const std::string& file);
QualityConfig ParseQualityConfig(std::string_view json, const std::string& file);

}  // namespace kt
