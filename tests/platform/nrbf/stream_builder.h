// Hand-assembles NRBF byte streams for reader tests, so that malformed forms
// the writer never produces can be expressed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kt::nrbf::test {

struct StreamBuilder {
  std::vector<uint8_t> bytes;

  StreamBuilder& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  StreamBuilder& I32(int32_t v) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBuilder& Raw(std::string_view s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  StreamBuilder& Str(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      U8(n != 0 ? static_cast<uint8_t>(b | 0x80) : b);
    } while (n != 0);
    return Raw(s);
  }
  StreamBuilder& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  StreamBuilder& Library(int32_t id, std::string_view name = "Lib") {
    return U8(12).I32(id).Str(name);
  }
  // ClassWithMembersAndTypes with one member of type Object (2).
  StreamBuilder& ObjectHolder(int32_t id, std::string_view name = "Holder", int32_t library = 2) {
    return U8(5).I32(id).Str(name).I32(1).Str("value").U8(2).I32(library);
  }
  StreamBuilder& Reference(int32_t id) { return U8(9).I32(id); }
  StreamBuilder& End() { return U8(11); }
};

}  // namespace kt::nrbf::test
