// One decoded member or array slot: null, a typed primitive, a string, or a
// reference to another object of the graph by its object id. A value is a
// plain copyable record; the texts of strings and decimals belong to the graph
// it came from and live as long as that graph.
#pragma once

#include <cstdint>
#include <string>

#include "platform/nrbf/float_bits.h"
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
  static Value Decimal(const std::string* text);  // text kept by the caller
  // The raw wire bits of a fixed-size primitive (zero-extended).
  static Value Raw(PrimitiveType type, uint64_t rawBits) {
    Value v;
    v.kind = Kind::PRIMITIVE;
    v.primitiveType = type;
    v.bits = rawBits;
    return v;
  }
  static Value String(const std::string* text, int32_t objectId);  // text kept by the caller
  static Value Reference(int32_t objectId);

  Kind GetKind() const { return kind; }
  bool IsNull() const { return kind == Kind::NULL_VALUE; }
  bool IsString() const { return kind == Kind::STRING; }
  bool IsReference() const { return kind == Kind::REFERENCE; }
  bool IsPrimitive() const { return kind == Kind::PRIMITIVE; }
  PrimitiveType Type() const { return primitiveType; }

  // Typed accessors: each throws FormatError naming what it found instead.
  bool AsBoolean() const {
    Expect(PrimitiveType::BOOLEAN);
    return bits != 0;
  }
  uint8_t AsByte() const {
    Expect(PrimitiveType::BYTE);
    return static_cast<uint8_t>(bits);
  }
  int8_t AsSByte() const {
    Expect(PrimitiveType::SBYTE);
    return static_cast<int8_t>(bits);
  }
  int16_t AsInt16() const {
    Expect(PrimitiveType::INT16);
    return static_cast<int16_t>(bits);
  }
  uint16_t AsUInt16() const {
    Expect(PrimitiveType::UINT16);
    return static_cast<uint16_t>(bits);
  }
  int32_t AsInt32() const {
    Expect(PrimitiveType::INT32);
    return static_cast<int32_t>(bits);
  }
  uint32_t AsUInt32() const {
    Expect(PrimitiveType::UINT32);
    return static_cast<uint32_t>(bits);
  }
  int64_t AsInt64() const {
    Expect(PrimitiveType::INT64);
    return static_cast<int64_t>(bits);
  }
  uint64_t AsUInt64() const {
    Expect(PrimitiveType::UINT64);
    return bits;
  }
  float AsSingle() const {
    Expect(PrimitiveType::SINGLE);
    return FloatFromBits(static_cast<uint32_t>(bits));
  }
  double AsDouble() const {
    Expect(PrimitiveType::DOUBLE);
    return DoubleFromBits(bits);
  }
  char32_t AsChar() const {
    Expect(PrimitiveType::CHAR);
    return static_cast<char32_t>(bits);
  }
  int64_t AsTimeSpan() const {
    Expect(PrimitiveType::TIMESPAN);
    return static_cast<int64_t>(bits);
  }
  uint64_t AsDateTime() const {
    Expect(PrimitiveType::DATETIME);
    return bits;
  }
  const std::string& AsDecimal() const {
    Expect(PrimitiveType::DECIMAL);
    return *text;
  }
  const std::string& AsString() const;
  // The object id of a reference, or of a string object (0 for none).
  int32_t ObjectId() const { return objectId; }
  uint64_t RawBits() const { return HasText() ? 0 : bits; }

  std::string Describe() const;  // short text for error messages and dumps

  friend bool operator==(const Value& a, const Value& b);

 private:
  void Expect(PrimitiveType type) const {
    if (kind != Kind::PRIMITIVE || primitiveType != type) ThrowExpected(type);
  }
  [[noreturn]] void ThrowExpected(PrimitiveType type) const;

  Kind kind = Kind::NULL_VALUE;
  PrimitiveType primitiveType = PrimitiveType::NONE;
  int32_t objectId = 0;
  bool HasText() const {
    return kind == Kind::STRING ||
           (kind == Kind::PRIMITIVE && primitiveType == PrimitiveType::DECIMAL);
  }

  // Sixteen bytes a value: a primitive's bits, or the text of a string or decimal (owned by the
  // graph).
  union {
    uint64_t bits = 0;
    const std::string* text;
  };
};

}  // namespace kt::nrbf
