#pragma once
// What every decoded save must survive: written again and read back, it is the same game. A
// difference means a field the writer and the reader disagree on, so it stops the fuzzer.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "state/game_data.h"
#include "state/save_format.h"
#include "state/save_json.h"
#include "state/save_schema.h"

namespace kt::fuzz {

[[noreturn]] inline void Finding(const std::string& what) {
  std::fprintf(stderr, "save round trip: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// Whether any saved float of the game is NaN, walking the same field lists the save uses.
struct NotANumberFinder {
  bool found = false;

  template <class T>
  void operator()(const char*, T& field) {
    if (found) return;
    if constexpr (std::is_same_v<T, float>) {
      found = std::isnan(field);
    } else if constexpr (std::is_same_v<T, std::vector<float>> ||
                         std::is_same_v<T, Array2D<float>>) {
      const std::vector<float>& values = [&]() -> const std::vector<float>& {
        if constexpr (std::is_same_v<T, Array2D<float>>)
          return field.values;
        else
          return field;
      }();
      for (float f : values) found = found || std::isnan(f);
    } else if constexpr (std::is_same_v<T, TutorialData> || std::is_same_v<T, Statistics> ||
                         std::is_same_v<T, Marketing>) {
      Fields(*this, field);
    } else if constexpr (IsSharedRecord<T>::value) {
      if (field) Fields(*this, *field);
    } else if constexpr (IsRecordList<T>::value) {
      for (const auto& e : field)
        if (e) Fields(*this, *e);
    }
  }

  template <class T>
  struct IsSharedRecord : std::false_type {};
  template <class R>
  struct IsSharedRecord<std::shared_ptr<R>> : std::true_type {};
  template <class T>
  struct IsRecordList : std::false_type {};
  template <class R>
  struct IsRecordList<List<std::shared_ptr<R>>> : std::true_type {};
};

inline bool HasNotANumber(const GameData& game) {
  NotANumberFinder finder;
  Fields(finder, const_cast<GameData&>(game));  // the finder only reads
  return finder.found;
}

// FirstDifference compares floats with ==, so a NaN read from a save differs from itself. For
// such a game the byte comparison in CheckRoundTrip is the check.
inline void CheckSameGame(const GameData& a, const GameData& b) {
  if (HasNotANumber(a)) return;
  std::string difference = FirstDifference(a, b);
  if (!difference.empty()) Finding("the reloaded game differs at " + difference);
}

// Serializes `game`, reads the bytes back and compares the two games field by field; also
// checks that writing the copy gives the same bytes, since saving is deterministic.
inline void CheckRoundTrip(const GameData& game) {
  std::vector<uint8_t> bytes = SerializeGame(game);
  GamePtr again;
  try {
    again = DeserializeGame(bytes);
  } catch (const SaveFormatError& e) {
    Finding(std::string("the game's own save does not load: ") + e.what());
  }
  if (!again) Finding("the game's own save loads as nothing");
  CheckSameGame(game, *again);
  if (SerializeGame(*again) != bytes) Finding("saving the reloaded game gives other bytes");
}

}  // namespace kt::fuzz
