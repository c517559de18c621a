// One decoded member or array slot: null, a typed primitive, a string, or a
// reference to another object of the graph by its object id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/nrbf/nrbf_types.h"

namespace kt::nrbf {

class Value {
 public:
  enum class Kind : uint8_t { NULL_VALUE, PRIMITIVE, STRING, REFERENCE };

  Value() = default;

  static Value Null() { return Value(); }
  static Value Boolean(bool v) { return Raw(PrimitiveType::BOOLEAN, v ? 1 : 0); }
  static Value Byte(uint8_t v) { return Raw(PrimitiveType::BYTE, v); }
  static Value SByte(int8_t v) { return Raw(PrimitiveType::SBYTE, static_cast<uint8_t>(v)); }
  static Value Int16(int16_t v) { return Raw(PrimitiveType::INT16, static_cast<uint16_t>(v)); }
  static Value UInt16(uint16_t v) { return Raw(PrimitiveType::UINT16, v); }
  static Value Int32(int32_t v) { return Raw(PrimitiveType::INT32, static_cast<uint32_t>(v)); }
  static Value UInt32(uint32_t v) { return Raw(PrimitiveType::UINT32, v); }
  static Value Int64(int64_t v) { return Raw(PrimitiveType::INT64, static_cast<uint64_t>(v)); }
  static Value UInt64(uint64_t v) { return Raw(PrimitiveType::UINT64, v); }
  static Value Single(float v);
  static Value Double(double v);
  static Value Char(char32_t v) { return Raw(PrimitiveType::CHAR, v); }
  static Value TimeSpan(int64_t ticks) {
    return Raw(PrimitiveType::TIMESPAN, static_cast<uint64_t>(ticks));
  }
  // Ticks in the low 62 bits, the kind in the top two, exactly as on the wire.
  static Value DateTime(uint64_t raw) { return Raw(PrimitiveType::DATETIME, raw); }
  static Value Decimal(std::string text);
  // The raw wire bits of a fixed-size primitive (zero-extended).
  static Value Raw(PrimitiveType type, uint64_t bits);
  static Value String(std::shared_ptr<const std::string> text, int32_t objectId);
  static Value Reference(int32_t objectId);

  Kind GetKind() const { return kind; }
  bool IsNull() const { return kind == Kind::NULL_VALUE; }
  bool IsString() const { return kind == Kind::STRING; }
  bool IsReference() const { return kind == Kind::REFERENCE; }
  bool IsPrimitive() const { return kind == Kind::PRIMITIVE; }
  PrimitiveType Type() const { return primitiveType; }

  // Typed accessors: each throws FormatError naming what it found instead.
  bool AsBoolean() const;
  uint8_t AsByte() const;
  int8_t AsSByte() const;
  int16_t AsInt16() const;
  uint16_t AsUInt16() const;
  int32_t AsInt32() const;
  uint32_t AsUInt32() const;
  int64_t AsInt64() const;
  uint64_t AsUInt64() const;
  float AsSingle() const;
  double AsDouble() const;
  char32_t AsChar() const;
  int64_t AsTimeSpan() const;
  uint64_t AsDateTime() const;
  const std::string& AsDecimal() const;
  const std::string& AsString() const;
  // The object id of a reference, or of a string object (0 for none).
  int32_t ObjectId() const { return objectId; }
  uint64_t RawBits() const { return bits; }

  std::string Describe() const;  // short text for error messages and dumps

  friend bool operator==(const Value& a, const Value& b);

 private:
  void Expect(PrimitiveType type) const;

  Kind kind = Kind::NULL_VALUE;
  PrimitiveType primitiveType = PrimitiveType::NONE;
  int32_t objectId = 0;
  uint64_t bits = 0;
  std::shared_ptr<const std::string> text;  // strings and decimals
};

}  // namespace kt::nrbf
