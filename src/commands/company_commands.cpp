/*
 * Renames the company and steps through its logos; both commands cost nothing, so they call Save
 * themselves instead of going through ChangeMoney.
 */
#include "commands/company_commands.h"

#include <algorithm>
#include <cctype>

#include "commands/command_log.h"
#include "commands/movie_commands.h"
#include "state/config_tables.h"

namespace kt {

namespace {
const char* const kBlankName = "The name cannot be blank.";
}  // namespace

CommandCheck CheckRenameCompany(const World& world, const std::string& name) {
  if (!world.HasGame()) return CommandCheck::No(kNoGame);
  // An empty name counts as blank too, because all_of is true for an empty range. The cast is
  // needed because isspace is undefined for negative char values, which the bytes of accented
  // letters can be.
  const bool blank = std::all_of(name.begin(), name.end(), [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
  });
  if (blank) return CommandCheck::No(kBlankName);
  return CommandCheck::Yes();
}

CommandResult DoRenameCompany(World& world, const std::string& name) {
  const CommandCheck check = CheckRenameCompany(world, name);
  if (!check) return CommandResult::Refused(check);
  world.Player().company->companyName = name;
  // The record keeps the name as typed; only the log gets the escaped form.
  LogCommand(world, "rename-company " + EscapeLogText(name));
  world.Save();
  return CommandResult::Done(0);
}

CommandResult DoSwitchLogo(World& world) {
  if (!world.HasGame()) return CommandResult::Refused(CommandCheck::No(kNoGame));
  CompanyData& company = *world.Player().company;
  // With 5 logos, 3 goes to 4 and 4 goes back to 0; an empty table gives 0 as well.
  const int32_t logos = static_cast<int32_t>(world.tables.advertisers.companyItems.size());
  // A logo number out of range (an edited save) starts again from the first.
  company.logoID = (company.logoID < 0 || company.logoID + 1 >= logos) ? 0 : company.logoID + 1;
  LogCommand(world, "logo");
  world.Save();
  return CommandResult::Done(0);
}

}  // namespace kt
