/*
 * Stateless helpers for the codes and text of an NRBF stream. One checks a raw primitive type
 * byte, two turn type codes into readable names, and one checks that bytes are well-formed UTF-8.
 * The name functions accept unknown codes and return a placeholder, and their views point at
 * string literals, so they stay valid for the whole run.
 */
#include "platform/nrbf/nrbf_types.h"

namespace kt::nrbf {

// Code 4 lies inside the range but is refused: 3, 5 and 18 pass, while 0, 4 and 19 do not.
bool IsValidPrimitiveType(uint8_t raw) { return raw >= 1 && raw <= 18 && raw != 4; }

std::string_view PrimitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::NONE:
      return "None";
    case PrimitiveType::BOOLEAN:
      return "Boolean";
    case PrimitiveType::BYTE:
      return "Byte";
    case PrimitiveType::CHAR:
      return "Char";
    case PrimitiveType::DECIMAL:
      return "Decimal";
    case PrimitiveType::DOUBLE:
      return "Double";
    case PrimitiveType::INT16:
      return "Int16";
    case PrimitiveType::INT32:
      return "Int32";
    case PrimitiveType::INT64:
      return "Int64";
    case PrimitiveType::SBYTE:
      return "SByte";
    case PrimitiveType::SINGLE:
      return "Single";
    case PrimitiveType::TIMESPAN:
      return "TimeSpan";
    case PrimitiveType::DATETIME:
      return "DateTime";
    case PrimitiveType::UINT16:
      return "UInt16";
    case PrimitiveType::UINT32:
      return "UInt32";
    case PrimitiveType::UINT64:
      return "UInt64";
    case PrimitiveType::NULL_TYPE:
      return "Null";
    case PrimitiveType::STRING:
      return "String";
  }
  // Reached when a raw number cast to PrimitiveType matches no enumerator.
  return "?";
}

std::string_view RecordTypeName(uint8_t raw) {
  // Indexed by the raw code, so the order is fixed: 0 is SerializedStreamHeader, 6 is
  // BinaryObjectString and 17 is the last. Codes 21 and 22 stand apart and are handled below; 18
  // to 20 fall through to "unknown".
  static constexpr std::string_view kNames[] = {"SerializedStreamHeader",
                                                "ClassWithId",
                                                "SystemClassWithMembers",
                                                "ClassWithMembers",
                                                "SystemClassWithMembersAndTypes",
                                                "ClassWithMembersAndTypes",
                                                "BinaryObjectString",
                                                "BinaryArray",
                                                "MemberPrimitiveTyped",
                                                "MemberReference",
                                                "ObjectNull",
                                                "MessageEnd",
                                                "BinaryLibrary",
                                                "ObjectNullMultiple256",
                                                "ObjectNullMultiple",
                                                "ArraySinglePrimitive",
                                                "ArraySingleObject",
                                                "ArraySingleString"};
  if (raw < std::size(kNames)) return kNames[raw];
  if (raw == 21) return "MethodCall";
  if (raw == 22) return "MethodReturn";
  return "unknown";
}

// Empty text is valid, and a zero byte counts as an ordinary character.
bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len = 0;
    uint32_t cp = 0;
    // The smallest code point that needs this length; it exposes overlong forms such as C0 80,
    // which decodes to 0, below 0x80.
    uint32_t min = 0;
    if ((c & 0xE0) == 0xC0) {
      len = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, cp = c & 0x07, min = 0x10000;
    } else {
      // A continuation byte with no lead before it, or a byte from F8 up.
      return false;
    }
    // The sequence is cut off by the end of the text; this also keeps the loop below within
    // bounds.
    if (n - i < len) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Besides overlong forms, this refuses surrogates and values past the Unicode range, such as
    // F4 90 80 80, which gives 0x110000.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

}  // namespace kt::nrbf
