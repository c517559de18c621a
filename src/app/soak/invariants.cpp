/*
 * Tests one game state against a series of rules and stops at the first that fails. Each helper
 * returns an empty optional when its rule holds, so a caller passes a failure straight up with `if
 * (auto b = ...) return b`. Check is the entry: it compares money with the tally, then walks the
 * records for bad floats, wrong lengths and movies not owned, then looks at the level and last at
 * the save. The order matters, because a later step dereferences pointers that an earlier one has
 * found present. Between calls only the starting money and tally, the highest level so far and a
 * count are kept.
 */
#include "app/soak/invariants.h"

#include <cmath>
#include <exception>
#include <vector>

#include "state/save_format.h"

namespace kt {

namespace {

std::optional<Broken> Fail(const char* invariant, std::string detail) {
  return Broken{invariant, std::move(detail)};
}

// ---- floats

std::optional<Broken> NotFinite(const std::string& where, float value) {
  // isfinite is false for NaN and for both infinities, so one test covers them. The message
  // carries the value, which tells the cases apart.
  if (std::isfinite(value)) return std::nullopt;
  return Fail(InvariantChecker::kFinite, where + " is " + std::to_string(value));
}

// The label is built first because each of the three tests extends it with its field name. The
// last result is returned as it is, empty or not.
std::optional<Broken> MovieFloats(const MovieData& m, const std::string& where) {
  const std::string name = where + " movie " + std::to_string(m.ID) + " (" + m.movieTitle + ")";
  if (auto b = NotFinite(name + " hypeFactor", m.hypeFactor)) return b;
  if (auto b = NotFinite(name + " hypeBonus", m.hypeBonus)) return b;
  return NotFinite(name + " marketingBonus", m.marketing.marketingBonus);
}

// Empty entries are passed over here: a missing movie has no floats to be wrong.
std::optional<Broken> MovieListFloats(const List<MoviePtr>& movies, const std::string& where) {
  for (size_t i = 0; i < movies.size(); ++i)
    if (movies[i])
      if (auto b = MovieFloats(*movies[i], where)) return b;
  return std::nullopt;
}

// A null crew member passes, so callers can hand over a role without testing it first.
std::optional<Broken> CrewFloats(const CrewPtr& crew, const std::string& where) {
  if (!crew) return std::nullopt;
  for (size_t i = 0; i < crew->skills.size(); ++i)
    if (auto b = NotFinite(where + " " + crew->crewName + " skill " + std::to_string(i),
                           crew->skills[i]))
      return b;
  return std::nullopt;
}

std::optional<Broken> ProjectFloats(const MovieProjectData& p) {
  const std::string where = "project " + std::to_string(p.ID);
  if (auto b = NotFinite(where + " qualityFactor", p.qualityFactor)) return b;
  if (p.movie)
    if (auto b = MovieFloats(*p.movie, where)) return b;
  // The braced lists hold addresses, so the loops walk the project's own fields without copying
  // them. Roles and candidates are worded apart in the message.
  for (const CrewPtr* c : {&p.role1, &p.role2, &p.director})
    if (auto b = CrewFloats(*c, where)) return b;
  for (const List<CrewPtr>* list : {&p.actorCandidates, &p.directorCandidates})
    for (size_t i = 0; i < list->size(); ++i)
      if (auto b = CrewFloats((*list)[i], where + " candidate")) return b;
  return std::nullopt;
}

// Needs a non-null player, which Check makes sure of. A null theatre or sales record is skipped
// here without complaint, since Lengths runs next and reports both.
std::optional<Broken> Floats(const GameData& g) {
  const PlayerData& p = *g.player;
  if (auto b = MovieListFloats(p.boughtMovies, "bought")) return b;
  if (auto b = MovieListFloats(p.archivedMovies, "archived")) return b;
  if (auto b = MovieListFloats(g.availableMovies, "offered")) return b;
  if (auto b = MovieListFloats(g.availableClassics, "offered classic")) return b;
  if (p.currentProject)
    if (auto b = ProjectFloats(*p.currentProject)) return b;
  for (size_t i = 0; i < p.movieProjectArchive.size(); ++i)
    if (p.movieProjectArchive[i])
      if (auto b = ProjectFloats(*p.movieProjectArchive[i])) return b;
  for (size_t i = 0; i < p.theatres.size(); ++i) {
    const TheatrePtr& t = p.theatres[i];
    if (!t) continue;
    const std::string where = "theatre " + std::to_string(t->ID);
    if (auto b = NotFinite(where + " lastFill", t->lastFill)) return b;
    // The history is walked as one flat run of values, so the entry number in the message is an
    // index into that run, not a slot and day.
    for (size_t v = 0; v < t->stats.fillHistory.values.size(); ++v)
      if (auto b = NotFinite(where + " fill history entry " + std::to_string(v),
                             t->stats.fillHistory.values[v]))
        return b;
  }
  if (p.sales)
    for (size_t i = 0; i < p.sales->countryBoni.size(); ++i)
      if (auto b = NotFinite("country bonus " + std::to_string(i), p.sales->countryBoni[i]))
        return b;
  return std::nullopt;
}

// ---- lengths

template <typename V>
std::optional<Broken> Length(const std::string& what, const V& values, size_t want) {
  // The size must match exactly; a list that is too long fails just as a short one does.
  if (values.size() == want) return std::nullopt;
  return Fail(InvariantChecker::kHistories, what + " has " + std::to_string(values.size()) +
                                                " entries, not " + std::to_string(want));
}

template <typename T>
std::optional<Broken> Shape(const std::string& what, const Array2D<T>& a, int32_t rows,
                            int32_t cols) {
  // The dimensions and the stored values are tested separately, since they are separate fields: an
  // array that says 2 x 3 but holds 5 values fails although both dimensions are right. The casts
  // make the product a size_t before it is compared with size().
  if (a.rows == rows && a.cols == cols &&
      a.values.size() == static_cast<size_t>(rows) * static_cast<size_t>(cols))
    return std::nullopt;
  return Fail(InvariantChecker::kHistories,
              what + " is " + std::to_string(a.rows) + " x " + std::to_string(a.cols) + " (" +
                  std::to_string(a.values.size()) + " values), not " + std::to_string(rows) +
                  " x " + std::to_string(cols));
}

// Used for the current project and for archived ones, so a project must keep these four lengths
// after it is archived too.
std::optional<Broken> ProjectLengths(const MovieProjectData& p) {
  const std::string where = "project " + std::to_string(p.ID);
  if (auto b = Length(where + " script", p.script, kScriptWords)) return b;
  if (auto b = Length(where + " budgets", p.budgets, kBudgetCategories)) return b;
  if (auto b = Length(where + " budget numbers", p.budgetNumbers, kBudgetCategories)) return b;
  return Length(where + " won awards", p.wonAwards, kAwardCategories);
}

std::optional<Broken> Lengths(const GameData& g) {
  const PlayerData& p = *g.player;
  for (size_t i = 0; i < p.theatres.size(); ++i) {
    const TheatrePtr& t = p.theatres[i];
    // Unlike in Floats, an empty theatre entry is a failure. Owned relies on this and dereferences
    // every entry without a test of its own.
    if (!t)
      return Fail(InvariantChecker::kHistories, "theatre entry " + std::to_string(i) + " is empty");
    const std::string w = "theatre " + std::to_string(t->ID);
    const Statistics& s = t->stats;
    if (auto b = Shape(w + " fill history", s.fillHistory, kShowSlots, kHistoryDays)) return b;
    if (auto b = Length(w + " ticket revenue history", s.ticketRevenueHistory, kHistoryDays))
      return b;
    if (auto b = Length(w + " food revenue history", s.foodRevenueHistory, kHistoryDays)) return b;
    if (auto b = Length(w + " ad revenue history", s.adRevenueHistory, kHistoryDays)) return b;
    if (auto b = Length(w + " tickets sold history", s.ticketsSold, kHistoryDays)) return b;
    if (auto b = Length(w + " food sold history", s.foodItemsSold, kHistoryDays)) return b;
    if (auto b = Length(w + " ticket prices", t->ticketPrices, kShowSlots)) return b;
  }
  // Must come before the two country checks, which dereference the sales record.
  if (!p.sales) return Fail(InvariantChecker::kHistories, "the sales record is missing");
  if (auto b = Length("country bonuses", p.sales->countryBoni, kForeignCountries)) return b;
  if (auto b =
          Shape("country revenue history", p.sales->countryRevenueHistory, kMarkets, kHistoryDays))
    return b;
  // Food has no fixed length to meet: stock and prices need only be as long as each other, so 3
  // items with 3 prices pass and 3 with 2 fail. A game without a food record passes.
  if (p.food && p.food->foodAvailable.size() != p.food->foodSellingPrice.size())
    return Fail(InvariantChecker::kHistories,
                "food stock has " + std::to_string(p.food->foodAvailable.size()) +
                    " items but its prices " + std::to_string(p.food->foodSellingPrice.size()));
  if (p.currentProject)
    if (auto b = ProjectLengths(*p.currentProject)) return b;
  for (size_t i = 0; i < p.movieProjectArchive.size(); ++i)
    if (p.movieProjectArchive[i])
      if (auto b = ProjectLengths(*p.movieProjectArchive[i])) return b;
  return std::nullopt;
}

// ---- owned

std::optional<Broken> Owned(const PlayerData& p) {
  // Call only after Lengths has passed, as the entries are dereferenced untested.
  for (size_t i = 0; i < p.theatres.size(); ++i) {
    const TheatreData& t = *p.theatres[i];
    // Pairs each ID with the word for the message, so both go through one test, the shown movie
    // before the planned one.
    for (const auto& [what, id] :
         {std::pair{"shows", t.shownMovieID}, std::pair{"plans", t.plannedMovieID}}) {
      // -1 stands for no movie and needs no owner.
      if (id != -1 && !p.HasBoughtMovieID(id))
        return Fail(InvariantChecker::kOwned, "theatre " + std::to_string(t.ID) + " " + what +
                                                  " movie " + std::to_string(id) +
                                                  ", which is not owned");
    }
  }
  return std::nullopt;
}

// ---- save

std::optional<Broken> SaveReadsBack(const GameData& g) {
  // Serializing and reading may both throw; inside this block such an exception becomes a broken
  // invariant with its text as the detail, and the run ends with a message like any other failure.
  try {
    const std::vector<uint8_t> written = SerializeGame(g);
    std::vector<std::string> repairs;
    const GamePtr read = DeserializeGame(written, &repairs);
    // A read that had to repair something counts as broken even if the bytes would match
    // afterwards. Only the first repair is named.
    if (!repairs.empty())
      return Fail(InvariantChecker::kSave, "reading it back repaired: " + repairs.front());
    // Comparing bytes covers whatever the format writes without listing fields here, so a field
    // added to the format is compared too.
    if (SerializeGame(*read) != written)
      return Fail(InvariantChecker::kSave, "the game read back writes other bytes");
  } catch (const std::exception& e) {
    return Fail(InvariantChecker::kSave, e.what());
  }
  return std::nullopt;
}

}  // namespace

// Works without a player or company by starting from zero, so Check can call it before its own
// null tests.
void InvariantChecker::Begin(const GameData& game) {
  begun_ = true;
  startMoney_ = game.player ? game.player->Money() : 0;
  // The tally may already hold changes from before this point. Remembering its sum lets Check
  // count just those booked since.
  tally_.Net(startNet_);
  level_ = game.player && game.player->company ? game.player->company->GetLevel(curve_) : 0;
}

std::optional<Broken> InvariantChecker::Check(const GameData& game) {
  // A game loaded again (closed and opened) goes on from the one before: the money it saved and
  // the catch-up's changes must add up, and its level must not have fallen.
  if (!begun_) Begin(game);
  if (!game.player) return Fail(kHistories, "the game has no player");
  const PlayerData& p = *game.player;

  int64_t net = 0;
  if (!tally_.Net(net)) return Fail(kLedger, "the sum of the changes left 64 bits");
  // With 1,000$ at the start and a tally going from 200 to 500, 300 has moved and the player must
  // hold 1,300$.
  const int64_t moved = net - startNet_;
  int64_t want = 0;
  // The builtin returns true when the sum does not fit in 64 bits, and then `want` is not
  // compared. An overflow is therefore reported as a mismatch.
  if (__builtin_add_overflow(startMoney_, moved, &want) || want != p.Money())
    return Fail(kLedger, "money is " + std::to_string(p.Money()) + "$, but " +
                             std::to_string(startMoney_) + "$ at the start moved by the " +
                             std::to_string(tally_.Changes()) + " changes booked (" +
                             std::to_string(moved) + "$)");

  // Keep this order: Owned is sound only once Lengths has ruled out empty theatres.
  if (auto b = Floats(game)) return b;
  if (auto b = Lengths(game)) return b;
  if (auto b = Owned(p)) return b;

  // GetLevel needs the company record, so its absence is reported before the call.
  if (!p.company) return Fail(kLevel, "the company record is missing");
  const int32_t level = p.company->GetLevel(curve_);
  if (level < level_)
    return Fail(kLevel, "level " + std::to_string(level) + " after " + std::to_string(level_));
  // The mark moves up with the game: after levels 3 and 4, a return to 3 fails although the run
  // began at 3.
  level_ = level;

  // The count goes up only when this last step has passed, so it is the number of checks that held
  // in full.
  if (auto b = SaveReadsBack(game)) return b;
  ++savesChecked_;
  return std::nullopt;
}

}  // namespace kt
