/*
 * Turns key and text lines into a sorted map and serves texts from it, filling in arguments on
 * request. Parse returns a whole table or throws at the first bad line, so a half-read one never
 * gets out. Format runs Get's result through FillPlaceholders. Get also keeps a second map, of
 * keys it was asked for and did not find, which Has and Keys leave out.
 */
#include "state/text_table.h"

#include "state/csv_reader.h"
#include "state/table_error.h"

namespace kt {

namespace {
constexpr int kKeyColumn = 0;
constexpr int kTextColumn = 1;

std::string WithoutCarriageReturn(std::string text) {
  if (!text.empty() && text.back() == '\r') text.pop_back();  // saved with Windows line ends
  return text;
}

// A line of the table cannot hold a line feed: the two characters \n stand for one.
std::string WithLineFeeds(std::string text) {
  // The search resumes one past the line feed just written. The pair itself has no escape: a
  // backslash in front of it stays, and the pair still becomes a line feed.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
    text.replace(at, 2, "\n");
  return text;
}
}  // namespace

TextTable TextTable::Parse(std::string_view csvText, std::string_view table) {
  const CsvGrid grid = CSVReader::SplitFile(csvText);
  TextTable t;
  auto fail = [&](int line, const std::string& what) {
    throw TableError(std::string(table) + ": line " + std::to_string(line) + " " + what);
  };
  // Line 0 is the header; an empty last line is the file's final line feed.
  for (int line = 1; line < grid.Height(); ++line) {
    const std::vector<std::string>& fields = grid.Line(line);
    if (fields.empty() || (fields.size() == 1 && WithoutCarriageReturn(fields[0]).empty())) {
      if (line + 1 >= grid.Height() - 1) continue;
      fail(line, "is empty");
    }
    const std::string key = WithoutCarriageReturn(fields[kKeyColumn]);
    if (key.empty()) fail(line, "has no key");
    if (fields.size() <= kTextColumn) fail(line, "(" + key + ") has no text");
    std::string text = WithLineFeeds(WithoutCarriageReturn(fields[kTextColumn]));
    if (!t.texts_.emplace(key, std::move(text)).second)
      fail(line, "gives the key " + key + " a second time");
  }
  return t;
}

const std::string& TextTable::Get(std::string_view key) const {
  if (auto it = texts_.find(key); it != texts_.end()) return it->second;
  auto it = missing_.find(key);
  // The key is stored as its own text, so the returned reference does not depend on the caller's
  // view, and map nodes stay put when more keys come in. This writes inside a const call, so
  // threads sharing a table need a lock.
  if (it == missing_.end()) it = missing_.emplace(std::string(key), std::string(key)).first;
  return it->second;
}

std::string TextTable::Format(std::string_view key,
                              std::initializer_list<std::string_view> args) const {
  return FillPlaceholders(Get(key), args);
}

bool TextTable::Has(std::string_view key) const { return texts_.find(key) != texts_.end(); }

std::vector<std::string> TextTable::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(texts_.size());
  for (const auto& [key, text] : texts_) keys.push_back(key);
  return keys;
}

std::string FillPlaceholders(std::string_view pattern,
                             std::initializer_list<std::string_view> args) {
  // One pass from left to right; a filled-in argument is not scanned again, so one that holds {0}
  // shows as written. With 3 and 5, "{0} of {1}" gives "3 of 5".
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '{') {
      const size_t close = pattern.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        size_t index = 0;
        bool digits = true;
        for (size_t k = i + 1; k < close; ++k) {
          if (pattern[k] < '0' || pattern[k] > '9') {
            digits = false;
            break;
          }
          index = index * 10 + static_cast<size_t>(pattern[k] - '0');
        }
        if (digits && index < args.size()) {
          out += *(args.begin() + index);
          i = close;
          continue;
        }
      }
    }
    // A brace that opens no valid placeholder ends up here too: only the brace is copied, so a
    // real placeholder further in is still filled.
    out += c;
  }
  return out;
}

}  // namespace kt
