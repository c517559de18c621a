#pragma once
// The parts a crew member's portrait is drawn from (heads, hair and faces for both sexes, some
// faces being beards) and the hair and skin colours they are tinted with, read from the
// authored portrait table. A member stores part numbers and colours; screens look the parts up.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace kt {

struct PortraitPart {
  std::string sprite;
  int32_t ID = 0;  // its position in its list
  bool male = false;
};

class PortraitDatabase {
 public:
  static constexpr int kHead = 0, kHair = 1, kFace = 2, kCategories = 3;
  using Rgba = std::array<uint8_t, 4>;

  // The table: a heading line, then "head|hair|face~ID~female|male~sprite~[beard]" and
  // "hairColor|skinColor~ID~~#rrggbb~" lines. TableError naming `table` for an ID that is not
  // its position, an unknown kind or sex, a bad colour, or a list without a part of each sex or
  // without colours (the random choice needs them).
  explicit PortraitDatabase(std::string_view portraitTable, std::string_view table = "portraits");

  // A random position in the list of `category` whose part is for that sex.
  int32_t GetRandomID(int category, bool male, Random& random) const;
  // The image of the part with that ID; empty for none.
  std::string GetSprite(int category, int32_t ID) const;
  bool IsBeard(int32_t faceID) const;

  std::vector<PortraitPart> head, hair, face;
  std::vector<Rgba> hairColors, skinColors;
  std::vector<int32_t> beardIDs;

 private:
  const std::vector<PortraitPart>* List(int category) const;
};

}  // namespace kt
