#pragma once
// The words the screens show, by key, from text/texts.csv: a translation is another file with
// the same keys. Texts with numbers or names in them hold placeholders {0}, {1}, ... that Format
// fills; money goes in already formatted by the money helper.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

class TextTable {
 public:
  TextTable() = default;

  // Reads "key~text" lines after a header line; \n in a text is a line feed. Throws TableError
  // naming `table` and the line for a line without a key or a text, and for a key given twice.
  static TextTable Parse(std::string_view csvText, std::string_view table);

  // The text of `key`. A key that is not in the table shows as itself, so a screen built
  // against an older table reads oddly instead of stopping the game; the test that scans the
  // sources for keys keeps that from shipping.
  const std::string& Get(std::string_view key) const;
  // Get with {0}, {1}, ... replaced by args in order; "{{" gives "{". A placeholder without
  // an argument stays as written.
  std::string Format(std::string_view key, std::initializer_list<std::string_view> args) const;

  bool Has(std::string_view key) const;
  std::vector<std::string> Keys() const;

 private:
  std::map<std::string, std::string, std::less<>> texts_;
  mutable std::map<std::string, std::string, std::less<>> missing_;
};

// Marks a key kept in a list for a later lookup (a panel's title by its name), so the test that
// checks every key the sources use against the table sees it.
constexpr std::string_view TextKey(std::string_view key) { return key; }

// Fills {0}, {1}, ... in `pattern`.
std::string FillPlaceholders(std::string_view pattern,
                             std::initializer_list<std::string_view> args);

}  // namespace kt
