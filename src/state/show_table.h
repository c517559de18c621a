#pragma once
// What makes people buy a ticket (shows.json).
#include <array>
#include <cstdint>
#include <vector>

#include "state/game_data.h"

namespace kt {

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

}  // namespace kt
