#pragma once
// The global numbers (game.json): prices, the clock, the level curve and the blocks
// of the market, press, advertising offers, licensing, reputation, inflation and the cast.
#include <cstdint>
#include <string>
#include <vector>

namespace kt {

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

// A production takes ((budget x budgetShare) ^ timeExponent + baseHours) x f game hours, f drawn
// in [timeSpreadLow, timeSpreadHigh); a cancelled one gives refundShare of its budget back.
struct ProductionConfig {
  float budgetShare = 0;
  double timeExponent = 0;
  float baseHours = 0;
  float timeSpreadLow = 0;
  float timeSpreadHigh = 0;
  float refundShare = 0;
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
  ProductionConfig production;
};

// The clock's speed with every boost running.
inline int64_t FastestTimeFactor(const GameConfig& c) {
  return static_cast<int64_t>(kGameHoursPerRealHour) + c.timeBoostLow + c.timeBoostHigh +
         c.timeBoostUltra;
}

}  // namespace kt
