// Safe MS-NRBF decoder: bytes in, a resolved object graph out.
//
// The graph holds names only; no type is ever looked up or constructed. Every
// length is checked against the remaining input and the Limits before memory
// is reserved. Any problem throws FormatError; nothing is returned half-read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/nrbf/flat_map.h"
#include "platform/nrbf/nrbf_types.h"
#include "platform/nrbf/value.h"

namespace kt::nrbf {

// Type information of one member. For members of a record without type
// information (ClassWithMembers) binaryType is OBJECT and hasTypeInfo false.
struct MemberInfo {
  std::string name;
  BinaryType binaryType = BinaryType::OBJECT;
  PrimitiveType primitiveType = PrimitiveType::NONE;  // PRIMITIVE, PRIMITIVE_ARRAY
  std::string typeName;                               // CLASS, SYSTEM_CLASS
  int32_t libraryId = 0;                              // CLASS
};

// Shared by every object whose record is a ClassWithId pointing at the first.
struct ClassMetadata {
  int32_t metadataId = 0;  // object id of the record that carried it
  std::string name;
  int32_t libraryId = 0;  // 0 for system classes
  std::string libraryName;
  bool hasTypeInfo = false;
  std::vector<MemberInfo> members;
};

// The values of one object: a run in storage the graph holds (one allocation for many objects).
class Values {
 public:
  Values() = default;
  Values(Value* first, size_t count) : data_(first), size_(count) {}

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Value* begin() const { return data_; }
  const Value* end() const { return data_ + size_; }
  Value* begin() { return data_; }
  Value* end() { return data_ + size_; }
  const Value& operator[](size_t i) const { return data_[i]; }
  Value& operator[](size_t i) { return data_[i]; }
  const Value& front() const { return data_[0]; }
  const Value& back() const { return data_[size_ - 1]; }
  operator std::vector<Value>() const { return {begin(), end()}; }  // NOLINT: a copy on request

 private:
  Value* data_ = nullptr;
  size_t size_ = 0;
};

struct ClassObject {
  std::shared_ptr<const ClassMetadata> metadata;
  Values values;  // one per member, in member order

  const std::string& Name() const { return metadata->name; }
  // Null when the class has no member of that name.
  const Value* Find(std::string_view memberName) const;
  // Throws FormatError naming the class when the member is missing.
  const Value& Member(std::string_view memberName) const;
};

// Lengths or lower bounds of an array, one per dimension. Nearly every array has one or two
// dimensions, and those are kept without an allocation of their own.
class Dims {
 public:
  using value_type = int32_t;
  using const_iterator = const int32_t*;
  using iterator = const int32_t*;

  Dims() = default;
  Dims(std::initializer_list<int32_t> values) {
    for (int32_t v : values) push_back(v);
  }

  void push_back(int32_t v) {
    if (count < kInline) {
      inlineValues[count++] = v;
      return;
    }
    if (count == kInline) more.assign(inlineValues, inlineValues + kInline);
    more.push_back(v);
    ++count;
  }
  size_t size() const { return count; }
  bool empty() const { return count == 0; }
  const int32_t* begin() const { return count <= kInline ? inlineValues : more.data(); }
  const int32_t* end() const { return begin() + count; }
  int32_t operator[](size_t i) const { return begin()[i]; }

  friend bool operator==(const Dims& a, const Dims& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const Dims& a, const std::vector<int32_t>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  static constexpr size_t kInline = 2;
  int32_t inlineValues[kInline] = {};
  std::vector<int32_t> more;  // all of them, past kInline dimensions
  size_t count = 0;
};

struct ArrayObject {
  BinaryArrayType arrayType = BinaryArrayType::SINGLE;
  Dims lengths;      // one per dimension
  Dims lowerBounds;  // one per dimension (zeros without offsets)
  BinaryType elementType = BinaryType::OBJECT;
  PrimitiveType primitiveType = PrimitiveType::NONE;
  std::string elementTypeName;
  int32_t elementLibraryId = 0;
  Values values;  // rectangular: last index fastest
};

struct Object {
  int32_t id = 0;
  RecordType recordType = RecordType::OBJECT_NULL;
  bool inlineRecord = false;  // written in a member or slot rather than at top level
  std::variant<ClassObject, ArrayObject, std::string> body;

  bool IsClass() const { return body.index() == 0; }
  bool IsArray() const { return body.index() == 1; }
  bool IsString() const { return body.index() == 2; }
  const ClassObject& AsClass() const;
  const ArrayObject& AsArray() const;
  const std::string& AsString() const;
};

// Move-only: string values point at the texts the graph holds.
class Graph {
 public:
  Graph() = default;
  Graph(Graph&&) = default;
  Graph& operator=(Graph&&) = default;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  int32_t RootId() const { return rootId; }
  const Object& Root() const { return Get(rootId); }
  const Object* Find(int32_t id) const;
  const Object& Get(int32_t id) const;  // throws FormatError when absent
  // The object a reference value points at; throws unless it is a reference.
  const Object& Deref(const Value& value) const;
  const std::vector<Object>& Objects() const { return objects; }  // stream order
  const std::map<int32_t, std::string>& Libraries() const { return libraries; }
  size_t EndOffset() const { return endOffset; }  // first byte after MessageEnd
  // What the stream counted against Limits::maxDecodedBytes.
  size_t DecodedBytes() const { return decodedBytes; }

 private:
  friend class Decoder;
  int32_t rootId = 0;
  std::vector<Object> objects;
  IdIndex index;  // object id -> place in `objects`
  std::map<int32_t, std::string> libraries;
  // The texts of Decimal values (shared, so that a copy of the graph keeps them too).
  std::vector<std::shared_ptr<const std::string>> decimals;
  std::vector<std::unique_ptr<Value[]>> valueBlocks;  // where the objects' Values point
  size_t endOffset = 0;
  size_t decodedBytes = 0;
};

// Decodes one stream: header, records, MessageEnd. Bytes after MessageEnd are
// ignored.
Graph Read(std::span<const uint8_t> bytes, const Limits& limits = {});

}  // namespace kt::nrbf
