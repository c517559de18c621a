/*
 * Builds tagged values, describes them for error messages and compares them. The kind and
 * primitive type set by a factory decide whether the union holds bits or a text pointer, and later
 * reads go by those tags.
 */
#include "platform/nrbf/value.h"

#include <cstdio>

namespace kt::nrbf {

Value Value::Single(float f) { return Raw(PrimitiveType::SINGLE, FloatBits(f)); }
Value Value::Double(double d) { return Raw(PrimitiveType::DOUBLE, DoubleBits(d)); }

namespace {
// Takes the place of a null text, so AsString and operator== can dereference the pointer without a
// check.
const std::string kNoText;
}  // namespace

Value Value::Decimal(const std::string* decimalText) {
  // Raw fills the union with bits; the text pointer then replaces them in the same storage.
  Value v = Raw(PrimitiveType::DECIMAL, 0);
  v.text = decimalText ? decimalText : &kNoText;
  return v;
}

Value Value::String(const std::string* s, int32_t id) {
  Value v;
  v.kind = Kind::STRING;
  v.primitiveType = PrimitiveType::STRING;
  v.text = s ? s : &kNoText;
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

void Value::ThrowExpected(PrimitiveType type) const {
  throw FormatError("expected a " + std::string(PrimitiveTypeName(type)) + " value, found " +
                    Describe());
}

const std::string& Value::AsString() const {
  if (kind != Kind::STRING) throw FormatError("expected a string, found " + Describe());
  return *text;
}

// The object ids of strings are ignored. Decimals compare as text, so 1.0 and 1.00 differ, and
// floats by bits, so 0.0 and -0.0 differ.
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
