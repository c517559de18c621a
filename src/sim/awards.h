#pragma once
// The yearly awards: who wins each category among the movies released in a year (the company's
// projects against the catalogue's), the prizes, and what winning leaves on the records. The
// ceremony screen shows a draw; the simulator without screens holds the same ceremonies.
#include <cstdint>
#include <string>
#include <vector>

#include "state/award_table.h"
#include "state/config_tables.h"
#include "state/game_data.h"
#include "state/movie_data_base.h"
#include "state/name_database.h"
#include "state/portrait_database.h"
#include "state/world.h"

namespace kt {

struct AwardWinner {
  std::string movieName;  // empty: nobody won
  std::string itemName;   // the winning actor, actress or director; empty for movie awards
  bool isPlayer = false;
  CrewPtr whoWon;
  ProjectPtr project;
};

// The prize of an award won by a company with that reputation factor, in dollars.
int64_t AwardPrize(const AwardCategoryItem& category, float reputationFactor,
                   const AwardCeremonyConfig& rules);

// What the draw of one category needs besides the category and the year.
struct AwardDraw {
  World& world;
  const MovieDataBase& catalogue;
  const PortraitDatabase& portraits;
  const NameDatabase& names;
};

// The winner of `forCategory` among the movies released in `currentYear`: the first company
// project of that year (in archive order) whose roll succeeds, otherwise a random catalogue
// movie of that year with a made-up person where the category has one; no winner without either.
AwardWinner GetWinner(const AwardCategoryItem& forCategory, int currentYear, const AwardDraw& draw);

// Every category's winner and prize for `currentYear`, in table order; draws from the world's
// random numbers and changes no record.
struct AwardResults {
  std::vector<AwardWinner> winners;
  std::vector<int64_t> prizes;  // dollars, per category; 0 where a rival or nobody won
  int64_t total = 0;
};
AwardResults DrawAwards(const std::vector<AwardCategoryItem>& categories, int currentYear,
                        const AwardDraw& draw);
// Marks the awards won on their projects, counts the ceremony and pays the prizes (saving).
void SettleAwards(World& world, const AwardResults& results);

}  // namespace kt
