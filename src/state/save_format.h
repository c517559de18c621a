#pragma once
// The save file's bytes: the GameData graph as an MS-NRBF stream (what the data manager
// Base64-encodes), and back. One field list per record (save_schema.h) drives both directions.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/nrbf/nrbf_types.h"
#include "state/game_data.h"

namespace kt {

inline constexpr const char* kGameLibrary =
    "Kinotrove, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Any reason a stream is not a game: malformed bytes, a class or member the game does not know,
// a member of the wrong type, a record of the wrong shape.
class SaveFormatError : public std::runtime_error {
 public:
  explicit SaveFormatError(const std::string& m) : std::runtime_error(m) {}
};

// A game that the reader could not take back: a text, a list or the whole save larger than the
// save's limits. Nothing is written; the message says what is too large.
class SaveTooLargeError : public std::runtime_error {
 public:
  explicit SaveTooLargeError(const std::string& m) : std::runtime_error(m) {}
};

// The bounds of a save, the same for writing and reading: what the writer would exceed it refuses
// to write, so every save written can be read. The graph limit is far above what years of play
// collect (a late game with 300 owned movies counts about 3 MB of it).
nrbf::Limits SaveLimits();

// The whole buffer of the growable stream: the stream, then zero bytes up to its capacity.
// Throws SaveTooLargeError for a game beyond SaveLimits().
std::vector<uint8_t> SerializeGame(const GameData& game);
// Reads a stream (bytes after MessageEnd are ignored); throws SaveFormatError. Shapes no game
// writes but that have a sound default (a null list, an array of the wrong length, an empty
// entry in a list) are repaired; `repairs`, if given, receives one line per repair.
GamePtr DeserializeGame(std::span<const uint8_t> bytes,
                        std::vector<std::string>* repairs = nullptr);

// The save file's text: Base64 of SerializeGame, and back (throws SaveFormatError).
std::string EncodeSave(const GameData& game);
GamePtr DecodeSave(const std::string& text);

}  // namespace kt
