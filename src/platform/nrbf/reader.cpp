/*
 * Decodes an NRBF byte stream into a Graph in one forward pass and then links the result.
 * Decoder::Run reads the header and takes top-level records until MessageEnd; ReadObject hands
 * each object record to ReadClass or ReadArray, whose slots go through ReadSlot, and ReadSlot
 * calls ReadObject again for records nested in place. References stay plain ids during the pass,
 * because their targets may come later, and Resolve checks them once every object is in the graph.
 * Counts and lengths are held against the limits before memory is taken for them, and malformed
 * input ends in a FormatError. The accessors at the end serve callers that walk the finished
 * graph.
 */
#include "platform/nrbf/reader.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kt::nrbf {

namespace {

std::string At(size_t offset) { return " at offset " + std::to_string(offset); }

// The decoded-size estimate stays an upper bound of what the graph keeps for each record.
static_assert(sizeof(Object) <= kDecodedObjectCost);
static_assert(sizeof(MemberInfo) <= kDecodedMemberCost);
static_assert(sizeof(Value) <= kDecodedValueCost);

// Graph::Find treats this mark like an absent id, so it must differ from IdIndex::kAbsent and from
// every real slot. Resolve need not test for it: by then ReadObject has placed each id that was
// read, or decoding has thrown.
constexpr uint32_t kNotPlaced = UINT32_MAX - 1;  // an id read whose object is not complete yet

// Forward reader over bytes it does not own, so the input must outlive it. pos never passes
// bytes.size(), which keeps the subtraction in Remaining from wrapping; each read checks the
// bounds before it moves pos.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> b) : bytes(b) {}

  size_t Offset() const { return pos; }
  size_t Remaining() const { return bytes.size() - pos; }

  // Compares n with what is left instead of adding it to pos, so a huge n cannot overflow the
  // test.
  void Need(size_t n, std::string_view what) const {
    if (Remaining() < n) {
      throw FormatError("truncated input: " + std::string(what) + " needs " + std::to_string(n) +
                        " bytes" + At(pos) + ", " + std::to_string(Remaining()) + " left");
    }
  }

  // The byte at distance i lands at bit 8 * i: 34 12 gives 0x1234. n must not exceed 8, or the
  // shift would be wider than the result.
  uint64_t Little(size_t n, std::string_view what) {
    Need(n, what);
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(bytes[pos + i]) << (8 * i);
    pos += n;
    return v;
  }

  uint8_t U8(std::string_view what) {
    // Need is called just when it is bound to throw, so the common path costs one comparison.
    if (pos >= bytes.size()) Need(1, what);
    return bytes[pos++];
  }
  int32_t I32(std::string_view what) {
    Need(4, what);
    const uint8_t* p = bytes.data() + pos;
    pos += 4;
    // The bytes are joined as unsigned, since shifting into the sign bit of an int is a trap; the
    // final cast makes FF FF FF FF into -1.
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                uint32_t{p[3]} << 24);
  }
  // A little-endian value of 1, 2, 4 or 8 bytes.
  uint64_t Fixed(size_t n, std::string_view what) {
    // One check covers the whole value, so the cases below can index p freely. The loop in the
    // default case serves the 8-byte types.
    Need(n, what);
    const uint8_t* p = bytes.data() + pos;
    pos += n;
    switch (n) {
      case 1:
        return p[0];
      case 2:
        return uint64_t{p[0]} | uint64_t{p[1]} << 8;
      case 4:
        return uint64_t{p[0]} | uint64_t{p[1]} << 8 | uint64_t{p[2]} << 16 | uint64_t{p[3]} << 24;
      default: {
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= uint64_t{p[i]} << (8 * i);
        return v;
      }
    }
  }
  // Bytes in place, valid as long as the input.
  std::string_view View(size_t n, std::string_view what) {
    Need(n, what);
    std::string_view s(reinterpret_cast<const char*>(bytes.data() + pos), n);
    pos += n;
    return s;
  }

  // Unlike View, this returns a copy that may outlive the input.
  std::string Bytes(size_t n, std::string_view what) {
    Need(n, what);
    std::string s(reinterpret_cast<const char*>(bytes.data() + pos), n);
    pos += n;
    return s;
  }

 private:
  std::span<const uint8_t> bytes;
  size_t pos = 0;
};

bool IsFixedPrimitive(PrimitiveType t) { return PrimitiveSize(t) != 0; }

// Primitive types that may appear as raw member or element values.
bool IsValuePrimitive(PrimitiveType t) {
  // STRING, NULL_TYPE and NONE have size 0 and are not named here, so ReadPrimitiveType refuses
  // them as raw values.
  return IsFixedPrimitive(t) || t == PrimitiveType::CHAR || t == PrimitiveType::DECIMAL;
}

}  // namespace

// Good for one Run, which moves the graph out. The input bytes and the Limits are held by
// reference and must live until Run returns.
class Decoder {
 public:
  // Every object record takes at least five bytes, so ids from a counter stay below a fifth of
  // the input; those are indexed directly.
  Decoder(std::span<const uint8_t> bytes, const Limits& l) : in(bytes), limits(l) {
    // An object needs a type byte and a four-byte id. With 1000 input bytes this gives 314 places,
    // while at most 200 objects could fit.
    graph.index = IdIndex(bytes.size() / 4 + 64);
    // A save has about one object in 30 bytes; room for them saves moving them all as it grows.
    graph.objects.reserve(std::min<size_t>(bytes.size() / 32, limits.maxArrayLength));
  }

  // The header must come first; after it, libraries and objects may alternate freely until
  // MessageEnd, the one way out of the loop without an exception.
  Graph Run() {
    ReadHeader();
    for (;;) {
      size_t at = in.Offset();
      uint8_t raw = in.U8("record type");
      auto type = static_cast<RecordType>(raw);
      switch (type) {
        case RecordType::MESSAGE_END:
          // The offset just past the MessageEnd byte. Whatever follows in the input is not read,
          // and the caller can continue from here.
          graph.endOffset = in.Offset();
          graph.decodedBytes = decoded;
          // Has to wait until here: references may point forward, and the string pointers it
          // stores need an objects vector that no longer grows.
          Resolve();
          // A member is not moved implicitly on return. The move must leave the elements of
          // objects where they are, because string values now point into them.
          return std::move(graph);
        case RecordType::BINARY_LIBRARY:
          ReadLibrary();
          break;
        case RecordType::CLASS_WITH_ID:
        case RecordType::SYSTEM_CLASS_WITH_MEMBERS:
        case RecordType::CLASS_WITH_MEMBERS:
        case RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
        case RecordType::CLASS_WITH_MEMBERS_AND_TYPES:
        case RecordType::BINARY_OBJECT_STRING:
        case RecordType::BINARY_ARRAY:
        case RecordType::ARRAY_SINGLE_PRIMITIVE:
        case RecordType::ARRAY_SINGLE_OBJECT:
        case RecordType::ARRAY_SINGLE_STRING:
          // The returned object is not needed here; it is already in the graph under its id.
          ReadObject(type, false, at);
          break;
        // Nulls, references, typed primitives and a second header also end up here, since they
        // mean nothing outside a slot.
        default:
          throw FormatError(Unexpected(raw, "at top level", at));
      }
    }
  }

 private:
  static std::string Unexpected(uint8_t raw, std::string_view where, size_t at) {
    return "record type " + std::to_string(raw) + " (" + std::string(RecordTypeName(raw)) +
           ") not allowed " + std::string(where) + At(at);
  }

  void Charge(size_t n) {
    // Compares n with the budget that is left, because decoded + n could overflow; min keeps the
    // subtraction from wrapping. With a limit of 100 and 90 used, 10 more pass and 11 throw.
    // Callers charge before they allocate.
    if (n > limits.maxDecodedBytes - std::min(decoded, limits.maxDecodedBytes)) ThrowOverLimit();
    decoded += n;
  }
  [[noreturn]] void ThrowOverLimit() const {
    throw FormatError("decoded graph exceeds the limit of " +
                      std::to_string(limits.maxDecodedBytes) + " bytes" + At(in.Offset()));
  }

  // Takes 17 bytes: the type byte and four int32 fields. The header id is read to step over it and
  // then dropped. Whether the root object exists can be tested only in Resolve, when the objects
  // are known.
  void ReadHeader() {
    uint8_t raw = in.U8("header");
    if (raw != static_cast<uint8_t>(RecordType::SERIALIZED_STREAM_HEADER)) {
      throw FormatError("not an NRBF stream: first record is type " + std::to_string(raw) +
                        ", expected SerializedStreamHeader");
    }
    graph.rootId = in.I32("root id");
    in.I32("header id");
    int32_t major = in.I32("major version");
    int32_t minor = in.I32("minor version");
    if (major != 1 || minor != 0) {
      throw FormatError("unsupported NRBF version " + std::to_string(major) + "." +
                        std::to_string(minor));
    }
    if (graph.rootId == 0) throw FormatError("stream header names no root object");
  }

  // The length comes in groups of seven bits, lowest first, with the high bit set while more
  // follow: AC 02 is 0x2C + (2 << 7) = 300. Error offsets point at the prefix, not at the text.
  std::string ReadLps(std::string_view what) {
    size_t at = in.Offset();
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      uint8_t b = in.U8(what);
      // The fifth byte supplies bits 28 to 30. A value above 7 would set the sign bit of an int32
      // or ask for a sixth byte, and both are refused.
      if (i == 4) {
        if (b > 0x07)
          throw FormatError("length prefix of " + std::string(what) + " exceeds 2^31-1" + At(at));
        length |= static_cast<uint32_t>(b) << 28;
        break;
      }
      length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    // The order matters: limit, budget, remaining input and UTF-8 are checked on the bytes in
    // place, and the text is copied last, so a false length costs no memory.
    if (length > limits.maxStringBytes) {
      throw FormatError(std::string(what) + " of " + std::to_string(length) +
                        " bytes exceeds the limit of " + std::to_string(limits.maxStringBytes) +
                        At(at));
    }
    Charge(length);
    std::string_view s = in.View(length, what);
    if (!IsValidUtf8(s)) throw FormatError(std::string(what) + " is not valid UTF-8" + At(at));
    return std::string(s);
  }

  // Takes the id at once, so that a record nested inside an object cannot reuse the id of its
  // container. Negative ids are accepted.
  int32_t ReadObjectId(std::string_view what) {
    size_t at = in.Offset();
    int32_t id = in.I32(what);
    if (id == 0) throw FormatError(std::string(what) + " is 0" + At(at));
    // Taken now, placed when the object is complete (its inline records come first).
    if (!graph.index.Insert(id, kNotPlaced)) {
      throw FormatError("duplicate object id " + std::to_string(id) + At(at));
    }
    return id;
  }

  // Reads a non-negative count of at most max. minBytesEach is the least input one item can take;
  // 0 skips that test, as for array lengths, where a single null run record can fill many slots.
  int32_t ReadCount(std::string_view what, size_t max, size_t minBytesEach) {
    size_t at = in.Offset();
    int32_t n = in.I32(what);
    if (n < 0)
      throw FormatError("negative " + std::string(what) + " " + std::to_string(n) + At(at));
    auto count = static_cast<size_t>(n);
    if (count > max) {
      throw FormatError(std::string(what) + " " + std::to_string(n) + " exceeds the limit of " +
                        std::to_string(max) + At(at));
    }
    // Dividing the remaining bytes avoids the overflow that count * minBytesEach could have.
    if (minBytesEach != 0 && count > in.Remaining() / minBytesEach) {
      throw FormatError(std::string(what) + " " + std::to_string(n) +
                        " runs past the end of the input" + At(at));
    }
    return n;
  }

  void ReadLibrary() {
    size_t at = in.Offset();
    int32_t id = in.I32("library id");
    std::string name = ReadLps("library name");
    if (id == 0) throw FormatError("library id is 0" + At(at));
    // emplace leaves an existing entry alone and reports false, so a repeated id fails instead of
    // renaming the library for classes read later.
    if (!graph.libraries.emplace(id, std::move(name)).second) {
      throw FormatError("duplicate library id " + std::to_string(id) + At(at));
    }
  }

  PrimitiveType ReadPrimitiveType(std::string_view what) {
    size_t at = in.Offset();
    uint8_t raw = in.U8(what);
    if (!IsValidPrimitiveType(raw) || !IsValuePrimitive(static_cast<PrimitiveType>(raw))) {
      throw FormatError("invalid primitive type " + std::to_string(raw) + " for " +
                        std::string(what) + At(at));
    }
    return static_cast<PrimitiveType>(raw);
  }

  // Decodes one code point of up to three bytes. E2 82 AC starts with 2 from the lead byte,
  // becomes 0x82 with the second and 0x20AC with the third.
  char32_t ReadChar() {
    size_t at = in.Offset();
    uint8_t lead = in.U8("char");
    if (lead < 0x80) return lead;
    size_t len = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    // Stray continuation bytes and the leads of four-byte sequences leave len at 0. The latter
    // encode code points above U+FFFF, which do not fit one UTF-16 unit.
    if (len == 0) throw FormatError("invalid UTF-8 char" + At(at));
    std::string s(1, static_cast<char>(lead));
    s += in.Bytes(len - 1, "char");
    // Must precede the bit assembly, which masks the continuation bytes and would turn malformed
    // ones into some other character.
    if (!IsValidUtf8(s)) throw FormatError("invalid UTF-8 char" + At(at));
    char32_t cp = lead & (len == 2 ? 0x1F : 0x0F);
    for (size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<uint8_t>(s[i]) & 0x3F);
    return cp;
  }

  Value ReadPrimitive(PrimitiveType t) {
    switch (t) {
      case PrimitiveType::BOOLEAN:
        return Value::Boolean(in.U8("Boolean") != 0);
      case PrimitiveType::CHAR:
        return Value::Char(ReadChar());
      case PrimitiveType::DECIMAL:
        // A decimal travels as text. The graph owns the string on the heap and the Value keeps a
        // bare pointer to it, which stays valid when the decimals vector grows but not once the
        // graph is gone.
        graph.decimals.push_back(std::make_shared<const std::string>(ReadLps("Decimal")));
        return Value::Decimal(graph.decimals.back().get());
      default:
        break;
    }
    size_t size = PrimitiveSize(t);
    if (size == 0)
      throw FormatError("primitive type " + std::string(PrimitiveTypeName(t)) +
                        " has no raw value" + At(in.Offset()));
    return Value::Raw(t, in.Little(size, PrimitiveTypeName(t)));
  }

  // How many bytes follow depends on the kind: strings, objects and arrays of either have none.
  // Both class members and BinaryArray elements are described this way.
  MemberInfo ReadAdditionalInfo(BinaryType bt) {
    MemberInfo info;
    info.binaryType = bt;
    switch (bt) {
      case BinaryType::PRIMITIVE:
      case BinaryType::PRIMITIVE_ARRAY:
        info.primitiveType = ReadPrimitiveType("member type");
        break;
      case BinaryType::SYSTEM_CLASS:
        info.typeName = ReadLps("class name");
        break;
      case BinaryType::CLASS:
        info.typeName = ReadLps("class name");
        info.libraryId = in.I32("library id");
        break;
      default:
        break;
    }
    return info;
  }

  BinaryType ReadBinaryType() {
    size_t at = in.Offset();
    uint8_t raw = in.U8("binary type");
    // One upper bound is enough, since 0 to 7 are all assigned.
    if (raw > static_cast<uint8_t>(BinaryType::PRIMITIVE_ARRAY)) {
      throw FormatError("invalid binary type " + std::to_string(raw) + At(at));
    }
    return static_cast<BinaryType>(raw);
  }

  // One record in a member or array slot. nullRun receives the slot count of
  // an ObjectNullMultiple record (arrays only).
  Value ReadSlot(bool inArray, uint32_t& nullRun) {
    // Loops because a library record may stand in front of the value; it fills no slot, so reading
    // goes on with the next record.
    for (;;) {
      size_t at = in.Offset();
      uint8_t raw = in.U8("record type");
      auto type = static_cast<RecordType>(raw);
      switch (type) {
        case RecordType::BINARY_LIBRARY:
          ReadLibrary();
          continue;
        case RecordType::OBJECT_NULL:
          return Value::Null();
        case RecordType::OBJECT_NULL_MULTIPLE:
        case RecordType::OBJECT_NULL_MULTIPLE_256: {
          // A class member is a single slot, so a run of nulls has no place to go.
          if (!inArray) throw FormatError(Unexpected(raw, "in a class member", at));
          uint32_t n = type == RecordType::OBJECT_NULL_MULTIPLE_256
                           ? in.U8("null count")
                           : static_cast<uint32_t>(in.I32("null count"));
          // A negative int32 count becomes a large unsigned one, -1 turning into 4294967295, so
          // this one test catches zero and negative counts from both record forms.
          if (n == 0 || n > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
            throw FormatError("invalid null run of " + std::to_string(static_cast<int32_t>(n)) +
                              At(at));
          }
          // A non-zero run tells ReadElements how many slots to skip. A plain ObjectNull leaves it
          // at 0 and fills one slot like any other value.
          nullRun = n;
          return Value::Null();
        }
        case RecordType::MEMBER_REFERENCE: {
          int32_t id = in.I32("reference id");
          if (id == 0) throw FormatError("reference to object id 0" + At(at));
          // The target may not have been read yet, so only its id is kept; Resolve tests that it
          // exists.
          return Value::Reference(id);
        }
        case RecordType::MEMBER_PRIMITIVE_TYPED: {
          PrimitiveType t = ReadPrimitiveType("MemberPrimitiveTyped");
          return ReadPrimitive(t);
        }
        case RecordType::BINARY_OBJECT_STRING:
        case RecordType::CLASS_WITH_ID:
        case RecordType::SYSTEM_CLASS_WITH_MEMBERS:
        case RecordType::CLASS_WITH_MEMBERS:
        case RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
        case RecordType::CLASS_WITH_MEMBERS_AND_TYPES:
        case RecordType::BINARY_ARRAY:
        case RecordType::ARRAY_SINGLE_PRIMITIVE:
        case RecordType::ARRAY_SINGLE_OBJECT:
        case RecordType::ARRAY_SINGLE_STRING: {
          // A string becomes a string value in Resolve, once the objects stay where they are.
          return Value::Reference(ReadObject(type, true, at).id);
        }
        default:
          throw FormatError(
              Unexpected(raw, inArray ? "in an array slot" : "in a class member", at));
      }
    }
  }

  // `count` null values from the graph's blocks; blocks never move, so earlier runs stay valid.
  Values NewValues(size_t count) {
    if (count == 0) return {};
    // What is left of the current block is given up when it is too small: with 10 values free, a
    // request for 20 opens a new block of 4096. make_unique value-initializes the array, so slots
    // that are never written hold a default Value.
    if (count > blockLeft) {
      const size_t size = std::max(count, kValueBlock);
      graph.valueBlocks.push_back(std::make_unique<Value[]>(size));
      Value* block = graph.valueBlocks.back().get();
      if (size > kValueBlock) return {block, count};  // a large array keeps a block of its own
      // Reached just for shared blocks. A large array returns earlier and leaves the current block
      // in use for the next small request.
      blockNext = block;
      blockLeft = size;
    }
    Values run(blockNext, count);
    blockNext += count;
    blockLeft -= count;
    return run;
  }

  // Bounds the recursion from ReadObject through ReadClass or ReadArray and ReadSlot back to
  // ReadObject, so deep nesting ends in an error and not in an exhausted call stack.
  struct DepthGuard {
    size_t& depth;
    DepthGuard(size_t& d, size_t max, size_t at) : depth(d) {
      // A destructor does not run for an object whose constructor throws, so the increment is
      // taken back by hand before the throw.
      if (++depth > max) {
        --depth;
        throw FormatError("records nested deeper than " + std::to_string(max) + At(at));
      }
    }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
  };

  // The returned reference points into graph.objects and goes stale when the next object is added;
  // ReadSlot therefore takes the id from it at once.
  const Object& ReadObject(RecordType type, bool inlineRecord, size_t at) {
    DepthGuard guard(depth, limits.maxDepth, at);
    Charge(kDecodedObjectCost);
    // Built as a local, because nested records append to graph.objects while this one is read and
    // may move its elements.
    Object o;
    o.recordType = type;
    o.inlineRecord = inlineRecord;
    switch (type) {
      case RecordType::BINARY_OBJECT_STRING:
        o.id = ReadObjectId("string id");
        o.body = ReadLps("string");
        break;
      case RecordType::BINARY_ARRAY:
      case RecordType::ARRAY_SINGLE_PRIMITIVE:
      case RecordType::ARRAY_SINGLE_OBJECT:
      case RecordType::ARRAY_SINGLE_STRING:
        ReadArray(type, o);
        break;
      default:
        ReadClass(type, o);
        break;
    }
    // Taken after the body is read: nested records have been appended by now, so they sit in lower
    // slots than their container.
    size_t slot = graph.objects.size();
    graph.index.Set(o.id, static_cast<uint32_t>(slot));
    graph.objects.push_back(std::move(o));
    return graph.objects[slot];
  }

  void ReadClass(RecordType type, Object& o) {
    ClassObject& c = o.body.emplace<ClassObject>();
    if (type == RecordType::CLASS_WITH_ID) {
      o.id = ReadObjectId("object id");
      size_t at = in.Offset();
      int32_t metadataId = in.I32("metadata id");
      // Metadata goes by the id of the object that first described the class. That record must
      // come earlier in the stream; later instances share its ClassMetadata.
      const uint32_t* known = metadataIndex.Find(metadataId);
      if (known == nullptr) {
        throw FormatError("ClassWithId refers to unknown class metadata " +
                          std::to_string(metadataId) + At(at));
      }
      c.metadata = metadata[*known];
    } else {
      auto meta = std::make_shared<ClassMetadata>();
      o.id = ReadObjectId("object id");
      meta->metadataId = o.id;
      meta->name = ReadLps("class name");
      // Each member name takes at least its length byte, hence a minimum of 1.
      int32_t count = ReadCount("member count", limits.maxArrayLength, 1);
      // Charged before the resize, so a large count meets the budget before it takes memory.
      Charge(static_cast<size_t>(count) * kDecodedMemberCost);
      meta->members.resize(static_cast<size_t>(count));
      for (auto& m : meta->members) m.name = ReadLps("member name");
      meta->hasTypeInfo = type == RecordType::CLASS_WITH_MEMBERS_AND_TYPES ||
                          type == RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES;
      if (meta->hasTypeInfo) {
        // The names have used up input since the count was checked, so the bytes for the kinds are
        // tested anew before the vector is made.
        in.Need(static_cast<size_t>(count), "member types");
        std::vector<BinaryType> kinds(static_cast<size_t>(count));
        // The stream lists the kinds of all members first and their extra information afterwards,
        // which is why this takes two loops.
        for (auto& k : kinds) k = ReadBinaryType();
        for (size_t i = 0; i < kinds.size(); ++i) {
          MemberInfo info = ReadAdditionalInfo(kinds[i]);
          // info replaces the whole entry, so the name read earlier has to be carried over first.
          info.name = std::move(meta->members[i].name);
          meta->members[i] = std::move(info);
        }
      }
      if (type == RecordType::CLASS_WITH_MEMBERS_AND_TYPES ||
          type == RecordType::CLASS_WITH_MEMBERS) {
        size_t at = in.Offset();
        meta->libraryId = in.I32("library id");
        // The library record must precede the class that names it; there is no second look at the
        // end of the stream.
        auto lib = graph.libraries.find(meta->libraryId);
        if (lib == graph.libraries.end()) {
          throw FormatError("class " + meta->name + " refers to undeclared library " +
                            std::to_string(meta->libraryId) + At(at));
        }
        meta->libraryName = lib->second;
      }
      c.metadata = meta;
      // Registered before the values are read, so that a nested instance of the same class can
      // already refer to it through ClassWithId.
      metadataIndex.Insert(o.id, static_cast<uint32_t>(metadata.size()));
      metadata.push_back(std::move(meta));
    }
    const auto& members = c.metadata->members;
    // Also needed for ClassWithId, where a record of a few bytes can call for many values: 1000
    // members cost 16000 bytes of the budget.
    Charge(members.size() * kDecodedValueCost);
    c.values = NewValues(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
      const MemberInfo& m = members[i];
      // Primitive members are stored bare, without a record type byte; the other kinds arrive as
      // records.
      if (m.binaryType == BinaryType::PRIMITIVE) {
        const size_t size = PrimitiveSize(m.primitiveType);
        c.values[i] = size != 0 ? Value::Raw(m.primitiveType, in.Fixed(size, "member value"))
                                : ReadPrimitive(m.primitiveType);
      } else {
        // Stays 0, since ReadSlot refuses null runs outside arrays.
        uint32_t run = 0;
        c.values[i] = ReadSlot(false, run);
      }
    }
  }

  void ReadElements(ArrayObject& a, size_t total) {
    Charge(total * kDecodedValueCost);
    if (a.elementType == BinaryType::PRIMITIVE) {
      // Char and Decimal have no fixed size but take at least one byte each, so even for them the
      // total can be held against the remaining input before memory is reserved.
      size_t minBytes = std::max<size_t>(PrimitiveSize(a.primitiveType), 1);
      if (total > in.Remaining() / minBytes) {
        throw FormatError("array of " + std::to_string(total) +
                          " elements runs past the end of the input" + At(in.Offset()));
      }
      const size_t size = PrimitiveSize(a.primitiveType);
      if (size != 0) {
        // Fixed-size elements: the length check above covers them all.
        a.values = NewValues(total);
        for (Value& v : a.values) v = Value::Raw(a.primitiveType, in.Fixed(size, "array element"));
        return;
      }
      a.values = NewValues(total);
      for (Value& v : a.values) v = ReadPrimitive(a.primitiveType);
      return;
    }
    // Slots start out as null, so a null run is stored by stepping over it.
    a.values = NewValues(total);
    for (size_t i = 0; i < total;) {
      size_t at = in.Offset();
      uint32_t run = 0;
      Value v = ReadSlot(true, run);
      if (run != 0) {
        // i is below total here, so the difference cannot wrap. With 10 elements and i at 7, a run
        // of 3 ends the array exactly and a run of 4 throws.
        if (run > total - i) {
          throw FormatError("null run of " + std::to_string(run) + " overruns the array" + At(at));
        }
        i += run;
      } else {
        a.values[i++] = v;
      }
    }
  }

  void ReadArray(RecordType type, Object& o) {
    ArrayObject& a = o.body.emplace<ArrayObject>();
    o.id = ReadObjectId("array id");
    if (type != RecordType::BINARY_ARRAY) {
      // The minimum size is 0 because the element type is not known yet and object arrays may
      // shrink to null runs; ReadElements makes the byte check for primitives.
      int32_t length = ReadCount("array length", limits.maxArrayLength, 0);
      a.lengths = {length};
      a.lowerBounds = {0};
      if (type == RecordType::ARRAY_SINGLE_PRIMITIVE) {
        a.elementType = BinaryType::PRIMITIVE;
        a.primitiveType = ReadPrimitiveType("array element type");
      } else {
        a.elementType =
            type == RecordType::ARRAY_SINGLE_STRING ? BinaryType::STRING : BinaryType::OBJECT;
      }
      ReadElements(a, static_cast<size_t>(length));
      return;
    }
    size_t at = in.Offset();
    uint8_t kind = in.U8("array kind");
    if (kind > static_cast<uint8_t>(BinaryArrayType::RECTANGULAR_OFFSET)) {
      throw FormatError("invalid BinaryArray kind " + std::to_string(kind) + At(at));
    }
    a.arrayType = static_cast<BinaryArrayType>(kind);
    at = in.Offset();
    int32_t rank = in.I32("array rank");
    if (rank < 1 || static_cast<size_t>(rank) > limits.maxRank) {
      throw FormatError("invalid array rank " + std::to_string(rank) + At(at));
    }
    bool single =
        a.arrayType == BinaryArrayType::SINGLE || a.arrayType == BinaryArrayType::SINGLE_OFFSET ||
        a.arrayType == BinaryArrayType::JAGGED || a.arrayType == BinaryArrayType::JAGGED_OFFSET;
    // The elements of a jagged array are arrays themselves, so it has a single dimension of its
    // own.
    if (single && rank != 1)
      throw FormatError("single or jagged array of rank " + std::to_string(rank) + At(at));
    size_t total = 1;
    for (int32_t i = 0; i < rank; ++i) {
      int32_t n = ReadCount("array length", limits.maxArrayLength, 0);
      a.lengths.push_back(n);
      // Tests the product by division before it is formed. With a limit of 1048576 and total at
      // 1024, a length of 1024 still fits and 1025 throws. A length of 0 skips the division and
      // makes the array empty.
      if (n != 0 && total > limits.maxArrayLength / static_cast<size_t>(n)) {
        throw FormatError("array of more than " + std::to_string(limits.maxArrayLength) +
                          " elements" + At(at));
      }
      total *= static_cast<size_t>(n);
    }
    bool offsets = a.arrayType == BinaryArrayType::SINGLE_OFFSET ||
                   a.arrayType == BinaryArrayType::JAGGED_OFFSET ||
                   a.arrayType == BinaryArrayType::RECTANGULAR_OFFSET;
    // Lower bounds are on the wire just for the offset kinds. They do not change the number of
    // elements, which are read as one flat run.
    for (int32_t i = 0; i < rank; ++i) a.lowerBounds.push_back(offsets ? in.I32("lower bound") : 0);
    // The kind byte is read first, as the argument, and the information that depends on it
    // follows.
    MemberInfo info = ReadAdditionalInfo(ReadBinaryType());
    a.elementType = info.binaryType;
    a.primitiveType = info.primitiveType;
    a.elementTypeName = std::move(info.typeName);
    a.elementLibraryId = info.libraryId;
    ReadElements(a, total);
  }

  void Resolve() {
    if (graph.Find(graph.rootId) == nullptr) {
      throw FormatError("root object " + std::to_string(graph.rootId) + " is not in the stream");
    }
    // Dangling references fail; references to strings become string values. The edges between
    // objects go into one array, each object's run starting at edgeStart[i].
    const size_t n = graph.objects.size();
    // The extra entry closes the last run, so the edges of i are always edgeStart[i] to
    // edgeStart[i + 1]. Objects with 2, 0 and 1 edges give 0, 2, 2, 3.
    std::vector<uint32_t> edgeStart(n + 1, 0);
    std::vector<uint32_t> edges;
    for (size_t i = 0; i < n; ++i) {
      edgeStart[i] = static_cast<uint32_t>(edges.size());
      Object& o = graph.objects[i];
      Values* values = o.IsClass()   ? &std::get<0>(o.body).values
                       : o.IsArray() ? &std::get<1>(o.body).values
                                     : nullptr;
      // Strings refer to nothing; their start is already set above, which leaves them an empty
      // run.
      if (values == nullptr) continue;
      for (Value& v : *values) {
        if (!v.IsReference()) continue;
        const uint32_t slot = graph.index.Get(v.ObjectId());
        if (slot == IdIndex::kAbsent) {
          throw FormatError("object " + std::to_string(o.id) + " refers to missing object " +
                            std::to_string(v.ObjectId()));
        }
        const Object& target = graph.objects[slot];
        if (target.IsString()) {
          // Points at the text inside graph.objects, so the vector must not grow from here on. A
          // string cannot be part of a cycle and gets no edge.
          v = Value::String(&std::get<2>(target.body), target.id);
        } else {
          edges.push_back(slot);
        }
      }
    }
    edgeStart[n] = static_cast<uint32_t>(edges.size());
    RejectValueCycles(edgeStart, edges);
  }

  // Cycles among reference objects are legal; a cycle that passes through an
  // inline (value) record is not, since copying it out would never end.
  void RejectValueCycles(const std::vector<uint32_t>& edgeStart,
                         const std::vector<uint32_t>& edges) {
    // Tarjan's search for strongly connected components: order is the sequence of discovery, low
    // the earliest node on the stack known to be reachable. An explicit work list replaces
    // recursion, because a chain of references can be as long as the stream has objects and is not
    // bounded by maxDepth.
    const size_t n = edgeStart.size() - 1;
    constexpr size_t kUnvisited = std::numeric_limits<size_t>::max();
    std::vector<size_t> order(n, kUnvisited), low(n, 0);
    std::vector<bool> onStack(n, false);
    std::vector<size_t> stack;
    std::vector<std::pair<size_t, size_t>> work;  // node, next edge
    size_t counter = 0;
    for (size_t start = 0; start < n; ++start) {
      // A cycle through a value record lies among what that record reaches, so the search
      // starts only at value records that refer to something.
      if (!graph.objects[start].inlineRecord || edgeStart[start] == edgeStart[start + 1]) continue;
      if (order[start] != kUnvisited) continue;
      work.push_back({start, 0});
      while (!work.empty()) {
        // node and next refer into the last element of work, so they must not be used after a push
        // or pop.
        auto& [node, next] = work.back();
        if (next == 0 && order[node] == kUnvisited) {
          order[node] = low[node] = counter++;
          stack.push_back(node);
          onStack[node] = true;
        }
        if (next < edgeStart[node + 1] - edgeStart[node]) {
          // next moves on before the target is pushed, so this node resumes at its following edge.
          size_t to = edges[edgeStart[node] + next++];
          // A record that refers to itself forms a component of size 1, which the size test below
          // would let pass.
          if (to == node && graph.objects[node].inlineRecord) ThrowCycle(node);
          if (order[to] == kUnvisited) {
            work.push_back({to, 0});
          } else if (onStack[to]) {
            // Targets that have left the stack belong to a finished component that cannot lead
            // back here, so they do not count.
            low[node] = std::min(low[node], order[to]);
          }
          continue;
        }
        // Copied because pop_back ends the life of the element that node refers to.
        size_t done = node;
        work.pop_back();
        // Hands the result up to the node that led here, as a recursive version would do after its
        // call returns.
        if (!work.empty()) low[work.back().first] = std::min(low[work.back().first], low[done]);
        // Equality marks the first node found of a component, and everything above it on the stack
        // belongs to it. For value record A and object B referring to each other, order is 0 and 1
        // and both low values are 0; A closes the component, B and A are popped, and the size of 2
        // with A inline throws.
        if (low[done] == order[done]) {
          size_t size = 0;
          size_t inlineNode = kUnvisited;
          for (;;) {
            size_t top = stack.back();
            stack.pop_back();
            onStack[top] = false;
            ++size;
            if (graph.objects[top].inlineRecord) inlineNode = top;
            if (top == done) break;
          }
          if (size > 1 && inlineNode != kUnvisited) ThrowCycle(inlineNode);
        }
      }
    }
  }

  [[noreturn]] void ThrowCycle(size_t node) const {
    throw FormatError("reference cycle through value record " +
                      std::to_string(graph.objects[node].id));
  }

  // Requests for more values than this get a block of their own.
  static constexpr size_t kValueBlock = 4096;
  Value* blockNext = nullptr;  // free values in the current block
  size_t blockLeft = 0;

  Cursor in;
  const Limits& limits;
  Graph graph;
  size_t depth = 0;
  // Running total kept by Charge and handed to the graph at MessageEnd.
  size_t decoded = 0;
  std::vector<std::shared_ptr<const ClassMetadata>> metadata;  // in order of appearance
  FlatMap<int32_t, uint32_t, IdHash> metadataIndex;            // metadata id -> place above
};

// Searches in declaration order, so the first of two equal names wins. nullptr means that there is
// no such member; a member that holds null is found and returned.
const Value* ClassObject::Find(std::string_view memberName) const {
  const auto& members = metadata->members;
  for (size_t i = 0; i < members.size() && i < values.size(); ++i) {
    if (members[i].name == memberName) return &values[i];
  }
  return nullptr;
}

// For members that must be present; use Find where absence is acceptable.
const Value& ClassObject::Member(std::string_view memberName) const {
  const Value* v = Find(memberName);
  if (v == nullptr)
    throw FormatError("class " + Name() + " has no member " + std::string(memberName));
  return *v;
}

// These accessors pick the alternative of body by position, 0 for a class, 1 for an array and 2
// for a string, as Resolve does. Reordering the variant means changing them all.
const ClassObject& Object::AsClass() const {
  if (!IsClass()) throw FormatError("object " + std::to_string(id) + " is not a class instance");
  return std::get<0>(body);
}

const ArrayObject& Object::AsArray() const {
  if (!IsArray()) throw FormatError("object " + std::to_string(id) + " is not an array");
  return std::get<1>(body);
}

const std::string& Object::AsString() const {
  if (!IsString()) throw FormatError("object " + std::to_string(id) + " is not a string");
  return std::get<2>(body);
}

// Returns nullptr for an unknown id. The pointer leads into the graph's own objects and does not
// outlive them.
const Object* Graph::Find(int32_t id) const {
  const uint32_t slot = index.Get(id);
  return slot == IdIndex::kAbsent || slot == kNotPlaced ? nullptr : &objects[slot];
}

const Object& Graph::Get(int32_t id) const {
  const Object* o = Find(id);
  if (o == nullptr) throw FormatError("no object with id " + std::to_string(id));
  return *o;
}

// References to strings became string values in Resolve, so a string member throws here and has to
// be read as a value.
const Object& Graph::Deref(const Value& value) const {
  if (!value.IsReference())
    throw FormatError("expected an object reference, found " + value.Describe());
  return Get(value.ObjectId());
}

// The decoder lives just for this call. Names and texts are copied out of the input, so the caller
// may release the bytes afterwards.
Graph Read(std::span<const uint8_t> bytes, const Limits& limits) {
  return Decoder(bytes, limits).Run();
}

}  // namespace kt::nrbf
