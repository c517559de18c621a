/*
 * Walks the argument list once from left to right, writing each option into the caller's
 * AppOptions, and then checks which options may go together. The returned string is the error
 * text, and no value means success. After an error the struct still holds whatever was read before
 * it, and a repeated option keeps its last value.
 */
#include "app/options.h"

#include <charconv>

namespace kt {

namespace {

template <typename T>
bool ParseInteger(const std::string& s, T& out) {
  // from_chars skips no spaces and takes no plus sign, and for an unsigned type no minus either.
  // It stops at the first character that doesn't fit, so "12x" parses as 12 and is turned down
  // only because ptr is short of the end.
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size() && !s.empty();
}

}  // namespace

std::optional<int64_t> ParseWholeNumber(const std::string& s) {
  int64_t v = 0;
  if (!ParseInteger(s, v)) return std::nullopt;
  return v;
}

std::string AppUsage() {
  return "usage: kinotrove [--data-dir DIR] [--renderer auto|accelerated|software] "
         "[--frame-log FILE]\n"
         "       kinotrove --headless --data-dir DIR [--seed N] [--start-ticks T] --script FILE\n";
}

std::optional<std::string> ParseAppOptions(const std::vector<std::string>& args, AppOptions& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop doesn't read it again as an option. The next argument
    // is taken whatever it looks like, even another option's name.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--renderer") {
      auto v = value();
      if (!v || (*v != "auto" && *v != "accelerated" && *v != "software"))
        return "--renderer needs auto, accelerated or software";
      out.renderer = *v;
    } else if (a == "--data-dir" || a == "--script" || a == "--seed" || a == "--start-ticks" ||
               a == "--frame-log") {
      auto v = value();
      if (!v) return a + " needs a value";
      if (a == "--data-dir") {
        out.dataDir = *v;
      } else if (a == "--frame-log") {
        out.frameLog = *v;
      } else if (a == "--script") {
        out.script = *v;
      } else if (a == "--seed") {
        uint64_t seed = 0;
        if (!ParseInteger(*v, seed)) return "--seed needs a whole number, got \"" + *v + "\"";
        out.seed = seed;
      } else {
        int64_t ticks = 0;
        // The signed parse accepts "-5", so the range needs its own test.
        if (!ParseInteger(*v, ticks) || ticks < 0)
          return "--start-ticks needs a tick count, got \"" + *v + "\"";
        out.startTicks = ticks;
      }
    } else {
      return "unknown argument \"" + a + "\"";
    }
  }
  // These run after the loop so that the options may come in any order. An empty value counts as
  // not given.
  if (out.headless && out.dataDir.empty()) return "--headless needs --data-dir";
  if (out.headless && out.script.empty()) return "--headless needs --script";
  if (!out.headless && !out.script.empty()) return "--script needs --headless";
  if (out.headless && !out.frameLog.empty()) return "--frame-log is for the window";
  return std::nullopt;
}

}  // namespace kt
