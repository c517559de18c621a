#pragma once
// The company's own name and logo.
#include <string>

#include "commands/command.h"
#include "state/world.h"

namespace kt {

// A new company name: anything but blanks, kept as typed.
CommandCheck CheckRenameCompany(const World& world, const std::string& name);
CommandResult DoRenameCompany(World& world, const std::string& name);

// The next logo of the advertisers' table, after the last the first again.
CommandResult DoSwitchLogo(World& world);

}  // namespace kt
