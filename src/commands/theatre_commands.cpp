/*
 * Carries out what the player does to theatres: buying and renaming them, upgrading and
 * modernizing, and setting prices, movies and ads. A command first runs its check, or looks the
 * theatre up itself, so a refusal comes before any change. A passed check also proves that the
 * theatre and the table rows it tested exist, and the code after it dereferences them without
 * asking again. Purchases change the theatre, log, and then pay the price the check returned;
 * commands that cost nothing end with a save. Movies and ads are held by ID, with -1 for none.
 */
#include "commands/theatre_commands.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "commands/command_log.h"
#include "commands/movie_commands.h"
#include "platform/format.h"
#include "state/config_tables.h"
#include "state/data_manager.h"

namespace kt {

namespace {
const char* const kNoSuchTheatre = "This theatre is not for sale.";
const char* const kTheatreOwned = "This theatre is already owned.";
const char* const kNotOwnedTheatre = "This theatre is not owned.";
const char* const kNoSuchUpgrade = "No such upgrade.";
const char* const kInstalled = "Already installed.";
const char* const kLevelTooLow = "The theatre's level is too low.";
const char* const kPreviousMissing = "The upgrade before it is needed first.";
const char* const kNoSuchSlot = "No such show.";
const char* const kPriceBound = "The price is at its limit.";
const char* const kNoSuchAd = "No such contract.";
const char* const kNotOwnedMovie = "This movie is not owned.";

// Searches by the index stored in the row, which need not be the row's position in the table. The
// result points into the table, and is null when no row matches.
const UpgradeConfigItem* UpgradeOf(const World& world, int32_t index) {
  for (const UpgradeConfigItem& u : world.tables.upgrades.upgradeItems)
    if (u.index == index) return &u;
  return nullptr;
}

// The owned theatre, or null (also with no game).
TheatrePtr Owned(const World& world, int32_t theatreID) {
  if (!world.HasGame() || !world.Player().ownsTheatre(theatreID)) return nullptr;
  return world.Player().GetTheatreByID(theatreID);
}
}  // namespace

CommandCheck CheckBuyTheatre(const World& world, int32_t theatreID) {
  // A door without a row has nothing to sell; one already bought would give a second theatre
  // with the same ID.
  const std::optional<TheatreConfigItem> row = FindTheatreConfig(world.tables.theatres, theatreID);
  // Worked out before the other tests so that refusals can carry the price too; without a row it
  // is 0.
  const int64_t price = row ? row->unlockPrice : 0;
  if (!world.HasGame()) return CommandCheck::No(kNoGame, price);
  if (!row) return CommandCheck::No(kNoSuchTheatre);
  if (world.Player().ownsTheatre(theatreID)) return CommandCheck::No(kTheatreOwned, price);
  if (world.Player().Money() < price) return CommandCheck::No(kNotEnoughMoney, price);
  return CommandCheck::Yes(price);
}

TheatreBought DoBuyTheatre(World& world, int32_t theatreID) {
  const CommandCheck check = CheckBuyTheatre(world, theatreID);
  if (!check) return {CommandResult::Refused(check), nullptr};
  // The check passed, so the row exists and the optional can be opened directly. This is a copy,
  // so later steps do not depend on the table.
  const TheatreConfigItem row = *FindTheatreConfig(world.tables.theatres, theatreID);
  PlayerData& player = world.Player();
  TheatrePtr theatre = TheatreData::New(row.theatreID, row.startName);
  // The table's seat count is the starting point that seat upgrades add to and that DoModernize
  // goes back to.
  theatre->nrSeats = row.nrSeats;
  player.theatres.Add(theatre);
  LogCommand(world, "buy-theatre " + std::to_string(theatreID));
  player.ChangeMoney(-check.price, true, true, world);
  return {CommandResult::Done(check.price), theatre};
}

// boughtUpgrades lists the index values of the installed upgrades, so this is a plain search, and
// an empty list means none.
bool HasUpgrade(const TheatreData& theatre, int32_t index) {
  return std::find(theatre.boughtUpgrades.begin(), theatre.boughtUpgrades.end(), index) !=
         theatre.boughtUpgrades.end();
}

// The tests run in a fixed order and the first failure gives the reason: unknown upgrade, theatre
// not owned, already installed, level, missing predecessor, and money last. Someone short of both
// level and money is told about the level.
CommandCheck CheckBuyUpgrade(const World& world, int32_t theatreID, int32_t upgradeIndex) {
  const UpgradeConfigItem* item = UpgradeOf(world, upgradeIndex);
  if (!item) return CommandCheck::No(kNoSuchUpgrade);
  const int64_t price = item->upgradePrice;
  const TheatrePtr theatre = Owned(world, theatreID);
  if (!theatre) return CommandCheck::No(world.HasGame() ? kNotOwnedTheatre : kNoGame, price);
  if (HasUpgrade(*theatre, item->index)) return CommandCheck::No(kInstalled, price);
  if (theatre->GetLevel() < item->unlockLevel) return CommandCheck::No(kLevelTooLow, price);
  // The predecessor is the nearest earlier row of the same type, so the order of the table sets
  // the order of purchase. With rows 1 seats, 2 another type, 3 seats, upgrade 3 needs 1 and
  // ignores 2. The first row of a type finds none and needs nothing before it.
  const UpgradeConfigItem* previous = nullptr;
  for (const UpgradeConfigItem& u : world.tables.upgrades.upgradeItems) {
    if (u.index == item->index) break;
    if (u.upgradeType == item->upgradeType) previous = &u;
  }
  if (previous && !HasUpgrade(*theatre, previous->index))
    return CommandCheck::No(kPreviousMissing, price);
  if (world.Player().Money() < price) return CommandCheck::No(kNotEnoughMoney, price);
  return CommandCheck::Yes(price);
}

CommandResult DoBuyUpgrade(World& world, int32_t theatreID, int32_t upgradeIndex) {
  const CommandCheck check = CheckBuyUpgrade(world, theatreID, upgradeIndex);
  if (!check) return CommandResult::Refused(check);
  const UpgradeConfigItem& item = *UpgradeOf(world, upgradeIndex);
  TheatreData& theatre = *world.Player().GetTheatreByID(theatreID);
  theatre.boughtUpgrades.Add(item.index);
  // Seats are the one kind whose effect is written into the theatre here: 100 seats and an amount
  // of 20 make 120. Other types are recorded by their index alone. DoModernize has to undo this
  // sum, so a change here needs its counterpart there.
  if (item.upgradeType == UpgradeConfigItem::UpgradeType::SEATS)
    theatre.nrSeats += static_cast<int32_t>(item.upgradeAmount);
  LogCommand(world, "upgrade " + std::to_string(theatreID) + " " + std::to_string(upgradeIndex));
  world.Player().ChangeMoney(-check.price, true, true, world);
  return CommandResult::Done(check.price);
}

// With 100 per level, an exponent of 2, a base of 10000 and a unit of 1000, level 2 gives 200,
// then 40000, then 50000 with the base, which is 50 units or 50000 dollars. At level 0 with a
// positive exponent only the base remains.
int64_t ModernizationCost(int32_t modLevel, const ModernizationConfig& config) {
  // The price grows with the number of modernizations, in whole cost units.
  const float scaled = static_cast<float>(modLevel) * config.costPerLevel;
  const float grown = static_cast<float>(
      std::pow(static_cast<double>(scaled), static_cast<double>(config.costExponent)));
  const float unitInverse = 1.0f / static_cast<float>(config.costUnit);
  // The sum is rounded to a whole number of units first and multiplied back afterwards, so the
  // price is a multiple of the unit.
  return RoundToInt64(RoundHalfEven((grown + config.costBase) * unitInverse)) * config.costUnit;
}

CommandCheck CheckModernize(const World& world, int32_t theatreID) {
  const ModernizationConfig& config = world.tables.upgrades.modernization;
  const TheatrePtr theatre = Owned(world, theatreID);
  if (!theatre) return CommandCheck::No(world.HasGame() ? kNotOwnedTheatre : kNoGame);
  // Priced by the modernizations already done, so the first one is charged at level 0.
  const int64_t price = ModernizationCost(theatre->modLevel, config);
  if (theatre->GetLevel() < config.unlockLevel) return CommandCheck::No(kLevelTooLow, price);
  if (world.Player().Money() < price) return CommandCheck::No(kNotEnoughMoney, price);
  return CommandCheck::Yes(price);
}

CommandResult DoModernize(World& world, int32_t theatreID) {
  const CommandCheck check = CheckModernize(world, theatreID);
  if (!check) return CommandResult::Refused(check);
  TheatreData& t = *world.Player().GetTheatreByID(theatreID);
  // The check has already fixed the price, so raising the level here affects the next
  // modernization and not this one.
  ++t.modLevel;
  t.lastModernization = world.Game().time;
  // Back to the seats the theatre was built with; one this version has no row for loses only the
  // seats its upgrades added.
  if (std::optional<TheatreConfigItem> row = FindTheatreConfig(world.tables.theatres, t.ID)) {
    t.nrSeats = row->nrSeats;
  } else {
    // Without a row the built seats are found backwards: 150 seats with installed upgrades of 20
    // and 30 become 100. This reads the list of bought upgrades, so it must run before the list is
    // cleared.
    for (const UpgradeConfigItem& u : world.tables.upgrades.upgradeItems)
      if (u.upgradeType == UpgradeConfigItem::UpgradeType::SEATS && HasUpgrade(t, u.index))
        t.nrSeats -= static_cast<int32_t>(u.upgradeAmount);
  }
  // With the list empty, the upgrades can be bought again, each type from its first row.
  t.boughtUpgrades.Clear();
  t.totalRevenue = 0;
  LogCommand(world, "modernize " + std::to_string(theatreID));
  world.Player().ChangeMoney(-check.price, true, true, world);
  return CommandResult::Done(check.price);
}

CommandCheck CheckChangeTicketPrice(const World& world, int32_t theatreID, int32_t slot, bool up) {
  const TheatrePtr theatre = Owned(world, theatreID);
  if (!theatre) return CommandCheck::No(world.HasGame() ? kNotOwnedTheatre : kNoGame);
  // The slot has to be valid before the price is read; negative numbers are caught before the
  // cast, which would make them huge.
  if (slot < 0 || static_cast<size_t>(slot) >= theatre->ticketPrices.size())
    return CommandCheck::No(kNoSuchSlot);
  const int32_t price = theatre->ticketPrices[static_cast<size_t>(slot)];
  const GameConfig& game = world.tables.game;
  // Only the bound in the direction of the change counts. With a maximum of 20, a price of 20
  // cannot go up but can go down, and a price found beyond a bound can still be moved back.
  if (up ? price >= game.maxTicketPrice : price <= game.minTicketPrice)
    return CommandCheck::No(kPriceBound);
  return CommandCheck::Yes();
}

CommandResult DoChangeTicketPrice(World& world, int32_t theatreID, int32_t slot, bool up) {
  const CommandCheck check = CheckChangeTicketPrice(world, theatreID, slot, up);
  if (!check) return CommandResult::Refused(check);
  world.Player().GetTheatreByID(theatreID)->ticketPrices.at(static_cast<size_t>(slot)) +=
      up ? 1 : -1;
  LogCommand(world, "ticket-price " + std::to_string(theatreID) + " " + std::to_string(slot) +
                        (up ? " up" : " down"));
  world.Save();
  return CommandResult::Done(0);
}

CommandCheck CheckAssignMovie(const World& world, int32_t theatreID, int32_t movieID) {
  if (!Owned(world, theatreID))
    return CommandCheck::No(world.HasGame() ? kNotOwnedTheatre : kNoGame);
  if (!world.Player().HasBoughtMovieID(movieID)) return CommandCheck::No(kNotOwnedMovie);
  return CommandCheck::Yes();
}

// Works as a switch, and the order of the tests matters. A movie already shown or planned is taken
// off first, whatever its release time; otherwise the clock decides. For a movie released at 500,
// a call at 400 plans it and a second one unplans it, while a first call at 500 shows it at once.
MovieAssigned DoAssignMovie(World& world, int32_t theatreID, int32_t movieID) {
  const CommandCheck check = CheckAssignMovie(world, theatreID, movieID);
  if (!check) return {CommandResult::Refused(check)};
  TheatreData& t = *world.Player().GetTheatreByID(theatreID);
  // The last branch below leaves this value as it is, so it must start as SHOWN.
  Assignment what = Assignment::SHOWN;
  if (t.shownMovieID == movieID) {
    t.shownMovieID = -1;
    what = Assignment::UNSHOWN;
  } else if (t.plannedMovieID == movieID) {
    t.plannedMovieID = -1;
    what = Assignment::UNPLANNED;
  } else if (world.Game().time < world.Player().GetBoughtMovieByID(movieID)->releaseTime) {
    // Planning leaves the movie now shown in place. The release time could be read without a null
    // test because the check found the movie among the owned ones.
    t.plannedMovieID = movieID;
    what = Assignment::PLANNED;
  } else {
    // Replaces the movie shown before, while a different movie that is planned stays planned.
    t.shownMovieID = movieID;
  }
  LogCommand(world, "assign " + std::to_string(theatreID) + " " + std::to_string(movieID));
  world.Save();
  return {CommandResult::Done(0), what};
}

CommandResult DoRenameTheatre(World& world, int32_t theatreID, const std::string& name) {
  const TheatrePtr theatre = Owned(world, theatreID);
  if (!theatre)
    return CommandResult::Refused(CommandCheck::No(world.HasGame() ? kNotOwnedTheatre : kNoGame));
  // Stored as passed in; the escaping below is for the log line alone.
  theatre->theatreName = name;
  LogCommand(world, "rename-theatre " + std::to_string(theatreID) + " " + EscapeLogText(name));
  world.Save();
  return CommandResult::Done(0);
}

CommandCheck CheckToggleAd(const World& world, int32_t theatreID, int32_t adID) {
  if (!Owned(world, theatreID))
    return CommandCheck::No(world.HasGame() ? kNotOwnedTheatre : kNoGame);
  // The ad is looked up among the player's own, so an ID from elsewhere is refused.
  if (!world.Player().GetAdByID(adID)) return CommandCheck::No(kNoSuchAd);
  return CommandCheck::Yes();
}

CommandResult DoToggleAd(World& world, int32_t theatreID, int32_t adID) {
  const CommandCheck check = CheckToggleAd(world, theatreID, adID);
  if (!check) return CommandResult::Refused(check);
  TheatreData& theatre = *world.Player().GetTheatreByID(theatreID);
  // A theatre holds one ad at a time. With ad 3 shown, choosing 3 again sets -1 and removes it,
  // while choosing 5 replaces it directly.
  theatre.shownAdID = theatre.shownAdID == adID ? -1 : adID;
  LogCommand(world, "ad " + std::to_string(theatreID) + " " + std::to_string(adID));
  world.Save();
  return CommandResult::Done(0);
}

}  // namespace kt
