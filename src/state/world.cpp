/*
 * Builds a World that refers to the given tables and services, which must outlive it.
 */
#include "state/world.h"

#include "state/config_tables.h"

namespace kt {

World::World(const ContentTables& contentTables, Services& runServices)
    : tables(contentTables),
      services(runServices),
      budget(contentTables.budgetItems, contentTables.budgetGenre) {}

}  // namespace kt
