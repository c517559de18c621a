// Reads the JSON tables and checks every rule the rest of the game relies on, so that a broken
// table is reported once at start instead of misbehaving in some screen later.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "state/company_names.h"
#include "state/config_tables.h"

namespace kt {

namespace {

using nlohmann::json;

// Genre values an advertiser may favour: COMEDY 0 to HORROR 8.
constexpr int32_t kFirstGenre = 0;
constexpr int32_t kLastGenre = 8;

// The attention markers hold one entry per owned theatre at 2 + i, and entry 8 belongs to the
// shop's offer: a game may own at most six theatres, the starting one and five bought ones.
constexpr size_t kMaxPurchasableTheatres = 5;

// A drop pays its amount within +-20 % in steps of 50 dollars; below 50 it can pay nothing.
constexpr int32_t kMinMoneyDrop = 50;

constexpr std::array<const char*, 4> kUpgradeTypeNames = {"SEATS", "SCREEN", "LOBBY", "PROJECTOR"};

// The award rules are chosen by these names.
constexpr std::array<const char*, AwardConfig::kCategories> kAwardNames = {
    "Best Actor",           "Best Actress",  "Best Direction", "Best Script",
    "Best Special Effects", "Best Costumes", "Best Movie"};

[[noreturn]] void Fail(const std::string& file, const std::string& what) {
  throw TableError(file + ": " + what);
}

std::string Describe(const json& j) {
  if (j.is_string()) return "the text \"" + j.get<std::string>() + "\"";
  if (j.is_number()) return j.dump();
  if (j.is_array()) return "an array";
  if (j.is_object()) return "an object";
  if (j.is_null()) return "null";
  return std::string("a ") + j.type_name();
}

json ParseText(std::string_view text, const std::string& file) {
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    std::string msg = e.what();
    // Drop the library's "[json.exception.parse_error.101] " tag.
    if (size_t close = msg.find("] "); !msg.empty() && msg[0] == '[' && close != std::string::npos)
      msg = msg.substr(close + 2);
    Fail(file, "not valid JSON: " + msg);
  }
}

// One JSON object whose fields are read by name. Every field must be present and of its type;
// Done() rejects fields nobody read, so a misspelt name is reported rather than ignored.
class Fields {
 public:
  Fields(const json& j, std::string path, const std::string& file)
      : j_(j), path_(std::move(path)), file_(file) {
    if (!j_.is_object())
      Fail(file_, (path_.empty() ? std::string("the table") : path_) + " must be an object, not " +
                      Describe(j_));
  }

  std::string Where(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
  }
  const std::string& File() const { return file_; }

  int32_t Int(const std::string& key) {
    const json& v = Get(key);
    if (!v.is_number_integer())
      Fail(file_, Where(key) + " must be a whole number, not " + Describe(v));
    if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                               : (v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                  v.get<int64_t>() > std::numeric_limits<int32_t>::max()))
      Fail(file_, Where(key) + " is " + v.dump() + ", outside the 32-bit range");
    return static_cast<int32_t>(v.get<int64_t>());
  }

  float Float(const std::string& key) {
    const json& v = Get(key);
    if (!v.is_number()) Fail(file_, Where(key) + " must be a number, not " + Describe(v));
    const double d = v.get<double>();
    if (!std::isfinite(static_cast<float>(d))) Fail(file_, Where(key) + " is out of range");
    return static_cast<float>(d);
  }

  std::string String(const std::string& key) {
    const json& v = Get(key);
    if (!v.is_string()) Fail(file_, Where(key) + " must be a text, not " + Describe(v));
    return v.get<std::string>();
  }

  std::string Name(const std::string& key) {
    std::string s = String(key);
    if (s.empty()) Fail(file_, Where(key) + " is empty");
    return s;
  }

  const json& Object(const std::string& key) {
    const json& v = Get(key);
    if (!v.is_object()) Fail(file_, Where(key) + " must be an object, not " + Describe(v));
    return v;
  }

  const json& Array(const std::string& key) {
    const json& v = Get(key);
    if (!v.is_array()) Fail(file_, Where(key) + " must be a list, not " + Describe(v));
    return v;
  }

  bool Has(const std::string& key) const { return j_.contains(key); }

  void Done() const {
    for (const auto& [key, value] : j_.items())
      if (!read_.count(key)) Fail(file_, Where(key) + " is not a known field");
  }

 private:
  const json& Get(const std::string& key) {
    auto it = j_.find(key);
    if (it == j_.end()) Fail(file_, Where(key) + " is missing");
    read_.insert(key);
    return *it;
  }

  const json& j_;
  std::string path_;
  const std::string& file_;
  std::set<std::string> read_;
};

std::string Item(const std::string& list, size_t i) { return list + "[" + std::to_string(i) + "]"; }

void AtLeast(const Fields& f, const std::string& key, int64_t value, int64_t least) {
  if (value < least)
    Fail(f.File(), f.Where(key) + " is " + std::to_string(value) + ", must be at least " +
                       std::to_string(least));
}

std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// lowOpen: the lower bound itself is not allowed.
void Fraction(const Fields& f, const std::string& key, float v, bool lowOpen) {
  if ((lowOpen ? v <= 0 : v < 0) || v > 1)
    Fail(f.File(), f.Where(key) + " is " + Num(v) + ", must be " +
                       (lowOpen ? "above 0" : "from 0") + " and at most 1");
}

void Count(const std::string& file, const std::string& list, size_t n, size_t least, size_t most) {
  if (n >= least && n <= most) return;
  std::string want = least == most ? "exactly " + std::to_string(least)
                     : most == std::numeric_limits<size_t>::max()
                         ? "at least " + std::to_string(least)
                         : "at most " + std::to_string(most);
  Fail(file, list + " holds " + std::to_string(n) + " items, expected " + want);
}

constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();

// An https:// address with a host and no spaces or control characters: the link service opens
// it in the browser, so the table can never name a local file or a program.
std::string WebLink(Fields& f, const std::string& key) {
  const std::string v = f.String(key);
  const std::string scheme = "https://";
  const bool plain = std::none_of(v.begin(), v.end(), [](char ch) {
    auto u = static_cast<unsigned char>(ch);
    return u <= 0x20 || u == 0x7f;
  });
  if (v.rfind(scheme, 0) != 0 || v.size() == scheme.size() || v[scheme.size()] == '/' || !plain)
    Fail(f.File(), f.Where(key) + " \"" + v + "\" must be a web address starting with https://");
  return v;
}

// A bare address (name@host.domain) of letters, digits and . _ + -: it is opened as
// "mailto:" + address, so it can carry no second recipient, subject or other mail header.
std::string MailAddress(Fields& f, const std::string& key) {
  const std::string v = f.String(key);
  auto allowed = [](const std::string& part, const char* extra) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [extra](char ch) {
      return std::isalnum(static_cast<unsigned char>(ch)) || std::strchr(extra, ch);
    });
  };
  const size_t at = v.find('@');
  const std::string name = at == std::string::npos ? "" : v.substr(0, at);
  const std::string host = at == std::string::npos ? "" : v.substr(at + 1);
  const size_t dot = host.find('.');
  if (!allowed(name, "._+-") || !allowed(host, ".-") || dot == 0 || dot == std::string::npos ||
      host.back() == '.')
    Fail(f.File(), f.Where(key) + " \"" + v + "\" must be a mail address such as name@example.org");
  return v;
}

// A whole number from `least` to `most`.
void Within(const Fields& f, const std::string& key, int64_t value, int64_t least, int64_t most) {
  if (value < least || value > most)
    Fail(f.File(), f.Where(key) + " is " + std::to_string(value) + ", must be from " +
                       std::to_string(least) + " to " + std::to_string(most));
}

void NotBelow(const Fields& f, const std::string& key, float v, float least) {
  if (!(v >= least))
    Fail(f.File(), f.Where(key) + " is " + Num(v) + ", must be at least " + Num(least));
}

void Above(const Fields& f, const std::string& key, float v, float least) {
  if (!(v > least))
    Fail(f.File(), f.Where(key) + " is " + Num(v) + ", must be above " + Num(least));
}

}  // namespace

namespace {

// A drawn range [from, to) with its number: an audience class's factor or a duration's bonus.
AdOfferConfig::Range ParseAdRange(Fields& parent, const std::string& key, const char* valueKey) {
  Fields r(parent.Object(key), parent.Where(key), parent.File());
  AdOfferConfig::Range out;
  out.from = r.Int("from");
  out.to = r.Int("to");
  out.value = r.Float(valueKey);
  r.Done();
  AtLeast(r, "from", out.from, 0);
  AtLeast(r, "to", out.to, static_cast<int64_t>(out.from) + 1);
  NotBelow(r, valueKey, out.value, 0);
  return out;
}

// A salary draw from low to high, both included.
CrewConfig::PayRange ParsePayRange(Fields& parent, const std::string& key) {
  Fields r(parent.Object(key), parent.Where(key), parent.File());
  CrewConfig::PayRange out;
  out.low = r.Int("low");
  out.high = r.Int("high");
  r.Done();
  AtLeast(r, "low", out.low, 0);
  AtLeast(r, "high", out.high, out.low);
  return out;
}

// Bands in rising order, each a curve that grows with the revenue; the level may not fall where
// one band hands over to the next (a company would lose a level by earning).
LevelCurve ParseLevelCurve(const json& j, const std::string& file) {
  Fields f(j, "level", file);
  const json& bands = f.Array("bands");
  f.Done();
  if (bands.empty()) Fail(file, "level.bands must hold at least one band");
  LevelCurve curve;
  for (size_t i = 0; i < bands.size(); ++i) {
    Fields b(bands[i], "level." + Item("bands", i), file);
    LevelBand band;
    band.from = b.Float("from");
    band.divisor = b.Float("divisor");
    band.shift = b.Float("shift");
    band.exponent = b.Float("exponent");
    band.base = b.Float("base");
    b.Done();
    if (i == 0) {
      if (band.from != 0) Fail(file, b.Where("from") + " must be 0: the first band starts at 0");
    } else {
      Above(b, "from", band.from, curve.bands.back().from);
    }
    Above(b, "divisor", band.divisor, 0);
    NotBelow(b, "shift", band.shift, 0);
    Above(b, "exponent", band.exponent, 0);
    // The level just before the new band, on the bands so far, and just into it.
    const int64_t r = static_cast<int64_t>(band.from);
    const float before = LevelAt(curve, static_cast<float>(r));
    curve.bands.push_back(band);
    if (i > 0 && std::floor(LevelAt(curve, static_cast<float>(r) + 1)) < std::floor(before))
      Fail(file, b.Where("base") + " lets the level fall where the band starts, at " +
                     std::to_string(r) + "$");
  }
  return curve;
}

}  // namespace

GameConfig ParseGameConfig(std::string_view text, const std::string& file) {
  const json j = ParseText(text, file);
  Fields f(j, "", file);
  GameConfig c;
  c.maxTicketPrice = f.Int("maxTicketPrice");
  c.minTicketPrice = f.Int("minTicketPrice");
  c.nrAvailableAds = f.Int("nrAvailableAds");
  c.adGenreBonus = f.Int("adGenreBonus");
  const json& drops = f.Array("moneyDropAmounts");
  c.hoursMeanHypeEvent = f.Int("hoursMeanHypeEvent");
  c.maxTimeCalculationSteps = f.Int("maxTimeCalculationSteps");
  c.awaySummaryMinutes = f.Int("awaySummaryMinutes");
  c.timeBoostLow = f.Int("timeBoostLow");
  c.timeBoostHigh = f.Int("timeBoostHigh");
  c.timeBoostUltra = f.Int("timeBoostUltra");
  c.passFrameBudgetMilliseconds = f.Int("passFrameBudgetMilliseconds");
  c.maxNameLength = f.Int("maxNameLength");
  c.doubleTapSeconds = f.Float("doubleTapSeconds");
  c.doubleTapDistance = f.Float("doubleTapDistance");
  c.internetUnlockTime = f.Int("internetUnlockTime");
  c.homeGrossingReach = f.Float("homeGrossingReach");
  c.boxOfficeRows = f.Int("boxOfficeRows");
  c.notificationNewMoviesMinutes = f.Int("notificationNewMoviesMinutes");
  c.notificationAdEndExtraMinutes = f.Int("notificationAdEndExtraMinutes");
  c.notificationMaxHoursAhead = f.Int("notificationMaxHoursAhead");
  const json& songs = f.Array("songs");
  {
    Fields links(f.Object("links"), "links", file);
    c.privacyLink = WebLink(links, "privacy");
    c.chatLink = WebLink(links, "chat");
    c.contactEmail = MailAddress(links, "email");
    links.Done();
  }
  c.level = ParseLevelCurve(f.Object("level"), file);
  {
    Fields l(f.Object("levelUp"), "levelUp", file);
    LevelUpConfig& k = c.levelUp;
    k.steepUntilLevel = l.Int("steepUntilLevel");
    k.steepPerLevel = l.Int("steepPerLevel");
    k.steepBase = l.Int("steepBase");
    k.slowPerLevel = l.Int("slowPerLevel");
    k.slowBase = l.Int("slowBase");
    const json& crystals = l.Array("crystalLevels");
    k.crystalEvery = l.Int("crystalEvery");
    l.Done();
    AtLeast(l, "steepUntilLevel", k.steepUntilLevel, 1);
    AtLeast(l, "steepPerLevel", k.steepPerLevel, 0);
    AtLeast(l, "steepBase", k.steepBase, 0);
    AtLeast(l, "slowPerLevel", k.slowPerLevel, 0);
    AtLeast(l, "slowBase", k.slowBase, 0);
    // The first level-up reaches level 2.
    AtLeast(l, "crystalEvery", k.crystalEvery, 2);
    for (size_t i = 0; i < crystals.size(); ++i) {
      const std::string at = l.Where(Item("crystalLevels", i));
      if (!crystals[i].is_number_integer() || crystals[i].get<int64_t>() < 2 ||
          crystals[i].get<int64_t>() > std::numeric_limits<int32_t>::max())
        Fail(file, at + " must be a level of at least 2, not " + Describe(crystals[i]));
      k.crystalLevels.push_back(static_cast<int32_t>(crystals[i].get<int64_t>()));
    }
  }
  {
    Fields m(f.Object("market"), "market", file);
    MarketConfig& k = c.market;
    k.leaveHoursBefore = m.Int("leaveHoursBefore");
    k.offerWindowHours = m.Int("offerWindowHours");
    k.offerMinLeadHours = m.Int("offerMinLeadHours");
    k.newReleasePricePerRating = m.Int("newReleasePricePerRating");
    k.classicPricePerRating = m.Int("classicPricePerRating");
    k.priceLow = m.Float("priceLow");
    k.priceHigh = m.Float("priceHigh");
    k.classicOffers = m.Int("classicOffers");
    k.firstClassicHours = m.Int("firstClassicHours");
    k.classicGapMinHours = m.Int("classicGapMinHours");
    k.classicGapEndHours = m.Int("classicGapEndHours");
    k.openingOfferHours = m.Int("openingOfferHours");
    k.openingOfferMaxAgeHours = m.Int("openingOfferMaxAgeHours");
    k.openingOfferMaxPrice = m.Int("openingOfferMaxPrice");
    m.Done();
    AtLeast(m, "openingOfferHours", k.openingOfferHours, 0);
    AtLeast(m, "openingOfferMaxAgeHours", k.openingOfferMaxAgeHours, 0);
    AtLeast(m, "openingOfferMaxPrice", k.openingOfferMaxPrice, 0);
    AtLeast(m, "leaveHoursBefore", k.leaveHoursBefore, 0);
    AtLeast(m, "offerMinLeadHours", k.offerMinLeadHours, 0);
    AtLeast(m, "offerWindowHours", k.offerWindowHours,
            static_cast<int64_t>(k.offerMinLeadHours) + 1);
    AtLeast(m, "newReleasePricePerRating", k.newReleasePricePerRating, 0);
    AtLeast(m, "classicPricePerRating", k.classicPricePerRating, 0);
    Above(m, "priceLow", k.priceLow, 0);
    NotBelow(m, "priceHigh", k.priceHigh, k.priceLow);
    AtLeast(m, "classicOffers", k.classicOffers, 0);
    AtLeast(m, "firstClassicHours", k.firstClassicHours, 0);
    AtLeast(m, "classicGapMinHours", k.classicGapMinHours, 0);
    // The gap is drawn in [min, end).
    AtLeast(m, "classicGapEndHours", k.classicGapEndHours,
            static_cast<int64_t>(k.classicGapMinHours) + 1);
  }
  {
    Fields p(f.Object("press"), "press", file);
    PressConfig& k = c.press;
    k.badPercent = p.Int("badPercent");
    k.badLow = p.Float("badLow");
    k.badHigh = p.Float("badHigh");
    k.goodLow = p.Float("goodLow");
    k.goodHigh = p.Float("goodHigh");
    k.jitterMin = p.Int("jitterMin");
    k.jitterEnd = p.Int("jitterEnd");
    k.jitterStepSeconds = p.Int("jitterStepSeconds");
    k.campaignBonusLow = p.Float("campaignBonusLow");
    k.campaignBonusHigh = p.Float("campaignBonusHigh");
    p.Done();
    Within(p, "badPercent", k.badPercent, 0, 100);
    NotBelow(p, "badLow", k.badLow, 0);
    NotBelow(p, "badHigh", k.badHigh, k.badLow);
    NotBelow(p, "goodLow", k.goodLow, 0);
    NotBelow(p, "goodHigh", k.goodHigh, k.goodLow);
    // The offset is drawn in [min, end).
    AtLeast(p, "jitterEnd", k.jitterEnd, static_cast<int64_t>(k.jitterMin) + 1);
    AtLeast(p, "jitterStepSeconds", k.jitterStepSeconds, 0);
    NotBelow(p, "campaignBonusLow", k.campaignBonusLow, 0);
    NotBelow(p, "campaignBonusHigh", k.campaignBonusHigh, k.campaignBonusLow);
  }
  {
    Fields a(f.Object("adOffers"), "adOffers", file);
    AdOfferConfig& k = c.adOffers;
    k.anyAudienceFactor = a.Float("anyAudienceFactor");
    k.smallAudience = ParseAdRange(a, "smallAudience", "factor");
    k.largeAudience = ParseAdRange(a, "largeAudience", "factor");
    k.seatStep = a.Int("seatStep");
    k.longDays = ParseAdRange(a, "longDays", "bonus");
    k.mediumDays = ParseAdRange(a, "mediumDays", "bonus");
    k.shortDays = ParseAdRange(a, "shortDays", "bonus");
    k.basePay = a.Float("basePay");
    k.payStep = a.Int("payStep");
    a.Done();
    NotBelow(a, "anyAudienceFactor", k.anyAudienceFactor, 0);
    AtLeast(a, "seatStep", k.seatStep, 1);
    NotBelow(a, "basePay", k.basePay, 0);
    AtLeast(a, "payStep", k.payStep, 1);
  }
  {
    Fields l(f.Object("licensing"), "licensing", file);
    LicensingConfig& k = c.licensing;
    k.lastCurveDay = l.Int("lastCurveDay");
    k.tricklePercent = l.Int("tricklePercent");
    k.trickleLow = l.Float("trickleLow");
    k.trickleHigh = l.Float("trickleHigh");
    l.Done();
    // The sales curve has a share for each of the first kSalesCurveDays days.
    Within(l, "lastCurveDay", k.lastCurveDay, 0, kSalesCurveDays - 1);
    Within(l, "tricklePercent", k.tricklePercent, 0, 100);
    NotBelow(l, "trickleLow", k.trickleLow, 0);
    NotBelow(l, "trickleHigh", k.trickleHigh, k.trickleLow);
  }
  {
    Fields r(f.Object("reputation"), "reputation", file);
    ReputationConfig& k = c.reputation;
    k.exponent = r.Float("exponent");
    k.weight = r.Float("weight");
    k.base = r.Float("base");
    r.Done();
    // The factor must rise with the reputation and never reach 0: it multiplies grosses and pay.
    Above(r, "exponent", k.exponent, 0);
    NotBelow(r, "weight", k.weight, 0);
    Above(r, "base", k.base, 0);
  }
  {
    Fields i(f.Object("inflation"), "inflation", file);
    c.inflation.perYear = i.Float("perYear");
    i.Done();
    // Prices may stand still but never fall year on year.
    NotBelow(i, "perYear", c.inflation.perYear, 0);
  }
  {
    Fields w(f.Object("crew"), "crew", file);
    CrewConfig& k = c.crew;
    k.skillSteps = w.Int("skillSteps");
    k.stepLow = w.Float("stepLow");
    k.stepHigh = w.Float("stepHigh");
    k.actorPay = ParsePayRange(w, "actorPay");
    k.directorPay = ParsePayRange(w, "directorPay");
    k.payScale = w.Float("payScale");
    k.payStep = w.Int("payStep");
    w.Done();
    AtLeast(w, "skillSteps", k.skillSteps, 0);
    NotBelow(w, "stepLow", k.stepLow, 0);
    NotBelow(w, "stepHigh", k.stepHigh, k.stepLow);
    NotBelow(w, "payScale", k.payScale, 0);
    AtLeast(w, "payStep", k.payStep, 1);
  }
  f.Done();
  for (size_t i = 0; i < songs.size(); ++i) {
    const std::string at = Item("songs", i);
    if (!songs[i].is_string()) Fail(file, at + " must be a file name, not " + Describe(songs[i]));
    const std::string name = songs[i].get<std::string>();
    // A plain file name, so a song never comes from outside the music folder.
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name == "." || name == "..")
      Fail(file, at + " \"" + name + "\" must be a file name in content/music");
    c.songs.push_back(name);
  }
  AtLeast(f, "notificationNewMoviesMinutes", c.notificationNewMoviesMinutes, 1);
  AtLeast(f, "notificationAdEndExtraMinutes", c.notificationAdEndExtraMinutes, 0);
  AtLeast(f, "notificationMaxHoursAhead", c.notificationMaxHoursAhead, 0);

  AtLeast(f, "minTicketPrice", c.minTicketPrice, 1);
  if (c.maxTicketPrice < c.minTicketPrice)
    Fail(file, "maxTicketPrice is " + std::to_string(c.maxTicketPrice) + ", below minTicketPrice " +
                   std::to_string(c.minTicketPrice));
  AtLeast(f, "nrAvailableAds", c.nrAvailableAds, 1);
  AtLeast(f, "adGenreBonus", c.adGenreBonus, 0);
  AtLeast(f, "hoursMeanHypeEvent", c.hoursMeanHypeEvent, 1);
  AtLeast(f, "maxTimeCalculationSteps", c.maxTimeCalculationSteps, 1);
  AtLeast(f, "awaySummaryMinutes", c.awaySummaryMinutes, 1);
  AtLeast(f, "timeBoostLow", c.timeBoostLow, 0);
  AtLeast(f, "timeBoostHigh", c.timeBoostHigh, 0);
  AtLeast(f, "timeBoostUltra", c.timeBoostUltra, 0);
  AtLeast(f, "passFrameBudgetMilliseconds", c.passFrameBudgetMilliseconds, 1);
  AtLeast(f, "maxNameLength", c.maxNameLength, 1);
  NotBelow(f, "doubleTapSeconds", c.doubleTapSeconds, 0);
  NotBelow(f, "doubleTapDistance", c.doubleTapDistance, 0);
  AtLeast(f, "internetUnlockTime", c.internetUnlockTime, 0);
  AtLeast(f, "boxOfficeRows", c.boxOfficeRows, 1);
  if (c.homeGrossingReach < 0) Fail(file, "homeGrossingReach is negative");
  // A catch-up keeps at most the real time of its capped hours as press-event backlog, and the
  // faster the clock, the less real time that is; an interval as long as the backlog at the
  // fastest the boosts make the clock could never come round while they run.
  const int64_t fastest = FastestTimeFactor(c);
  if (static_cast<int64_t>(c.hoursMeanHypeEvent) * fastest >= c.maxTimeCalculationSteps)
    Fail(file, "hoursMeanHypeEvent " + std::to_string(c.hoursMeanHypeEvent) +
                   " is not shorter than the catch-up cap of " +
                   std::to_string(c.maxTimeCalculationSteps) + " game hours (" +
                   std::to_string(fastest) +
                   " per real hour with every time boost): press events could never fire");
  if (drops.empty()) Fail(file, "moneyDropAmounts is empty");
  for (size_t i = 0; i < drops.size(); ++i) {
    const std::string at = Item("moneyDropAmounts", i);
    if (!drops[i].is_number_integer())
      Fail(file, at + " must be a whole number, not " + Describe(drops[i]));
    const int64_t v = drops[i].get<int64_t>();
    if (v < kMinMoneyDrop || v > std::numeric_limits<int32_t>::max())
      Fail(file,
           at + " is " + std::to_string(v) + ", must be at least " + std::to_string(kMinMoneyDrop));
    c.moneyDropAmounts.push_back(static_cast<int32_t>(v));
  }
  return c;
}

FoodConfig ParseFoodConfig(std::string_view text, const std::string& file) {
  const json j = ParseText(text, file);
  Fields top(j, "", file);
  const json& list = top.Array("foodItems");
  FoodConfig c;
  {
    Fields m(top.Object("market"), "market", file);
    FoodMarketConfig& k = c.market;
    k.unlockPrice = m.Int("unlockPrice");
    k.priceStepCents = m.Int("priceStepCents");
    k.maxPriceCents = m.Int("maxPriceCents");
    k.startBelowTargetCents = m.Int("startBelowTargetCents");
    k.maxTypedAmount = m.Int("maxTypedAmount");
    k.amountGrid = m.Int("amountGrid");
    k.buttonStep = m.Int("buttonStep");
    m.Done();
    AtLeast(m, "unlockPrice", k.unlockPrice, 0);
    AtLeast(m, "priceStepCents", k.priceStepCents, 1);
    AtLeast(m, "maxPriceCents", k.maxPriceCents, k.priceStepCents);
    AtLeast(m, "startBelowTargetCents", k.startBelowTargetCents, 0);
    AtLeast(m, "amountGrid", k.amountGrid, 1);
    AtLeast(m, "maxTypedAmount", k.maxTypedAmount, k.amountGrid);
    AtLeast(m, "buttonStep", k.buttonStep, k.amountGrid);
  }
  {
    Fields s(top.Object("storage"), "storage", file);
    FoodStorageConfig& k = c.storage;
    k.growthBlock = s.Float("growthBlock");
    k.growthPerBlock = s.Float("growthPerBlock");
    k.growthBase = s.Float("growthBase");
    k.growthScale = s.Float("growthScale");
    k.growthUnit = s.Int("growthUnit");
    k.priceExponent = s.Float("priceExponent");
    k.priceScale = s.Float("priceScale");
    k.priceUnit = s.Int("priceUnit");
    s.Done();
    Above(s, "growthBlock", k.growthBlock, 0);
    NotBelow(s, "growthPerBlock", k.growthPerBlock, 0);
    NotBelow(s, "growthBase", k.growthBase, 0);
    Above(s, "growthScale", k.growthScale, 0);
    AtLeast(s, "growthUnit", k.growthUnit, 1);
    Above(s, "priceExponent", k.priceExponent, 0);
    NotBelow(s, "priceScale", k.priceScale, 0);
    AtLeast(s, "priceUnit", k.priceUnit, 1);
  }
  top.Done();
  // Selling prices move in steps up to the highest price and start below the target, so a
  // target must sit on that grid with its start price inside the range.
  const int32_t kFoodPriceStep = c.market.priceStepCents;
  const int32_t kFoodStartBelowTarget = c.market.startBelowTargetCents;
  const int32_t kFoodMaxPrice = c.market.maxPriceCents;
  int firstLevelItems = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    Fields f(list[i], Item("foodItems", i), file);
    FoodConfigItem it;
    it.index = f.Int("index");
    it.itemName = f.Name("itemName");
    it.centBuyPrice = f.Int("centBuyPrice");
    it.centSellTargetPrice = f.Int("centSellTargetPrice");
    it.maxPercentageSell = f.Float("maxPercentageSell");
    it.iconName = f.Name("iconName");
    it.unlockLevel = f.Int("unlockLevel");
    f.Done();
    if (it.index != static_cast<int32_t>(i))
      Fail(file, f.Where("index") + " is " + std::to_string(it.index) + ", expected " +
                     std::to_string(i));
    AtLeast(f, "centBuyPrice", it.centBuyPrice, 0);
    if (it.centSellTargetPrice % kFoodPriceStep != 0 ||
        it.centSellTargetPrice < kFoodStartBelowTarget ||
        it.centSellTargetPrice > kFoodMaxPrice + kFoodStartBelowTarget)
      Fail(file, f.Where("centSellTargetPrice") + " is " + std::to_string(it.centSellTargetPrice) +
                     ", must be a multiple of " + std::to_string(kFoodPriceStep) + " from " +
                     std::to_string(kFoodStartBelowTarget) + " to " +
                     std::to_string(kFoodMaxPrice + kFoodStartBelowTarget));
    Fraction(f, "maxPercentageSell", it.maxPercentageSell, true);
    AtLeast(f, "unlockLevel", it.unlockLevel, 1);
    if (!c.foodItems.empty() && it.unlockLevel < c.foodItems.back().unlockLevel)
      Fail(file, f.Where("unlockLevel") + " is " + std::to_string(it.unlockLevel) +
                     ", below the item before it (" +
                     std::to_string(c.foodItems.back().unlockLevel) +
                     "); unlock levels must not decrease");
    if (it.unlockLevel == 1) ++firstLevelItems;
    c.foodItems.push_back(std::move(it));
  }
  // The wholesale cart puts its leftover on the second item, so two must be on sale from the start.
  if (firstLevelItems < 2)
    Fail(file, "foodItems has " + std::to_string(firstLevelItems) +
                   " item(s) at unlockLevel 1, expected at least 2");
  return c;
}

UpgradeConfig ParseUpgradeConfig(std::string_view text, const std::string& file) {
  const json j = ParseText(text, file);
  Fields top(j, "", file);
  const json& list = top.Array("upgradeItems");
  UpgradeConfig c;
  {
    Fields m(top.Object("modernization"), "modernization", file);
    ModernizationConfig& k = c.modernization;
    k.unlockLevel = m.Int("unlockLevel");
    k.costPerLevel = m.Float("costPerLevel");
    k.costExponent = m.Float("costExponent");
    k.costBase = m.Float("costBase");
    k.costUnit = m.Int("costUnit");
    m.Done();
    AtLeast(m, "unlockLevel", k.unlockLevel, 1);
    AtLeast(m, "costUnit", k.costUnit, 1);
    // A price that fell with the number of modernizations would make the later ones cheaper.
    NotBelow(m, "costPerLevel", k.costPerLevel, 0);
    Above(m, "costExponent", k.costExponent, 0);
    if (k.costBase < static_cast<float>(k.costUnit))
      Fail(file, m.Where("costBase") + " is " + Num(k.costBase) + ", must be at least costUnit (" +
                     std::to_string(k.costUnit) + ")");
  }
  top.Done();
  std::set<int32_t> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    Fields f(list[i], Item("upgradeItems", i), file);
    UpgradeConfigItem it;
    it.index = f.Int("index");
    it.itemName = f.Name("itemName");
    it.iconName = f.Name("iconName");
    it.unlockLevel = f.Int("unlockLevel");
    it.upgradePrice = f.Int("upgradePrice");
    it.upgradeAmount = f.Float("upgradeAmount");
    const std::string type = f.String("upgradeType");
    f.Done();
    auto named = std::find(kUpgradeTypeNames.begin(), kUpgradeTypeNames.end(), type);
    if (named == kUpgradeTypeNames.end())
      Fail(file, f.Where("upgradeType") + " is \"" + type +
                     "\", expected SEATS, SCREEN, LOBBY or PROJECTOR");
    it.upgradeType = static_cast<UpgradeConfigItem::UpgradeType>(named - kUpgradeTypeNames.begin());
    AtLeast(f, "index", it.index, 0);
    if (!seen.insert(it.index).second)
      Fail(file, f.Where("index") + " is " + std::to_string(it.index) +
                     ", already used by another upgrade");
    AtLeast(f, "unlockLevel", it.unlockLevel, 1);
    AtLeast(f, "upgradePrice", it.upgradePrice, 0);
    // Seat upgrades add the whole part of the amount; less than one seat would add nothing.
    if (it.upgradeType == UpgradeConfigItem::UpgradeType::SEATS && it.upgradeAmount < 1)
      Fail(file,
           f.Where("upgradeAmount") + " is " + Num(it.upgradeAmount) + ", must be at least 1 seat");
    Above(f, "upgradeAmount", it.upgradeAmount, 0);
    c.upgradeItems.push_back(std::move(it));
  }
  return c;
}

AdCompanyConfig ParseAdCompanyConfig(std::string_view text, const std::string& file) {
  const json j = ParseText(text, file);
  Fields top(j, "", file);
  const json& list = top.Array("companyItems");
  top.Done();
  // Offers draw an advertiser from [0, count): an empty table cannot make an offer.
  Count(file, "companyItems", list.size(), 1, kNoLimit);
  AdCompanyConfig c;
  c.companyItems.clear();
  for (size_t i = 0; i < list.size(); ++i) {
    Fields f(list[i], Item("companyItems", i), file);
    AdCompanyConfigItem it;
    it.ID = f.Int("ID");
    it.companyName = f.Name("companyName");
    it.favGenre1 = f.Int("favGenre1");
    it.favGenre2 = f.Int("favGenre2");
    f.Done();
    if (it.ID != static_cast<int32_t>(i))
      Fail(file,
           f.Where("ID") + " is " + std::to_string(it.ID) + ", expected " + std::to_string(i));
    for (const auto& [key, g] :
         {std::pair{"favGenre1", it.favGenre1}, std::pair{"favGenre2", it.favGenre2}})
      if (g < kFirstGenre || g > kLastGenre)
        Fail(file, f.Where(key) + " is " + std::to_string(g) + ", expected a genre from " +
                       std::to_string(kFirstGenre) + " to " + std::to_string(kLastGenre));
    c.companyItems.push_back(std::move(it));
  }
  return c;
}

std::vector<CountryItem> ParseCountries(std::string_view text, const std::string& file) {
  const json j = ParseText(text, file);
  Fields top(j, "", file);
  const json& list = top.Array("config");
  CountryStepPrice step;
  {
    Fields p(top.Object("stepPrice"), "stepPrice", file);
    step.scale = p.Float("scale");
    step.exponent = p.Float("exponent");
    step.base = p.Float("base");
    step.unit = p.Int("unit");
    p.Done();
    // A price that fell with the steps bought would make the later steps cheaper.
    NotBelow(p, "scale", step.scale, 0);
    Above(p, "exponent", step.exponent, 0);
    AtLeast(p, "unit", step.unit, 1);
    if (!(step.base >= static_cast<float>(step.unit)))
      Fail(file, p.Where("base") + " is " + Num(step.base) + ", must be at least unit (" +
                     std::to_string(step.unit) + ")");
  }
  top.Done();
  Count(file, "config", list.size(), CountryConfig::kCountries, CountryConfig::kCountries);
  std::vector<CountryItem> out;
  for (size_t i = 0; i < list.size(); ++i) {
    Fields f(list[i], Item("config", i), file);
    CountryItem it;
    it.countryName = f.Name("countryName");
    it.unlockLevel = f.Int("unlockLevel");
    it.unlockPrice = f.Int("unlockPrice");
    it.salePercBonus = f.Float("salePercBonus");
    it.grossingPerc = f.Float("grossingPerc");
    it.stepPrice = step;
    f.Done();
    AtLeast(f, "unlockLevel", it.unlockLevel, 1);
    AtLeast(f, "unlockPrice", it.unlockPrice, 0);
    // Zero would leave the country locked after buying it and breaks the step count.
    Fraction(f, "salePercBonus", it.salePercBonus, true);
    Fraction(f, "grossingPerc", it.grossingPerc, false);
    out.push_back(std::move(it));
  }
  return out;
}

std::vector<MarketingItem> ParseCampaigns(std::string_view text, const std::string& file) {
  const json j = ParseText(text, file);
  Fields top(j, "", file);
  const json& list = top.Array("campaigns");
  top.Done();
  Count(file, "campaigns", list.size(), MarketingConfig::kScreenCampaigns, kNoLimit);
  std::vector<MarketingItem> out;
  for (size_t i = 0; i < list.size(); ++i) {
    Fields f(list[i], Item("campaigns", i), file);
    MarketingItem it;
    it.marketingName = f.Name("marketingName");
    it.campaignCost = f.Int("campaignCost");
    it.campaignDuration = f.Int("campaignDuration");
    it.campaignBonus = f.Float("campaignBonus");
    f.Done();
    AtLeast(f, "campaignCost", it.campaignCost, 0);
    // The running campaign's progress divides by its duration.
    AtLeast(f, "campaignDuration", it.campaignDuration, 1);
    NotBelow(f, "campaignBonus", it.campaignBonus, 0);
    out.push_back(std::move(it));
  }
  return out;
}

std::vector<BudgetItem> ParseBudgetItems(std::string_view text, const std::string& file) {
  const json j = ParseText(text, file);
  Fields top(j, "", file);
  const json& list = top.Array("budgetItemConfig");
  top.Done();
  constexpr size_t kPer = BudgetDataBase::kItemsPerCategory;
  constexpr size_t kAll = kPer * BudgetDataBase::kCategories;
  Count(file, "budgetItemConfig", list.size(), kAll, kAll);
  std::vector<BudgetItem> out;
  for (size_t i = 0; i < list.size(); ++i) {
    Fields f(list[i], Item("budgetItemConfig", i), file);
    BudgetItem it;
    it.category = f.Int("category");
    it.itemCost = f.Int("itemCost");
    it.itemName = f.Name("itemName");
    it.repRequirement = f.Int("repRequirement");
    f.Done();
    const int32_t want = static_cast<int32_t>(i / kPer);
    if (it.category != want)
      Fail(file, f.Where("category") + " is " + std::to_string(it.category) + ", expected " +
                     std::to_string(want) + " (five items per category, in order)");
    AtLeast(f, "itemCost", it.itemCost, 0);
    AtLeast(f, "repRequirement", it.repRequirement, 0);
    const bool first = i % kPer == 0;
    // The first item is chosen without a reputation check, so it must never look locked.
    if (first && it.repRequirement != 0)
      Fail(file, f.Where("repRequirement") + " is " + std::to_string(it.repRequirement) +
                     ", the first item of a category must be 0");
    if (!first && it.itemCost <= out.back().itemCost)
      Fail(file, f.Where("itemCost") + " is " + std::to_string(it.itemCost) +
                     ", must be above the item before it (" + std::to_string(out.back().itemCost) +
                     ")");
    if (!first && it.repRequirement < out.back().repRequirement)
      Fail(file, f.Where("repRequirement") + " is " + std::to_string(it.repRequirement) +
                     ", below the item before it (" + std::to_string(out.back().repRequirement) +
                     ")");
    out.push_back(std::move(it));
  }
  return out;
}

std::vector<TheatreConfigItem> ParseTheatres(std::string_view text, const std::string& file) {
  const json j = ParseText(text, file);
  Fields top(j, "", file);
  const json& list = top.Array("allTheatres");
  top.Done();
  Count(file, "allTheatres", list.size(), 1, kMaxPurchasableTheatres);
  std::vector<TheatreConfigItem> out;
  std::set<int32_t> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    Fields f(list[i], Item("allTheatres", i), file);
    TheatreConfigItem it;
    it.theatreID = f.Int("theatreID");
    it.unlockPrice = f.Int("unlockPrice");
    it.nrSeats = f.Int("nrSeats");
    it.startName = f.Name("startName");
    f.Done();
    // ID 0 is the starting theatre, which the game builds in.
    AtLeast(f, "theatreID", it.theatreID, 1);
    if (!seen.insert(it.theatreID).second)
      Fail(file, f.Where("theatreID") + " is " + std::to_string(it.theatreID) +
                     ", already used by another theatre");
    AtLeast(f, "unlockPrice", it.unlockPrice, 0);
    AtLeast(f, "nrSeats", it.nrSeats, 1);
    out.push_back(std::move(it));
  }
  return out;
}

AwardConfig ParseAwardConfig(std::string_view text, const std::string& file) {
  const json j = ParseText(text, file);
  Fields top(j, "", file);
  const json& list = top.Array("awards");
  AwardConfig c;
  {
    Fields w(top.Object("ceremony"), "ceremony", file);
    AwardCeremonyConfig& k = c.ceremony;
    k.actingChance = w.Int("actingChance");
    k.directionChance = w.Int("directionChance");
    k.scriptChance = w.Int("scriptChance");
    k.goodRating = w.Int("goodRating");
    k.goodChance = w.Int("goodChance");
    k.greatRating = w.Int("greatRating");
    k.greatChance = w.Int("greatChance");
    k.craftPerLevel = w.Int("craftPerLevel");
    k.effectsOffset = w.Int("effectsOffset");
    k.costumesOffset = w.Int("costumesOffset");
    k.craftWin = w.Int("craftWin");
    w.Done();
    Within(w, "actingChance", k.actingChance, 0, 100);
    Within(w, "directionChance", k.directionChance, 0, 100);
    Within(w, "scriptChance", k.scriptChance, 0, 100);
    Within(w, "goodChance", k.goodChance, 0, 100);
    Within(w, "greatChance", k.greatChance, 0, 100);
    // The second chance is for the better movies.
    AtLeast(w, "greatRating", k.greatRating, k.goodRating);
    AtLeast(w, "craftPerLevel", k.craftPerLevel, 0);
    AtLeast(w, "craftWin", k.craftWin, 0);
  }
  top.Done();
  Count(file, "awards", list.size(), AwardConfig::kCategories, AwardConfig::kCategories);
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    Fields f(list[i], Item("awards", i), file);
    AwardCategoryItem it;
    it.categoryName = f.Name("categoryName");
    it.basePrize = f.Int("basePrize");
    it.catSprite = f.String("catSprite");
    f.Done();
    if (std::find(kAwardNames.begin(), kAwardNames.end(), it.categoryName) == kAwardNames.end())
      Fail(file, f.Where("categoryName") + " is \"" + it.categoryName +
                     "\", not one of the seven award categories");
    if (!seen.insert(it.categoryName).second)
      Fail(file, f.Where("categoryName") + " \"" + it.categoryName + "\" appears twice");
    AtLeast(f, "basePrize", it.basePrize, 0);
    c.awards.push_back(std::move(it));
  }
  return c;
}

ShopConfig ParseShopConfig(std::string_view text, const std::string& file) {
  const json j = ParseText(text, file);
  Fields top(j, "", file);
  const json& list = top.Array("moneyPacks");
  ShopConfig c;
  c.timeMachineProductID = top.Name("timeMachineProductID");
  {
    Fields p(top.Object("pack"), "pack", file);
    c.packLevelExponent = p.Float("levelExponent");
    c.packLevelScale = p.Float("levelScale");
    c.packLevelFraction = p.Float("levelFraction");
    c.packBase = p.Float("base");
    c.packUnitDollars = p.Int("unitDollars");
    p.Done();
    if (c.packLevelScale < 0 || c.packLevelFraction < 0 || c.packBase <= 0)
      Fail(file,
           p.Where("base") + ", levelScale and levelFraction must make a pack worth something");
    AtLeast(p, "unitDollars", c.packUnitDollars, 1);
    Fields s(top.Object("sale"), "sale", file);
    c.saleFirstDelaySeconds = s.Int("firstDelaySeconds");
    c.saleLengthSeconds = s.Int("lengthSeconds");
    c.saleMinGapSeconds = s.Int("minGapSeconds");
    c.saleMaxGapSeconds = s.Int("maxGapSeconds");
    s.Done();
    AtLeast(s, "firstDelaySeconds", c.saleFirstDelaySeconds, 0);
    AtLeast(s, "lengthSeconds", c.saleLengthSeconds, 2);
    AtLeast(s, "minGapSeconds", c.saleMinGapSeconds, c.saleLengthSeconds);
    AtLeast(s, "maxGapSeconds", c.saleMaxGapSeconds, c.saleMinGapSeconds);
    Fields t(top.Object("timeMachine"), "timeMachine", file);
    c.lowBoostPrice = t.Int("lowPrice");
    c.lowBoostSeconds = t.Int("lowSeconds");
    c.highBoostSeconds = t.Int("highSeconds");
    c.ultraBarSeconds = t.Int("ultraBarSeconds");
    t.Done();
    AtLeast(t, "lowPrice", c.lowBoostPrice, 0);
    AtLeast(t, "lowSeconds", c.lowBoostSeconds, 1);
    AtLeast(t, "highSeconds", c.highBoostSeconds, 1);
    AtLeast(t, "ultraBarSeconds", c.ultraBarSeconds, 1);
  }
  top.Done();
  Count(file, "moneyPacks", list.size(), 1, kNoLimit);
  std::set<std::string> seen{c.timeMachineProductID};
  for (size_t i = 0; i < list.size(); ++i) {
    Fields f(list[i], Item("moneyPacks", i), file);
    MoneyPackItem it;
    it.productID = f.Name("productID");
    it.packFactor = f.Float("packFactor");
    f.Done();
    if (!seen.insert(it.productID).second)
      Fail(file, f.Where("productID") + " \"" + it.productID + "\" is used twice");
    Above(f, "packFactor", it.packFactor, 0);
    c.moneyPacks.push_back(std::move(it));
  }
  return c;
}

SaveConfig ParseSaveConfig(std::string_view text, const std::string& file) {
  const json j = ParseText(text, file);
  Fields f(j, "", file);
  SaveConfig c;
  c.maxSaveFileBytes = f.Int("maxSaveFileBytes");
  c.backupFlushSeconds = f.Int("backupFlushSeconds");
  c.maxGameHours = f.Int("maxGameHours");
  c.maxModLevel = f.Int("maxModLevel");
  f.Done();
  AtLeast(f, "maxSaveFileBytes", c.maxSaveFileBytes, 1);
  AtLeast(f, "backupFlushSeconds", c.backupFlushSeconds, 1);
  AtLeast(f, "maxGameHours", c.maxGameHours, 1);
  AtLeast(f, "maxModLevel", c.maxModLevel, 1);
  return c;
}

TutorialConfig ParseTutorialConfig(std::string_view text, const std::string& file) {
  const json j = ParseText(text, file);
  Fields f(j, "", file);
  TutorialConfig c;
  c.fingerSeconds = f.Float("fingerSeconds");
  c.movieListMaskY = f.Float("movieListMaskY");
  c.firstTheatreMaskY = f.Float("firstTheatreMaskY");
  f.Done();
  if (c.fingerSeconds <= 0)
    Fail(file, "fingerSeconds is " + Num(c.fingerSeconds) + ", must be above 0");
  for (auto [key, y] : {std::pair{"movieListMaskY", c.movieListMaskY},
                        std::pair{"firstTheatreMaskY", c.firstTheatreMaskY}})
    if (y >= 0)
      Fail(file, std::string(key) + " is " + Num(y) + ", must be below the tower's top (negative)");
  return c;
}

std::string ReadContentFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, "cannot be read");
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) Fail(path, "cannot be read");
  return s.str();
}

ShowConfig ParseShowConfig(std::string_view text, const std::string& file) {
  static constexpr std::array<const char*, kGenreCount> kGenreNames = {
      "COMEDY", "WESTERN", "ROMANCE", "ACTION", "DRAMA", "THRILLER", "SCIFI", "FANTASY", "HORROR"};
  const json j = ParseText(text, file);
  Fields top(j, "", file);
  ShowConfig c;
  const json& prices = top.Array("referencePrices");
  Count(file, "referencePrices", prices.size(), kShowSlots, kShowSlots);
  for (size_t i = 0; i < prices.size(); ++i) {
    if (!prices[i].is_number_integer() || prices[i].get<int64_t>() < 1)
      Fail(file, Item("referencePrices", i) + " must be a whole number of at least 1");
    c.referencePrice[i] = static_cast<int32_t>(prices[i].get<int64_t>());
  }
  const json& steps = top.Array("ratingSteps");
  for (size_t i = 0; i < steps.size(); ++i) {
    Fields f(steps[i], Item("ratingSteps", i), file);
    ShowConfig::RatingStep step{f.Int("minRating"), f.Int("bonus")};
    f.Done();
    if (!c.ratingSteps.empty() && step.minRating >= c.ratingSteps.back().minRating)
      Fail(file, f.Where("minRating") + " must be below the step before it");
    c.ratingSteps.push_back(step);
  }
  c.lowestRatingBonus = top.Int("lowestRatingBonus");
  c.priceCushion = top.Int("priceCushion");
  AtLeast(top, "priceCushion", c.priceCushion, 1);
  c.demandExponent = top.Float("demandExponent");
  c.demandCap = top.Float("demandCap");
  if (c.demandCap <= 0) Fail(file, "demandCap must be above 0");
  const json& genres = top.Array("genreSlotBonus");
  Count(file, "genreSlotBonus", genres.size(), kGenreCount, kGenreCount);
  for (size_t g = 0; g < genres.size(); ++g) {
    Fields f(genres[g], Item("genreSlotBonus", g), file);
    if (f.Name("genre") != kGenreNames[g])
      Fail(file,
           f.Where("genre") + " must be " + kGenreNames[g] + ": the genres go in their order");
    const json& slots = f.Array("slots");
    f.Done();
    Count(file, f.Where("slots"), slots.size(), kShowSlots, kShowSlots);
    for (size_t s = 0; s < slots.size(); ++s) {
      if (!slots[s].is_array()) Fail(file, f.Where("slots") + Item("", s) + " must be a list");
      for (const json& v : slots[s]) {
        if (!v.is_number()) Fail(file, f.Where("slots") + Item("", s) + " must hold numbers");
        c.genreSlotBonus[g][s].push_back(static_cast<float>(v.get<double>()));
      }
    }
  }
  const json& shares = top.Array("shareFactors");
  Count(file, "shareFactors", shares.size(), 1, kNoLimit);
  for (size_t i = 0; i < shares.size(); ++i) {
    if (!shares[i].is_number()) Fail(file, Item("shareFactors", i) + " must be a number");
    c.shareFactors.push_back(static_cast<float>(shares[i].get<double>()));
  }
  c.modernizationTicketBonus = top.Float("modernizationTicketBonus");
  top.Done();
  return c;
}

TowerConfig::Visitors ParseVisitors(const json& j, size_t storeys, const std::string& file) {
  Fields f(j, "visitors", file);
  TowerConfig::Visitors v;
  v.elevatorStartFloor = f.Int("elevatorStartFloor");
  AtLeast(f, "elevatorStartFloor", v.elevatorStartFloor, 0);
  if (static_cast<size_t>(v.elevatorStartFloor) > storeys)
    Fail(file, f.Where("elevatorStartFloor") + " is above the top storey");
  v.floorSeconds = f.Float("floorSeconds");
  Above(f, "floorSeconds", v.floorSeconds, 0);
  v.doorSeconds = f.Float("doorSeconds");
  Above(f, "doorSeconds", v.doorSeconds, 0);
  v.spawnMin = f.Float("spawnMin");
  Above(f, "spawnMin", v.spawnMin, 0);
  v.spawnMax = f.Float("spawnMax");
  if (v.spawnMax < v.spawnMin) Fail(file, f.Where("spawnMax") + " must not be below spawnMin");
  v.maxSpawn = f.Int("maxSpawn");
  AtLeast(f, "maxSpawn", v.maxSpawn, 1);
  v.nightMaxSpawn = f.Int("nightMaxSpawn");
  AtLeast(f, "nightMaxSpawn", v.nightMaxSpawn, 0);
  v.queueSpacing = f.Float("queueSpacing");
  if (v.queueSpacing < 0) Fail(file, f.Where("queueSpacing") + " must not be negative");
  v.moneyFloatStep = f.Float("moneyFloatStep");
  Above(f, "moneyFloatStep", v.moneyFloatStep, 0);
  const json& list = f.Array("templates");
  f.Done();
  // The entrance never lets the same kind in twice running, so it needs two to choose from.
  Count(file, "visitors.templates", list.size(), 2, kNoLimit);
  for (size_t i = 0; i < list.size(); ++i) {
    Fields t(list[i], Item("visitors.templates", i), file);
    TowerConfig::VisitorTemplate vt;
    vt.sprite = t.Name("sprite");
    vt.baseSpeed = t.Float("baseSpeed");
    Above(t, "baseSpeed", vt.baseSpeed, 0);
    vt.yOffset = t.Float("yOffset");
    t.Done();
    v.templates.push_back(std::move(vt));
  }
  return v;
}

TowerConfig ParseTowerConfig(std::string_view text, const std::string& file) {
  const json j = ParseText(text, file);
  Fields top(j, "", file);
  const json& list = top.Array("storeys");
  const json& visitors = top.Object("visitors");
  top.Done();
  Count(file, "storeys", list.size(), 1, kNoLimit);
  TowerConfig c;
  std::set<int32_t> theatres;
  for (size_t i = 0; i < list.size(); ++i) {
    Fields f(list[i], Item("storeys", i), file);
    TowerConfig::Storey s;
    if (f.Has("theatreID")) {
      s.theatreID = f.Int("theatreID");
      AtLeast(f, "theatreID", s.theatreID, 0);
      if (!theatres.insert(s.theatreID).second)
        Fail(file, f.Where("theatreID") + " is " + std::to_string(s.theatreID) +
                       ", already on another storey");
    }
    if (f.Has("doors")) {
      for (const json& d : f.Array("doors")) {
        if (!d.is_string() || d.get<std::string>().empty())
          Fail(file, f.Where("doors") + " must hold panel names");
        s.doors.push_back(d.get<std::string>());
      }
    }
    if ((s.theatreID >= 0) == !s.doors.empty())
      Fail(file, Item("storeys", i) + " must hold either a theatreID or doors");
    if (f.Has("lockedMonths")) {
      s.lockedMonths = f.Int("lockedMonths");
      AtLeast(f, "lockedMonths", s.lockedMonths, 1);
      s.lockText = f.Name("lockText");
    }
    f.Done();
    c.storeys.push_back(std::move(s));
  }
  c.visitors = ParseVisitors(visitors, c.storeys.size(), file);
  return c;
}

namespace {

// An object of grade letters to numbers, such as {"A": 1.05, "B": 1.03}.
std::vector<QualityConfig::GradeValue> ParseGrades(Fields& f, const std::string& key) {
  std::vector<QualityConfig::GradeValue> out;
  for (const auto& [grade, value] : f.Object(key).items()) {
    if (!value.is_number())
      Fail(f.File(), f.Where(key) + "." + grade + " must be a number, not " + Describe(value));
    out.push_back({grade, static_cast<float>(value.get<double>())});
  }
  return out;
}

}  // namespace

QualityConfig ParseQualityConfig(std::string_view text, const std::string& file) {
  const json j = ParseText(text, file);
  Fields top(j, "", file);
  QualityConfig c;
  c.scriptFactors = ParseGrades(top, "scriptFactors");
  c.plainScriptFactor = top.Float("plainScriptFactor");
  c.crewFitBonus = ParseGrades(top, "crewFitBonus");
  c.licensingPerBudget = top.Float("licensingPerBudget");
  c.normalDivisor = top.Int("normalDivisor");
  AtLeast(top, "normalDivisor", c.normalDivisor, 1);
  {
    Fields b(top.Object("budget"), "budget", file);
    c.budgetWeightDivisor = b.Float("weightDivisor");
    c.budgetCushion = b.Int("cushion");
    c.budgetPar = b.Float("par");
    c.budgetWeight = b.Float("weight");
    b.Done();
    Above(b, "weightDivisor", c.budgetWeightDivisor, 0);
    AtLeast(b, "cushion", c.budgetCushion, 1);  // keeps a category without items from dividing by 0
  }
  {
    Fields f(top.Object("flop"), "flop", file);
    c.flopBelow = f.Float("below");
    c.flopChancePercent = f.Int("chancePercent");
    c.flopMinReputation = f.Int("minReputation");
    c.flopDivisor = f.Int("divisor");
    f.Done();
    Within(f, "chancePercent", c.flopChancePercent, 0, 100);
    AtLeast(f, "divisor", c.flopDivisor, 1);
  }
  {
    Fields f(top.Object("hit"), "hit", file);
    c.hitAbove = f.Float("above");
    c.hitChancePercent = f.Int("chancePercent");
    c.hitAboveReputation = f.Int("aboveReputation");
    c.hitDivisorFrom = f.Int("divisorFrom");
    c.hitDivisorTo = f.Int("divisorTo");
    c.hitLicensingBonus = f.Float("licensingBonus");
    f.Done();
    Within(f, "chancePercent", c.hitChancePercent, 0, 100);
    AtLeast(f, "divisorFrom", c.hitDivisorFrom, 1);
    // The divisor is drawn in [divisorFrom, divisorTo).
    AtLeast(f, "divisorTo", c.hitDivisorTo, static_cast<int64_t>(c.hitDivisorFrom) + 1);
    NotBelow(f, "licensingBonus", c.hitLicensingBonus, 0);
  }
  {
    Fields f(top.Object("blockbuster"), "blockbuster", file);
    c.blockbusterAbove = f.Float("above");
    c.blockbusterAboveReputation = f.Int("aboveReputation");
    c.blockbusterChanceUpTo = f.Int("chanceUpTo");
    c.blockbusterDivisor = f.Int("divisor");
    f.Done();
    Within(f, "chanceUpTo", c.blockbusterChanceUpTo, -1, 99);
    AtLeast(f, "divisor", c.blockbusterDivisor, 1);
  }
  {
    Fields g(top.Object("gross"), "gross", file);
    c.grossScale = g.Float("scale");
    c.grossSpreadLow = g.Float("spreadLow");
    c.grossSpreadHigh = g.Float("spreadHigh");
    g.Done();
    Above(g, "scale", c.grossScale, 0);
    Above(g, "spreadLow", c.grossSpreadLow, 0);
    NotBelow(g, "spreadHigh", c.grossSpreadHigh, c.grossSpreadLow);
  }
  top.Done();
  NotBelow(top, "licensingPerBudget", c.licensingPerBudget, 0);
  return c;
}

ContentTables LoadContentTables(const std::string& contentDir) {
  const std::string dir = contentDir + "/" + kTablesDir + "/";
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
  t.budgetGenre = ReadContentFile(contentDir + "/" + kBudgetGenreTable);
  t.scriptWords = ReadContentFile(contentDir + "/" + kScriptWordTable);
  t.crewNames = ReadContentFile(contentDir + "/" + kCrewNameTable);
  t.companyNames = ReadContentFile(contentDir + "/" + kCompanyNameTable);
  CompanyNames(t.companyNames, kCompanyNameTable);  // a broken table stops the start here
  t.genreFit = ReadContentFile(contentDir + "/" + kGenreFitTable);
  t.portraits = ReadContentFile(contentDir + "/" + kPortraitTable);
  t.saves = load(kSaveTable, ParseSaveConfig);
  t.quality = load(kQualityTable, ParseQualityConfig);
  t.tutorial = load(kTutorialTable, ParseTutorialConfig);
  t.tutorialTexts = ReadContentFile(contentDir + "/" + kTutorialTextTable);
  return t;
}

}  // namespace kt
