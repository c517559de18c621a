#pragma once
// Buying a theatre of the tower, its upgrades and its modernization; its ticket prices, its name
// and the advertising contract it runs.
#include <cstdint>
#include <string>

#include "commands/command.h"
#include "state/upgrade_table.h"
#include "state/world.h"

namespace kt {

// A theatre of the tower (`theatreID`, a row of the theatres table) not owned yet, for its price.
CommandCheck CheckBuyTheatre(const World& world, int32_t theatreID);
struct TheatreBought {
  CommandResult result;
  TheatrePtr theatre;  // the new theatre, when bought
};
TheatreBought DoBuyTheatre(World& world, int32_t theatreID);

bool HasUpgrade(const TheatreData& theatre, int32_t upgradeIndex);
// The upgrade `upgradeIndex` (of the upgrades table) for owned theatre `theatreID`: not installed,
// the theatre's level reached, the one before it in its kind's chain installed, and the money.
CommandCheck CheckBuyUpgrade(const World& world, int32_t theatreID, int32_t upgradeIndex);
// Installs it (a seat upgrade adds its seats) and pays for it.
CommandResult DoBuyUpgrade(World& world, int32_t theatreID, int32_t upgradeIndex);

// What the next modernization costs after `modLevel` of them, in whole cost units.
int64_t ModernizationCost(int32_t modLevel, const ModernizationConfig& config);
// Modernizing owned theatre `theatreID`: the level the table asks reached, and the money.
CommandCheck CheckModernize(const World& world, int32_t theatreID);
// Raises the modernization level and starts the theatre again: the seats it was built with, no
// upgrades, no revenue towards its level. Pays for it.
CommandResult DoModernize(World& world, int32_t theatreID);

// One step of the ticket price of show `slot` up (or down), within the table's bounds.
CommandCheck CheckChangeTicketPrice(const World& world, int32_t theatreID, int32_t slot, bool up);
CommandResult DoChangeTicketPrice(World& world, int32_t theatreID, int32_t slot, bool up);

// What a tap on a theatre's row of a movie's details does: takes the movie off the theatre's
// show or plan when it is there; otherwise plans a movie still to come or shows a released one.
enum class Assignment { UNSHOWN, UNPLANNED, PLANNED, SHOWN };
CommandCheck CheckAssignMovie(const World& world, int32_t theatreID, int32_t movieID);
struct MovieAssigned {
  CommandResult result;
  Assignment what = Assignment::UNSHOWN;
};
MovieAssigned DoAssignMovie(World& world, int32_t theatreID, int32_t movieID);

// Renames owned theatre `theatreID`; the name is kept as typed, even an empty one.
CommandResult DoRenameTheatre(World& world, int32_t theatreID, const std::string& name);

// Runs the advertising contract `adID` in theatre `theatreID`, or stops it when it runs there.
CommandCheck CheckToggleAd(const World& world, int32_t theatreID, int32_t adID);
CommandResult DoToggleAd(World& world, int32_t theatreID, int32_t adID);

}  // namespace kt
