// Reads the JSON tables and checks every rule the rest of the game relies on, so that a broken
// table is reported once at start instead of misbehaving in some screen later. Each record has
// one field list below (its `Schema`): the fields' names, types and rules in one place.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "state/company_names.h"
#include "state/config_tables.h"
#include "state/table_fields.h"

namespace kt {

namespace table {

// Genre values an advertiser may favour: COMEDY 0 to HORROR 8.
constexpr int32_t kFirstGenre = 0;
constexpr int32_t kLastGenre = 8;

// The attention markers hold one entry per owned theatre at 2 + i, and entry 8 belongs to the
// shop's offer: a game may own at most six theatres, the starting one and five bought ones.
constexpr size_t kMaxPurchasableTheatres = 5;

// A drop pays its amount within +-20 % in steps of 50 dollars; below 50 it can pay nothing.
constexpr int32_t kMinMoneyDrop = 50;

// The position of a name here is cast straight to UpgradeType when an upgrade is read, so this
// order has to match the enum's: LOBBY stands at 2 and becomes value 2.
constexpr std::array<const char*, 4> kUpgradeTypeNames = {"SEATS", "SCREEN", "LOBBY", "PROJECTOR"};

// The award rules are chosen by these names.
constexpr std::array<const char*, AwardConfig::kCategories> kAwardNames = {
    "Best Actor",           "Best Actress",  "Best Direction", "Best Script",
    "Best Special Effects", "Best Costumes", "Best Movie"};

// The position is the genre's number. The genreSlotBonus list is compared with this order entry by
// entry, so the row stored at 3 is the one whose genre says ACTION.
constexpr std::array<const char*, kGenreCount> kGenreNames = {
    "COMEDY", "WESTERN", "ROMANCE", "ACTION", "DRAMA", "THRILLER", "SCIFI", "FANTASY", "HORROR"};

json ParseText(std::string_view text, const std::string& file) {
  try {
    // The library's syntax error is caught here and passed on through Fail, so a broken file is
    // reported with its name, like a broken rule. Nothing is returned after the catch, so the
    // function relies on Fail not coming back.
    return json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    std::string msg = e.what();
    // Drop the library's "[json.exception.parse_error.101] " tag.
    if (size_t close = msg.find("] "); !msg.empty() && msg[0] == '[' && close != std::string::npos)
      msg = msg.substr(close + 2);
    Fail(file, "not valid JSON: " + msg);
  }
}

// A whole table: its top object read and checked with the field list.
template <class T, class S>
T ReadTable(std::string_view text, const std::string& file, S&& schema) {
  const json j = ParseText(text, file);
  // The path is empty for the top object; a nested object gets one, such as "visitors", for its
  // messages. The record starts from its member defaults, and the field list then fills it in.
  Fields top(j, "", file);
  T out{};
  ReadObject(top, out, schema);
  return out;
}

// Uses the record's own field list. Schema is called inside a generic lambda, so the overload is
// chosen by the type of r when the template is instantiated; that lets the field lists stand below
// this function.
template <class T>
T ReadTable(std::string_view text, const std::string& file) {
  return ReadTable<T>(text, file, [](auto& f, T& r) { Schema(f, r); });
}

// An https:// address with a host and no spaces or control characters: the link service opens
// it in the browser, so the table can never name a local file or a program.
std::string WebLink(Fields& f, const std::string& key) {
  const std::string v = f.String(key);
  const std::string scheme = "https://";
  const bool plain = std::none_of(v.begin(), v.end(), [](char ch) {
    // The cast matters where char is signed: a byte of 0x80 or more, as in UTF-8 text, would be
    // negative there and count as a control character.
    auto u = static_cast<unsigned char>(ch);
    return u <= 0x20 || u == 0x7f;
  });
  if (v.rfind(scheme, 0) != 0 || v.size() == scheme.size() || v[scheme.size()] == '/' || !plain)
    f.Fail(f.Where(key) + " \"" + v + "\" must be a web address starting with https://");
  return v;
}

// A bare address (name@host.domain) of letters, digits and . _ + -: it is opened as
// "mailto:" + address, so it can carry no second recipient, subject or other mail header.
std::string MailAddress(Fields& f, const std::string& key) {
  const std::string v = f.String(key);
  // An empty part fails; that is how an address without '@', which is split into two empty strings
  // below, gets refused.
  auto allowed = [](const std::string& part, const char* extra) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [extra](char ch) {
      return std::isalnum(static_cast<unsigned char>(ch)) || std::strchr(extra, ch);
    });
  };
  const size_t at = v.find('@');
  const std::string name = at == std::string::npos ? "" : v.substr(0, at);
  const std::string host = at == std::string::npos ? "" : v.substr(at + 1);
  const size_t dot = host.find('.');
  // The host needs a dot inside it: "a@b" has none, "a@.org" starts with one and "a@b." ends with
  // one, and all three are refused.
  if (!allowed(name, "._+-") || !allowed(host, ".-") || dot == 0 || dot == std::string::npos ||
      host.back() == '.')
    f.Fail(f.Where(key) + " \"" + v + "\" must be a mail address such as name@example.org");
  return v;
}

// ---- game.json --------------------------------------------------------------------------------

// A drawn range [from, to) with its number: an audience class's factor or a duration's bonus.
template <class V>
void AdRange(V& f, AdOfferConfig::Range& r, const char* valueKey) {
  f("from", r.from, AtLeast{0});
  // The range holds at least one whole number: a from of 5 needs a to of 6 or more. The value is
  // widened to 64 bits before 1 is added, so a from at the top of 32 bits cannot overflow the
  // bound.
  f("to", r.to, AtLeast{int64_t{r.from} + 1});
  f(valueKey, r.value, AtLeast{0});
}

// The two audience ranges store their number under "factor", the three day ranges under "bonus".
// The local helper passes that key on to AdRange, so one set of limits serves all five.
template <class V>
void Schema(V& f, AdOfferConfig& k) {
  auto range = [&f](const char* key, AdOfferConfig::Range& r, const char* valueKey) {
    f.Object(key, r, [valueKey](auto& g, AdOfferConfig::Range& x) { AdRange(g, x, valueKey); });
  };
  f("anyAudienceFactor", k.anyAudienceFactor, AtLeast{0});
  range("smallAudience", k.smallAudience, "factor");
  range("largeAudience", k.largeAudience, "factor");
  f("seatStep", k.seatStep, AtLeast{1});
  range("longDays", k.longDays, "bonus");
  range("mediumDays", k.mediumDays, "bonus");
  range("shortDays", k.shortDays, "bonus");
  f("basePay", k.basePay, AtLeast{0});
  f("payStep", k.payStep, AtLeast{1});
}

// A salary draw from low to high, both included.
template <class V>
void Schema(V& f, CrewConfig::PayRange& r) {
  f("low", r.low, AtLeast{0});
  f("high", r.high, AtLeast{r.low});
}

template <class V>
void Schema(V& f, CrewConfig& k) {
  f("skillSteps", k.skillSteps, AtLeast{0});
  f("stepLow", k.stepLow, AtLeast{0});
  f("stepHigh", k.stepHigh, AtLeast{k.stepLow});
  f("actorPay", k.actorPay);
  f("directorPay", k.directorPay);
  f("payScale", k.payScale, AtLeast{0});
  f("payStep", k.payStep, AtLeast{1});
}

template <class V>
void Schema(V& f, LevelBand& b) {
  f("from", b.from);  // against the band before it: see the curve
  // Above refuses 0 itself, AtLeast admits it: a shift may be 0, while a zero divisor could not be
  // divided by and a zero exponent would flatten the curve.
  f("divisor", b.divisor, Above{0});
  f("shift", b.shift, AtLeast{0});
  f("exponent", b.exponent, Above{0});
  f("base", b.base);
}

// Bands in rising order, each a curve that grows with the revenue; the level may not fall where
// one band hands over to the next (a company would lose a level by earning).
template <class V>
void Schema(V& f, LevelCurve& curve) {
  // The list below is called with a lower limit of 0, so an empty one is caught here, with a
  // message of its own.
  f.Check([](Fields& at) {
    if (at.Array("bands").empty()) at.Fail(at.Where("bands") + " must hold at least one band");
  });
  f.List(
      "bands", curve.bands, 0, kNoLimit, [](auto& g, LevelBand& b) { Schema(g, b); },
      [](const Fields& at, size_t i, const LevelBand& band, const std::vector<LevelBand>& before) {
        // The bands must cover revenue from 0 up. The return is needed as well: `before` is empty
        // for the first band, and the checks below read its last element.
        if (i == 0) {
          if (band.from != 0) at.Fail(at.Where("from") + " must be 0: the first band starts at 0");
          return;
        }
        if (!(band.from > before.back().from))
          at.Fail(at.Where("from") + " is " + Num(band.from) + ", must be above " +
                  Num(before.back().from));
        // The level just before the new band, on the bands so far, and just into it.
        const int64_t r = static_cast<int64_t>(band.from);
        // `with` holds the earlier bands, then the new one as well, so the same LevelAt judges
        // both sides of the start. Whole levels are compared: 4.7 before and 4.1 after are both
        // level 4 and pass, while 4.1 before and 3.9 after drop a level and fail.
        LevelCurve with{before};
        const float levelBefore = LevelAt(with, static_cast<float>(r));
        with.bands.push_back(band);
        if (std::floor(LevelAt(with, static_cast<float>(r) + 1)) < std::floor(levelBefore))
          at.Fail(at.Where("base") + " lets the level fall where the band starts, at " +
                  std::to_string(r) + "$");
      });
}

template <class V>
void Schema(V& f, LevelUpConfig& k) {
  f("steepUntilLevel", k.steepUntilLevel, AtLeast{1});
  f("steepPerLevel", k.steepPerLevel, AtLeast{0});
  f("steepBase", k.steepBase, AtLeast{0});
  f("slowPerLevel", k.slowPerLevel, AtLeast{0});
  f("slowBase", k.slowBase, AtLeast{0});
  // The first level-up reaches level 2.
  f("crystalEvery", k.crystalEvery, AtLeast{2});
  f.Items("crystalLevels", [&k](Fields& at, const json& crystals) {
    // Emptied first, so that a second run over the same record replaces the levels instead of
    // adding to them.
    k.crystalLevels.clear();
    for (size_t i = 0; i < crystals.size(); ++i) {
      // The type is tested before the value is taken, as the library throws an error of its own
      // when text is read as a number. The range is tested in 64 bits, before the cast: 2 passes,
      // while 1, 2.5 and 3000000000 are refused.
      if (!crystals[i].is_number_integer() || crystals[i].get<int64_t>() < 2 ||
          crystals[i].get<int64_t>() > std::numeric_limits<int32_t>::max())
        at.Fail(at.Where(Item("crystalLevels", i)) + " must be a level of at least 2, not " +
                Describe(crystals[i]));
      k.crystalLevels.push_back(static_cast<int32_t>(crystals[i].get<int64_t>()));
    }
  });
}

template <class V>
void Schema(V& f, MarketConfig& k) {
  f("leaveHoursBefore", k.leaveHoursBefore, AtLeast{0});
  f("offerMinLeadHours", k.offerMinLeadHours, AtLeast{0});
  f("offerWindowHours", k.offerWindowHours, AtLeast{int64_t{k.offerMinLeadHours} + 1});
  f("newReleasePricePerRating", k.newReleasePricePerRating, AtLeast{0});
  f("classicPricePerRating", k.classicPricePerRating, AtLeast{0});
  f("priceLow", k.priceLow, Above{0});
  f("priceHigh", k.priceHigh, AtLeast{k.priceLow});
  f("classicOffers", k.classicOffers, AtLeast{0});
  f("firstClassicHours", k.firstClassicHours, AtLeast{0});
  // The gap is drawn in [min, end).
  f("classicGapMinHours", k.classicGapMinHours, AtLeast{0});
  // A minimum of 10 needs an end of 11 or more; with 11 the gap is 10 hours each time.
  f("classicGapEndHours", k.classicGapEndHours, AtLeast{int64_t{k.classicGapMinHours} + 1});
  f("openingOfferHours", k.openingOfferHours, AtLeast{0});
  f("openingOfferMaxAgeHours", k.openingOfferMaxAgeHours, AtLeast{0});
  f("openingOfferMaxPrice", k.openingOfferMaxPrice, AtLeast{0});
}

template <class V>
void Schema(V& f, PressConfig& k) {
  f("badPercent", k.badPercent, Within{0, 100});
  f("badLow", k.badLow, AtLeast{0});
  f("badHigh", k.badHigh, AtLeast{k.badLow});
  f("goodLow", k.goodLow, AtLeast{0});
  f("goodHigh", k.goodHigh, AtLeast{k.goodLow});
  // The offset is drawn in [min, end).
  f("jitterMin", k.jitterMin);
  // The minimum has no limit and may be negative: -3 needs an end of -2 or more, and -2 leaves -3
  // as the only draw.
  f("jitterEnd", k.jitterEnd, AtLeast{int64_t{k.jitterMin} + 1});
  f("jitterStepSeconds", k.jitterStepSeconds, AtLeast{0});
  f("campaignBonusLow", k.campaignBonusLow, AtLeast{0});
  f("campaignBonusHigh", k.campaignBonusHigh, AtLeast{k.campaignBonusLow});
}

// The last day is an index from 0, so its highest value is one below kSalesCurveDays. A larger one
// would point past the curve's shares.
template <class V>
void Schema(V& f, LicensingConfig& k) {
  // The sales curve has a share for each of the first kSalesCurveDays days.
  f("lastCurveDay", k.lastCurveDay, Within{0, kSalesCurveDays - 1});
  f("tricklePercent", k.tricklePercent, Within{0, 100});
  f("trickleLow", k.trickleLow, AtLeast{0});
  f("trickleHigh", k.trickleHigh, AtLeast{k.trickleLow});
}

// The factor must rise with the reputation and never reach 0: it multiplies grosses and pay.
template <class V>
void Schema(V& f, ReputationConfig& k) {
  f("exponent", k.exponent, Above{0});
  f("weight", k.weight, AtLeast{0});
  f("base", k.base, Above{0});
}

// Prices may stand still but never fall year on year.
template <class V>
void Schema(V& f, InflationConfig& k) {
  f("perYear", k.perYear, AtLeast{0});
}

template <class V>
void Schema(V& f, ProductionConfig& k) {
  f("budgetShare", k.budgetShare, AtLeast{0});
  // A production must not get shorter as its budget grows.
  f("timeExponent", k.timeExponent, AtLeast{0});
  f("baseHours", k.baseHours, AtLeast{0});
  f("timeSpreadLow", k.timeSpreadLow, Above{0});
  f("timeSpreadHigh", k.timeSpreadHigh, AtLeast{k.timeSpreadLow});
  // This share may be 0, for no refund at all. Share{true}, as used for salePercBonus, refuses 0.
  f("refundShare", k.refundShare, Share{false});
}

// Limits that span two fields, such as the press interval against the catch-up cap, stand in a
// Check here. The records at the end, from "level" on, have field lists of their own above, which
// hold their limits.
template <class V>
void Schema(V& f, GameConfig& c) {
  f("maxTicketPrice", c.maxTicketPrice);
  f("minTicketPrice", c.minTicketPrice, AtLeast{1});
  // The maximum is written before the minimum it depends on, so the pair is compared here and not
  // by a rule on the maximum. Equal prices pass.
  f.Check([&c](Fields& at) {
    if (c.maxTicketPrice < c.minTicketPrice)
      at.Fail("maxTicketPrice is " + std::to_string(c.maxTicketPrice) + ", below minTicketPrice " +
              std::to_string(c.minTicketPrice));
  });
  f("nrAvailableAds", c.nrAvailableAds, AtLeast{1});
  f("adGenreBonus", c.adGenreBonus, AtLeast{0});
  f.Items("moneyDropAmounts", [&c](Fields& at, const json& drops) {
    if (drops.empty()) at.Fail("moneyDropAmounts is empty");
    c.moneyDropAmounts.clear();
    for (size_t i = 0; i < drops.size(); ++i) {
      const std::string where = Item("moneyDropAmounts", i);
      if (!drops[i].is_number_integer())
        at.Fail(where + " must be a whole number, not " + Describe(drops[i]));
      // Read in 64 bits and compared before it is narrowed: 50 passes, 49 is below the smallest
      // drop, and 3000000000 would not fit the 32-bit amount.
      const int64_t v = drops[i].get<int64_t>();
      if (v < kMinMoneyDrop || v > std::numeric_limits<int32_t>::max())
        at.Fail(where + " is " + std::to_string(v) + ", must be at least " +
                std::to_string(kMinMoneyDrop));
      c.moneyDropAmounts.push_back(static_cast<int32_t>(v));
    }
  });
  f("hoursMeanHypeEvent", c.hoursMeanHypeEvent, AtLeast{1});
  f("maxTimeCalculationSteps", c.maxTimeCalculationSteps, AtLeast{1});
  f("awaySummaryMinutes", c.awaySummaryMinutes, AtLeast{1});
  f("timeBoostLow", c.timeBoostLow, AtLeast{0});
  f("timeBoostHigh", c.timeBoostHigh, AtLeast{0});
  f("timeBoostUltra", c.timeBoostUltra, AtLeast{0});
  // A catch-up keeps at most the real time of its capped hours as press-event backlog, and the
  // faster the clock, the less real time that is; an interval as long as the backlog at the
  // fastest the boosts make the clock could never come round while they run.
  f.Check([&c](Fields& at) {
    // With an interval of 5 and a fastest clock of 10 game hours per real hour, 5 x 10 = 50 must
    // stay below the cap: a cap of 50 is refused, 51 passes. The product is made in 64 bits, so
    // two large factors do not overflow it.
    const int64_t fastest = FastestTimeFactor(c);
    if (static_cast<int64_t>(c.hoursMeanHypeEvent) * fastest >= c.maxTimeCalculationSteps)
      at.Fail("hoursMeanHypeEvent " + std::to_string(c.hoursMeanHypeEvent) +
              " is not shorter than the catch-up cap of " +
              std::to_string(c.maxTimeCalculationSteps) + " game hours (" +
              std::to_string(fastest) +
              " per real hour with every time boost): press events could never fire");
  });
  f("passFrameBudgetMilliseconds", c.passFrameBudgetMilliseconds, AtLeast{1});
  f("maxNameLength", c.maxNameLength, AtLeast{1});
  f("doubleTapSeconds", c.doubleTapSeconds, AtLeast{0});
  f("doubleTapDistance", c.doubleTapDistance, AtLeast{0});
  f("internetUnlockTime", c.internetUnlockTime, AtLeast{0});
  f("homeGrossingReach", c.homeGrossingReach);
  f.Check([&c](Fields& at) {
    if (c.homeGrossingReach < 0) at.Fail("homeGrossingReach is negative");
  });
  f("boxOfficeRows", c.boxOfficeRows, AtLeast{1});
  f("notificationNewMoviesMinutes", c.notificationNewMoviesMinutes, AtLeast{1});
  f("notificationAdEndExtraMinutes", c.notificationAdEndExtraMinutes, AtLeast{0});
  f("notificationMaxHoursAhead", c.notificationMaxHoursAhead, AtLeast{0});
  f.Items("songs", [&c](Fields& at, const json& songs) {
    c.songs.clear();
    for (size_t i = 0; i < songs.size(); ++i) {
      const std::string where = Item("songs", i);
      if (!songs[i].is_string()) at.Fail(where + " must be a file name, not " + Describe(songs[i]));
      // Both kinds of slash are refused, whatever the platform; "." and ".." hold no slash and so
      // need a test by name.
      const std::string name = songs[i].get<std::string>();
      // A plain file name, so a song never comes from outside the music folder.
      if (name.empty() || name.find('/') != std::string::npos ||
          name.find('\\') != std::string::npos || name == "." || name == "..")
        at.Fail(where + " \"" + name + "\" must be a file name in content/music");
      c.songs.push_back(name);
    }
  });
  // The links are grouped in the file but not in the record: c itself is passed, so the object's
  // keys fill members of GameConfig. They are read by hand because WebLink and MailAddress are
  // functions that return the text, not rules.
  f.Object("links", c, [](auto& g, GameConfig& k) {
    g.Read([&k](Fields& at) {
      k.privacyLink = WebLink(at, "privacy");
      k.chatLink = WebLink(at, "chat");
      k.contactEmail = MailAddress(at, "email");
    });
  });
  f("level", c.level);
  f("levelUp", c.levelUp);
  f("market", c.market);
  f("press", c.press);
  f("adOffers", c.adOffers);
  f("licensing", c.licensing);
  f("reputation", c.reputation);
  f("inflation", c.inflation);
  f("crew", c.crew);
  f("production", c.production);
}

// ---- food.json --------------------------------------------------------------------------------

template <class V>
void Schema(V& f, FoodMarketConfig& k) {
  f("unlockPrice", k.unlockPrice, AtLeast{0});
  f("priceStepCents", k.priceStepCents, AtLeast{1});
  f("maxPriceCents", k.maxPriceCents, AtLeast{k.priceStepCents});
  f("startBelowTargetCents", k.startBelowTargetCents, AtLeast{0});
  f("amountGrid", k.amountGrid, AtLeast{1});
  // Both the typed limit and the button step are at least one grid unit. With a grid of 10, a
  // limit of 5 would leave no amount on the grid but 0.
  f("maxTypedAmount", k.maxTypedAmount, AtLeast{k.amountGrid});
  f("buttonStep", k.buttonStep, AtLeast{k.amountGrid});
}

template <class V>
void Schema(V& f, FoodStorageConfig& k) {
  f("growthBlock", k.growthBlock, Above{0});
  f("growthPerBlock", k.growthPerBlock, AtLeast{0});
  f("growthBase", k.growthBase, AtLeast{0});
  f("growthScale", k.growthScale, Above{0});
  f("growthUnit", k.growthUnit, AtLeast{1});
  f("priceExponent", k.priceExponent, Above{0});
  f("priceScale", k.priceScale, AtLeast{0});
  f("priceUnit", k.priceUnit, AtLeast{1});
}

// Selling prices move in steps up to the highest price and start below the target, so a
// target must sit on that grid with its start price inside the range.
template <class V>
void Schema(V& f, FoodConfigItem& it, const FoodMarketConfig& m) {
  f("index", it.index);
  f("itemName", it.itemName, NonEmpty{});
  f("centBuyPrice", it.centBuyPrice, AtLeast{0});
  f("centSellTargetPrice", it.centSellTargetPrice);
  f.Check([&it, &m](Fields& at) {
    // With a step of 10, a start 50 below the target and a highest price of 500, targets run from
    // 50 to 550 in tens, which puts the start between 0 and 500. A target of 555 is off the grid,
    // and 560 is past the end.
    const int32_t step = m.priceStepCents;
    const int32_t below = m.startBelowTargetCents;
    const int32_t most = m.maxPriceCents + below;
    const int32_t v = it.centSellTargetPrice;
    if (v % step != 0 || v < below || v > most)
      at.Fail(at.Where("centSellTargetPrice") + " is " + std::to_string(v) +
              ", must be a multiple of " + std::to_string(step) + " from " + std::to_string(below) +
              " to " + std::to_string(most));
  });
  f("maxPercentageSell", it.maxPercentageSell, Share{true});
  f("iconName", it.iconName, NonEmpty{});
  f("unlockLevel", it.unlockLevel, AtLeast{1});
}

template <class V>
void Schema(V& f, FoodConfig& c) {
  f.List(
      "foodItems", c.foodItems, 0, kNoLimit,
      [&c](auto& g, FoodConfigItem& it) { Schema(g, it, c.market); },
      [](const Fields& at, size_t i, const FoodConfigItem& it,
         const std::vector<FoodConfigItem>& before) {
        // The index is the item's position, so the list cannot be reordered without renumbering
        // it.
        if (it.index != static_cast<int32_t>(i))
          at.Fail(at.Where("index") + " is " + std::to_string(it.index) + ", expected " +
                  std::to_string(i));
        // Equal levels pass: 1, 1, 3 is in order, while 1, 3, 2 fails at the third item.
        if (!before.empty() && it.unlockLevel < before.back().unlockLevel)
          at.Fail(at.Where("unlockLevel") + " is " + std::to_string(it.unlockLevel) +
                  ", below the item before it (" + std::to_string(before.back().unlockLevel) +
                  "); unlock levels must not decrease");
      });
  f("market", c.market);
  f("storage", c.storage);
  // The wholesale cart puts its leftover on the second item, so two must be on sale from the start.
  f.Check([&c](Fields& at) {
    // Levels start at 1 and do not decrease, so the items counted here are the first ones in the
    // list; a count of 2 puts the second item among them.
    const auto first = std::count_if(c.foodItems.begin(), c.foodItems.end(),
                                     [](const FoodConfigItem& it) { return it.unlockLevel == 1; });
    if (first < 2)
      at.Fail("foodItems has " + std::to_string(first) +
              " item(s) at unlockLevel 1, expected at least 2");
  });
}

// ---- upgrades.json ----------------------------------------------------------------------------

template <class V>
void Schema(V& f, ModernizationConfig& k) {
  f("unlockLevel", k.unlockLevel, AtLeast{1});
  // A price that fell with the number of modernizations would make the later ones cheaper.
  f("costPerLevel", k.costPerLevel, AtLeast{0});
  f("costExponent", k.costExponent, Above{0});
  f("costBase", k.costBase);
  f("costUnit", k.costUnit, AtLeast{1});
  f.Check([&k](Fields& at) {
    if (k.costBase < static_cast<float>(k.costUnit))
      at.Fail(at.Where("costBase") + " is " + Num(k.costBase) + ", must be at least costUnit (" +
              std::to_string(k.costUnit) + ")");
  });
}

template <class V>
void Schema(V& f, UpgradeConfigItem& it) {
  f("index", it.index, AtLeast{0});
  f("itemName", it.itemName, NonEmpty{});
  f("iconName", it.iconName, NonEmpty{});
  f("unlockLevel", it.unlockLevel, AtLeast{1});
  f("upgradePrice", it.upgradePrice, AtLeast{0});
  f("upgradeAmount", it.upgradeAmount);
  // The file names the type in words and the record holds an enum, so the text is looked up by
  // hand. SCREEN is found at position 1 and becomes value 1; a name not in the list, or one in
  // lower case, is refused.
  f.Read([&it](Fields& at) {
    const std::string type = at.String("upgradeType");
    auto named = std::find(kUpgradeTypeNames.begin(), kUpgradeTypeNames.end(), type);
    if (named == kUpgradeTypeNames.end())
      at.Fail(at.Where("upgradeType") + " is \"" + type +
              "\", expected SEATS, SCREEN, LOBBY or PROJECTOR");
    it.upgradeType = static_cast<UpgradeConfigItem::UpgradeType>(named - kUpgradeTypeNames.begin());
  });
  // Seat upgrades add the whole part of the amount; less than one seat would add nothing.
  f.Check([&it](Fields& at) {
    // The type decides the limit: 0.5 is refused for SEATS, as its whole part is 0, but passes for
    // the other three types, which need only be above 0.
    const std::string is = at.Where("upgradeAmount") + " is " + Num(it.upgradeAmount);
    if (it.upgradeType == UpgradeConfigItem::UpgradeType::SEATS && it.upgradeAmount < 1)
      at.Fail(is + ", must be at least 1 seat");
    if (!(it.upgradeAmount > 0)) at.Fail(is + ", must be above 0");
  });
}

template <class V>
void Schema(V& f, UpgradeConfig& c) {
  f.List(
      "upgradeItems", c.upgradeItems, 0, kNoLimit,
      [](auto& g, UpgradeConfigItem& it) { Schema(g, it); },
      [](const Fields& at, size_t, const UpgradeConfigItem& it,
         const std::vector<UpgradeConfigItem>& before) {
        // Indexes need only be unique here: unlike the food items, upgrades may leave gaps and
        // stand in any order. Each one is compared with those before it, so a repeat is reported
        // at its second use.
        for (const UpgradeConfigItem& other : before)
          if (other.index == it.index)
            at.Fail(at.Where("index") + " is " + std::to_string(it.index) +
                    ", already used by another upgrade");
      });
  f("modernization", c.modernization);
}

// ---- advertisers.json -------------------------------------------------------------------------

template <class V>
void Schema(V& f, AdCompanyConfigItem& it) {
  f("ID", it.ID);
  f("companyName", it.companyName, NonEmpty{});
  f("favGenre1", it.favGenre1);
  f("favGenre2", it.favGenre2);
  f.Check([&it](Fields& at) {
    // Both genres go through the same test, with the key beside the value so that the message
    // names the right field. The two may be equal.
    for (const auto& [key, g] :
         {std::pair{"favGenre1", it.favGenre1}, std::pair{"favGenre2", it.favGenre2}})
      if (g < kFirstGenre || g > kLastGenre)
        at.Fail(at.Where(key) + " is " + std::to_string(g) + ", expected a genre from " +
                std::to_string(kFirstGenre) + " to " + std::to_string(kLastGenre));
  });
}

// Offers draw an advertiser from [0, count): an empty table cannot make an offer.
template <class V>
void Schema(V& f, AdCompanyConfig& c) {
  f.List(
      "companyItems", c.companyItems, 1, kNoLimit,
      [](auto& g, AdCompanyConfigItem& it) { Schema(g, it); },
      [](const Fields& at, size_t i, const AdCompanyConfigItem& it, const auto&) {
        // An offer draws a position in this list, so the ID has to equal it: the entry at position
        // 4 must say ID 4.
        if (it.ID != static_cast<int32_t>(i))
          at.Fail(at.Where("ID") + " is " + std::to_string(it.ID) + ", expected " +
                  std::to_string(i));
      });
}

// ---- countries.json ---------------------------------------------------------------------------

// A price that fell with the steps bought would make the later steps cheaper.
template <class V>
void Schema(V& f, CountryStepPrice& k) {
  f("scale", k.scale, AtLeast{0});
  f("exponent", k.exponent, Above{0});
  f("base", k.base);
  f("unit", k.unit, AtLeast{1});
  f.Check([&k](Fields& at) {
    if (!(k.base >= static_cast<float>(k.unit)))
      at.Fail(at.Where("base") + " is " + Num(k.base) + ", must be at least unit (" +
              std::to_string(k.unit) + ")");
  });
}

template <class V>
void Schema(V& f, CountryItem& it) {
  f("countryName", it.countryName, NonEmpty{});
  f("unlockLevel", it.unlockLevel, AtLeast{1});
  f("unlockPrice", it.unlockPrice, AtLeast{0});
  // Zero would leave the country locked after buying it and breaks the step count.
  f("salePercBonus", it.salePercBonus, Share{true});
  f("grossingPerc", it.grossingPerc, Share{false});
}

// Stands for the file's top object. ParseCountries hands back just the list and drops the rest,
// which is why CountryItem has a step price of its own.
struct CountryTable {
  CountryStepPrice step;
  std::vector<CountryItem> countries;
};

template <class V>
void Schema(V& f, CountryTable& c) {
  // The lower and upper limits are the same number, so the file must hold exactly kCountries
  // entries. The records are not compared with one another.
  f.List(
      "config", c.countries, CountryConfig::kCountries, CountryConfig::kCountries,
      [&c](auto& g, CountryItem& it) {
        Schema(g, it);
        it.stepPrice = c.step;
      },
      kAnyRecord);
  f("stepPrice", c.step);
}

// ---- campaigns.json ---------------------------------------------------------------------------

template <class V>
void Schema(V& f, MarketingItem& it) {
  f("marketingName", it.marketingName, NonEmpty{});
  f("campaignCost", it.campaignCost, AtLeast{0});
  // The running campaign's progress divides by its duration.
  f("campaignDuration", it.campaignDuration, AtLeast{1});
  f("campaignBonus", it.campaignBonus, AtLeast{0});
}

// Stands for the file's top object, so that ReadTable can read it like the other tables;
// ParseCampaigns returns the list inside.
struct CampaignTable {
  std::vector<MarketingItem> campaigns;
};

template <class V>
void Schema(V& f, CampaignTable& c) {
  // Four is a lower limit, for the four start buttons; more may follow. A movie's marketingType is
  // a position in this list, so inserting a campaign ahead of others changes what an existing
  // number means.
  f.List(
      "campaigns", c.campaigns, MarketingConfig::kScreenCampaigns, kNoLimit,
      [](auto& g, MarketingItem& it) { Schema(g, it); }, kAnyRecord);
}

// ---- budget.json ------------------------------------------------------------------------------

template <class V>
void Schema(V& f, BudgetItem& it) {
  f("category", it.category);
  f("itemCost", it.itemCost, AtLeast{0});
  f("itemName", it.itemName, NonEmpty{});
  f("repRequirement", it.repRequirement, AtLeast{0});
}

struct BudgetTable {
  std::vector<BudgetItem> items;
};

template <class V>
void Schema(V& f, BudgetTable& c) {
  constexpr size_t kPer = BudgetDataBase::kItemsPerCategory;
  constexpr size_t kAll = kPer * BudgetDataBase::kCategories;
  f.List(
      "budgetItemConfig", c.items, kAll, kAll, [](auto& g, BudgetItem& it) { Schema(g, it); },
      [](const Fields& at, size_t i, const BudgetItem& it, const std::vector<BudgetItem>& before) {
        // Whole division gives the category: items 0 to 4 give 0, item 7 gives 7 / 5 = 1 and item
        // 14 gives 2.
        const int32_t want = static_cast<int32_t>(i / kPer);
        if (it.category != want)
          at.Fail(at.Where("category") + " is " + std::to_string(it.category) + ", expected " +
                  std::to_string(want) + " (five items per category, in order)");
        // The first item is chosen without a reputation check, so it must never look locked.
        if (i % kPer == 0) {
          if (it.repRequirement != 0)
            at.Fail(at.Where("repRequirement") + " is " + std::to_string(it.repRequirement) +
                    ", the first item of a category must be 0");
          // Items 5 and 10 must not be compared with the one before them, which is the dearest of
          // another category, and item 0 has none before it.
          return;
        }
        // The cost must rise with each item, so the last of a category is its dearest; costs of 0,
        // 1000, 1000 fail. The reputation checked below may stay level, so 0, 10, 10 passes there.
        if (it.itemCost <= before.back().itemCost)
          at.Fail(at.Where("itemCost") + " is " + std::to_string(it.itemCost) +
                  ", must be above the item before it (" + std::to_string(before.back().itemCost) +
                  ")");
        if (it.repRequirement < before.back().repRequirement)
          at.Fail(at.Where("repRequirement") + " is " + std::to_string(it.repRequirement) +
                  ", below the item before it (" + std::to_string(before.back().repRequirement) +
                  ")");
      });
}

// ---- theatres.json ----------------------------------------------------------------------------

template <class V>
void Schema(V& f, TheatreConfigItem& it) {
  // ID 0 is the starting theatre, which the game builds in.
  f("theatreID", it.theatreID, AtLeast{1});
  f("unlockPrice", it.unlockPrice, AtLeast{0});
  f("nrSeats", it.nrSeats, AtLeast{1});
  f("startName", it.startName, NonEmpty{});
}

struct TheatreTable {
  std::vector<TheatreConfigItem> theatres;
};

template <class V>
void Schema(V& f, TheatreTable& c) {
  // The upper limit keeps the owned theatres within the six that the attention markers have room
  // for. The IDs may have gaps and need no order; they must only be unique.
  f.List(
      "allTheatres", c.theatres, 1, kMaxPurchasableTheatres,
      [](auto& g, TheatreConfigItem& it) { Schema(g, it); },
      [](const Fields& at, size_t, const TheatreConfigItem& it,
         const std::vector<TheatreConfigItem>& before) {
        for (const TheatreConfigItem& other : before)
          if (other.theatreID == it.theatreID)
            at.Fail(at.Where("theatreID") + " is " + std::to_string(it.theatreID) +
                    ", already used by another theatre");
      });
}

// ---- awards.json ------------------------------------------------------------------------------

template <class V>
void Schema(V& f, AwardCeremonyConfig& k) {
  f("actingChance", k.actingChance, Within{0, 100});
  f("directionChance", k.directionChance, Within{0, 100});
  f("scriptChance", k.scriptChance, Within{0, 100});
  f("goodRating", k.goodRating);
  f("goodChance", k.goodChance, Within{0, 100});
  // The second chance is for the better movies.
  f("greatRating", k.greatRating, AtLeast{k.goodRating});
  f("greatChance", k.greatChance, Within{0, 100});
  f("craftPerLevel", k.craftPerLevel, AtLeast{0});
  // The offsets have no limit and may be negative. With 10 per level, budget level 3 and an offset
  // of -5, the draw is in [0, 25); a craftWin of 20 then wins on 20 to 24, five draws in 25.
  f("effectsOffset", k.effectsOffset);
  f("costumesOffset", k.costumesOffset);
  f("craftWin", k.craftWin, AtLeast{0});
  f("prizeScale", k.prizeScale, AtLeast{0});
  // A reputation factor of 1.5, a basePrize of 117 and a prizeScale of 2 make 351. With a
  // prizeRound of 0.01 that is 3.51, rounded to 4, and a prizeUnit of 100 pays 400 dollars. A
  // prizeRound of 0 would turn each prize into 0.
  f("prizeRound", k.prizeRound, Above{0});
  f("prizeUnit", k.prizeUnit, AtLeast{1});
}

template <class V>
void Schema(V& f, AwardCategoryItem& it) {
  f("categoryName", it.categoryName, NonEmpty{});
  f("basePrize", it.basePrize, AtLeast{0});
  f("catSprite", it.catSprite);
  f.Check([&it](Fields& at) {
    if (std::find(kAwardNames.begin(), kAwardNames.end(), it.categoryName) == kAwardNames.end())
      at.Fail(at.Where("categoryName") + " is \"" + it.categoryName +
              "\", not one of the seven award categories");
  });
}

template <class V>
void Schema(V& f, AwardConfig& c) {
  // Exactly seven entries, names from kAwardNames and no name twice: together these mean that each
  // of the seven awards appears once. Their order is free here, but the position is the award flag
  // index, so changing it gives the flags another meaning.
  f.List(
      "awards", c.awards, AwardConfig::kCategories, AwardConfig::kCategories,
      [](auto& g, AwardCategoryItem& it) { Schema(g, it); },
      [](const Fields& at, size_t, const AwardCategoryItem& it,
         const std::vector<AwardCategoryItem>& before) {
        for (const AwardCategoryItem& other : before)
          if (other.categoryName == it.categoryName)
            at.Fail(at.Where("categoryName") + " \"" + it.categoryName + "\" appears twice");
      });
  f("ceremony", c.ceremony);
}

// ---- shop.json --------------------------------------------------------------------------------

template <class V>
void Schema(V& f, MoneyPackItem& it) {
  f("productID", it.productID, NonEmpty{});
  f("packFactor", it.packFactor, Above{0});
}

template <class V>
void Schema(V& f, ShopConfig& c) {
  f.List(
      "moneyPacks", c.moneyPacks, 1, kNoLimit, [](auto& g, MoneyPackItem& it) { Schema(g, it); },
      [&c](const Fields& at, size_t, const MoneyPackItem& it,
           const std::vector<MoneyPackItem>& before) {
        // Packs and the time machine share one set of product IDs: a pack may repeat neither an
        // earlier pack's ID nor the time machine's.
        const bool used = it.productID == c.timeMachineProductID ||
                          std::any_of(before.begin(), before.end(), [&](const MoneyPackItem& o) {
                            return o.productID == it.productID;
                          });
        if (used) at.Fail(at.Where("productID") + " \"" + it.productID + "\" is used twice");
      });
  f("timeMachineProductID", c.timeMachineProductID, NonEmpty{});
  // The nested objects of this file have no structs of their own: c is passed again, and a short
  // key such as "base" in "pack" fills packBase.
  f.Object("pack", c, [](auto& g, ShopConfig& k) {
    g("levelExponent", k.packLevelExponent);
    g("levelScale", k.packLevelScale);
    g("levelFraction", k.packLevelFraction);
    g("base", k.packBase);
    g("unitDollars", k.packUnitDollars, AtLeast{1});
    g.Check([&k](Fields& at) {
      // Scale and fraction may be 0 but not negative, and the base must be above 0. The exponent
      // has no limit.
      if (k.packLevelScale < 0 || k.packLevelFraction < 0 || k.packBase <= 0)
        at.Fail(at.Where("base") +
                ", levelScale and levelFraction must make a pack worth something");
    });
  });
  f.Object("sale", c, [](auto& g, ShopConfig& k) {
    g("firstDelaySeconds", k.saleFirstDelaySeconds, AtLeast{0});
    g("lengthSeconds", k.saleLengthSeconds, AtLeast{2});
    // The limits form a chain: a sale of 3600 seconds needs a smallest gap of at least 3600, and
    // the largest gap may not be below the smallest.
    g("minGapSeconds", k.saleMinGapSeconds, AtLeast{k.saleLengthSeconds});
    g("maxGapSeconds", k.saleMaxGapSeconds, AtLeast{k.saleMinGapSeconds});
  });
  f.Object("timeMachine", c, [](auto& g, ShopConfig& k) {
    g("lowPrice", k.lowBoostPrice, AtLeast{0});
    g("lowSeconds", k.lowBoostSeconds, AtLeast{1});
    g("highSeconds", k.highBoostSeconds, AtLeast{1});
    g("ultraBarSeconds", k.ultraBarSeconds, AtLeast{1});
  });
}

// ---- saves.json, tutorial.json ----------------------------------------------------------------

template <class V>
void Schema(V& f, SaveConfig& c) {
  f("maxSaveFileBytes", c.maxSaveFileBytes, AtLeast{1});
  f("backupFlushSeconds", c.backupFlushSeconds, AtLeast{1});
  f("maxGameHours", c.maxGameHours, AtLeast{1});
  f("maxModLevel", c.maxModLevel, AtLeast{1});
}

template <class V>
void Schema(V& f, TutorialConfig& c) {
  f("fingerSeconds", c.fingerSeconds, Above{0});
  f("movieListMaskY", c.movieListMaskY);
  f("firstTheatreMaskY", c.firstTheatreMaskY);
  // Zero fails too. The key travels with the value so that one loop can name the field at fault.
  f.Check([&c](Fields& at) {
    for (auto [key, y] : {std::pair{"movieListMaskY", c.movieListMaskY},
                          std::pair{"firstTheatreMaskY", c.firstTheatreMaskY}})
      if (y >= 0)
        at.Fail(std::string(key) + " is " + Num(y) + ", must be below the tower's top (negative)");
  });
}

// ---- shows.json -------------------------------------------------------------------------------

template <class V>
void Schema(V& f, ShowConfig::RatingStep& s) {
  f("minRating", s.minRating);
  f("bonus", s.bonus);
}

template <class V>
void Schema(V& f, ShowConfig& c) {
  f.Items("referencePrices", [&c](Fields& at, const json& prices) {
    // The count is settled before the loop, since i indexes referencePrice directly and the record
    // has one price per show slot.
    Count(at.File(), "referencePrices", prices.size(), kShowSlots, kShowSlots);
    for (size_t i = 0; i < prices.size(); ++i) {
      if (!prices[i].is_number_integer() || prices[i].get<int64_t>() < 1)
        at.Fail(Item("referencePrices", i) + " must be a whole number of at least 1");
      c.referencePrice[i] = static_cast<int32_t>(prices[i].get<int64_t>());
    }
  });
  f.List(
      "ratingSteps", c.ratingSteps, 0, kNoLimit,
      [](auto& g, ShowConfig::RatingStep& s) { Schema(g, s); },
      [](const Fields& at, size_t, const ShowConfig::RatingStep& s, const auto& before) {
        // Steps go from the highest rating down: 80, 60, 40 passes and 60, 60 fails. The list may
        // be empty, which leaves lowestRatingBonus alone.
        if (!before.empty() && s.minRating >= before.back().minRating)
          at.Fail(at.Where("minRating") + " must be below the step before it");
      });
  f("lowestRatingBonus", c.lowestRatingBonus);
  f("priceCushion", c.priceCushion, AtLeast{1});
  f("demandExponent", c.demandExponent);
  f("demandCap", c.demandCap);
  f.Check([&c](Fields& at) {
    if (c.demandCap <= 0) at.Fail("demandCap must be above 0");
  });
  // Three levels deep: a genre, its slots, and for each slot a list of numbers. Genres and slots
  // must come in full, as their positions are the indexes of genreSlotBonus; a slot's list may
  // have any length, even none.
  f.Items("genreSlotBonus", [&c](Fields& at, const json& genres) {
    Count(at.File(), "genreSlotBonus", genres.size(), kGenreCount, kGenreCount);
    for (size_t g = 0; g < genres.size(); ++g) {
      // Each genre gets a Fields of its own, so that an error names the entry it is in.
      Fields genre(genres[g], Item("genreSlotBonus", g), at.File());
      if (genre.Name("genre") != kGenreNames[g])
        genre.Fail(genre.Where("genre") + " must be " + kGenreNames[g] +
                   ": the genres go in their order");
      const json& slots = genre.Array("slots");
      genre.Done();
      const std::string where = genre.Where("slots");
      Count(at.File(), where, slots.size(), kShowSlots, kShowSlots);
      for (size_t s = 0; s < slots.size(); ++s) {
        if (!slots[s].is_array()) at.Fail(where + Item("", s) + " must be a list");
        c.genreSlotBonus[g][s].clear();
        for (const json& v : slots[s]) {
          if (!v.is_number()) at.Fail(where + Item("", s) + " must hold numbers");
          c.genreSlotBonus[g][s].push_back(static_cast<float>(v.get<double>()));
        }
      }
    }
  });
  f.Items("shareFactors", [&c](Fields& at, const json& shares) {
    Count(at.File(), "shareFactors", shares.size(), 1, kNoLimit);
    c.shareFactors.clear();
    for (size_t i = 0; i < shares.size(); ++i) {
      if (!shares[i].is_number()) at.Fail(Item("shareFactors", i) + " must be a number");
      c.shareFactors.push_back(static_cast<float>(shares[i].get<double>()));
    }
  });
  f("modernizationTicketBonus", c.modernizationTicketBonus);
}

// ---- tower.json -------------------------------------------------------------------------------

template <class V>
void Schema(V& f, TowerConfig::VisitorTemplate& t) {
  f("sprite", t.sprite, NonEmpty{});
  f("baseSpeed", t.baseSpeed, Above{0});
  f("yOffset", t.yOffset);
}

template <class V>
void Schema(V& f, TowerConfig::Visitors::Stay& s) {
  f("groundFloorChance", s.groundFloorChance, Within{0, 100});
  f("shortChance", s.shortChance, Within{0, 100});
  // Long and short stays each have a range with its ends in order; the two ranges are not
  // compared, so they may overlap.
  f("min", s.min, AtLeast{0});
  f("max", s.max, AtLeast{s.min});
  f("shortMin", s.shortMin, AtLeast{0});
  f("shortMax", s.shortMax, AtLeast{s.shortMin});
}

template <class V>
void Schema(V& f, TowerConfig::Visitors::Drop& d) {
  f("chance", d.chance, Within{0, 100});
  f("factor", d.factor, AtLeast{0});
  f("spreadLow", d.spreadLow, AtLeast{0});
  f("spreadHigh", d.spreadHigh, AtLeast{d.spreadLow});
  f("step", d.step, AtLeast{1});
}

// Takes the number of storeys as a third argument, which the plain field lists do not have, so
// TowerConfig's list calls it by hand.
template <class V>
void Schema(V& f, TowerConfig::Visitors& v, size_t storeys) {
  f("elevatorStartFloor", v.elevatorStartFloor, AtLeast{0});
  f.Check([&v, storeys](Fields& at) {
    // With 8 storeys a start floor of 8 passes and 9 fails: the top storey's number equals the
    // count, and 0 is one below the first storey.
    if (static_cast<size_t>(v.elevatorStartFloor) > storeys)
      at.Fail(at.Where("elevatorStartFloor") + " is above the top storey");
  });
  f("floorSeconds", v.floorSeconds, Above{0});
  f("doorSeconds", v.doorSeconds, Above{0});
  f("spawnMin", v.spawnMin, Above{0});
  f("spawnMax", v.spawnMax);
  f.Check([&v](Fields& at) {
    if (v.spawnMax < v.spawnMin) at.Fail(at.Where("spawnMax") + " must not be below spawnMin");
  });
  f("maxSpawn", v.maxSpawn, AtLeast{1});
  f("nightMaxSpawn", v.nightMaxSpawn, AtLeast{0});
  f("queueSpacing", v.queueSpacing);
  f.Check([&v](Fields& at) {
    if (v.queueSpacing < 0) at.Fail(at.Where("queueSpacing") + " must not be negative");
  });
  f("moneyFloatStep", v.moneyFloatStep, Above{0});
  // The entrance never lets the same kind in twice running, so it needs two to choose from.
  f.List(
      "templates", v.templates, 2, kNoLimit,
      [](auto& g, TowerConfig::VisitorTemplate& t) { Schema(g, t); }, kAnyRecord);
  f("slowestPace", v.slowestPace, Share{true});
  f("stay", v.stay);
  f("drop", v.drop);
}

// A storey holds a theatre or doors; a locked one also its sign.
void ReadStorey(Fields& f, TowerConfig::Storey& s, std::set<int32_t>& theatres) {
  // Both keys are optional here; the caller decides afterwards whether the combination is allowed.
  if (f.Has("theatreID")) {
    s.theatreID = f.Int("theatreID");
    if (s.theatreID < 0)
      f.Fail(f.Where("theatreID") + " is " + std::to_string(s.theatreID) + ", must be at least 0");
    // The set is shared by the storeys of one read, and insert gives false in `second` when the ID
    // is already in it.
    if (!theatres.insert(s.theatreID).second)
      f.Fail(f.Where("theatreID") + " is " + std::to_string(s.theatreID) +
             ", already on another storey");
  }
  if (f.Has("doors")) {
    // An empty list passes here but counts as no doors, so a storey with nothing else is still
    // refused by the caller.
    for (const json& d : f.Array("doors")) {
      if (!d.is_string() || d.get<std::string>().empty())
        f.Fail(f.Where("doors") + " must hold panel names");
      s.doors.push_back(d.get<std::string>());
    }
  }
}

template <class V>
void Schema(V& f, TowerConfig& c) {
  f.Items("storeys", [&c](Fields& at, const json& list) {
    Count(at.File(), "storeys", list.size(), 1, kNoLimit);
    // Lives for one read only: if it were kept longer, a second read would find the theatres
    // already taken.
    std::set<int32_t> theatres;
    c.storeys.clear();
    for (size_t i = 0; i < list.size(); ++i) {
      Fields storey(list[i], Item("storeys", i), at.File());
      TowerConfig::Storey s;
      ReadStorey(storey, s, theatres);
      // True when the storey has both or neither: a theatre with doors gives true == true, an
      // empty storey false == false. An ID of 0 counts as a theatre, the starting one, so the test
      // relies on a theatreID that was not given being negative.
      if ((s.theatreID >= 0) == !s.doors.empty())
        storey.Fail(Item("storeys", i) + " must hold either a theatreID or doors");
      // The sign's text is required once lockedMonths is given and is not asked for otherwise.
      if (storey.Has("lockedMonths")) {
        s.lockedMonths = storey.Int("lockedMonths");
        if (s.lockedMonths < 1)
          storey.Fail(storey.Where("lockedMonths") + " is " + std::to_string(s.lockedMonths) +
                      ", must be at least 1");
        s.lockText = storey.Name("lockText");
      }
      // Done comes after the last key is read; a new storey key has to be read above it.
      storey.Done();
      c.storeys.push_back(std::move(s));
    }
  });
  // The visitors' checks need the storeys: read them after.
  f.Read([](Fields& at) { at.Object("visitors"); });
  // The object's content is read inside this Check, because the elevator's start floor is compared
  // with the number of storeys, which is known only once "storeys" has been read.
  f.Check([&c](Fields& at) {
    const size_t storeys = c.storeys.size();
    Fields visitors(at.Object("visitors"), "visitors", at.File());
    ReadObject(visitors, c.visitors,
               [storeys](auto& g, TowerConfig::Visitors& v) { Schema(g, v, storeys); });
  });
}

// ---- quality.json -----------------------------------------------------------------------------

// An object of grade letters to numbers, such as {"A": 1.05, "B": 1.03}.
std::vector<QualityConfig::GradeValue> ReadGrades(Fields& f, const std::string& key) {
  // The keys are data, so no field list can name them in advance; whatever grades the object holds
  // become entries. An empty object gives an empty list.
  std::vector<QualityConfig::GradeValue> out;
  for (const auto& [grade, value] : f.Object(key).items()) {
    if (!value.is_number())
      f.Fail(f.Where(key) + "." + grade + " must be a number, not " + Describe(value));
    out.push_back({grade, static_cast<float>(value.get<double>())});
  }
  return out;
}

template <class V>
void Schema(V& f, QualityConfig::GradeStep& s) {
  f("from", s.from);
  f("grade", s.grade, NonEmpty{});
}

template <class V>
void Schema(V& f, QualityConfig::PointGrades& g) {
  f.List(
      "grades", g.steps, 1, kNoLimit, [](auto& h, QualityConfig::GradeStep& s) { Schema(h, s); },
      [](const Fields& at, size_t, const QualityConfig::GradeStep& s, const auto& before) {
        // Grades go from the highest points down, so each start must be lower than the last;
        // points under the lowest start are left for lowestGrade.
        if (!before.empty() && s.from >= before.back().from)
          at.Fail(at.Where("from") + " must be below the step before it");
      });
  f("lowestGrade", g.lowest, NonEmpty{});
}

// The file groups numbers into objects, from "budget" to "cast", while QualityConfig keeps them
// side by side. Each group therefore passes c itself and maps its short keys to longer member
// names.
template <class V>
void Schema(V& f, QualityConfig& c) {
  f.Read([&c](Fields& at) { c.scriptFactors = ReadGrades(at, "scriptFactors"); });
  f("plainScriptFactor", c.plainScriptFactor);
  f.Read([&c](Fields& at) { c.crewFitBonus = ReadGrades(at, "crewFitBonus"); });
  f("licensingPerBudget", c.licensingPerBudget, AtLeast{0});
  f("normalDivisor", c.normalDivisor, AtLeast{1});
  f.Object("budget", c, [](auto& g, QualityConfig& k) {
    g("weightDivisor", k.budgetWeightDivisor, Above{0});
    g("cushion", k.budgetCushion, AtLeast{1});  // keeps a category without items from dividing by 0
    g("par", k.budgetPar);
    g("weight", k.budgetWeight);
  });
  f.Object("flop", c, [](auto& g, QualityConfig& k) {
    g("below", k.flopBelow);
    g("chancePercent", k.flopChancePercent, Within{0, 100});
    g("minReputation", k.flopMinReputation);
    g("divisor", k.flopDivisor, AtLeast{1});
  });
  f.Object("hit", c, [](auto& g, QualityConfig& k) {
    g("above", k.hitAbove);
    g("chancePercent", k.hitChancePercent, Within{0, 100});
    g("aboveReputation", k.hitAboveReputation);
    // The divisor is drawn in [divisorFrom, divisorTo).
    g("divisorFrom", k.hitDivisorFrom, AtLeast{1});
    // A from of 3 needs a to of 4 or more; with 4 the divisor is 3 each time.
    g("divisorTo", k.hitDivisorTo, AtLeast{int64_t{k.hitDivisorFrom} + 1});
    g("licensingBonus", k.hitLicensingBonus, AtLeast{0});
  });
  f.Object("blockbuster", c, [](auto& g, QualityConfig& k) {
    g("above", k.blockbusterAbove);
    g("aboveReputation", k.blockbusterAboveReputation);
    g("chanceUpTo", k.blockbusterChanceUpTo, Within{-1, 99});
    g("divisor", k.blockbusterDivisor, AtLeast{1});
  });
  f.Object("gross", c, [](auto& g, QualityConfig& k) {
    g("scale", k.grossScale, Above{0});
    g("spreadLow", k.grossSpreadLow, Above{0});
    g("spreadHigh", k.grossSpreadHigh, AtLeast{k.grossSpreadLow});
  });
  f.Object("script", c, [](auto& g, QualityConfig& k) {
    g("neutralPoints", k.scriptNeutralPoints, AtLeast{0});
    g("genrePoints", k.scriptGenrePoints, AtLeast{0});
    g("otherPoints", k.scriptOtherPoints, AtLeast{0});
    // Called directly and not as a named field, so "grades" and "lowestGrade" stand inside
    // "script" itself. The cast below uses the same list for its own grades.
    Schema(g, k.scriptGrades);
  });
  f.Object("cast", c, [](auto& g, QualityConfig& k) {
    g("directorWeight", k.castDirectorWeight, AtLeast{0});
    Schema(g, k.castGrades);
  });
}

}  // namespace table

// The Parse functions take text already in memory and open no file themselves; `file` is the name
// that goes into the messages. The first broken rule ends the parse, so a record that comes back
// has passed its checks.
GameConfig ParseGameConfig(std::string_view text, const std::string& file) {
  return table::ReadTable<GameConfig>(text, file);
}

FoodConfig ParseFoodConfig(std::string_view text, const std::string& file) {
  return table::ReadTable<FoodConfig>(text, file);
}

UpgradeConfig ParseUpgradeConfig(std::string_view text, const std::string& file) {
  return table::ReadTable<UpgradeConfig>(text, file);
}

AdCompanyConfig ParseAdCompanyConfig(std::string_view text, const std::string& file) {
  return table::ReadTable<AdCompanyConfig>(text, file);
}

std::vector<CountryItem> ParseCountries(std::string_view text, const std::string& file) {
  return table::ReadTable<table::CountryTable>(text, file).countries;
}

std::vector<MarketingItem> ParseCampaigns(std::string_view text, const std::string& file) {
  return table::ReadTable<table::CampaignTable>(text, file).campaigns;
}

// The fifteen items come back in file order, which the checks have matched to the fixed positions
// BudgetDataBase describes.
std::vector<BudgetItem> ParseBudgetItems(std::string_view text, const std::string& file) {
  return table::ReadTable<table::BudgetTable>(text, file).items;
}

// The starting theatre is not among them, as ID 0 is refused.
std::vector<TheatreConfigItem> ParseTheatres(std::string_view text, const std::string& file) {
  return table::ReadTable<table::TheatreTable>(text, file).theatres;
}

AwardConfig ParseAwardConfig(std::string_view text, const std::string& file) {
  return table::ReadTable<AwardConfig>(text, file);
}

ShopConfig ParseShopConfig(std::string_view text, const std::string& file) {
  return table::ReadTable<ShopConfig>(text, file);
}

SaveConfig ParseSaveConfig(std::string_view text, const std::string& file) {
  return table::ReadTable<SaveConfig>(text, file);
}

TutorialConfig ParseTutorialConfig(std::string_view text, const std::string& file) {
  return table::ReadTable<TutorialConfig>(text, file);
}

ShowConfig ParseShowConfig(std::string_view text, const std::string& file) {
  return table::ReadTable<ShowConfig>(text, file);
}

TowerConfig ParseTowerConfig(std::string_view text, const std::string& file) {
  return table::ReadTable<TowerConfig>(text, file);
}

QualityConfig ParseQualityConfig(std::string_view text, const std::string& file) {
  return table::ReadTable<QualityConfig>(text, file);
}

std::string ReadContentFile(const std::string& path) {
  // Binary mode leaves line ends untranslated, so a parser may meet "\r\n" in the text.
  std::ifstream in(path, std::ios::binary);
  if (!in) table::Fail(path, "cannot be read");
  std::ostringstream s;
  // Copying an empty file inserts nothing and sets the fail bit of s, not of in, so an empty file
  // is returned as an empty string and left to its parser.
  s << in.rdbuf();
  if (in.bad()) table::Fail(path, "cannot be read");
  return s.str();
}

// Reads the tables one after another into a local record. The first error leaves the function, so
// a caller gets the complete set or nothing.
ContentTables LoadContentTables(const std::string& contentDir) {
  const std::string dir = contentDir + "/" + kTablesDir + "/";
  // The same path opens the file and names it in messages. The text is a temporary that ends with
  // the return statement, so a parser must copy what it keeps.
  auto load = [&](const char* name, auto parse) {
    const std::string path = dir + name;
    return parse(ReadContentFile(path), path);
  };
  ContentTables t;
  t.game = load(kGameTable, ParseGameConfig);
  t.food = load(kFoodTable, ParseFoodConfig);
  t.upgrades = load(kUpgradeTable, ParseUpgradeConfig);
  t.advertisers = load(kAdvertiserTable, ParseAdCompanyConfig);
  t.countries = load(kCountryTable, ParseCountries);
  t.campaigns = load(kCampaignTable, ParseCampaigns);
  t.budgetItems = load(kBudgetTable, ParseBudgetItems);
  t.theatres = load(kTheatreTable, ParseTheatres);
  t.awards = load(kAwardTable, ParseAwardConfig);
  t.shop = load(kShopTable, ParseShopConfig);
  t.shows = load(kShowTable, ParseShowConfig);
  t.tower = load(kTowerTable, ParseTowerConfig);
  // This and the next few tables are stored as plain text, with paths relative to contentDir and
  // not to the folder of JSON tables. Apart from the company names, a fault in their content is
  // not found here.
  t.budgetGenre = ReadContentFile(contentDir + "/" + kBudgetGenreTable);
  t.scriptWords = ReadContentFile(contentDir + "/" + kScriptWordTable);
  t.crewNames = ReadContentFile(contentDir + "/" + kCrewNameTable);
  t.companyNames = ReadContentFile(contentDir + "/" + kCompanyNameTable);
  // The object is a temporary, built for its constructor's checks and dropped at once; what stays
  // in t is the text.
  CompanyNames(t.companyNames, kCompanyNameTable);  // a broken table stops the start here
  t.genreFit = ReadContentFile(contentDir + "/" + kGenreFitTable);
  t.portraits = ReadContentFile(contentDir + "/" + kPortraitTable);
  t.saves = load(kSaveTable, ParseSaveConfig);
  t.quality = load(kQualityTable, ParseQualityConfig);
  t.tutorial = load(kTutorialTable, ParseTutorialConfig);
  t.tutorialTexts = ReadContentFile(contentDir + "/" + kTutorialTextTable);
  // Unlike the texts above, this table is parsed here, and the path is passed along to name the
  // file.
  const std::string textPath = contentDir + "/" + kTextTable;
  t.texts = TextTable::Parse(ReadContentFile(textPath), textPath);
  return t;
}

}  // namespace kt
