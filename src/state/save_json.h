#pragma once
// The game as JSON, for the save tool and for tests: every record an object with its fields in
// declaration order under their saved names. Reading it back checks every type and range.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "state/game_data.h"

namespace kt {

class SaveJsonError : public std::runtime_error {
 public:
  explicit SaveJsonError(const std::string& m) : std::runtime_error(m) {}
};

nlohmann::ordered_json GameToJson(const GameData& game);
// A project's movie becomes the bought movie with the same ID, so the two stay one record.
GamePtr GameFromJson(const nlohmann::ordered_json& j);

// The first field where two games differ ("player.theatres[0].nrSeats: 100 vs 120"), or "".
std::string FirstDifference(const GameData& a, const GameData& b);

}  // namespace kt
