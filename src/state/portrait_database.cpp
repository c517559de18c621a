/*
 * Parses the portrait table into lists of parts and colours, then serves random picks and sprite
 * lookups from them. The constructor does all the checking and throws at the first bad line,
 * because the later lookups rely on two rules it sets up: a part's ID equals its index in its
 * list, and the head, hair and face lists each hold both sexes.
 */
#include "state/portrait_database.h"

#include <algorithm>
#include <stdexcept>

#include "state/csv_reader.h"
#include "state/table_error.h"

namespace kt {

namespace {

enum Column { KIND = 0, ID_COLUMN = 1, SEX = 2, VALUE = 3, BEARD = 4 };

// A missing cell reads as empty. The carriage return of a line's last cell is dropped, or
// "beard\r" would not match "beard".
std::string CellText(const CsvGrid& grid, int column, int line) {
  std::string s = grid.Cell(column, line).value_or("");
  if (!s.empty() && s.back() == '\r') s.pop_back();
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

PortraitDatabase::PortraitDatabase(std::string_view text, std::string_view table) {
  const CsvGrid grid = CSVReader::SplitFile(text);
  auto fail = [&](int line, const std::string& what) {
    throw TableError(std::string(table) + ": line " + std::to_string(line) + ": " + what);
  };
  for (int line = 1; line < grid.Height(); ++line) {
    const std::string kind = CellText(grid, KIND, line);
    if (kind.empty()) continue;
    std::vector<PortraitPart>* parts = kind == "head"   ? &head
                                       : kind == "hair" ? &hair
                                       : kind == "face" ? &face
                                                        : nullptr;
    std::vector<Rgba>* colors = kind == "hairColor"   ? &hairColors
                                : kind == "skinColor" ? &skinColors
                                                      : nullptr;
    if (!parts && !colors) fail(line, "unknown kind \"" + kind + "\"");
    const int32_t id = ReadInt32Cell(grid, ID_COLUMN, line, table);
    // The list's size so far is the only ID accepted: after heads 0 and 1 the next must be 2, so
    // gaps and duplicates are refused.
    const size_t expected = parts ? parts->size() : colors->size();
    if (id < 0 || static_cast<size_t>(id) != expected)
      fail(line,
           kind + " " + std::to_string(id) + " is not its position " + std::to_string(expected));
    const std::string value = CellText(grid, VALUE, line);
    if (colors) {
      Rgba c{0, 0, 0, 255};
      if (value.size() != 7 || value[0] != '#')
        fail(line, "colour \"" + value + "\" is not #rrggbb");
      // Each pass reads two digits after the '#': in "#ff8000" the second takes "80", which is 8 *
      // 16 + 0 = 128. Alpha stays 255.
      for (size_t i = 0; i < 3; ++i) {
        const int hi = HexDigit(value[1 + 2 * i]), lo = HexDigit(value[2 + 2 * i]);
        if (hi < 0 || lo < 0) fail(line, "colour \"" + value + "\" is not #rrggbb");
        c[i] = static_cast<uint8_t>(hi * 16 + lo);
      }
      colors->push_back(c);
      continue;
    }
    const std::string sex = CellText(grid, SEX, line);
    if (sex != "female" && sex != "male") fail(line, "sex \"" + sex + "\" is not female or male");
    if (value.empty()) fail(line, kind + " " + std::to_string(id) + " has no sprite");
    const std::string beard = CellText(grid, BEARD, line);
    if (!beard.empty() && (beard != "beard" || parts != &face))
      fail(line, "only a face can be marked \"beard\"");
    if (!beard.empty()) beardIDs.push_back(id);
    parts->push_back({value, id, sex == "male"});
  }
  // Indexed by category, so the order must match kHead, kHair and kFace.
  const char* const names[kCategories] = {"head", "hair", "face"};
  for (int category = 0; category < kCategories; ++category) {
    const std::vector<PortraitPart>& list = *List(category);
    // GetRandomID redraws until the sex matches and would never return for a sex without parts.
    for (bool male : {false, true})
      if (std::none_of(list.begin(), list.end(),
                       [male](const PortraitPart& p) { return p.male == male; }))
        throw TableError(std::string(table) + ": no " + names[category] + " part for " +
                         (male ? "men" : "women"));
  }
  if (hairColors.empty() || skinColors.empty())
    throw TableError(std::string(table) + ": needs hair and skin colours");
}

const std::vector<PortraitPart>* PortraitDatabase::List(int category) const {
  switch (category) {
    case kHead:
      return &head;
    case kHair:
      return &hair;
    case kFace:
      return &face;
    default:
      return nullptr;
  }
}

// Draws from the whole list and rejects parts of the other sex, so the number of draws taken from
// `random` varies. The position returned also serves as the part's ID.
int32_t PortraitDatabase::GetRandomID(int category, bool male, Random& random) const {
  const std::vector<PortraitPart>* list = List(category);
  if (!list) throw std::invalid_argument("no portrait category " + std::to_string(category));
  // Every list holds parts of both sexes (checked on loading), so this ends.
  for (;;) {
    const int32_t at = random.Range(0, static_cast<int>(list->size()));
    if ((*list)[static_cast<size_t>(at)].male == male) return at;
  }
}

// An unknown category gives the same empty result as an unknown ID.
std::string PortraitDatabase::GetSprite(int category, int32_t ID) const {
  if (const std::vector<PortraitPart>* list = List(category))
    for (const PortraitPart& part : *list)
      if (part.ID == ID) return part.sprite;
  return {};
}

bool PortraitDatabase::IsBeard(int32_t faceID) const {
  return std::find(beardIDs.begin(), beardIDs.end(), faceID) != beardIDs.end();
}

}  // namespace kt
