/*
 * Checks the loader and parsers of the JSON content tables from both sides: the shipped files must
 * load into records with the expected shapes and values, and damaged copies must be refused with a
 * one-line message. The bulk of the refusals are rows of data. A row edits a freshly parsed
 * shipped table in memory, and the changed text goes through ErrorOf, which picks the parser by
 * file name and turns a thrown TableError into a string to compare. Tests about files on disk run
 * LoadContentTables on a temporary copy of the directory instead. Further tests build advertiser
 * and budget records by hand to check lookups that the shipped data could not exercise.
 */
#include "state/config_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

namespace kt {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The content directory is fixed when the test is compiled, so KT_CONTENT_DIR must be defined by
// the build. The shipped files are then found in its tables subdirectory, whatever directory the
// test is started from if the path is absolute.
const std::string kContent = KT_CONTENT_DIR;

// Reads and parses the file again on each call and returns the document by value. Callers may
// therefore damage what they get without affecting another test or the next row of a loop.
json ShippedJson(const std::string& file) {
  std::ifstream in(kContent + "/tables/" + file);
  // EXPECT is used because the fatal ASSERT macros compile only in functions that return void.
  // When the file cannot be opened, this records its name first, and the parse on the next line
  // then throws because there is no text to read.
  EXPECT_TRUE(in) << file;
  return json::parse(in);
}

// ---- The shipped tables ---------------------------------------------------------------------

TEST(ShippedTables, LoadAndKeepTheShapesTheGameRelies) {
  // A shipped table that breaks a rule makes this call throw, which already fails the test before
  // a shape is looked at. The checks below cover what the game needs beyond that.
  const ContentTables t = LoadContentTables(kContent);

  // Equal limits would pass here; the loop below is stricter.
  EXPECT_LE(t.game.minTicketPrice, t.game.maxTicketPrice);
  // A new game's theatre starts at these prices; the arrows must be able to move them both ways.
  for (int32_t start : {4, 4, 6, 8, 7}) {
    // Both comparisons are strict because a price equal to a limit could move in one direction
    // only. Over the whole list they demand a minimum below 4 and a maximum above 8: with a
    // minimum of 4 the first start price would already fail.
    EXPECT_LT(t.game.minTicketPrice, start);
    EXPECT_GT(t.game.maxTicketPrice, start);
  }

  // Fatal on purpose, since the next lines index the list and would read past its end if it were
  // too short.
  ASSERT_GE(t.food.foodItems.size(), 6u);
  // Unlock levels may not decrease along the list, and the parser wants at least two items at
  // level 1. Together these rules put the level 1 items at the front, so checking positions 0 and
  // 1 is enough.
  EXPECT_EQ(t.food.foodItems[0].unlockLevel, 1);
  EXPECT_EQ(t.food.foodItems[1].unlockLevel, 1);

  // A set keeps one entry per type, so its size counts distinct types and not upgrades. Three
  // SEATS upgrades and one SCREEN upgrade would give 2, and the check for 4 would fail.
  std::set<UpgradeConfigItem::UpgradeType> kinds;
  for (const auto& u : t.upgrades.upgradeItems) kinds.insert(u.upgradeType);
  EXPECT_EQ(kinds.size(), 4u) << "every upgrade tab has a chain";

  // The same count that a default-built AdCompanyConfig has, so loading the table neither grows
  // nor shrinks the list. The check is fatal because the loop after it relies on the list being as
  // expected.
  ASSERT_EQ(t.advertisers.companyItems.size(), 17u);
  // IDs must equal positions, starting at 0. The parser enforces this too: the row that gives item
  // 4 the ID 9 is refused with "expected 4".
  for (size_t i = 0; i < t.advertisers.companyItems.size(); ++i)
    EXPECT_EQ(t.advertisers.companyItems[i].ID, static_cast<int32_t>(i));

  // Exactly six, not at least six: the parser refuses five and seven alike, as two of the broken
  // rows show.
  EXPECT_EQ(t.countries.size(), 6u);
  for (const CountryItem& c : t.countries) {
    // Both members are pointers that have to come out of loading as null. Code that receives a
    // freshly loaded country must set them before it follows them.
    EXPECT_EQ(c.lockedShade, nullptr);
    EXPECT_EQ(c.lockedLevel, nullptr);
  }
  EXPECT_GE(t.campaigns.size(), 4u);
  // Fifteen is three categories of five items. The position rule in the loop below depends on that
  // layout, as does the budget test further down, which finds the dearest item of a category by
  // its position.
  ASSERT_EQ(t.budgetItems.size(), 15u);
  // Integer division turns the position into the category: items 0 to 4 give 0, items 5 to 9 give
  // 1 and items 10 to 14 give 2. An item moved across a border, such as from position 4 to 5,
  // would fail for both items involved.
  for (size_t i = 0; i < t.budgetItems.size(); ++i)
    EXPECT_EQ(t.budgetItems[i].category, static_cast<int32_t>(i / 5));
  EXPECT_FALSE(t.theatres.empty());
  EXPECT_EQ(t.awards.awards.size(), 7u);
  // The position counts here, not just the presence: the movie prize has to be the last entry of
  // the list.
  EXPECT_EQ(t.awards.awards.back().categoryName, "Best Movie");
  EXPECT_FALSE(t.shop.moneyPacks.empty());
  // This product ID is also written out in the expected text of the duplicate-product test below,
  // so changing it in the shop table means changing both places.
  EXPECT_EQ(t.shop.timeMachineProductID, "timemachine_google");
}

// Compares two readings of the same files, one through the loader and one as plain JSON. A record
// field filled from the wrong key shows up as a difference, except where both keys happen to hold
// the same value.
TEST(ShippedTables, ReadTheFieldsIntoTheRecords) {
  // Checked against the file itself so that retuning a value does not break the test.
  const ContentTables t = LoadContentTables(kContent);
  // The result has to be copied into a json value. ShippedJson returns a temporary and the
  // subscripts give a reference into it, so keeping a reference here would leave it dangling once
  // the statement ends.
  const json food = ShippedJson(kFoodTable)["foodItems"][1];
  const FoodConfigItem& f = t.food.foodItems[1];
  EXPECT_EQ(f.itemName, food["itemName"]);
  EXPECT_EQ(f.centBuyPrice, food["centBuyPrice"]);
  EXPECT_EQ(f.centSellTargetPrice, food["centSellTargetPrice"]);
  // JSON fractions are held as double while the record holds a float. Narrowing the file's value
  // first matters: 0.1 as a double and 0.1f are different numbers, so comparing them directly
  // would fail for a correctly loaded table.
  EXPECT_FLOAT_EQ(f.maxPercentageSell, food["maxPercentageSell"].get<float>());
  EXPECT_EQ(f.iconName, food["iconName"]);

  const json up = ShippedJson(kUpgradeTable)["upgradeItems"];
  // Walks the file's list and indexes the loaded one with the same position, so it also relies on
  // the loader keeping the file's order and dropping nothing.
  for (size_t i = 0; i < up.size(); ++i) {
    const std::string type = up[i]["upgradeType"];
    // Translates the names independently of the parser, so that a wrong mapping there cannot hide.
    // The last branch takes whatever is not one of the first three names, but an unknown name does
    // not get this far: loading refuses it with a TableError at the top of the test.
    const auto want = type == "SEATS"    ? UpgradeConfigItem::UpgradeType::SEATS
                      : type == "SCREEN" ? UpgradeConfigItem::UpgradeType::SCREEN
                      : type == "LOBBY"  ? UpgradeConfigItem::UpgradeType::LOBBY
                                         : UpgradeConfigItem::UpgradeType::PROJECTOR;
    EXPECT_EQ(t.upgrades.upgradeItems[i].upgradeType, want) << i;
    EXPECT_EQ(t.upgrades.upgradeItems[i].index, up[i]["index"]) << i;
  }

  const json game = ShippedJson(kGameTable);
  // Compares whole vectors, so the length and the order of the drop amounts count as well as the
  // values.
  EXPECT_EQ(t.game.moneyDropAmounts, game["moneyDropAmounts"].get<std::vector<int32_t>>());
  EXPECT_EQ(t.game.maxTimeCalculationSteps, game["maxTimeCalculationSteps"]);
  EXPECT_EQ(t.game.timeBoostLow, game["timeBoostLow"]);
  EXPECT_EQ(t.game.timeBoostHigh, game["timeBoostHigh"]);
  EXPECT_EQ(t.game.timeBoostUltra, game["timeBoostUltra"]);
  EXPECT_EQ(t.game.passFrameBudgetMilliseconds, game["passFrameBudgetMilliseconds"]);
  EXPECT_EQ(t.game.awaySummaryMinutes, game["awaySummaryMinutes"]);
  EXPECT_EQ(t.game.maxNameLength, game["maxNameLength"]);
  EXPECT_EQ(t.game.internetUnlockTime, game["internetUnlockTime"]);
  // Exact equality is fine here because both sides go from the same double to float, and the same
  // narrowing gives the same bits.
  EXPECT_EQ(t.game.homeGrossingReach, game["homeGrossingReach"].get<float>());
  EXPECT_EQ(t.game.boxOfficeRows, game["boxOfficeRows"]);
  // In double precision: the production time's power is taken in double.
  EXPECT_EQ(t.game.production.timeExponent, game["production"]["timeExponent"].get<double>());
  // Looks at the last theatre, so an entry lost from the end of the list is noticed as long as the
  // names differ.
  EXPECT_EQ(t.theatres.back().startName,
            ShippedJson(kTheatreTable)["allTheatres"].back()["startName"]);
}

// Pins the number behind each enumerator. The upgrade table spells the types as text, so no table
// test would notice if somebody reordered the enum or put a new type in the middle. Code that
// stores the plain number would then read old values as another type. New types belong after
// PROJECTOR.
TEST(ShippedTables, UpgradeTypesKeepTheirSavedNumbers) {
  EXPECT_EQ(static_cast<int32_t>(UpgradeConfigItem::UpgradeType::SEATS), 0);
  EXPECT_EQ(static_cast<int32_t>(UpgradeConfigItem::UpgradeType::SCREEN), 1);
  EXPECT_EQ(static_cast<int32_t>(UpgradeConfigItem::UpgradeType::LOBBY), 2);
  EXPECT_EQ(static_cast<int32_t>(UpgradeConfigItem::UpgradeType::PROJECTOR), 3);
}

// ---- Broken tables --------------------------------------------------------------------------

using Parser = std::function<void(const std::string& text, const std::string& file)>;

// Maps a table's file name to the function that parses it, so that the rows of kBroken can be
// plain data naming a file. Comparing a std::string with the table constants compares their text.
Parser ParserFor(const std::string& file) {
  // Wraps a parser so that its result is thrown away; the callers look only at whether it throws
  // and with what message. Because the parameter is auto, a parser has to be a single function: if
  // it gained an overload, its bare name could no longer be passed here.
  auto wrap = [](auto fn) -> Parser {
    return [fn](const std::string& t, const std::string& f) { fn(t, f); };
  };
  if (file == kGameTable) return wrap(ParseGameConfig);
  if (file == kFoodTable) return wrap(ParseFoodConfig);
  if (file == kUpgradeTable) return wrap(ParseUpgradeConfig);
  if (file == kAdvertiserTable) return wrap(ParseAdCompanyConfig);
  if (file == kCountryTable) return wrap(ParseCountries);
  if (file == kCampaignTable) return wrap(ParseCampaigns);
  if (file == kBudgetTable) return wrap(ParseBudgetItems);
  if (file == kTheatreTable) return wrap(ParseTheatres);
  if (file == kAwardTable) return wrap(ParseAwardConfig);
  if (file == kShowTable) return wrap(ParseShowConfig);
  if (file == kTowerTable) return wrap(ParseTowerConfig);
  if (file == kSaveTable) return wrap(ParseSaveConfig);
  if (file == kQualityTable) return wrap(ParseQualityConfig);
  if (file == kTutorialTable) return wrap(ParseTutorialConfig);
  // The shop parser takes the shop table and also any name not matched above. A new table needs
  // its own line before this one, otherwise its rows would be run through the shop's rules and
  // report misleading errors.
  return wrap(ParseShopConfig);
}

// Runs the parser and returns the TableError message, or "" when nothing was thrown.
std::string ErrorOf(const std::string& file, const std::string& text) {
  // Only TableError is caught. An exception of another type, such as the JSON library's own parse
  // or type error, leaves this function and fails the test. The parsers are thereby required to
  // turn such errors into a TableError themselves.
  try {
    // The second argument is just the label that the parser puts in front of its message; no file
    // is opened here. The tests rebuild this same text as the prefix they expect, so the two have
    // to change together.
    ParserFor(file)(text, "content/tables/" + file);
  } catch (const TableError& e) {
    return e.what();
  }
  return "";
}

// One way to damage a shipped table. The file selects both the table to start from and the parser
// to run, and the name appears in the failure output, so it should tell the rows apart.
struct BrokenCase {
  const char* name;
  const char* file;
  // Edits the document in place. On a non-const json, operator[] with an unknown key creates that
  // key instead of failing. A mistyped key in one of these functions therefore adds a field, and
  // the row then sees "is not a known field" or some other message instead of the rule it was
  // meant to test. The row with maxTicketPrise uses exactly this effect.
  std::function<void(json&)> breakIt;
  // A null pointer means that the wording contains values from the shipped table or is not pinned
  // for another reason. The loop then checks only the file prefix, that some explanation follows
  // it, and that the message is a single line.
  const char* error;  // the whole message after "content/tables/<file>: "
};

// The rows are independent, as each starts from a fresh copy of the shipped table. Many change one
// field and let the rest stand, so an expected text can contain shipped numbers. Setting
// modernization.costBase to 5000 is refused against a costUnit of 10000 that the row never sets,
// and retuning costUnit means editing that text. Removal rows also rely on shipped counts: erasing
// campaign 3 has to leave exactly 3. A row should break one rule only, since a parser reports a
// single problem and another broken rule might be reported first.
const BrokenCase kBroken[] = {
    // Global numbers.
    {"missing field", kGameTable, [](json& j) { j.erase("maxTicketPrice"); },
     "maxTicketPrice is missing"},
    {"text for a number", kGameTable, [](json& j) { j["nrAvailableAds"] = "5"; },
     "nrAvailableAds must be a whole number, not the text \"5\""},
    {"fraction for a whole number", kGameTable, [](json& j) { j["minTicketPrice"] = 2.5; },
     "minTicketPrice must be a whole number, not 2.5"},
    {"beyond 32 bits", kGameTable, [](json& j) { j["adGenreBonus"] = 3000000000LL; },
     "adGenreBonus is 3000000000, outside the 32-bit range"},
    {"misspelt field", kGameTable, [](json& j) { j["maxTicketPrise"] = 9; },
     "maxTicketPrise is not a known field"},
    {"min above max", kGameTable,
     [](json& j) {
       // Both prices are set, so the expected text does not depend on the shipped ones. Each is at
       // least 1 and passes on its own, which leaves the comparison between the two as the rule
       // that fails.
       j["minTicketPrice"] = 5;
       j["maxTicketPrice"] = 3;
     },
     "maxTicketPrice is 3, below minTicketPrice 5"},
    {"price not positive", kGameTable, [](json& j) { j["minTicketPrice"] = 0; },
     "minTicketPrice is 0, must be at least 1"},
    {"no ad offers", kGameTable, [](json& j) { j["nrAvailableAds"] = 0; },
     "nrAvailableAds is 0, must be at least 1"},
    {"negative genre bonus", kGameTable, [](json& j) { j["adGenreBonus"] = -1; },
     "adGenreBonus is -1, must be at least 0"},
    {"no money drops", kGameTable, [](json& j) { j["moneyDropAmounts"] = json::array(); },
     "moneyDropAmounts is empty"},
    {"worthless money drop", kGameTable,
     [](json& j) {
       // The braces build the JSON list [100, 20]. The first amount passes the lower bound of 50
       // and the second does not, so the message has to name index 1, which shows that the check
       // goes beyond the first element.
       j["moneyDropAmounts"] = {100, 20};
     },
     "moneyDropAmounts[1] is 20, must be at least 50"},
    {"drop not a number", kGameTable, [](json& j) { j["moneyDropAmounts"] = {"x"}; },
     "moneyDropAmounts[0] must be a whole number, not the text \"x\""},
    {"drops not a list", kGameTable, [](json& j) { j["moneyDropAmounts"] = 100; },
     "moneyDropAmounts must be a list, not 100"},
    {"hype events never", kGameTable, [](json& j) { j["hoursMeanHypeEvent"] = 0; },
     "hoursMeanHypeEvent is 0, must be at least 1"},
    {"press events slower than the catch-up cap", kGameTable,
     [](json& j) { j["hoursMeanHypeEvent"] = 3; },
     "hoursMeanHypeEvent 3 is not shorter than the catch-up cap of 120 game hours (108 per real "
     "hour with every time boost): press events could never fire"},
    // Two hours fit the cap at the base speed (90 game hours) but not with the boosts running.
    {"press events that stop while the boosts run", kGameTable,
     [](json& j) { j["hoursMeanHypeEvent"] = 2; },
     "hoursMeanHypeEvent 2 is not shorter than the catch-up cap of 120 game hours (108 per real "
     "hour with every time boost): press events could never fire"},
    {"an ultra boost past the backlog", kGameTable,
     [](json& j) {
       // Tests the border itself. With the ultra boost below, a real hour passes 120 game hours,
       // so a mean of 1 hour makes 1 x 120 = 120, which is not shorter than the cap of 120 and is
       // refused. At the shipped boosts the same hour gives 1 x 108 = 108 and fits, while the 2
       // hours of the row above give 216.
       j["hoursMeanHypeEvent"] = 1;
       // Only the ultra boost is raised, and the rate in the message goes from 108 to 120. The
       // rule is thus checked with the boosts counted in and not at the base speed.
       j["timeBoostUltra"] = 42;
     },
     "hoursMeanHypeEvent 1 is not shorter than the catch-up cap of 120 game hours (120 per real "
     "hour with every time boost): press events could never fire"},
    {"a boost that slows the clock", kGameTable, [](json& j) { j["timeBoostHigh"] = -30; },
     "timeBoostHigh is -30, must be at least 0"},
    {"a boost missing", kGameTable, [](json& j) { j.erase("timeBoostLow"); },
     "timeBoostLow is missing"},
    {"a pass with no time in a frame", kGameTable,
     [](json& j) { j["passFrameBudgetMilliseconds"] = 0; },
     "passFrameBudgetMilliseconds is 0, must be at least 1"},
    {"a summary after every absence", kGameTable, [](json& j) { j["awaySummaryMinutes"] = 0; },
     "awaySummaryMinutes is 0, must be at least 1"},
    {"clock pass of no hours", kGameTable, [](json& j) { j["maxTimeCalculationSteps"] = -4; },
     "maxTimeCalculationSteps is -4, must be at least 1"},
    {"names of no characters", kGameTable, [](json& j) { j["maxNameLength"] = 0; },
     "maxNameLength is 0, must be at least 1"},
    {"double taps before the first", kGameTable, [](json& j) { j["doubleTapSeconds"] = -0.4; },
     "doubleTapSeconds is -0.4, must be at least 0"},
    {"a box office of no rows", kGameTable, [](json& j) { j["boxOfficeRows"] = 0; },
     "boxOfficeRows is 0, must be at least 1"},
    {"a home market that takes money away", kGameTable,
     [](json& j) { j["homeGrossingReach"] = -0.1; }, "homeGrossingReach is negative"},
    {"no date for internet campaigns", kGameTable, [](json& j) { j.erase("internetUnlockTime"); },
     "internetUnlockTime is missing"},
    {"no outside links", kGameTable, [](json& j) { j.erase("links"); }, "links is missing"},
    {"a link that is not a web address", kGameTable,
     [](json& j) { j["links"]["privacy"] = "file:///etc/passwd"; },
     "links.privacy \"file:///etc/passwd\" must be a web address starting with https://"},
    {"a plain web link", kGameTable,
     [](json& j) { j["links"]["chat"] = "http://chat.example.org"; },
     "links.chat \"http://chat.example.org\" must be a web address starting with https://"},
    {"a web link with a line break", kGameTable,
     [](json& j) { j["links"]["chat"] = "https://chat.example.org/ --x"; },
     "links.chat \"https://chat.example.org/ --x\" must be a web address starting with https://"},
    {"a web link without a host", kGameTable, [](json& j) { j["links"]["privacy"] = "https://"; },
     "links.privacy \"https://\" must be a web address starting with https://"},
    {"a mail address that adds a recipient", kGameTable,
     [](json& j) { j["links"]["email"] = "hello@kinotrove.example?cc=someone@example.org"; },
     "links.email \"hello@kinotrove.example?cc=someone@example.org\" must be a mail address such "
     "as name@example.org"},
    {"a mail address that is a link", kGameTable,
     [](json& j) { j["links"]["email"] = "mailto:hello@kinotrove.example"; },
     "links.email \"mailto:hello@kinotrove.example\" must be a mail address such as "
     "name@example.org"},
    {"a mail address without a domain", kGameTable, [](json& j) { j["links"]["email"] = "hello@"; },
     "links.email \"hello@\" must be a mail address such as name@example.org"},
    {"a mail address of two", kGameTable,
     [](json& j) { j["links"]["email"] = "a@example.org,b@example.org"; },
     "links.email \"a@example.org,b@example.org\" must be a mail address such as name@example.org"},
    {"an unknown link", kGameTable, [](json& j) { j["links"]["shop"] = "https://example.org"; },
     "links.shop is not a known field"},

    {"no level curve", kGameTable, [](json& j) { j.erase("level"); }, "level is missing"},
    {"a level curve without bands", kGameTable, [](json& j) { j["level"]["bands"] = json::array(); },
     "level.bands must hold at least one band"},
    {"a level band without its exponent", kGameTable,
     [](json& j) { j["level"]["bands"][1].erase("exponent"); }, "level.bands[1].exponent is missing"},
    {"the first level band not from 0", kGameTable,
     [](json& j) { j["level"]["bands"][0]["from"] = 10; }, "level.bands[0].from must be 0: the first band starts at 0"},
    {"level bands out of order", kGameTable,
     [](json& j) { j["level"]["bands"][2]["from"] = 1000; }, "level.bands[2].from is 1000, must be above 25000"},
    {"a level band dividing by 0", kGameTable,
     [](json& j) { j["level"]["bands"][1]["divisor"] = 0; }, "level.bands[1].divisor is 0, must be above 0"},
    {"a level band that lets the level fall", kGameTable,
     [](json& j) { j["level"]["bands"][2]["base"] = 2; },
     "level.bands[2].base lets the level fall where the band starts, at 200000$"},
    {"no level-up block", kGameTable, [](json& j) { j.erase("levelUp"); }, "levelUp is missing"},
    {"level-up bonus as text", kGameTable, [](json& j) { j["levelUp"]["steepBase"] = "9000"; },
     "levelUp.steepBase must be a whole number, not the text \"9000\""},
    {"level-up bonus taken away", kGameTable, [](json& j) { j["levelUp"]["slowPerLevel"] = -100; },
     "levelUp.slowPerLevel is -100, must be at least 0"},
    {"a crystal on every level", kGameTable, [](json& j) { j["levelUp"]["crystalEvery"] = 1; },
     "levelUp.crystalEvery is 1, must be at least 2"},
    {"a crystal level before the first level-up", kGameTable,
     [](json& j) {
       // Level 2 is the lowest level allowed, so the first entry passes and the second is the one
       // reported. The message gives the index within the list, here 1.
       j["levelUp"]["crystalLevels"] = {2, 1};
     },
     "levelUp.crystalLevels[1] must be a level of at least 2, not 1"},
    {"crystal levels not a list", kGameTable, [](json& j) { j["levelUp"]["crystalLevels"] = 10; },
     "levelUp.crystalLevels must be a list, not 10"},

    {"no market block", kGameTable, [](json& j) { j.erase("market"); }, "market is missing"},
    {"market price factor as text", kGameTable, [](json& j) { j["market"]["priceLow"] = "0.95"; },
     "market.priceLow must be a number, not the text \"0.95\""},
    {"market prices drawn backwards", kGameTable, [](json& j) { j["market"]["priceHigh"] = 0.9; },
     "market.priceHigh is 0.9, must be at least 0.95"},
    {"no classic gap to draw", kGameTable, [](json& j) { j["market"]["classicGapEndHours"] = 48; },
     "market.classicGapEndHours is 48, must be at least 49"},
    {"an offer window that closes before it opens", kGameTable,
     [](json& j) { j["market"]["offerWindowHours"] = 1; },
     "market.offerWindowHours is 1, must be at least 2"},
    {"market field missing", kGameTable, [](json& j) { j["market"].erase("classicOffers"); },
     "market.classicOffers is missing"},
    {"no press block", kGameTable, [](json& j) { j.erase("press"); }, "press is missing"},
    {"bad press more than always", kGameTable, [](json& j) { j["press"]["badPercent"] = 101; },
     "press.badPercent is 101, must be from 0 to 100"},
    {"good press taking hype", kGameTable, [](json& j) { j["press"]["goodLow"] = -0.05; },
     "press.goodLow is -0.05, must be at least 0"},
    {"press offset with nothing to draw", kGameTable,
     [](json& j) { j["press"]["jitterEnd"] = -18; },
     "press.jitterEnd is -18, must be at least -17"},
    {"press step as a fraction", kGameTable, [](json& j) { j["press"]["jitterStepSeconds"] = 1.5; },
     "press.jitterStepSeconds must be a whole number, not 1.5"},
    {"unknown press field", kGameTable, [](json& j) { j["press"]["goodPercent"] = 70; },
     "press.goodPercent is not a known field"},

    {"no ad offer block", kGameTable, [](json& j) { j.erase("adOffers"); }, "adOffers is missing"},
    {"ad audience range missing", kGameTable,
     [](json& j) { j["adOffers"]["largeAudience"].erase("to"); },
     "adOffers.largeAudience.to is missing"},
    {"ad audience factor as text", kGameTable,
     [](json& j) { j["adOffers"]["smallAudience"]["factor"] = "1.2"; },
     "adOffers.smallAudience.factor must be a number, not the text \"1.2\""},
    {"ad contract with no days to draw", kGameTable,
     [](json& j) { j["adOffers"]["shortDays"]["to"] = 3; },
     "adOffers.shortDays.to is 3, must be at least 4"},
    {"ad duration bonus taking pay", kGameTable,
     [](json& j) { j["adOffers"]["mediumDays"]["bonus"] = -0.1; },
     "adOffers.mediumDays.bonus is -0.1, must be at least 0"},
    {"ad seats rounded to nothing", kGameTable, [](json& j) { j["adOffers"]["seatStep"] = 0; },
     "adOffers.seatStep is 0, must be at least 1"},
    {"ad pay as a fraction of a step", kGameTable, [](json& j) { j["adOffers"]["payStep"] = 2.5; },
     "adOffers.payStep must be a whole number, not 2.5"},

    {"no licensing block", kGameTable, [](json& j) { j.erase("licensing"); },
     "licensing is missing"},
    {"a sales curve longer than its table", kGameTable,
     [](json& j) { j["licensing"]["lastCurveDay"] = 60; },
     "licensing.lastCurveDay is 60, must be from 0 to 59"},
    {"trickle share as text", kGameTable, [](json& j) { j["licensing"]["trickleHigh"] = "0.0028"; },
     "licensing.trickleHigh must be a number, not the text \"0.0028\""},
    {"trickle drawn backwards", kGameTable, [](json& j) { j["licensing"]["trickleHigh"] = 0.001; },
     "licensing.trickleHigh is 0.001, must be at least 0.002"},
    {"trickle on more than every day", kGameTable,
     [](json& j) { j["licensing"]["tricklePercent"] = 130; },
     "licensing.tricklePercent is 130, must be from 0 to 100"},

    // game.json reputation: the factor on grosses, pay and prizes.
    {"no reputation block", kGameTable, [](json& j) { j.erase("reputation"); },
     "reputation is missing"},
    {"reputation field missing", kGameTable, [](json& j) { j["reputation"].erase("weight"); },
     "reputation.weight is missing"},
    {"reputation exponent as text", kGameTable,
     [](json& j) { j["reputation"]["exponent"] = "0.45"; },
     "reputation.exponent must be a number, not the text \"0.45\""},
    {"a factor that falls with reputation", kGameTable,
     [](json& j) { j["reputation"]["weight"] = -0.1; },
     "reputation.weight is -0.1, must be at least 0"},
    {"a reputation factor of 0 at the start", kGameTable,
     [](json& j) { j["reputation"]["base"] = 0; }, "reputation.base is 0, must be above 0"},
    {"reputation that counts for nothing", kGameTable,
     [](json& j) { j["reputation"]["exponent"] = 0; }, "reputation.exponent is 0, must be above 0"},
    {"unknown reputation field", kGameTable, [](json& j) { j["reputation"]["scale"] = 1; },
     "reputation.scale is not a known field"},

    // game.json inflation: the price index.
    {"no inflation block", kGameTable, [](json& j) { j.erase("inflation"); },
     "inflation is missing"},
    {"inflation as a percent text", kGameTable, [](json& j) { j["inflation"]["perYear"] = "7%"; },
     "inflation.perYear must be a number, not the text \"7%\""},
    {"prices falling every year", kGameTable, [](json& j) { j["inflation"]["perYear"] = -0.07; },
     "inflation.perYear is -0.07, must be at least 0"},
    {"unknown inflation field", kGameTable, [](json& j) { j["inflation"]["perMonth"] = 0.01; },
     "inflation.perMonth is not a known field"},

    // game.json crew: cast candidates' skill steps and pay.
    {"no crew block", kGameTable, [](json& j) { j.erase("crew"); }, "crew is missing"},
    {"crew pay range missing", kGameTable, [](json& j) { j["crew"].erase("directorPay"); },
     "crew.directorPay is missing"},
    {"crew pay as a fraction", kGameTable, [](json& j) { j["crew"]["actorPay"]["low"] = 8000.5; },
     "crew.actorPay.low must be a whole number, not 8000.5"},
    {"crew pay drawn backwards", kGameTable, [](json& j) { j["crew"]["directorPay"]["high"] = 5999; },
     "crew.directorPay.high is 5999, must be at least 6000"},
    {"negative pay", kGameTable, [](json& j) { j["crew"]["actorPay"]["low"] = -1; },
     "crew.actorPay.low is -1, must be at least 0"},
    {"skill steps drawn backwards", kGameTable, [](json& j) { j["crew"]["stepHigh"] = 0.01; },
     "crew.stepHigh is 0.01, must be at least 0.05"},
    {"negative skill steps", kGameTable, [](json& j) { j["crew"]["skillSteps"] = -1; },
     "crew.skillSteps is -1, must be at least 0"},
    {"salaries in steps of 0 dollars", kGameTable, [](json& j) { j["crew"]["payStep"] = 0; },
     "crew.payStep is 0, must be at least 1"},
    {"unknown crew pay field", kGameTable, [](json& j) { j["crew"]["actorPay"]["mid"] = 9000; },
     "crew.actorPay.mid is not a known field"},

    // food.json storage: enlarging the snack storage.
    {"no production block", kGameTable, [](json& j) { j.erase("production"); },
     "production is missing"},
    {"a production that ends before it starts", kGameTable,
     [](json& j) { j["production"]["timeSpreadLow"] = 0; },
     "production.timeSpreadLow is 0, must be above 0"},
    {"a production time drawn backwards", kGameTable,
     [](json& j) { j["production"]["timeSpreadHigh"] = 0.5; },
     "production.timeSpreadHigh is 0.5, must be at least 0.9"},
    {"a refund above the budget", kGameTable, [](json& j) { j["production"]["refundShare"] = 1.5; },
     "production.refundShare is 1.5, must be from 0 and at most 1"},
    {"a production time exponent as text", kGameTable,
     [](json& j) { j["production"]["timeExponent"] = "0.7"; },
     "production.timeExponent must be a number, not the text \"0.7\""},
    {"no storage block", kFoodTable, [](json& j) { j.erase("storage"); }, "storage is missing"},
    {"storage field missing", kFoodTable, [](json& j) { j["storage"].erase("priceExponent"); },
     "storage.priceExponent is missing"},
    {"storage growth dividing by 0", kFoodTable, [](json& j) { j["storage"]["growthBlock"] = 0; },
     "storage.growthBlock is 0, must be above 0"},
    {"storage growing in steps of nothing", kFoodTable,
     [](json& j) { j["storage"]["growthUnit"] = 0; }, "storage.growthUnit is 0, must be at least 1"},
    {"storage shrinking as it grows", kFoodTable,
     [](json& j) { j["storage"]["growthPerBlock"] = -70; },
     "storage.growthPerBlock is -70, must be at least 0"},
    {"storage price paid to the player", kFoodTable,
     [](json& j) { j["storage"]["priceScale"] = -0.08; },
     "storage.priceScale is -0.08, must be at least 0"},
    {"storage price unit as a fraction", kFoodTable,
     [](json& j) { j["storage"]["priceUnit"] = 0.5; },
     "storage.priceUnit must be a whole number, not 0.5"},
    {"unknown storage field", kFoodTable, [](json& j) { j["storage"]["capacity"] = 250; },
     "storage.capacity is not a known field"},

    // Food.
    {"food index off its position", kFoodTable, [](json& j) { j["foodItems"][3]["index"] = 5; },
     "foodItems[3].index is 5, expected 3"},
    {"food unlock level falls", kFoodTable,
     [](json& j) {
       // Puts item 3 one level below item 2: if item 2 unlocks at 5, item 3 gets 4. The explicit
       // get is needed because a json value has no arithmetic of its own. The message quotes both
       // shipped levels, so this row leaves the text open and MessagesOfValueDependentRules checks
       // it in full.
       j["foodItems"][3]["unlockLevel"] = j["foodItems"][2]["unlockLevel"].get<int>() - 1;
     },
     nullptr},
    {"one food item at level 1", kFoodTable, [](json& j) { j["foodItems"][1]["unlockLevel"] = 2; },
     "foodItems has 1 item(s) at unlockLevel 1, expected at least 2"},
    {"food sale share above 1", kFoodTable,
     [](json& j) { j["foodItems"][0]["maxPercentageSell"] = 1.5; },
     "foodItems[0].maxPercentageSell is 1.5, must be above 0 and at most 1"},
    {"food sale share 0", kFoodTable, [](json& j) { j["foodItems"][0]["maxPercentageSell"] = 0; },
     "foodItems[0].maxPercentageSell is 0, must be above 0 and at most 1"},
    {"food target off the 10-cent grid", kFoodTable,
     [](json& j) { j["foodItems"][2]["centSellTargetPrice"] = 355; },
     "foodItems[2].centSellTargetPrice is 355, must be a multiple of 10 from 30 to 2030"},
    {"food start price below 0", kFoodTable,
     [](json& j) { j["foodItems"][2]["centSellTargetPrice"] = 20; },
     "foodItems[2].centSellTargetPrice is 20, must be a multiple of 10 from 30 to 2030"},
    {"negative food buy price", kFoodTable, [](json& j) { j["foodItems"][1]["centBuyPrice"] = -1; },
     "foodItems[1].centBuyPrice is -1, must be at least 0"},
    {"food without icon", kFoodTable, [](json& j) { j["foodItems"][4].erase("iconName"); },
     "foodItems[4].iconName is missing"},
    {"food with empty name", kFoodTable, [](json& j) { j["foodItems"][4]["itemName"] = ""; },
     "foodItems[4].itemName is empty"},
    {"food item not an object", kFoodTable, [](json& j) { j["foodItems"][2] = 7; },
     "foodItems[2] must be an object, not 7"},

    // Upgrades.
    {"upgrade index twice", kUpgradeTable,
     [](json& j) { j["upgradeItems"][2]["index"] = j["upgradeItems"][0]["index"]; }, nullptr},
    {"unknown upgrade type", kUpgradeTable,
     [](json& j) { j["upgradeItems"][1]["upgradeType"] = "SOFA"; },
     "upgradeItems[1].upgradeType is \"SOFA\", expected SEATS, SCREEN, LOBBY or PROJECTOR"},
    {"upgrade type as a number", kUpgradeTable,
     [](json& j) { j["upgradeItems"][1]["upgradeType"] = 1; },
     "upgradeItems[1].upgradeType must be a text, not 1"},
    {"half a seat", kUpgradeTable,
     [](json& j) {
       // The type is set along with the amount because the lower bound depends on it: seats need
       // at least 1, the other rule only asks for more than 0. Without this the row would depend
       // on which type the first shipped upgrade has.
       j["upgradeItems"][0]["upgradeType"] = "SEATS";
       // Half a seat is above 0, so it would satisfy the rule of the next row. Only the seat rule
       // can refuse it.
       j["upgradeItems"][0]["upgradeAmount"] = 0.5;
     },
     "upgradeItems[0].upgradeAmount is 0.5, must be at least 1 seat"},
    {"upgrade with no effect", kUpgradeTable,
     [](json& j) {
       // Chooses a type that is not counted in seats, so that the general rule and its wording are
       // reached instead of "at least 1 seat".
       j["upgradeItems"][0]["upgradeType"] = "SCREEN";
       j["upgradeItems"][0]["upgradeAmount"] = 0;
     },
     "upgradeItems[0].upgradeAmount is 0, must be above 0"},
    {"negative upgrade price", kUpgradeTable,
     [](json& j) { j["upgradeItems"][0]["upgradePrice"] = -10; },
     "upgradeItems[0].upgradePrice is -10, must be at least 0"},
    {"upgrade level 0", kUpgradeTable, [](json& j) { j["upgradeItems"][0]["unlockLevel"] = 0; },
     "upgradeItems[0].unlockLevel is 0, must be at least 1"},
    {"no modernization", kUpgradeTable, [](json& j) { j.erase("modernization"); },
     "modernization is missing"},
    {"modernization from level 0", kUpgradeTable,
     [](json& j) { j["modernization"]["unlockLevel"] = 0; },
     "modernization.unlockLevel is 0, must be at least 1"},
    {"modernization price falling", kUpgradeTable,
     [](json& j) { j["modernization"]["costPerLevel"] = -5000; },
     "modernization.costPerLevel is -5000, must be at least 0"},
    {"modernization price flat to the power 0", kUpgradeTable,
     [](json& j) { j["modernization"]["costExponent"] = 0; },
     "modernization.costExponent is 0, must be above 0"},
    {"modernization rounded to 0 dollars", kUpgradeTable,
     [](json& j) { j["modernization"]["costUnit"] = 0; },
     "modernization.costUnit is 0, must be at least 1"},
    {"free first modernization", kUpgradeTable,
     [](json& j) { j["modernization"]["costBase"] = 5000; },
     "modernization.costBase is 5000, must be at least costUnit (10000)"},
    {"unknown modernization field", kUpgradeTable, [](json& j) { j["modernization"]["bonus"] = 1; },
     "modernization.bonus is not a known field"},

    // Advertisers.
    {"advertiser ID off its position", kAdvertiserTable,
     [](json& j) { j["companyItems"][4]["ID"] = 9; }, "companyItems[4].ID is 9, expected 4"},
    {"favourite genre beyond horror", kAdvertiserTable,
     [](json& j) { j["companyItems"][0]["favGenre2"] = 9; },
     "companyItems[0].favGenre2 is 9, expected a genre from 0 to 8"},
    {"favourite genre none", kAdvertiserTable,
     [](json& j) { j["companyItems"][3]["favGenre1"] = -1; },
     "companyItems[3].favGenre1 is -1, expected a genre from 0 to 8"},
    {"no advertisers", kAdvertiserTable, [](json& j) { j["companyItems"] = json::array(); },
     "companyItems holds 0 items, expected at least 1"},

    // Countries.
    {"five countries", kCountryTable, [](json& j) { j["config"].erase(5); },
     "config holds 5 items, expected exactly 6"},
    {"seven countries", kCountryTable, [](json& j) { j["config"].push_back(j["config"][0]); },
     "config holds 7 items, expected exactly 6"},
    {"country step of nothing", kCountryTable, [](json& j) { j["config"][2]["salePercBonus"] = 0; },
     "config[2].salePercBonus is 0, must be above 0 and at most 1"},
    {"box-office share above 1", kCountryTable,
     [](json& j) { j["config"][1]["grossingPerc"] = 1.2; },
     "config[1].grossingPerc is 1.2, must be from 0 and at most 1"},
    {"negative country price", kCountryTable, [](json& j) { j["config"][1]["unlockPrice"] = -5; },
     "config[1].unlockPrice is -5, must be at least 0"},

    {"no step price", kCountryTable, [](json& j) { j.erase("stepPrice"); }, "stepPrice is missing"},
    {"step price exponent as text", kCountryTable,
     [](json& j) { j["stepPrice"]["exponent"] = "1.18"; },
     "stepPrice.exponent must be a number, not the text \"1.18\""},
    {"step price falling with the steps", kCountryTable,
     [](json& j) { j["stepPrice"]["scale"] = -0.01; },
     "stepPrice.scale is -0.01, must be at least 0"},
    {"step price rounded to 0 dollars", kCountryTable, [](json& j) { j["stepPrice"]["unit"] = 0; },
     "stepPrice.unit is 0, must be at least 1"},
    {"a first step that rounds to nothing", kCountryTable,
     [](json& j) { j["stepPrice"]["base"] = 400; },
     "stepPrice.base is 400, must be at least unit (1000)"},

    // Campaigns.
    {"three campaigns", kCampaignTable, [](json& j) { j["campaigns"].erase(3); },
     "campaigns holds 3 items, expected at least 4"},
    {"campaign of no hours", kCampaignTable,
     [](json& j) { j["campaigns"][0]["campaignDuration"] = 0; },
     "campaigns[0].campaignDuration is 0, must be at least 1"},
    {"campaign lowering hype", kCampaignTable,
     [](json& j) { j["campaigns"][0]["campaignBonus"] = -0.1; },
     "campaigns[0].campaignBonus is -0.1, must be at least 0"},

    // Budget.
    {"fourteen budget items", kBudgetTable, [](json& j) { j["budgetItemConfig"].erase(14); },
     "budgetItemConfig holds 14 items, expected exactly 15"},
    {"budget categories out of order", kBudgetTable,
     [](json& j) { std::swap(j["budgetItemConfig"][4], j["budgetItemConfig"][5]); },
     "budgetItemConfig[4].category is 1, expected 0 (five items per category, in order)"},
    {"budget category 3", kBudgetTable, [](json& j) { j["budgetItemConfig"][14]["category"] = 3; },
     "budgetItemConfig[14].category is 3, expected 2 (five items per category, in order)"},
    {"first budget item locked", kBudgetTable,
     [](json& j) { j["budgetItemConfig"][5]["repRequirement"] = 10; },
     "budgetItemConfig[5].repRequirement is 10, the first item of a category must be 0"},
    {"budget cost not rising", kBudgetTable,
     [](json& j) { j["budgetItemConfig"][2]["itemCost"] = j["budgetItemConfig"][1]["itemCost"]; },
     nullptr},

    // Theatres.
    {"theatre ID 0", kTheatreTable, [](json& j) { j["allTheatres"][0]["theatreID"] = 0; },
     "allTheatres[0].theatreID is 0, must be at least 1"},
    {"theatre ID twice", kTheatreTable,
     [](json& j) { j["allTheatres"][1]["theatreID"] = j["allTheatres"][0]["theatreID"]; }, nullptr},
    {"theatre without seats", kTheatreTable, [](json& j) { j["allTheatres"][0]["nrSeats"] = 0; },
     "allTheatres[0].nrSeats is 0, must be at least 1"},
    {"more theatres than markers", kTheatreTable,
     [](json& j) {
       // Fills the list up to 6 theatres, one over the limit of 5, however many the shipped table
       // has. With 3 shipped theatres it would add the IDs 90, 91 and 92. The condition reads the
       // size again on every turn, so the loop ends once the sixth is in.
       for (int id = 90; j["allTheatres"].size() < 6; ++id) {
         // A copy and not a reference, so that the new ID does not overwrite the one of theatre 0.
         json extra = j["allTheatres"][0];
         // Each copy gets its own number, as a repeated theatreID is an error of its own and could
         // be reported instead of the count. The shipped IDs have to stay clear of the numbers
         // used here.
         extra["theatreID"] = id;
         j["allTheatres"].push_back(extra);
       }
     },
     "allTheatres holds 6 items, expected at most 5"},

    // awards.json ceremony: the company's chances.
    {"no ceremony block", kAwardTable, [](json& j) { j.erase("ceremony"); },
     "ceremony is missing"},
    {"ceremony chance missing", kAwardTable, [](json& j) { j["ceremony"].erase("scriptChance"); },
     "ceremony.scriptChance is missing"},
    {"acting chance above certain", kAwardTable,
     [](json& j) { j["ceremony"]["actingChance"] = 101; },
     "ceremony.actingChance is 101, must be from 0 to 100"},
    {"negative movie chance", kAwardTable, [](json& j) { j["ceremony"]["greatChance"] = -1; },
     "ceremony.greatChance is -1, must be from 0 to 100"},
    {"chance as a fraction", kAwardTable, [](json& j) { j["ceremony"]["directionChance"] = 0.25; },
     "ceremony.directionChance must be a whole number, not 0.25"},
    {"great movies rated below good ones", kAwardTable,
     [](json& j) { j["ceremony"]["greatRating"] = 30; },
     "ceremony.greatRating is 30, must be at least 35"},
    {"craft draw shrinking with the budget", kAwardTable,
     [](json& j) { j["ceremony"]["craftPerLevel"] = -8; },
     "ceremony.craftPerLevel is -8, must be at least 0"},
    {"prizes rounded to nothing", kAwardTable, [](json& j) { j["ceremony"]["prizeRound"] = 0; },
     "ceremony.prizeRound is 0, must be above 0"},
    {"prizes paid in units of 0 dollars", kAwardTable,
     [](json& j) { j["ceremony"]["prizeUnit"] = 0; }, "ceremony.prizeUnit is 0, must be at least 1"},
    {"unknown ceremony field", kAwardTable, [](json& j) { j["ceremony"]["rivalChance"] = 5; },
     "ceremony.rivalChance is not a known field"},

    // Awards.
    {"six award categories", kAwardTable, [](json& j) { j["awards"].erase(0); },
     "awards holds 6 items, expected exactly 7"},
    {"unknown award", kAwardTable,
     [](json& j) { j["awards"][2]["categoryName"] = "Best Catering"; },
     "awards[2].categoryName is \"Best Catering\", not one of the seven award categories"},
    {"award twice", kAwardTable,
     [](json& j) { j["awards"][1]["categoryName"] = j["awards"][0]["categoryName"]; }, nullptr},
    {"award without sprite field", kAwardTable, [](json& j) { j["awards"][0].erase("catSprite"); },
     "awards[0].catSprite is missing"},

    // Shop.
    {"pack sold twice", kShopTable,
     [](json& j) { j["moneyPacks"][1]["productID"] = j["moneyPacks"][0]["productID"]; }, nullptr},
    {"no room for any save", kSaveTable, [](json& j) { j["maxSaveFileBytes"] = 0; },
     "maxSaveFileBytes is 0, must be at least 1"},
    {"backup never flushed", kSaveTable, [](json& j) { j["backupFlushSeconds"] = -1; },
     "backupFlushSeconds is -1, must be at least 1"},
    {"no modernization kept", kSaveTable, [](json& j) { j["maxModLevel"] = 0; },
     "maxModLevel is 0, must be at least 1"},
    {"pack worth nothing", kShopTable, [](json& j) { j["moneyPacks"][0]["packFactor"] = 0; },
     "moneyPacks[0].packFactor is 0, must be above 0"},
    {"pack shrinking with the level", kShopTable,
     [](json& j) { j["pack"]["levelFraction"] = -0.001; }, nullptr},
    {"pack without its level fraction", kShopTable,
     [](json& j) { j["pack"].erase("levelFraction"); }, "pack.levelFraction is missing"},
    {"time boost sold as a pack", kShopTable,
     [](json& j) { j["moneyPacks"][0]["productID"] = j["timeMachineProductID"]; }, nullptr},

    // The snack market.
    {"no snack market", kFoodTable, [](json& j) { j.erase("market"); }, "market is missing"},
    {"amounts on no grid", kFoodTable, [](json& j) { j["market"]["amountGrid"] = 0; },
     "market.amountGrid is 0, must be at least 1"},
    {"a price step above the highest price", kFoodTable,
     [](json& j) { j["market"]["maxPriceCents"] = 5; },
     "market.maxPriceCents is 5, must be at least 10"},

    // Shows.
    {"a slot without a reference price", kShowTable, [](json& j) { j["referencePrices"].erase(4); },
     "referencePrices holds 4 items, expected exactly 5"},
    {"genres out of order", kShowTable,
     [](json& j) { std::swap(j["genreSlotBonus"][0], j["genreSlotBonus"][1]); },
     "genreSlotBonus[0].genre must be COMEDY: the genres go in their order"},
    {"a genre without its five slots", kShowTable,
     [](json& j) { j["genreSlotBonus"][8]["slots"].erase(0); },
     "genreSlotBonus[8].slots holds 4 items, expected exactly 5"},
    {"rating steps not falling", kShowTable, [](json& j) { j["ratingSteps"][1]["minRating"] = 60; },
     "ratingSteps[1].minRating must be below the step before it"},
    {"no share of the audience", kShowTable, [](json& j) { j["shareFactors"] = json::array(); },
     "shareFactors holds 0 items, expected at least 1"},

    // Tower.
    {"a storey with a theatre and doors", kTowerTable,
     [](json& j) { j["storeys"][0]["theatreID"] = 7; },
     "storeys[0] must hold either a theatreID or doors"},
    {"a theatre on two storeys", kTowerTable, [](json& j) { j["storeys"][3]["theatreID"] = 1; },
     "storeys[3].theatreID is 1, already on another storey"},
    {"a lock without its sign", kTowerTable, [](json& j) { j["storeys"][8].erase("lockText"); },
     "storeys[8].lockText is missing"},
    {"one kind of visitor", kTowerTable,
     [](json& j) { j["visitors"]["templates"] = json::array({j["visitors"]["templates"][0]}); },
     "visitors.templates holds 1 items, expected at least 2"},
    {"visitors faster to come than the range allows", kTowerTable,
     [](json& j) { j["visitors"]["spawnMax"] = 1; },
     "visitors.spawnMax must not be below spawnMin"},
    {"a visitor standing still", kTowerTable,
     [](json& j) { j["visitors"]["templates"][2]["baseSpeed"] = 0; },
     "visitors.templates[2].baseSpeed is 0, must be above 0"},
    {"a stay that ends before it begins", kTowerTable,
     [](json& j) { j["visitors"]["stay"]["max"] = 10; },
     "visitors.stay.max is 10, must be at least 20"},
    {"short stays longer than their end", kTowerTable,
     [](json& j) { j["visitors"]["stay"]["shortMax"] = 1; },
     "visitors.stay.shortMax is 1, must be at least 2"},
    {"visitors who never come down", kTowerTable,
     [](json& j) { j["visitors"]["stay"]["groundFloorChance"] = 140; },
     "visitors.stay.groundFloorChance is 140, must be from 0 to 100"},
    {"a visitor standing still by pace", kTowerTable,
     [](json& j) { j["visitors"]["slowestPace"] = 0; },
     "visitors.slowestPace is 0, must be above 0 and at most 1"},
    {"drops in steps of nothing", kTowerTable, [](json& j) { j["visitors"]["drop"]["step"] = 0; },
     "visitors.drop.step is 0, must be at least 1"},
    {"a drop spread drawn backwards", kTowerTable,
     [](json& j) { j["visitors"]["drop"]["spreadHigh"] = 0.5; },
     "visitors.drop.spreadHigh is 0.5, must be at least 0.8"},
    {"drop rules missing", kTowerTable, [](json& j) { j["visitors"].erase("drop"); },
     "visitors.drop is missing"},
    {"the car starting above the roof", kTowerTable,
     [](json& j) { j["visitors"]["elevatorStartFloor"] = 10; },
     "visitors.elevatorStartFloor is above the top storey"},

    // Movie quality.
    {"quality field missing", kQualityTable, [](json& j) { j.erase("licensingPerBudget"); },
     "licensingPerBudget is missing"},
    {"quality block missing", kQualityTable, [](json& j) { j.erase("budget"); },
     "budget is missing"},
    {"script grade as text", kQualityTable, [](json& j) { j["scriptFactors"]["A"] = "x"; },
     "scriptFactors.A must be a number, not the text \"x\""},
    {"crew fit not an object", kQualityTable, [](json& j) { j["crewFitBonus"] = json::array(); },
     "crewFitBonus must be an object, not an array"},
    {"hit divisor as text", kQualityTable, [](json& j) { j["hit"]["divisorFrom"] = "5"; },
     "hit.divisorFrom must be a whole number, not the text \"5\""},
    {"no hit divisor to draw", kQualityTable, [](json& j) { j["hit"]["divisorTo"] = 5; },
     "hit.divisorTo is 5, must be at least 6"},
    {"flop chance above certain", kQualityTable, [](json& j) { j["flop"]["chancePercent"] = 140; },
     "flop.chancePercent is 140, must be from 0 to 100"},
    {"flop divisor 0", kQualityTable, [](json& j) { j["flop"]["divisor"] = 0; },
     "flop.divisor is 0, must be at least 1"},
    {"gross spread reversed", kQualityTable, [](json& j) { j["gross"]["spreadHigh"] = 0.5; },
     "gross.spreadHigh is 0.5, must be at least 0.95"},
    {"budget weighed by nothing", kQualityTable, [](json& j) { j["budget"]["weightDivisor"] = 0; },
     "budget.weightDivisor is 0, must be above 0"},
    {"budget cushion as a fraction", kQualityTable, [](json& j) { j["budget"]["cushion"] = 0.5; },
     "budget.cushion must be a whole number, not 0.5"},
    {"script grades out of order", kQualityTable,
     [](json& j) { j["script"]["grades"][2]["from"] = 41; },
     "script.grades[2].from must be below the step before it"},
    {"no cast grade", kQualityTable, [](json& j) { j["cast"]["grades"] = json::array(); },
     "cast.grades holds 0 items, expected at least 1"},
    {"a nameless lowest grade", kQualityTable, [](json& j) { j["cast"]["lowestGrade"] = ""; },
     "cast.lowestGrade is empty"},
    {"a script word taking points", kQualityTable,
     [](json& j) { j["script"]["otherPoints"] = -6; },
     "script.otherPoints is -6, must be at least 0"},
    {"unknown blockbuster field", kQualityTable, [](json& j) { j["blockbuster"]["chance"] = 1; },
     "blockbuster.chance is not a known field"},

    // The first-run guide.
    {"a finger that never hides", kTutorialTable, [](json& j) { j["fingerSeconds"] = 0; },
     "fingerSeconds is 0, must be above 0"},
    {"a mask above the tower", kTutorialTable, [](json& j) { j["firstTheatreMaskY"] = 40; },
     "firstTheatreMaskY is 40, must be below the tower's top (negative)"},
};

// Runs the rows of kBroken one after another in a single test. For each it first proves that the
// untouched table passes and then that the damaged one is refused with the right text.
TEST(BrokenTables, EachRuleNamesTheFileAndTheProblem) {
  for (const BrokenCase& c : kBroken) {
    // Adds the row's name to failures reported during this turn of the loop. Without it a failure
    // would show only the line number, which is the same for all rows.
    SCOPED_TRACE(c.name);
    json j = ShippedJson(c.file);
    // Guards the meaning of the row: if the shipped table were already refused, the error seen
    // after the damage might have nothing to do with it. It also shows that writing a table out
    // and parsing it again does not upset the parser.
    EXPECT_EQ(ErrorOf(c.file, j.dump()), "") << "the shipped table itself must pass";
    c.breakIt(j);
    // Written with indentation, so the text runs over many lines. A message that copied a stretch
    // of it would carry line breaks and fail the one-line check at the end of the loop.
    const std::string msg = ErrorOf(c.file, j.dump(2));
    const std::string prefix = std::string("content/tables/") + c.file + ": ";
    // Calling rfind with position 0 can match only at the very start, so this is a test for the
    // prefix. It has to come before the comparison below: when nothing was thrown the message is
    // empty, and substr with a start beyond its end would throw std::out_of_range and end the test
    // for the remaining rows.
    if (msg.rfind(prefix, 0) != 0) {
      ADD_FAILURE() << "expected an error starting with \"" << prefix << "\", got \"" << msg
                    << "\"";
      continue;  // the other cases still run
    }
    if (c.error) {
      // The rest must match completely, including the path of the field, the offending value and
      // the bound. Rewording a parser message therefore means updating the rows that expect it.
      EXPECT_EQ(msg.substr(prefix.size()), c.error);
    } else {
      EXPECT_GT(msg.size(), prefix.size()) << "an explanation follows the file name";
    }
    EXPECT_EQ(msg.find('\n'), std::string::npos) << "one line";
  }
}

// The cases above whose wording depends on the shipped values.
TEST(BrokenTables, MessagesOfValueDependentRules) {
  json food = ShippedJson(kFoodTable);
  // Taken from the table before the change, so the expected text below is built from the shipped
  // level instead of a fixed number.
  const int before = food["foodItems"][2]["unlockLevel"];
  food["foodItems"][3]["unlockLevel"] = before - 1;
  // With a shipped level of 5 for item 2 this expects "is 4, below the item before it (5)". The
  // later item is the one blamed, although either could be the wrong one.
  EXPECT_EQ(ErrorOf(kFoodTable, food.dump()),
            "content/tables/food.json: foodItems[3].unlockLevel is " + std::to_string(before - 1) +
                ", below the item before it (" + std::to_string(before) +
                "); unlock levels must not decrease");

  json up = ShippedJson(kUpgradeTable);
  const int first = up["upgradeItems"][0]["index"];
  // Item 2 takes the index of item 0, and the error has to name item 2. The first use of an index
  // counts as the valid one and the repeat is reported.
  up["upgradeItems"][2]["index"] = first;
  EXPECT_EQ(ErrorOf(kUpgradeTable, up.dump()),
            "content/tables/upgrades.json: upgradeItems[2].index is " + std::to_string(first) +
                ", already used by another upgrade");

  json shop = ShippedJson(kShopTable);
  // Shows that the packs and the time machine share one set of product IDs. The clash is reported
  // at moneyPacks[0], the very first pack, so the time machine's ID must already count as used
  // when the packs are checked.
  shop["moneyPacks"][0]["productID"] = shop["timeMachineProductID"];
  EXPECT_EQ(
      ErrorOf(kShopTable, shop.dump()),
      "content/tables/shop.json: moneyPacks[0].productID \"timemachine_google\" is used twice");

  // A song is a plain file name of the music folder, never a path out of it.
  json game = ShippedJson(kGameTable);
  game["songs"][0] = "../save.bin";
  EXPECT_EQ(ErrorOf(kGameTable, game.dump()),
            "content/tables/game.json: songs[0] \"../save.bin\" must be a file name in "
            "content/music");

  // A sale gap shorter than the sale would start the next sale inside the running one.
  json sale = ShippedJson(kShopTable);
  // One hour in seconds against the 86400 of a full day that the message asks for. The test does
  // not set that bound itself, so the expected text has to follow if the bound changes.
  sale["sale"]["minGapSeconds"] = 3600;
  EXPECT_EQ(ErrorOf(kShopTable, sale.dump()),
            "content/tables/shop.json: sale.minGapSeconds is 3600, must be at least 86400");
}

TEST(BrokenTables, TextThatIsNotATable) {
  // Two kinds of bad input are mixed here. The first two texts are not JSON at all, and their null
  // error means that the message ends in the library's words. The other two parse but have the
  // wrong shape. The last one also lacks the storage and market blocks, yet foodItems is expected
  // to be named, so that list has to be checked before the missing blocks are reported.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"{\"foodItems\": [", nullptr},
      {"", nullptr},
      {"[1, 2]", "content/tables/food.json: the table must be an object, not an array"},
      {"{\"foodItems\": {}}", "content/tables/food.json: foodItems must be a list, not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string msg = ErrorOf(kFoodTable, c.text);
    if (c.error) {
      EXPECT_EQ(msg, c.error);
    } else {
      // Only the fixed beginning is compared, because what follows is the JSON library's own
      // description and may be worded differently in another version. Printing the message on
      // failure shows what came instead.
      EXPECT_EQ(msg.rfind("content/tables/food.json: not valid JSON: ", 0), 0u) << msg;
      // The single-line rule holds for text passed on from the library as well as for the parsers'
      // own messages.
      EXPECT_EQ(msg.find('\n'), std::string::npos);
    }
  }
}

// Gives each test its own writable copy of the shipped tables, so that files can be deleted or
// overwritten while the real content stays as it is. These tests cover what ErrorOf cannot:
// reading the files from a directory and naming the path in the error.
class TableDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name of the running test is part of the directory name, so the tests of this fixture do
    // not work in each other's copy.
    dir_ = fs::temp_directory_path() /
           ("kt_tables_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was cut short may have left the directory behind, and copy_file throws when its
    // target already exists. Removing a directory that is not there is no error, so a first run
    // passes through here as well.
    fs::remove_all(dir_);
    // Creates the outer directory and its tables subdirectory in one call. The subdirectory is
    // needed because the loader is given the outer one and looks for the tables below it.
    fs::create_directories(dir_ / "tables");
    // Copies the entries of this one level. They have to be plain files, as copy_file refuses a
    // directory; a subfolder added to the shipped tables would make the setup throw.
    for (const auto& e : fs::directory_iterator(fs::path(kContent) / "tables"))
      fs::copy_file(e.path(), dir_ / "tables" / e.path().filename());
  }
  // Also runs after a fatal failure in the test body, so a failing test does not leave its copy
  // behind.
  void TearDown() override { fs::remove_all(dir_); }
  // The content root to hand to LoadContentTables, not the tables directory itself.
  fs::path dir_;
};

TEST_F(TableDirectory, AMissingFileStopsTheLoadNamingIt) {
  // The other tables stay complete, so this file is the only thing the loader can object to.
  fs::remove(dir_ / "tables" / kAwardTable);
  try {
    LoadContentTables(dir_.string());
    // Reached only when the load went through. FAIL records the failure and returns, so the catch
    // block is not entered.
    FAIL() << "loaded without awards.json";
  } catch (const TableError& e) {
    // The label here is the full path of the file that was tried, unlike the short
    // "content/tables/" that ErrorOf passes in. A player's or developer's log therefore points to
    // the actual file on disk.
    EXPECT_EQ(std::string(e.what()), (dir_ / "tables" / kAwardTable).string() + ": cannot be read");
  }
}

TEST_F(TableDirectory, ABrokenFileStopsTheLoadNamingIt) {
  json j = ShippedJson(kCountryTable);
  j["config"][0].erase("unlockLevel");
  // The stream is a temporary, destroyed at the end of this statement, and that flushes and closes
  // the file. The loader below then sees the whole text. Opening it this way also cuts off the old
  // content, so nothing of the copied table remains.
  std::ofstream(dir_ / "tables" / kCountryTable) << j.dump(2);
  try {
    LoadContentTables(dir_.string());
    FAIL() << "loaded a country without unlock level";
  } catch (const TableError& e) {
    // Same wording after the colon as a parser gives when called directly, with the path on disk
    // as the label. This ties the loader to the rules tested row by row above.
    EXPECT_EQ(std::string(e.what()),
              (dir_ / "tables" / kCountryTable).string() + ": config[0].unlockLevel is missing");
  }
}

// ---- Records and single instances -----------------------------------------------------------

TEST(AdCompanies, BlankTableAndLookup) {
  // A config that no table has filled still has 17 entries with IDs equal to their positions, so a
  // lookup of 0 to 16 finds an entry even before loading. Its name is empty. The genres are no
  // sign of a blank entry, since 0 is a valid genre in the table, which accepts 0 to 8.
  AdCompanyConfig blank;
  ASSERT_EQ(blank.companyItems.size(), 17u);
  for (size_t i = 0; i < blank.companyItems.size(); ++i) {
    EXPECT_EQ(blank.companyItems[i].ID, static_cast<int32_t>(i));
    EXPECT_TRUE(blank.companyItems[i].companyName.empty());
    EXPECT_EQ(blank.companyItems[i].favGenre1, 0);
    EXPECT_EQ(blank.companyItems[i].favGenre2, 0);
  }

  AdCompanyConfig c;
  // A list the parser would refuse, as IDs repeat and differ from their positions. That is the
  // point: ID 7 sits at positions 1 and 2 of three entries, so a lookup that used the ID as an
  // index would go past the end. Only a search through the IDs gives the results below.
  c.companyItems = {{0, "Alpha", 1, 2}, {7, "First seven", 3, 4}, {7, "Second seven", 5, 6}};
  // An ID that is not in the list gives a null pointer, and so does a negative one. Callers have
  // to check the result before using it.
  EXPECT_EQ(GetAdCompanyByID(c, 17), nullptr);
  EXPECT_EQ(GetAdCompanyByID(c, -1), nullptr);
  // Fatal, because the next line follows the pointer and would crash the whole test program if it
  // were null.
  ASSERT_NE(GetAdCompanyByID(c, 0), nullptr);
  EXPECT_EQ(GetAdCompanyByID(c, 0)->companyName, "Alpha");
  ASSERT_NE(GetAdCompanyByID(c, 7), nullptr);
  EXPECT_EQ(GetAdCompanyByID(c, 7)->companyName, "First seven") << "the first with that ID";
}

TEST(Budget, MaxCostPerCategory) {
  // The dearest item of category 0 stands in the middle, between 500 and 700. Returning the first
  // or the last item of the category would give a wrong answer here, so the method has to compare
  // them all. No item has category 1.
  BudgetDataBase db({{0, 500, "a", 0}, {0, 9000, "b", 5}, {0, 700, "c", 9}, {2, 40, "d", 0}});
  EXPECT_EQ(db.GetMaxBudgetCost(0), 9000);
  EXPECT_EQ(db.GetMaxBudgetCost(1), 0) << "a category without items";
  EXPECT_EQ(db.GetMaxBudgetCost(2), 40);
  // A category number that cannot exist is answered like an empty one, with 0.
  EXPECT_EQ(db.GetMaxBudgetCost(-1), 0);

  // Without any items the answer is 0 as well, so callers cannot tell an empty database from a
  // category whose items are free.
  BudgetDataBase empty;
  EXPECT_EQ(empty.GetMaxBudgetCost(0), 0);

  const ContentTables t = LoadContentTables(kContent);
  BudgetDataBase shipped(t.budgetItems);
  // Position cat * 5 + 4 is the last of the five items of a category: 4, 9 and 14. This matches
  // the maximum only because the parser demands rising costs within a category, the rule behind
  // the "budget cost not rising" row.
  for (int cat = 0; cat < 3; ++cat)
    EXPECT_EQ(shipped.GetMaxBudgetCost(cat), t.budgetItems[cat * 5 + 4].itemCost)
        << "costs rise, the last is the dearest";
}

TEST(Budget, KeepsTheGenreTableAsText) {
  // The text has to come back exactly as given, with its header line, the ~ separators and the
  // final line break. Nothing is split or trimmed on the way in, so whoever reads the member has
  // to take it apart.
  BudgetDataBase db({}, "Genre~Location~Effects~Costumes\nComedy~7~5~6\n");
  EXPECT_EQ(db.budgetGenreConfig, "Genre~Location~Effects~Costumes\nComedy~7~5~6\n");
}

TEST(ShippedTables, TheShowDemandAndTheTowerPlan) {
  const ContentTables t = LoadContentTables(kContent);
  // The extra parentheses keep the commas of the template arguments and the braces from being read
  // as further macro arguments. This test pins fixed numbers, so unlike the field checks above it
  // has to be updated when the show or tower tables are retuned.
  EXPECT_EQ(t.shows.referencePrice, (std::array<int32_t, kShowSlots>{6, 6, 8, 10, 9}));
  // Declared separately for the same reason: a braced list with a comma cannot stand directly in
  // the macro.
  const std::vector<float> sciFiAtEight = {0.02f, 0.08f};
  // The outer index is the genre's enum number and the inner one the slot, counted from 0, so this
  // is the fourth slot. The parser insists on the genres in enum order, and that makes the direct
  // index valid.
  EXPECT_EQ(t.shows.genreSlotBonus[static_cast<size_t>(MovieGenre::SCIFI)][3], sciFiAtEight);
  // An empty list is a legal entry: this genre has no bonus in the first slot. Code that reads the
  // bonuses has to cope with a slot that holds none.
  EXPECT_TRUE(t.shows.genreSlotBonus[static_cast<size_t>(MovieGenre::HORROR)][0].empty());
  EXPECT_EQ(t.shows.shareFactors.back(), 0.1f) << "five or more theatres share a tenth";

  // Fatal, as the lines below index storeys up to 8, the last of the nine.
  ASSERT_EQ(t.tower.storeys.size(), 9u);
  EXPECT_EQ(t.tower.storeys[4].doors.front(), "MANAGEMOVIES") << "the white door of the movie list";
  // Two locked storeys with different waits, and below them storey 0 with a wait of 0. A lock has
  // to bring its lockText, as the broken row that erases it from storey 8 shows.
  EXPECT_EQ(t.tower.storeys[7].lockedMonths, 6);
  EXPECT_EQ(t.tower.storeys[8].lockedMonths, 12);
  EXPECT_EQ(t.tower.storeys[8].lockText, "Opening soon");
  EXPECT_EQ(t.tower.storeys[0].lockedMonths, 0);
}

// Each number lands in its own field (checked against the file, so retuning keeps this green).
TEST(ShippedTables, QualityNumbersLandInTheirFields) {
  const QualityConfig q = LoadContentTables(kContent).quality;
  const json j = ShippedJson(kQualityTable);
  // The loop below visits only what the record holds, so a grade lost in loading would go
  // unnoticed there. Comparing the sizes first catches it. The file keeps the grades as keys of an
  // object, and looking them up by name makes their order irrelevant.
  ASSERT_EQ(q.scriptFactors.size(), j["scriptFactors"].size());
  for (const auto& g : q.scriptFactors)
    EXPECT_EQ(g.value, j["scriptFactors"][g.grade].get<float>());
  for (const auto& g : q.crewFitBonus) EXPECT_EQ(g.value, j["crewFitBonus"][g.grade].get<float>());
  // Whole numbers are compared with the JSON value directly, while fractions are first narrowed to
  // float, the type the record keeps them in. A new field should follow the same pattern, or a
  // correct fraction such as 0.1 would be reported as different.
  EXPECT_EQ(q.budgetCushion, j["budget"]["cushion"]);
  EXPECT_EQ(q.budgetPar, j["budget"]["par"].get<float>());
  EXPECT_EQ(q.flopBelow, j["flop"]["below"].get<float>());
  EXPECT_EQ(q.flopChancePercent, j["flop"]["chancePercent"]);
  EXPECT_EQ(q.flopDivisor, j["flop"]["divisor"]);
  EXPECT_EQ(q.hitChancePercent, j["hit"]["chancePercent"]);
  EXPECT_EQ(q.hitAboveReputation, j["hit"]["aboveReputation"]);
  // The upper end of the draw; the parser turns down a value of 5 and names 6 as the lowest it
  // accepts.
  EXPECT_EQ(q.hitDivisorTo, j["hit"]["divisorTo"]);
  EXPECT_EQ(q.blockbusterAboveReputation, j["blockbuster"]["aboveReputation"]);
  EXPECT_EQ(q.blockbusterChanceUpTo, j["blockbuster"]["chanceUpTo"]);
  EXPECT_EQ(q.grossSpreadLow, j["gross"]["spreadLow"].get<float>());
  // The spread's upper end may equal the lower one but not fall below it: the broken row with 0.5
  // is refused with "must be at least 0.95".
  EXPECT_EQ(q.grossSpreadHigh, j["gross"]["spreadHigh"].get<float>());
}

}  // namespace
}  // namespace kt
