/*
 * Writes commands to the world's log and runs logged lines again. ExecuteCommandLine cuts a line
 * at its first space, finds the handler for the name in a fixed table and gives it the rest; the
 * handler parses the fields and calls the matching Do function, whose result is reduced to a text
 * that is empty on success. Parsing is strict, so a line with a bad number or a field too many is
 * refused before its command runs. A command that logs itself does so on a replay too, if a
 * listener is set.
 */
#include "commands/command_log.h"

#include <charconv>
#include <functional>
#include <map>
#include <numeric>
#include <sstream>
#include <vector>

#include "commands/career_commands.h"
#include "commands/company_commands.h"
#include "commands/food_commands.h"
#include "commands/movie_commands.h"
#include "commands/production_commands.h"
#include "commands/shop_commands.h"
#include "commands/theatre_commands.h"

namespace kt {

namespace {

// The fields of a line after its name; the last may be free text (a name).
struct Fields {
  std::vector<std::string> words;
  std::string rest;  // everything after the fixed fields, unescaped

  // The whole word must be a number: "12x" fails because parsing stops before its end, and an
  // empty word or one too large for 64 bits fails through the error code. After "12x" `out`
  // already holds 12, so callers must go by the return value.
  bool Int(size_t i, int64_t& out) const {
    if (i >= words.size()) return false;
    const std::string& w = words[i];
    auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && ptr == w.data() + w.size();
  }
  // Parses in 64 bits and tests the range before narrowing, so 3000000000 is refused instead of
  // wrapping to a negative number. `out` keeps its value on failure.
  bool Int32(size_t i, int32_t& out) const {
    int64_t v = 0;
    if (!Int(i, v) || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  // Only the exact words "up" and "down" are accepted, and `up` is left alone otherwise.
  bool UpDown(size_t i, bool& up) const {
    if (i >= words.size() || (words[i] != "up" && words[i] != "down")) return false;
    up = words[i] == "up";
    return true;
  }
};

// Splits `text` into `count` words and the rest of the line.
Fields Split(const std::string& text, size_t count) {
  // One space ends one word, so two spaces in a row give an empty word, which the number readers
  // refuse. Fewer than `count` words may come back when the text runs out. "0 The Lantern" with a
  // count of 1 gives the word "0" and the rest "The Lantern".
  Fields f;
  size_t at = 0;
  while (f.words.size() < count && at < text.size()) {
    const size_t end = text.find(' ', at);
    f.words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  if (at < text.size()) f.rest = UnescapeLogText(text.substr(at));
  return f;
}

// An empty text means success to the caller, so a refusal that carries no reason still has to
// yield some words.
std::string Outcome(const CommandResult& r) {
  return r.done ? "" : (r.reason.empty() ? std::string("refused") : r.reason);
}

// Null entries in the list are passed over. An offer that is no longer there gives null, which
// goes on to the buying command.
MoviePtr OfferByID(const List<MoviePtr>& offers, int32_t id) {
  for (const MoviePtr& m : offers)
    if (m && m->ID == id) return m;
  return nullptr;
}

using Handler = std::function<std::string(World&, const std::string&)>;
const char* const kMalformed = "malformed line";

// Commands with only whole-number fields: `fields` numbers, then the command.
template <typename Run>
Handler Numbers(size_t fields, Run run) {
  // `fields` and `run` are captured by value because the handler stays in the static table long
  // after this call has returned.
  return [fields, run](World& w, const std::string& args) -> std::string {
    const Fields f = Split(args, fields);
    std::vector<int32_t> n(fields);
    for (size_t i = 0; i < fields; ++i)
      if (!f.Int32(i, n[i])) return kMalformed;
    // Text left over after the numbers makes the line malformed: "delete-movie 3 4" does not run
    // as "delete-movie 3", and "storage 1" fails because that command takes no fields.
    if (f.words.size() != fields || !f.rest.empty()) return kMalformed;
    return Outcome(run(w, n));
  };
}

// Commands with whole numbers and a last up or down.
template <typename Run>
Handler Stepped(size_t fields, Run run) {
  return [fields, run](World& w, const std::string& args) -> std::string {
    // The direction is one more word after the numbers, so it sits at index `fields`:
    // "ticket-price 0 2 up" gives the numbers 0 and 2, and "up" is word 2.
    const Fields f = Split(args, fields + 1);
    std::vector<int32_t> n(fields);
    bool up = false;
    for (size_t i = 0; i < fields; ++i)
      if (!f.Int32(i, n[i])) return kMalformed;
    if (!f.UpDown(fields, up) || !f.rest.empty()) return kMalformed;
    return Outcome(run(w, n, up));
  };
}

const std::map<std::string, Handler>& Handlers() {
  using N = const std::vector<int32_t>&;
  // Built on the first call and shared from then on. Each name must match the first word the
  // command passes to LogCommand, and the fields must keep the same order, or a logged line cannot
  // be run again.
  static const std::map<std::string, Handler> handlers = {
      {"buy-movie", Numbers(1,
                            [](World& w, N n) {
                              // The list of offers is read only with a game loaded; without one
                              // the command is still called, so the answer stays its own.
                              if (!w.HasGame()) return DoBuyMovie(w, nullptr);
                              return DoBuyMovie(w, OfferByID(w.Game().availableMovies, n[0]));
                            })},
      {"buy-classic", Numbers(1,
                              [](World& w, N n) {
                                if (!w.HasGame()) return DoBuyClassic(w, nullptr);
                                return DoBuyClassic(w, OfferByID(w.Game().availableClassics, n[0]));
                              })},
      {"delete-movie", Numbers(1, [](World& w, N n) { return DoDeleteMovie(w, n[0]); })},
      {"buy-theatre", Numbers(1, [](World& w, N n) { return DoBuyTheatre(w, n[0]).result; })},
      {"upgrade", Numbers(2, [](World& w, N n) { return DoBuyUpgrade(w, n[0], n[1]); })},
      {"modernize", Numbers(1, [](World& w, N n) { return DoModernize(w, n[0]); })},
      {"ticket-price",
       Stepped(2, [](World& w, N n, bool up) { return DoChangeTicketPrice(w, n[0], n[1], up); })},
      {"ad", Numbers(2, [](World& w, N n) { return DoToggleAd(w, n[0], n[1]); })},
      {"assign", Numbers(2, [](World& w, N n) { return DoAssignMovie(w, n[0], n[1]).result; })},
      {"unlock-food", Numbers(0, [](World& w, N) { return DoUnlockFoodMarket(w); })},
      {"buy-food", Numbers(2, [](World& w, N n) { return DoBuyFood(w, n[0], n[1]); })},
      {"storage", Numbers(0, [](World& w, N) { return DoEnlargeStorage(w); })},
      {"food-price",
       Stepped(1, [](World& w, N n, bool up) { return DoChangeFoodPrice(w, n[0], up); })},
      {"project-genre", Numbers(1, [](World& w, N n) { return DoSetProjectGenre(w, n[0]); })},
      {"project-title",
       [](World& w, const std::string& args)
           -> std::string { return Outcome(DoSetProjectTitle(w, UnescapeLogText(args))); }},
      {"budget", Numbers(2, [](World& w, N n) { return DoChooseBudget(w, n[0], n[1]); })},
      {"start-production", Numbers(0, [](World& w, N) { return DoStartProduction(w); })},
      {"cancel-production", Numbers(0, [](World& w, N) { return DoCancelProduction(w); })},
      {"campaign", Numbers(2, [](World& w, N n) { return DoStartCampaign(w, n[0], n[1]); })},
      {"country", Numbers(1, [](World& w, N n) { return DoBuyCountryStep(w, n[0]); })},
      {"logo", Numbers(0, [](World& w, N) { return DoSwitchLogo(w); })},
      {"low-boost", Numbers(0, [](World& w, N) { return DoLowBoost(w); })},
      {"money-drop", Numbers(1, [](World& w, N n) { return DoCollectMoneyDrop(w, n[0]); })},
      {"rename-theatre",
       [](World& w, const std::string& args) -> std::
                                                 string {
                                                   const Fields f = Split(args, 1);
                                                   int32_t id = 0;
                                                   // Only the number is checked here; the name is
                                                   // whatever follows it, spaces included, and may be
                                                   // empty.
                                                   if (!f.Int32(0, id)) return kMalformed;
                                                   return Outcome(DoRenameTheatre(w, id, f.rest));
                                                 }},
      {"rename-company",
       [](World& w, const std::string& args)
           -> std::string { return Outcome(DoRenameCompany(w, UnescapeLogText(args))); }},
      {"purchase",
       [](World& w, const std::string& args) -> std::
                                                 string {
                                                   // The argument must be a single word and is passed
                                                   // on as it stands, without unescaping.
                                                   if (args.empty() ||
                                                       args.find(' ') != std::string::npos)
                                                     return kMalformed;
                                                   return Outcome(DoGrantPurchase(w, args).result);
                                                 }},
      {"wholesale",
       [](World& w, const std::string& args) -> std::
                                                 string {
                                                   // The cart as it was bought: its total, then the
                                                   // units of each item.
                                                   std::istringstream in(args);
                                                   MarketCart cart;
                                                   int32_t units = 0;
                                                   // The total comes from the line and is not worked
                                                   // out again, so a replay charges what the player
                                                   // paid then, even if prices have moved since. "900 5
                                                   // 7" is a cart costing 900 with 5 units of item 0
                                                   // and 7 of item 1.
                                                   if (!(in >> cart.itemTotalCost))
                                                     return kMalformed;
                                                   while (in >> units)
                                                     cart.itemsToBuy.push_back(units);
                                                   // The loop stops at the end of the text or at a word
                                                   // that is no number; only the first sets eof, so
                                                   // "900 5 ten" is malformed.
                                                   if (!in.eof()) return kMalformed;
                                                   return Outcome(DoWholesale(w, cart));
                                                 }},
  };
  return handlers;
}

}  // namespace

void LogCommand(World& world, const std::string& line) {
  // The listener is optional, and calling an empty std::function would throw.
  if (world.commandLog) world.commandLog(line);
}

// Line breaks are escaped so that a name cannot split its log line in two. The backslash is
// escaped as well, or a typed backslash followed by n would come back as a line break.
std::string EscapeLogText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

std::string UnescapeLogText(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to pair with and is kept as it is.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    // Steps over the escaped character, so the second backslash of a pair is not taken for the
    // start of another escape. After a backslash, any character other than n or r stands for
    // itself.
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

std::string ExecuteCommandLine(World& world, const std::string& line) {
  const size_t space = line.find(' ');
  // Without a space, `space` is npos and the name is the whole line, with empty arguments.
  const std::string name = line.substr(0, space);
  const std::string args = space == std::string::npos ? "" : line.substr(space + 1);
  const auto& handlers = Handlers();
  const auto it = handlers.find(name);
  if (it == handlers.end()) return "unknown command \"" + name + "\"";
  return it->second(world, args);
}

}  // namespace kt
