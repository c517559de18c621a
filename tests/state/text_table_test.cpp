/*
 * Checks how the text table reads tilde-separated rows, answers lookups, fills numbered
 * placeholders and reports broken input. Most cases parse short strings in memory; one copies the
 * content folder to a temporary place and breaks the copy, so the shipped files stay untouched.
 * The last test scans the sources for literal keys and compares them with the shipped table in
 * both directions.
 */
#include "state/text_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "state/config_tables.h"
#include "state/table_error.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

TEST(TextTable, LooksUpByKey) {
  const TextTable t =
      TextTable::Parse("Key~Text\nshell.dialog.yes~Yes\nshell.dialog.no~No\n", "texts.csv");
  EXPECT_EQ(t.Get("shell.dialog.yes"), "Yes");
  EXPECT_EQ(t.Get("shell.dialog.no"), "No");
  EXPECT_TRUE(t.Has("shell.dialog.no"));
  EXPECT_FALSE(t.Has("shell.dialog"));
  // Keys come back sorted, not in table order: the row for yes stands first in the text but second
  // here.
  EXPECT_EQ(t.Keys(), (std::vector<std::string>{"shell.dialog.no", "shell.dialog.yes"}));
}

TEST(TextTable, KeepsTextsAsWritten) {
  // Quotes hold a tilde; spaces, empty texts and Windows line ends are what a sheet editor saves.
  const TextTable t = TextTable::Parse(
      "Key~Text\r\na~\"one~two\"\r\nb~  spaced  \r\nc~\r\nd~Sold: {0}%\r\ne~Wait...\\nTickets\r\n",
      "texts.csv");
  EXPECT_EQ(t.Get("a"), "one~two");
  EXPECT_EQ(t.Get("b"), "  spaced  ");
  EXPECT_EQ(t.Get("c"), "");
  EXPECT_EQ(t.Format("d", {"85"}), "Sold: 85%");
  // The table holds a backslash followed by n, as the C++ literal doubles the backslash; reading
  // turns that pair into a real line break.
  EXPECT_EQ(t.Get("e"), "Wait...\nTickets");
}

TEST(TextTable, AMissingKeyShowsAsItselfInsteadOfStopping) {
  const TextTable t = TextTable::Parse("Key~Text\na~A\n", "texts.csv");
  EXPECT_EQ(t.Get("office.rename.title"), "office.rename.title");
  EXPECT_EQ(t.Format("x.{0}", {"1"}), "x.1");
  EXPECT_EQ(TextTable().Get("a"), "a");
}

TEST(TextTable, BrokenTablesNameTheFileAndTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"Key~Text\na~A\na~B\n", "t.csv: line 2 gives the key a a second time"},
      {"Key~Text\na~A\n~B\n", "t.csv: line 2 has no key"},
      {"Key~Text\na\n", "t.csv: line 1 (a) has no text"},
      {"Key~Text\na~A\n\nb~B\n", "t.csv: line 2 is empty"},
  };
  for (const Case& c : cases) {
    try {
      TextTable::Parse(c.text, "t.csv");
      ADD_FAILURE() << "read " << c.text;
    } catch (const TableError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.text;
    }
  }
}

TEST(FillPlaceholders, FillsByIndexAndLeavesTheRest) {
  struct Case {
    const char* pattern;
    const char* out;
  };
  // Two arguments are passed, so {2} has nothing to fill it and stays. A doubled brace yields one
  // literal brace, which is why {{0} ends as {0} and not as a.
  const Case cases[] = {
      {"{0} of {1}", "a of b"},
      {"{1}, {0}, {1}", "b, a, b"},
      {"{2} stays", "{2} stays"},
      {"{x} and {} stay", "{x} and {} stay"},
      {"{{0} is literal", "{0} is literal"},
      {"open {0", "open {0"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FillPlaceholders(c.pattern, {"a", "b"}), c.out) << c.pattern;
}

TEST(TextTable, TheLoadStopsWithoutTheTextTable) {
  const fs::path dir = fs::temp_directory_path() / "kt_texts_missing";
  // A run that stopped early may have left this folder behind, and the copy fails on files that
  // already exist.
  fs::remove_all(dir);
  fs::copy(KT_CONTENT_DIR, dir, fs::copy_options::recursive);
  fs::remove(dir / kTextTable);
  try {
    LoadContentTables(dir.string());
    ADD_FAILURE() << "loaded without the text table";
  } catch (const TableError& e) {
    EXPECT_EQ(std::string(e.what()), (dir / kTextTable).string() + ": cannot be read");
  }
  // The unnamed stream closes at the end of this statement, so the text is written out before the
  // next load reads it.
  std::ofstream(dir / kTextTable) << "Key~Text\na~A\na~A\n";
  try {
    LoadContentTables(dir.string());
    ADD_FAILURE() << "loaded a text table with a key twice";
  } catch (const TableError& e) {
    EXPECT_EQ(std::string(e.what()),
              (dir / kTextTable).string() + ": line 2 gives the key a a second time");
  }
  fs::remove_all(dir);
}

// Every key the sources look up, by scanning them for texts.Get("..."), texts.Format("...", ...)
// (or on texts_ or Texts())
// and TextKey("..."), with the file that names it.
std::map<std::string, std::string> KeysInSources() {
  const fs::path src = fs::path(KT_CONTENT_DIR).parent_path() / "src";
  // The pattern contains a closing parenthesis followed by a quote, which would end a plain raw
  // string, hence the re delimiter. Only keys written as a literal first argument are caught.
  const std::regex call(
      R"re((?:\b[tT]exts_?(?:\(\))?\s*(?:\.|->)\s*(?:Get|Format)|\bTextKey)\(\s*"([^"]*)")re");
  std::map<std::string, std::string> keys;
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(e.path());
    std::ostringstream text;
    text << in.rdbuf();
    // The match iterators point into this string, so it needs a name and must outlive the loop.
    const std::string code = text.str();
    for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m)
      keys.emplace((*m)[1].str(), fs::relative(e.path(), src).string());
  }
  return keys;
}

TEST(ShippedTexts, EveryKeyTheCodeUsesIsInTheTableAndNoneIsLeftOver) {
  const TextTable table =
      TextTable::Parse(ReadContentFile(std::string(KT_CONTENT_DIR) + "/" + kTextTable), kTextTable);
  const std::map<std::string, std::string> used = KeysInSources();
  ASSERT_FALSE(used.empty()) << "the scan found no lookups: has the call's form changed?";
  for (const auto& [key, file] : used)
    EXPECT_TRUE(table.Has(key)) << "src/" << file << " asks for " << key << ", which " << kTextTable
                                << " does not have";
  for (const std::string& key : table.Keys())
    EXPECT_TRUE(used.count(key)) << kTextTable << " has " << key << ", which no source asks for";
}

}  // namespace
}  // namespace kt
