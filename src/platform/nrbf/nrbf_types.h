// Shared vocabulary of the MS-NRBF binary serialization format: record, type
// and array kinds, the decoder's limits and its error type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kt::nrbf {

// Raised for every malformed, truncated or over-limit stream and for a graph
// walk that meets a value of the wrong kind. The message says what and where.
class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

enum class RecordType : uint8_t {
  SERIALIZED_STREAM_HEADER = 0,
  CLASS_WITH_ID = 1,
  SYSTEM_CLASS_WITH_MEMBERS = 2,
  CLASS_WITH_MEMBERS = 3,
  SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES = 4,
  CLASS_WITH_MEMBERS_AND_TYPES = 5,
  BINARY_OBJECT_STRING = 6,
  BINARY_ARRAY = 7,
  MEMBER_PRIMITIVE_TYPED = 8,
  MEMBER_REFERENCE = 9,
  OBJECT_NULL = 10,
  MESSAGE_END = 11,
  BINARY_LIBRARY = 12,
  OBJECT_NULL_MULTIPLE_256 = 13,
  OBJECT_NULL_MULTIPLE = 14,
  ARRAY_SINGLE_PRIMITIVE = 15,
  ARRAY_SINGLE_OBJECT = 16,
  ARRAY_SINGLE_STRING = 17,
};

enum class BinaryType : uint8_t {
  PRIMITIVE = 0,
  STRING = 1,
  OBJECT = 2,
  SYSTEM_CLASS = 3,
  CLASS = 4,
  OBJECT_ARRAY = 5,
  STRING_ARRAY = 6,
  PRIMITIVE_ARRAY = 7,
};

// NONE is not on the wire; it marks "no primitive type" in member info.
enum class PrimitiveType : uint8_t {
  NONE = 0,
  BOOLEAN = 1,
  BYTE = 2,
  CHAR = 3,
  DECIMAL = 5,
  DOUBLE = 6,
  INT16 = 7,
  INT32 = 8,
  INT64 = 9,
  SBYTE = 10,
  SINGLE = 11,
  TIMESPAN = 12,
  DATETIME = 13,
  UINT16 = 14,
  UINT32 = 15,
  UINT64 = 16,
  NULL_TYPE = 17,
  STRING = 18,
};

enum class BinaryArrayType : uint8_t {
  SINGLE = 0,
  JAGGED = 1,
  RECTANGULAR = 2,
  SINGLE_OFFSET = 3,
  JAGGED_OFFSET = 4,
  RECTANGULAR_OFFSET = 5,
};

// Bounds the decoder enforces. Everything read from the stream is checked
// against these and against the bytes that remain before memory is reserved.
struct Limits {
  size_t maxDepth = 64;                // nesting of inline records
  size_t maxStringBytes = 1u << 20;    // one string, in UTF-8 bytes
  size_t maxArrayLength = 1u << 20;    // elements of one array
  size_t maxDecodedBytes = 16u << 20;  // whole decoded graph (estimate)
  size_t maxRank = 32;                 // dimensions of a BinaryArray
};

// What the decoder counts against Limits::maxDecodedBytes: a fixed amount for every object
// record (inline or not), for every member of a class description and for every member value
// or array element, plus the bytes of every length-prefixed string (names and texts). Each
// amount is at least the size of the record the decoder keeps for it; the amounts are fixed,
// not sizeof, so that every build of the game takes the same saves. The writer counts the
// same, so it can refuse a stream that a reader with the same limits would refuse.
inline constexpr size_t kDecodedObjectCost = 192;
inline constexpr size_t kDecodedMemberCost = 96;
inline constexpr size_t kDecodedValueCost = 16;

// Fixed byte size of a primitive on the wire; 0 for the variable ones
// (Char, Decimal, String) and for NONE / NULL_TYPE.
inline size_t PrimitiveSize(PrimitiveType type) {
  // By wire code: Boolean 1, Byte 1, Char -, 4 unused, Decimal -, Double 8, Int16 2, Int32 4,
  // Int64 8, SByte 1, Single 4, TimeSpan 8, DateTime 8, UInt16 2, UInt32 4, UInt64 8.
  constexpr uint8_t kSizes[19] = {0, 1, 1, 0, 0, 0, 8, 2, 4, 8, 1, 4, 8, 8, 2, 4, 8, 0, 0};
  auto code = static_cast<uint8_t>(type);
  return code < sizeof(kSizes) ? kSizes[code] : 0;
}
bool IsValidPrimitiveType(uint8_t raw);
std::string_view PrimitiveTypeName(PrimitiveType type);
std::string_view RecordTypeName(uint8_t raw);

// Strict UTF-8 check: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace kt::nrbf
