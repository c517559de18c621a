/*
 * Checks that CompanyNames joins a first part, an ending and a kind, taken from the three "~"
 * separated columns of a table. Scripted draws pin down exact names, unusable tables must throw on
 * construction, and a seeded run over the shipped table checks length, shape and variety.
 */
#include "state/company_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "platform/fake_services.h"
#include "platform/real_services.h"
#include "state/config_tables.h"

namespace kt {
namespace {

// The blank cell in the last row leaves two endings beside three first parts and three kinds;
// draws index the filled cells of a column.
constexpr const char* kSmallTable = "Wren~mere~Pictures\nFox~ford~Films\nMoon~~Studios";

TEST(CompanyNames, JoinsAFirstPartAnEndingAndAKind) {
  struct Case {
    std::vector<int> draws;
    const char* name;
  };
  const Case cases[] = {
      {{0, 0, 0}, "Wrenmere Pictures"},
      {{1, 1, 2}, "Foxford Studios"},
      {{2, 0, 1}, "Moonmere Films"},
  };
  for (const Case& c : cases) {
    ScriptedRandom random;
    for (int v : c.draws) random.PushInt(v);
    EXPECT_EQ(CompanyNames(kSmallTable, "t").Generate(random), c.name);
  }
}

TEST(CompanyNames, APairThatDoublesALetterIsDrawnAgain) {
  ScriptedRandom random;
  // "Moon" + "nook" would read "Moonnook": drawn again, "Fox" + "nook" is taken.
  for (int v : {0, 0, 1, 0, 0}) random.PushInt(v);
  // The kind is drawn only after a pair is accepted: 0, 0 is rejected, 1, 0 gives "Foxnook", and
  // the last 0 picks "Pictures".
  EXPECT_EQ(CompanyNames("Moon~nook~Pictures\nFox~~", "t").Generate(random), "Foxnook Pictures");
}

TEST(CompanyNames, ATableWithoutAColumnOrWithoutAJoinIsRefused) {
  // The last table fills all three columns, but its only pair doubles a letter, so drawing again
  // could never succeed.
  for (const char* table : {"", "Wren~mere~", "Wren~~Pictures", "Moon~nook~Pictures"}) {
    EXPECT_THROW(CompanyNames(table, "text/company_names.csv"), TableError) << table;
  }
}

TEST(CompanyNames, TheShippedTableGivesManyPlausibleNames) {
  const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  const CompanyNames names(tables.companyNames, kCompanyNameTable);
  SeededRandom random(7);
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string name = names.Generate(random);
    ASSERT_LE(name.size(), static_cast<size_t>(tables.game.maxNameLength)) << name;
    ASSERT_NE(name.find(' '), std::string::npos) << name;
    ASSERT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
    seen.insert(name);
  }
  EXPECT_GT(seen.size(), 150u);
}

}  // namespace
}  // namespace kt
