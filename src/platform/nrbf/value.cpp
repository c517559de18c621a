#include "platform/nrbf/value.h"

#include <bit>
#include <cstdio>

namespace kt::nrbf {

Value Value::Raw(PrimitiveType type, uint64_t rawBits) {
  Value v;
  v.kind = Kind::PRIMITIVE;
  v.primitiveType = type;
  v.bits = rawBits;
  return v;
}

Value Value::Single(float f) { return Raw(PrimitiveType::SINGLE, std::bit_cast<uint32_t>(f)); }
Value Value::Double(double d) { return Raw(PrimitiveType::DOUBLE, std::bit_cast<uint64_t>(d)); }

Value Value::Decimal(std::string decimalText) {
  Value v = Raw(PrimitiveType::DECIMAL, 0);
  v.text = std::make_shared<const std::string>(std::move(decimalText));
  return v;
}

Value Value::String(std::shared_ptr<const std::string> s, int32_t id) {
  Value v;
  v.kind = Kind::STRING;
  v.primitiveType = PrimitiveType::STRING;
  v.text = s ? std::move(s) : std::make_shared<const std::string>();
  v.objectId = id;
  return v;
}

Value Value::Reference(int32_t id) {
  Value v;
  v.kind = Kind::REFERENCE;
  v.objectId = id;
  return v;
}

std::string Value::Describe() const {
  switch (kind) {
    case Kind::NULL_VALUE:
      return "null";
    case Kind::STRING:
      return "string";
    case Kind::REFERENCE:
      return "reference to object " + std::to_string(objectId);
    case Kind::PRIMITIVE:
      return std::string(PrimitiveTypeName(primitiveType));
  }
  return "?";
}

void Value::Expect(PrimitiveType type) const {
  if (kind != Kind::PRIMITIVE || primitiveType != type) {
    throw FormatError("expected a " + std::string(PrimitiveTypeName(type)) + " value, found " +
                      Describe());
  }
}

bool Value::AsBoolean() const {
  Expect(PrimitiveType::BOOLEAN);
  return bits != 0;
}
uint8_t Value::AsByte() const {
  Expect(PrimitiveType::BYTE);
  return static_cast<uint8_t>(bits);
}
int8_t Value::AsSByte() const {
  Expect(PrimitiveType::SBYTE);
  return static_cast<int8_t>(bits);
}
int16_t Value::AsInt16() const {
  Expect(PrimitiveType::INT16);
  return static_cast<int16_t>(bits);
}
uint16_t Value::AsUInt16() const {
  Expect(PrimitiveType::UINT16);
  return static_cast<uint16_t>(bits);
}
int32_t Value::AsInt32() const {
  Expect(PrimitiveType::INT32);
  return static_cast<int32_t>(bits);
}
uint32_t Value::AsUInt32() const {
  Expect(PrimitiveType::UINT32);
  return static_cast<uint32_t>(bits);
}
int64_t Value::AsInt64() const {
  Expect(PrimitiveType::INT64);
  return static_cast<int64_t>(bits);
}
uint64_t Value::AsUInt64() const {
  Expect(PrimitiveType::UINT64);
  return bits;
}
float Value::AsSingle() const {
  Expect(PrimitiveType::SINGLE);
  return std::bit_cast<float>(static_cast<uint32_t>(bits));
}
double Value::AsDouble() const {
  Expect(PrimitiveType::DOUBLE);
  return std::bit_cast<double>(bits);
}
char32_t Value::AsChar() const {
  Expect(PrimitiveType::CHAR);
  return static_cast<char32_t>(bits);
}
int64_t Value::AsTimeSpan() const {
  Expect(PrimitiveType::TIMESPAN);
  return static_cast<int64_t>(bits);
}
uint64_t Value::AsDateTime() const {
  Expect(PrimitiveType::DATETIME);
  return bits;
}
const std::string& Value::AsDecimal() const {
  Expect(PrimitiveType::DECIMAL);
  return *text;
}

const std::string& Value::AsString() const {
  if (kind != Kind::STRING) throw FormatError("expected a string, found " + Describe());
  return *text;
}

bool operator==(const Value& a, const Value& b) {
  if (a.kind != b.kind || a.primitiveType != b.primitiveType) return false;
  switch (a.kind) {
    case Value::Kind::NULL_VALUE:
      return true;
    case Value::Kind::REFERENCE:
      return a.objectId == b.objectId;
    case Value::Kind::STRING:
      return *a.text == *b.text;
    case Value::Kind::PRIMITIVE:
      if (a.primitiveType == PrimitiveType::DECIMAL) return *a.text == *b.text;
      return a.bits == b.bits;
  }
  return false;
}

}  // namespace kt::nrbf
