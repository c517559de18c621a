#pragma once
// What every operation of the player answers: a check (can it be done, and if not, why in the
// words the screen shows) and a command (checks again, changes the records, pays through
// ChangeMoney, saves and says what happened). Screens set their buttons from the check and call
// the command; the bot and the tests ask the same checks.
#include <cstdint>
#include <string>
#include <utility>

namespace kt {

struct CommandCheck {
  bool ok = true;
  std::string reason;  // why not; empty when it can be done (or when the screen shows nothing)
  int64_t price = 0;   // dollars it costs now, when it costs anything

  explicit operator bool() const { return ok; }
  static CommandCheck Yes(int64_t price = 0) { return {true, "", price}; }
  static CommandCheck No(std::string why, int64_t price = 0) {
    return {false, std::move(why), price};
  }
};

struct CommandResult {
  bool done = false;
  std::string reason;  // why nothing happened, from the check
  int64_t paid = 0;    // dollars taken (negative: given back)

  explicit operator bool() const { return done; }
  static CommandResult Refused(const CommandCheck& check) { return {false, check.reason, 0}; }
  static CommandResult Done(int64_t paid) { return {true, "", paid}; }
};

// The reasons several families share.
inline constexpr const char* kNotEnoughMoney = "Not enough money.";
inline constexpr const char* kNoGame = "No game is loaded.";

}  // namespace kt
