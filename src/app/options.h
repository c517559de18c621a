#pragma once
// The game binary's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kt {

// 2025-01-01 09:00 local time: headless runs start here unless told otherwise, so that the same
// script gives the same game.
inline constexpr int64_t kDefaultHeadlessStartTicks = 638'713'188'000'000'000;

struct AppOptions {
  bool headless = false;
  std::string dataDir;  // empty: the platform's per-application directory
  std::optional<uint64_t> seed;
  std::optional<int64_t> startTicks;
  std::string script;
  std::string renderer = "auto";  // the window's: auto, accelerated or software
  std::string frameLog;           // the window's: a file that gets a line per frame
  bool help = false;
};

// Parses argv; returns an error message for a bad command line, or nothing.
// A whole number in decimal, the whole text (no sign for none, no spaces); none otherwise.
std::optional<int64_t> ParseWholeNumber(const std::string& s);

std::optional<std::string> ParseAppOptions(const std::vector<std::string>& args, AppOptions& out);
std::string AppUsage();

}  // namespace kt
