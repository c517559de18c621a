#pragma once
// The command log: every command carried out is one line ("buy-theatre 3", "buy-food 2 500",
// "rename-theatre 0 The Lantern"), heard through World::commandLog, and a line runs again as the
// same command. Names run to the end of the line, with "\\" and "\n" escaped.
#include <string>

#include "state/world.h"

namespace kt {

// Hands `line` to the world's command log, when one listens.
void LogCommand(World& world, const std::string& line);
// A name as the last field of a line, and back.
std::string EscapeLogText(const std::string& text);
std::string UnescapeLogText(const std::string& text);

// Runs one line of the log as its command. Empty when it was carried out; otherwise what was
// wrong: an unknown or malformed line, or the command's own reason for refusing it.
std::string ExecuteCommandLine(World& world, const std::string& line);

}  // namespace kt
