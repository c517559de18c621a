/*
 * Decides a year's awards in two phases that must run in order. DrawAwards goes through the
 * categories, lets GetWinner roll for the company's projects and then fall back on a catalogue
 * rival, and prices the company's wins; it only fills an AwardResults. SettleAwards then writes
 * that result to the projects and the player and saves, so it must run once per draw or the prizes
 * are paid twice. The rolls share the world's random generator, so adding or reordering one shifts
 * the later draws.
 */
#include "sim/awards.h"

#include <algorithm>
#include <utility>

#include "platform/format.h"
#include "sim/time_manager.h"
#include "state/crew_member.h"

namespace kt {

namespace {

// The rolls of the company's chances (percent, the tables' awards.ceremony): a draw in
// [0, kRollRange) below the chance wins.
constexpr int kRollRange = 100;
// Craft awards look at these budget categories.
constexpr size_t kEffectsBudget = 1;
constexpr size_t kCostumesBudget = 2;
constexpr const char* kBestGrade = "A";

// A chance of 30 wins on draws 0 to 29; 0 never wins and 100 always does.
bool Roll(Random& random, int chance) { return random.Range(0, kRollRange) < chance; }

// The person who wins an acting award for `project`, or null. `male`: the actor's award.
CrewPtr ActingWinner(const MovieProjectData& p, bool male, const AwardCeremonyConfig& k,
                     Random& random) {
  if (p.crewFitRating.str() != kBestGrade) return nullptr;
  // The second role gets its roll only if the first is missing, does not match or loses. Two
  // matching roles at a chance of 30 therefore win with 1 - 0.7 * 0.7, or 51 percent.
  for (const CrewPtr& role : {p.role1, p.role2})
    if (role && role->male == male && Roll(random, k.actingChance)) return role;
  return nullptr;
}

bool CraftWins(const MovieProjectData& p, size_t budget, int offset, const AwardCeremonyConfig& k,
               Random& random) {
  if (p.budgets.size() <= budget) return false;  // no budget chosen: no chance
  // The level raises the upper bound of the draw while the winning mark stays fixed. With 10 per
  // level, an offset of 5 and a mark of 30, level 3 draws below 35 and can win; level 2 draws
  // below 25 and cannot.
  return random.Range(0, k.craftPerLevel * p.budgets[budget] + offset) >= k.craftWin;
}

// Whether `p` wins `name`; `person` gets the winning person where the award has one.
bool ProjectWins(const std::string& name, const MovieProjectData& p, const AwardCeremonyConfig& k,
                 Random& random, CrewPtr& person) {
  // Categories are matched by their exact table name, so renaming one in the table without
  // changing it here and in GetWinner leaves it to the rivals.
  if (name == "Best Actor" || name == "Best Actress") {
    person = ActingWinner(p, name == "Best Actor", k, random);
    return person != nullptr;
  }
  if (name == "Best Direction") {
    if (p.crewFitRating.str() != kBestGrade || !Roll(random, k.directionChance)) return false;
    person = p.director;
    return true;
  }
  if (name == "Best Script")
    return p.scriptRating.str() == kBestGrade && Roll(random, k.scriptChance);
  if (name == "Best Special Effects")
    return CraftWins(p, kEffectsBudget, k.effectsOffset, k, random);
  if (name == "Best Costumes") return CraftWins(p, kCostumesBudget, k.costumesOffset, k, random);
  if (name == "Best Movie") {
    const int32_t rating = p.movie->rating;
    if (rating > k.goodRating && Roll(random, k.goodChance)) return true;
    // A movie above both marks gets a second roll after losing the first: chances of 40 and 50
    // give 0.4 + 0.6 * 0.5, or 70 percent.
    return rating > k.greatRating && Roll(random, k.greatChance);
  }
  return false;  // a name no rule knows: only rivals win it
}

int YearOf(int64_t gameHour) { return TimeManager::GetSpecificTime(gameHour).year; }

}  // namespace

int64_t AwardPrize(const AwardCategoryItem& category, float reputationFactor,
                   const AwardCeremonyConfig& rules) {
  const float scaled = reputationFactor *
                       (static_cast<float>(category.basePrize) * rules.prizeScale) *
                       rules.prizeRound;
  // Rounding comes before the unit, so prizes are whole multiples of it: factor 1.26, base 10,
  // scale 2 and round 1 give 25.2, rounded to 25, and a unit of 1000 makes 25000.
  return static_cast<int64_t>(RoundToInt(scaled)) * rules.prizeUnit;
}

AwardWinner GetWinner(const AwardCategoryItem& forCategory, int currentYear,
                      const AwardDraw& draw) {
  Random& random = draw.world.Rng();
  const std::string& name = forCategory.categoryName;
  AwardWinner winner;
  for (const ProjectPtr& p : draw.world.Player().movieProjectArchive) {
    if (!p || !p->movie || YearOf(p->movie->releaseTime) != currentYear) continue;
    CrewPtr person;
    // The first project to succeed ends the search, so earlier entries in the archive have the
    // advantage when several qualify.
    if (!ProjectWins(name, *p, draw.world.tables.awards.ceremony, random, person)) continue;
    winner.movieName = p->movie->movieTitle.str();
    winner.itemName = person ? person->crewName.str() : "";
    winner.isPlayer = true;
    // Moved only after the name above has been read from it.
    winner.whoWon = std::move(person);
    winner.project = p;
    return winner;
  }

  // A rival of that year, each equally likely.
  const MovieData* rival = nullptr;
  ShuffleKey best{};
  for (const MovieData& m : draw.catalogue.allMovies) {
    if (m.movieYear != currentYear) continue;
    // Each movie of the year gets a fresh random key and the smallest one wins, which gives an
    // even choice in one pass without collecting the candidates first.
    const ShuffleKey key = random.NewKey();
    if (!rival || key < best) rival = &m, best = key;
  }
  if (!rival) return winner;
  winner.movieName = rival->movieTitle.str();
  const bool actor = name == "Best Actor";
  if (actor || name == "Best Actress" || name == "Best Direction") {
    auto person = std::make_shared<CrewMember>();
    // The same flag goes to the name and to the actor made below, so the two agree; for a director
    // both get false.
    std::string personName = draw.names.GetName(actor, random);
    if (name == "Best Direction")
      CreateDirector(*person, false, std::move(personName), draw.portraits, draw.world);
    else
      CreateActor(*person, actor, std::move(personName), draw.portraits, draw.world);
    winner.itemName = person->crewName.str();
    winner.whoWon = std::move(person);
  }
  return winner;
}

AwardResults DrawAwards(const std::vector<AwardCategoryItem>& categories, int currentYear,
                        const AwardDraw& draw) {
  AwardResults results;
  // Read once, so the same factor prices every category of the ceremony.
  const float reputation = CrewReputationFactor(draw.world);
  for (const AwardCategoryItem& category : categories) {
    results.winners.push_back(GetWinner(category, currentYear, draw));
    const AwardWinner& winner = results.winners.back();
    const int64_t prize = winner.isPlayer && winner.project
                              ? AwardPrize(category, reputation, draw.world.tables.awards.ceremony)
                              : 0;
    // A 0 is stored as well, which keeps prizes and winners at the same index.
    results.prizes.push_back(prize);
    results.total += prize;
  }
  return results;
}

void SettleAwards(World& world, const AwardResults& results) {
  for (size_t counter = 0; counter < results.winners.size(); ++counter) {
    const AwardWinner& winner = results.winners[counter];
    if (!winner.isPlayer || !winner.project) continue;
    std::vector<bool>& won = winner.project->wonAwards;
    if (counter < static_cast<size_t>(kAwardCategories)) {
      // Only ever grows the list: new flags start false and awards already marked stay. The index
      // is the category's place in the table, so the winners must keep that order.
      if (won.size() < static_cast<size_t>(kAwardCategories)) won.resize(kAwardCategories);
      won[counter] = true;
    }
  }
  // Counts the ceremony even when rivals took everything. TimeManager compares this count with the
  // year to find a missed one: with 1990 as the first year, a count of 2 in 1993 means the 1992
  // ceremony is still due.
  ++world.Player().awardCount;
  // Prizes are not company revenue. The payment's save also keeps the count and the flags.
  if (results.total > 0)
    world.Player().ChangeMoney(results.total, false, true, world, MoneyKind::AWARDS);
  else
    world.Save();
}

}  // namespace kt
