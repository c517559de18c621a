#include "state/movie_ids.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>

#include "state/movie_data_base.h"

namespace kt {

namespace {

constexpr int64_t kLastID = std::numeric_limits<int32_t>::max();
constexpr int32_t kNoMovie = -1;

// Every movie record the game holds, in a fixed order; a record in two places (a production
// both bought and in its project) comes twice, which no caller minds.
std::vector<MoviePtr> AllMovies(const GameData& game) {
  std::vector<MoviePtr> all;
  auto add = [&all](const MoviePtr& m) {
    if (m) all.push_back(m);
  };
  const PlayerData& player = *game.player;
  for (const List<MoviePtr>* list : {&player.boughtMovies, &player.archivedMovies,
                                     &game.availableMovies, &game.availableClassics})
    for (const MoviePtr& m : *list) add(m);
  for (const ProjectPtr& p : player.movieProjectArchive)
    if (p) add(p->movie);
  if (player.currentProject) add(player.currentProject->movie);
  return all;
}

// `preferred` if it is a free production ID, else the lowest free one.
int32_t FreeProductionID(const std::set<int32_t>& held, int64_t preferred) {
  if (preferred >= kFirstProductionID && preferred <= kLastID &&
      held.count(static_cast<int32_t>(preferred)) == 0)
    return static_cast<int32_t>(preferred);
  int64_t candidate = kFirstProductionID;
  for (auto it = held.lower_bound(kFirstProductionID); it != held.end() && *it == candidate; ++it)
    ++candidate;
  if (candidate > kLastID) throw std::length_error("no movie ID is left for a production");
  return static_cast<int32_t>(candidate);
}

bool Holds(const std::vector<MoviePtr>& records, const MoviePtr& m) {
  return std::find(records.begin(), records.end(), m) != records.end();
}

bool Bought(const PlayerData& player, const MoviePtr& m) {
  return std::find(player.boughtMovies.begin(), player.boughtMovies.end(), m) !=
         player.boughtMovies.end();
}

// One production: its movie record, and any unshared copy of it among the bought movies.
struct Production {
  std::vector<MoviePtr> records;
  int32_t ID() const { return records.front()->ID; }
};

std::vector<Production> Productions(const PlayerData& player) {
  std::vector<Production> found;
  auto known = [&found](const MoviePtr& m) {
    for (const Production& p : found)
      if (Holds(p.records, m)) return true;
    return false;
  };
  for (const ProjectPtr& p : player.movieProjectArchive)
    if (p && p->movie && !known(p->movie)) found.push_back({{p->movie}});
  // A project still in planning owns no movie yet; its record carries no ID of its own.
  const ProjectPtr& current = player.currentProject;
  if (current && current->movie && current->movie->releaseTime != 0 && !known(current->movie))
    found.push_back({{current->movie}});
  for (const MoviePtr& m : player.boughtMovies) {
    if (!m || !m->playerMovie || known(m)) continue;
    // A save that keeps the bought copy apart from the project's record still means one movie.
    auto same = std::find_if(found.begin(), found.end(), [&](const Production& p) {
      return p.ID() == m->ID && !std::any_of(p.records.begin(), p.records.end(),
                                             [&](const MoviePtr& r) { return Bought(player, r); });
    });
    if (same != found.end()) {
      same->records.push_back(m);
    } else {
      found.push_back({{m}});
    }
  }
  return found;
}

// What else has (or can have) the ID of production `index`; empty when nothing does.
std::string Clash(const std::vector<Production>& productions, size_t index,
                  const std::vector<MoviePtr>& all, const std::set<int32_t>& releases) {
  const Production& production = productions[index];
  const int32_t id = production.ID();
  if (id == kNoMovie) return "means no movie";
  if (releases.count(id) != 0) return "catalogue release " + std::to_string(id) + " has";
  if (id >= kFirstClassicID && id < kFirstProductionID) return "a classic can have";
  for (const MoviePtr& m : all) {
    if (m->ID != id || Holds(production.records, m)) continue;
    bool laterProduction = false;
    for (size_t j = index + 1; j < productions.size(); ++j)
      laterProduction = laterProduction || Holds(productions[j].records, m);
    // Of two productions with one ID the older keeps it.
    if (!laterProduction) return "\"" + m->movieTitle.str() + "\" has too";
  }
  return {};
}

// Whether a theatre slot holding the production's old ID meant the production. The first bought
// movie with the ID is the one the game took for it; a plan, though, waits for an unreleased
// movie, so it meant the production when that is unreleased and the other one is not.
bool SlotMeans(const GameData& game, const Production& production, bool planned) {
  const PlayerData& player = *game.player;
  const MoviePtr first = player.GetBoughtMovieByID(production.ID());
  if (!first) return false;
  if (Holds(production.records, first)) return true;
  if (!planned || first->releaseTime >= game.time) return false;
  return std::any_of(production.records.begin(), production.records.end(), [&](const MoviePtr& r) {
    return Bought(player, r) && r->releaseTime >= game.time;
  });
}

}  // namespace

int32_t NewProductionMovieID(const GameData& game) {
  const PlayerData& player = *game.player;
  std::set<int32_t> held;
  const MoviePtr own = player.currentProject ? player.currentProject->movie : nullptr;
  for (const MoviePtr& m : AllMovies(game))
    if (m != own) held.insert(m->ID);
  return FreeProductionID(held, int64_t{kFirstProductionID} + player.countMovieProjectID);
}

std::vector<RenumberedProduction> RenumberClashingProductions(GameData& game,
                                                              const MovieDataBase& catalogue) {
  std::vector<RenumberedProduction> done;
  if (!game.player) return done;
  PlayerData& player = *game.player;
  std::set<int32_t> releases;
  for (const MovieData& m : catalogue.allMovies) releases.insert(m.ID);
  const std::vector<Production> productions = Productions(player);
  const std::vector<MoviePtr> all = AllMovies(game);

  for (size_t i = 0; i < productions.size(); ++i) {
    const Production& production = productions[i];
    std::string clash = Clash(productions, i, all, releases);
    if (clash.empty()) continue;
    const int32_t from = production.ID();
    std::set<int32_t> held;
    for (const MoviePtr& m : all) held.insert(m->ID);
    // An ID of the old numbering keeps its project number.
    const int64_t preferred =
        from >= kOldFirstProductionID
            ? int64_t{kFirstProductionID} + (int64_t{from} - kOldFirstProductionID)
            : int64_t{kFirstProductionID};
    const int32_t to = FreeProductionID(held, preferred);

    // Which slots meant it is judged before any of them moves.
    const bool shownFollows = SlotMeans(game, production, false);
    const bool plannedFollows = SlotMeans(game, production, true);
    int slots = 0;
    for (const TheatrePtr& t : player.theatres) {
      if (!t) continue;
      if (shownFollows && t->shownMovieID == from) {
        t->shownMovieID = to;
        ++slots;
      }
      if (plannedFollows && t->plannedMovieID == from) {
        t->plannedMovieID = to;
        ++slots;
      }
    }
    for (const MoviePtr& m : production.records) m->ID = to;
    done.push_back(
        {production.records.front()->movieTitle.str(), from, to, std::move(clash), slots});
  }
  return done;
}

std::string DescribeRenumbering(const RenumberedProduction& r) {
  std::string line = "Repaired the save: production \"" + r.title + "\" had movie ID " +
                     std::to_string(r.from) + ", which " + r.clash + "; it is now " +
                     std::to_string(r.to);
  if (r.theatreSlots > 0)
    line += ", and " + std::to_string(r.theatreSlots) +
            (r.theatreSlots == 1 ? " theatre slot follows it" : " theatre slots follow it");
  return line;
}

}  // namespace kt
