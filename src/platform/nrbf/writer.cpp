/*
 * Encodes an object graph breadth first into a stream. WriteStream queues the root and runs the
 * queued callbacks one by one; each begins exactly one object, and Reference appends objects met
 * for the first time to the same queue. Open classes and arrays sit on a stack of frames, whose
 * top tells which slot the next value fills and so how it is encoded. One counter numbers objects,
 * strings, libraries and value records, so the order of calls fixes the ids. Buffers and layout
 * tables pass from writer to writer on a thread, a serial telling whose entries count.
 */
#include "platform/nrbf/writer.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/nrbf/float_bits.h"

namespace kt::nrbf {

namespace {

// For mistakes of the caller; a graph that is merely too big or too deep gets a LimitError
// instead. It does not return, so the code after a check can rely on what was checked.
[[noreturn]] void Misuse(const std::string& message) {
  throw std::logic_error("nrbf::Writer: " + message);
}

// Also the size of the stack buffer in WritePrimitiveArray, which caps any chunk size passed to
// it.
constexpr size_t kArrayChunkBytes = 4096;  // primitive arrays go out in chunks of this size
constexpr size_t kStringChunkBytes = 256;

}  // namespace

MemberSpec MemberSpec::Primitive(std::string n, PrimitiveType type) {
  return {std::move(n), BinaryType::PRIMITIVE, type, {}, {}};
}
MemberSpec MemberSpec::String(std::string n) {
  return {std::move(n), BinaryType::STRING, PrimitiveType::NONE, {}, {}};
}
MemberSpec MemberSpec::Object(std::string n) {
  return {std::move(n), BinaryType::OBJECT, PrimitiveType::NONE, {}, {}};
}
MemberSpec MemberSpec::Class(std::string n, std::string type, std::string lib) {
  return {std::move(n), BinaryType::CLASS, PrimitiveType::NONE, std::move(type), std::move(lib)};
}
MemberSpec MemberSpec::SystemClass(std::string n, std::string type) {
  return {std::move(n), BinaryType::SYSTEM_CLASS, PrimitiveType::NONE, std::move(type), {}};
}
MemberSpec MemberSpec::PrimitiveArray(std::string n, PrimitiveType type) {
  return {std::move(n), BinaryType::PRIMITIVE_ARRAY, type, {}, {}};
}

// Thread-local, so writers on different threads share no buffers and need no lock.
std::vector<Writer::Pending>& Writer::SpareQueue() {
  thread_local std::vector<Pending> spare;
  return spare;
}

FlatMap<ObjectKey, int32_t, ObjectKeyHash>& Writer::SpareObjectIds() {
  thread_local FlatMap<ObjectKey, int32_t, ObjectKeyHash> spare;
  return spare;
}

// Unlike the queue and the object ids, this table keeps its contents between writers; the serial
// in each entry tells whether it holds for the current stream.
Writer::LayoutTable& Writer::SpareLayouts() {
  thread_local LayoutTable spare;
  return spare;
}

// The first serial is 1, which leaves 0 free to mark a slot that no writer has filled.
uint64_t Writer::NextSerial() {
  thread_local uint64_t started = 0;
  return ++started;
}

Writer::Writer(MemoryStream& stream, WriterOptions opts)
    : out(stream),
      options(opts),
      serial(NextSerial()),
      queue(std::move(SpareQueue())),
      objectIds(std::move(SpareObjectIds())),
      layouts(std::move(SpareLayouts())) {
  frames.reserve(16);
  // The destructor hands the object ids back uncleared. Ids of the last stream must go before the
  // first lookup, or an object at a reused address would pass as already written.
  queue.clear();
  objectIds.Clear();
  // A game's save has thousands of objects: skip the rehashes on the way there.
  objectIds.Reserve(std::max<size_t>(1024, opts.expectedObjects));
}

Writer::~Writer() {
  // Destroys the callbacks and whatever they captured now, rather than keeping them in the
  // thread's spare until the next writer.
  queue.clear();
  SpareQueue() = std::move(queue);
  SpareObjectIds() = std::move(objectIds);
  SpareLayouts() = std::move(layouts);
}

// The pointer leads into the entries vector, so it holds only until Note adds an entry.
Writer::KnownLayout* Writer::LayoutTable::Known(const ClassLayout* layout) {
  const uint32_t* at = index.Find(layout);
  return at ? &entries[*at] : nullptr;
}

// Finds the class by name and library, numbering it on first sight. The returned reference is good
// until another new class grows classIds.
std::pair<uint64_t, int32_t>& Writer::LayoutTable::ClassSlot(std::string_view library,
                                                             std::string_view name) {
  auto it = classes.find(std::pair(library, name));
  if (it == classes.end()) {
    // The size before the push is the index of the slot pushed next, so the map's number and the
    // vector's position agree.
    it = classes.emplace(std::pair(std::string(library), std::string(name)), classIds.size()).first;
    // Serial 0 matches no writer, so a new class counts as not yet described.
    classIds.push_back({0, 0});
  }
  return classIds[it->second];
}

void Writer::LayoutTable::Note(const ClassLayout* layout, uint64_t writer, int32_t metadataId) {
  // The index proposes the next free position. A layout address seen before keeps its old entry,
  // which is then overwritten for this writer.
  auto [at, added] = index.Insert(layout, static_cast<uint32_t>(entries.size()));
  if (added) entries.emplace_back();
  KnownLayout& k = entries[*at];
  // Assigned, not built: the same names again reuse the strings' memory.
  k.name = layout->name;
  k.library = layout->library;
  k.metadataId = metadataId;
  k.writer = writer;
}

void Writer::TooMuchDecoded() const {
  throw LimitError("the stream would decode to more than the reader's limit of " +
                   std::to_string(options.limits.maxDecodedBytes) + " bytes");
}

// Call it before pushing the record's own frame. With a limit of 2, a root object (no frames,
// depth 1) and a value inside it (one frame, depth 2) pass, and a value inside that one throws.
void Writer::CheckDepth() {
  // Top-level objects are read at depth 1, each record written inside another one level deeper.
  if (frames.size() + 1 > options.limits.maxDepth) {
    throw LimitError("records nested deeper than the reader's limit of " +
                     std::to_string(options.limits.maxDepth));
  }
}

// A count equal to the limit still passes.
void Writer::CheckLength(size_t n) {
  if (n > options.limits.maxArrayLength) {
    throw LimitError("an array or class of " + std::to_string(n) +
                     " elements exceeds the reader's limit of " +
                     std::to_string(options.limits.maxArrayLength));
  }
}

// Takes the texts that Lps does not write directly. All checks come before the first byte, so a
// refused string leaves no partial length behind.
void Writer::LongLps(std::string_view text) {
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    Misuse("string too long");
  if (text.size() > options.limits.maxStringBytes) {
    throw LimitError("a string of " + std::to_string(text.size()) +
                     " bytes exceeds the reader's limit of " +
                     std::to_string(options.limits.maxStringBytes) + " bytes");
  }
  Charge(text.size());
  auto n = static_cast<uint32_t>(text.size());
  // Seven bits a byte, lowest first, the top bit saying that more follow. For 300, the low bits
  // are 0x2C with 2 left over, so the bytes are 0xAC 0x02.
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    U8(n != 0 ? static_cast<uint8_t>(b | 0x80) : b);
  } while (n != 0);
  // A text of 300 bytes goes out as pieces of 256 and 44.
  for (size_t at = 0; at < text.size(); at += kStringChunkBytes) {
    out.Write(text.data() + at, std::min(kStringChunkBytes, text.size() - at));
  }
}

// Stopping at the maximum keeps the counter from overflowing, and leaves room for BeginValue to
// negate any id it takes.
int32_t Writer::TakeId() {
  if (counter == std::numeric_limits<int32_t>::max()) Misuse("too many objects");
  return counter++;
}

// The reference serializer spends one id number per lookup, new or not,
// except when the same object is asked for twice in a row.
int32_t Writer::LookupObject(const ObjectKey& key, bool& isNew) {
  // One probe: the entry is made with the id the object gets if it is new.
  auto [entry, added] = objectIds.Insert(key, counter);
  isNew = added;
  const int32_t id = *entry;
  // A new key's entry already holds the counter's value, so TakeId just moves past it. Say A gets
  // 2 and B gets 3: asking for A again returns 2 but spends 4, and the next new object gets 5.
  // Asking for A twice running spends nothing the second time.
  if (added || id != previousId) TakeId();
  previousId = id;
  return id;
}

// For strings without a key and for libraries. Setting previousId makes a following lookup of an
// older object spend a number, as after any other object.
int32_t Writer::NewIdentity() {
  int32_t id = TakeId();
  previousId = id;
  return id;
}

// Returns 0 for an empty name, meaning no library. A name met for the first time is declared in
// the stream on the spot, so call this before starting the record that uses the id, or the
// declaration would land inside it.
int32_t Writer::LibraryId(std::string_view name) {
  if (name.empty()) return 0;
  auto it = libraryIds.find(name);
  if (it != libraryIds.end()) return it->second;
  int32_t id = NewIdentity();
  libraryIds.emplace(std::string(name), id);
  U8(static_cast<uint8_t>(RecordType::BINARY_LIBRARY));
  I32(id);
  Lps(name);
  return id;
}

// Runs until the queue has no unwritten entry left, including those that the callbacks add on the
// way.
void Writer::WriteStream(ObjectKey root, const ObjectFn& writeRoot) {
  if (started) Misuse("WriteStream called twice");
  started = true;
  bool isNew = false;
  // The root is looked up before anything else so that it gets id 1, which the header needs.
  int32_t rootId = LookupObject(root, isNew);
  U8(static_cast<uint8_t>(RecordType::SERIALIZED_STREAM_HEADER));
  I32(rootId);
  I32(-1);
  I32(1);
  I32(0);
  queue.push_back({rootId, writeRoot});
  // Goes by index and reads the size each time round, because callbacks append to the queue and
  // may move its storage.
  for (size_t head = 0; head < queue.size(); ++head) {
    // Moved out of the queue so that the running callback stays in place when a Reference inside
    // it makes the vector grow.
    Pending next = std::move(queue[head]);
    pendingId = next.id;
    expectingObject = true;
    objectBegun = false;
    next.write(*this);
    // A reference to this id is already in the stream or its header, so a callback that writes
    // nothing would leave it pointing nowhere.
    if (!objectBegun) Misuse("object " + std::to_string(next.id) + " was not written");
    if (!frames.empty()) Misuse("object " + std::to_string(next.id) + " left unfinished");
    expectingObject = false;
  }
  U8(static_cast<uint8_t>(RecordType::MESSAGE_END));
}

// Lets each callback begin one object, which takes the id set by WriteStream. Values written
// inside an object do not come through here.
void Writer::BeginObject(std::string_view what) {
  if (!expectingObject || objectBegun) {
    Misuse(std::string(what) + " outside an object callback, or a second object in one callback");
  }
  objectBegun = true;
}

// Writes the head of a class record; the member values follow through later calls. It takes one of
// three ways: a known layout address, another layout of a class already described, or a full
// description. The id is negative for a value record.
void Writer::WriteClassRecord(const ClassLayout& layout, int32_t id) {
  CheckDepth();
  // The object and its values are charged whichever record type follows, since the reader decodes
  // them all the same. Only a full description adds the cost of the members' metadata.
  Charge(kDecodedObjectCost);
  Charge(layout.members.size() * kDecodedValueCost);
  // A layout met before: its libraries are declared and its metadata written, so only the
  // ClassWithId remains.
  KnownLayout* known = layouts.Known(&layout);
  // The serial rules out metadata from an earlier stream, and the names rule out a different
  // layout at a reused address.
  if (known && known->writer == serial && known->name == layout.name &&
      known->library == layout.library) {
    U8(static_cast<uint8_t>(RecordType::CLASS_WITH_ID));
    I32(id);
    I32(known->metadataId);
    return;
  }
  // Every library the record names is declared first, its own and those of its members, because
  // each new declaration is a record of its own and cannot sit inside this one.
  int32_t libraryId = LibraryId(layout.library);
  for (const auto& m : layout.members) {
    if (m.binaryType == BinaryType::CLASS) {
      if (m.library.empty())
        Misuse("class member " + m.name + " of " + layout.name + " has no library");
      LibraryId(m.library);
    }
  }
  // Another layout of the same class (library and name) already described in this stream.
  std::pair<uint64_t, int32_t>& described = layouts.ClassSlot(layout.library, layout.name);
  // Members are not compared here. Values written under this layout are read with the first one's
  // metadata, so both must list the same member types in the same order.
  if (described.first == serial) {
    layouts.Note(&layout, serial, described.second);
    U8(static_cast<uint8_t>(RecordType::CLASS_WITH_ID));
    I32(id);
    I32(described.second);
    return;
  }
  CheckLength(layout.members.size());
  Charge(layout.members.size() * kDecodedMemberCost);
  // The id of this object doubles as the metadata id that later records of the class point to. It
  // may be negative, if the class was first met as a value.
  described = {serial, id};
  layouts.Note(&layout, serial, id);
  U8(static_cast<uint8_t>(libraryId != 0 ? RecordType::CLASS_WITH_MEMBERS_AND_TYPES
                                         : RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES));
  I32(id);
  Lps(layout.name);
  I32(static_cast<int32_t>(layout.members.size()));
  // Names, kinds and type details go out as three separate lists, each in layout order, so the
  // loops cannot be merged.
  for (const auto& m : layout.members) Lps(m.name);
  for (const auto& m : layout.members) U8(static_cast<uint8_t>(m.binaryType));
  for (const auto& m : layout.members) {
    switch (m.binaryType) {
      case BinaryType::PRIMITIVE:
      case BinaryType::PRIMITIVE_ARRAY:
        if (PrimitiveSize(m.primitiveType) == 0 && m.primitiveType != PrimitiveType::DECIMAL &&
            m.primitiveType != PrimitiveType::CHAR) {
          Misuse("member " + m.name + " of " + layout.name + " has no primitive type");
        }
        U8(static_cast<uint8_t>(m.primitiveType));
        break;
      case BinaryType::SYSTEM_CLASS:
        Lps(m.typeName);
        break;
      case BinaryType::CLASS:
        Lps(m.typeName);
        // Declared above, so this finds the id and writes nothing in between.
        I32(LibraryId(m.library));
        break;
      // Strings and plain objects need no further type detail.
      default:
        break;
    }
  }
  // Must agree with the record type chosen above: only the type used with a library has this last
  // field.
  if (libraryId != 0) I32(libraryId);
}

void Writer::BeginClass(const ClassLayout& layout) {
  BeginObject("BeginClass");
  WriteClassRecord(layout, pendingId);
  // Pushed after the record, since CheckDepth counts only the frames around it. The frame keeps
  // the layout's address, not a copy.
  frames.push_back({&layout, 0, 0, 0});
}

// Fills one member slot of the enclosing class with a whole nested class. The slot is claimed
// before the new frame is pushed, because NextSlot works on the top frame. Array elements are
// refused, as they have no member spec.
void Writer::BeginValue(const ClassLayout& layout) {
  const MemberSpec* spec = NextSlot(false, "BeginValue");
  if (spec == nullptr ||
      (spec->binaryType != BinaryType::CLASS && spec->binaryType != BinaryType::OBJECT &&
       spec->binaryType != BinaryType::SYSTEM_CLASS)) {
    Misuse("BeginValue(" + layout.name + ") where the layout expects no class value");
  }
  // Negated but drawn from the shared counter: if the next number is 5, the value gets -5 and the
  // next new object 6. previousId stays as it was.
  int32_t id = -TakeId();
  WriteClassRecord(layout, id);
  frames.push_back({&layout, 0, 0, 0});
}

// Writes nothing, as the member count in the metadata marks the end. A missing member would make
// the reader take following bytes for it, hence the check.
void Writer::EndClass() {
  if (frames.empty() || frames.back().layout == nullptr) Misuse("EndClass without BeginClass");
  const Frame& f = frames.back();
  if (f.next != f.layout->members.size()) {
    Misuse("class " + f.layout->name + " ended after " + std::to_string(f.next) + " of " +
           std::to_string(f.layout->members.size()) + " members");
  }
  frames.pop_back();
}

// Writes the pending nulls of an array in the shortest form: one as a plain null, 2 to 255 with a
// one-byte count, 256 or more with a four-byte count. NextSlot calls it before a non-null element,
// so nulls keep their place.
void Writer::FlushNulls(Frame& f) {
  if (f.nullRun == 0) return;
  if (f.nullRun == 1) {
    U8(static_cast<uint8_t>(RecordType::OBJECT_NULL));
  } else if (f.nullRun < 256) {
    U8(static_cast<uint8_t>(RecordType::OBJECT_NULL_MULTIPLE_256));
    U8(static_cast<uint8_t>(f.nullRun));
  } else {
    U8(static_cast<uint8_t>(RecordType::OBJECT_NULL_MULTIPLE));
    I32(f.nullRun);
  }
  f.nullRun = 0;
}

// Called when NextSlot finds no free slot. The tests narrow down the reason: no open frame, a full
// array, or a class whose members are all filled.
void Writer::SlotMisuse(std::string_view what) const {
  if (frames.empty()) Misuse(std::string(what) + " outside a class or array");
  const Frame& f = frames.back();
  if (f.layout == nullptr) Misuse("more elements than the array length");
  Misuse(std::string(what) + " past the last member of " + f.layout->name);
}

// A member declared as this primitive gets just its bytes, as the metadata already told the reader
// the type.
void Writer::Primitive(PrimitiveType type, uint64_t bits) {
  // The common case first: the next member of a class is a primitive of this type. Anything
  // else (an array element, an object member, a misuse) takes the checked way below.
  if (!frames.empty()) {
    Frame& f = frames.back();
    if (f.layout != nullptr && f.next < f.layout->members.size()) {
      const MemberSpec& member = f.layout->members[f.next];
      if (member.binaryType == BinaryType::PRIMITIVE && member.primitiveType == type) {
        // Claims the slot by hand, as NextSlot would have done.
        ++f.next;
        Le(bits, PrimitiveSize(type));
        return;
      }
    }
  }
  const MemberSpec* spec = NextSlot(false, PrimitiveTypeName(type));
  if (spec != nullptr && spec->binaryType == BinaryType::PRIMITIVE && spec->primitiveType == type) {
    Le(bits, PrimitiveSize(type));
    return;
  }
  // The metadata says only "object" here, so the value carries its own type: Int32(7) becomes a
  // record byte, a type byte and 07 00 00 00.
  if (spec != nullptr && spec->binaryType == BinaryType::OBJECT) {
    U8(static_cast<uint8_t>(RecordType::MEMBER_PRIMITIVE_TYPED));
    U8(static_cast<uint8_t>(type));
    Le(bits, PrimitiveSize(type));
    return;
  }
  Misuse(std::string(PrimitiveTypeName(type)) + " value for " +
         (spec != nullptr ? "member " + spec->name : std::string("a class array element")));
}

void Writer::Boolean(bool v) { Primitive(PrimitiveType::BOOLEAN, v ? 1 : 0); }
void Writer::Byte(uint8_t v) { Primitive(PrimitiveType::BYTE, v); }
// Signed values go through the unsigned type of the same width, so -1 becomes 0xFFFF with no bits
// set above it.
void Writer::Int16(int16_t v) { Primitive(PrimitiveType::INT16, static_cast<uint16_t>(v)); }
void Writer::Int32(int32_t v) { Primitive(PrimitiveType::INT32, static_cast<uint32_t>(v)); }
void Writer::Int64(int64_t v) { Primitive(PrimitiveType::INT64, static_cast<uint64_t>(v)); }
void Writer::UInt16(uint16_t v) { Primitive(PrimitiveType::UINT16, v); }
void Writer::UInt32(uint32_t v) { Primitive(PrimitiveType::UINT32, v); }
void Writer::UInt64(uint64_t v) { Primitive(PrimitiveType::UINT64, v); }
void Writer::Single(float v) { Primitive(PrimitiveType::SINGLE, FloatBits(v)); }
void Writer::Double(double v) { Primitive(PrimitiveType::DOUBLE, DoubleBits(v)); }

// Strings are written inside the slot they fill, not queued. The fixed object cost is charged
// here, the text's bytes by Lps.
void Writer::WriteStringRecord(int32_t id, std::string_view text) {
  CheckDepth();
  Charge(kDecodedObjectCost);
  U8(static_cast<uint8_t>(RecordType::BINARY_OBJECT_STRING));
  I32(id);
  Lps(text);
}

void Writer::String(std::string_view text) {
  const MemberSpec* spec = NextSlot(false, "String");
  if (spec == nullptr ||
      (spec->binaryType != BinaryType::STRING && spec->binaryType != BinaryType::OBJECT)) {
    Misuse("string value where the layout expects no string");
  }
  // Without sharing, equal texts become separate objects, each with a new id.
  if (!options.shareEqualStrings) {
    WriteStringRecord(NewIdentity(), text);
    return;
  }
  auto it = sharedStrings.find(text);
  if (it != sharedStrings.end()) {
    // The same counting rule as in LookupObject: naming an older string again spends a number
    // unless it was the last thing asked for.
    if (it->second != previousId) TakeId();
    previousId = it->second;
    U8(static_cast<uint8_t>(RecordType::MEMBER_REFERENCE));
    I32(it->second);
    return;
  }
  int32_t id = NewIdentity();
  sharedStrings.emplace(std::string(text), id);
  WriteStringRecord(id, text);
}

// The key alone decides: a second call with the same identity writes a reference and ignores the
// text, and shareEqualStrings has no say. Keys share one table with objects, so these strings
// count in ObjectCount.
void Writer::String(std::string_view text, ObjectKey identity) {
  const MemberSpec* spec = NextSlot(false, "String");
  if (spec == nullptr ||
      (spec->binaryType != BinaryType::STRING && spec->binaryType != BinaryType::OBJECT)) {
    Misuse("string value where the layout expects no string");
  }
  bool isNew = false;
  int32_t id = LookupObject(identity, isNew);
  if (isNew) {
    WriteStringRecord(id, text);
  } else {
    U8(static_cast<uint8_t>(RecordType::MEMBER_REFERENCE));
    I32(id);
  }
}

// In an array, nulls wait to be merged into a run; in a class, each null member gets its own
// record at once.
void Writer::Null() {
  const MemberSpec* spec = NextSlot(true, "Null");
  if (spec == nullptr) return;  // counted into the array's null run
  if (spec->binaryType == BinaryType::PRIMITIVE) Misuse("null for primitive member " + spec->name);
  U8(static_cast<uint8_t>(RecordType::OBJECT_NULL));
}

// The reference goes out before its object exists in the stream. Members declared as primitive or
// string are refused; array elements have no spec to check.
void Writer::Reference(ObjectKey key, ObjectFn write) {
  const MemberSpec* spec = NextSlot(false, "Reference");
  if (spec != nullptr &&
      (spec->binaryType == BinaryType::PRIMITIVE || spec->binaryType == BinaryType::STRING)) {
    Misuse("object reference for member " + spec->name);
  }
  bool isNew = false;
  int32_t id = LookupObject(key, isNew);
  // Queued on first sight only; for a known key the callback is dropped. As ids are given at the
  // same moment, queued objects are written in rising id order.
  if (isNew) queue.push_back({id, std::move(write)});
  U8(static_cast<uint8_t>(RecordType::MEMBER_REFERENCE));
  I32(id);
}

// Writes a whole array in one call, so it pushes no frame and needs no end call. Every check comes
// before the first byte; an empty array is just its header.
template <class T>
void Writer::WritePrimitiveArray(PrimitiveType type, std::span<const T> values, size_t chunkBytes) {
  BeginObject("primitive array");
  if (values.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    Misuse("array too long");
  CheckDepth();
  CheckLength(values.size());
  Charge(kDecodedObjectCost);
  Charge(values.size() * kDecodedValueCost);
  U8(static_cast<uint8_t>(RecordType::ARRAY_SINGLE_PRIMITIVE));
  I32(pendingId);
  I32(static_cast<int32_t>(values.size()));
  U8(static_cast<uint8_t>(type));
  const size_t size = PrimitiveSize(type);
  uint8_t chunk[kArrayChunkBytes];
  // Counted in whole elements, so none is split between chunks. 2500 Int32 values at 1024 a chunk
  // go out as 1024, 1024 and 452.
  const size_t perChunk = std::max<size_t>(1, std::min(chunkBytes, sizeof(chunk)) / size);
  for (size_t at = 0; at < values.size(); at += perChunk) {
    size_t count = std::min(perChunk, values.size() - at);
    for (size_t i = 0; i < count; ++i) {
      uint64_t bits = 0;
      if constexpr (std::is_same_v<T, float>) {
        bits = FloatBits(values[at + i]);
      } else if constexpr (std::is_same_v<T, double>) {
        bits = DoubleBits(values[at + i]);
      } else {
        bits = static_cast<uint64_t>(values[at + i]);
      }
      // With the size known at compile time, the store can become a plain move instead of a copy
      // of variable length.
      if (size == sizeof(T)) {
        StoreLe(chunk + i * sizeof(T), bits, sizeof(T));
      } else {
        StoreLe(chunk + i * size, bits, size);
      }
    }
    out.Write(chunk, count * size);
  }
}

void Writer::BooleanArray(std::span<const bool> values) {
  WritePrimitiveArray(PrimitiveType::BOOLEAN, values, kArrayChunkBytes);
}
// A vector<bool> may pack its flags into bits and offers no array of bool for a span, so they are
// unpacked into one first.
void Writer::BooleanArray(const std::vector<bool>& values) {
  std::unique_ptr<bool[]> flags(new bool[values.size()]);
  std::copy(values.begin(), values.end(), flags.get());
  BooleanArray(std::span<const bool>(flags.get(), values.size()));
}
// Byte arrays go out in one piece, like the reference writer's.
void Writer::ByteArray(std::span<const uint8_t> values) {
  // The checks and header match WritePrimitiveArray and must stay in step with it; only the chunk
  // loop is left out, as bytes need no reordering.
  BeginObject("primitive array");
  if (values.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    Misuse("array too long");
  CheckDepth();
  CheckLength(values.size());
  Charge(kDecodedObjectCost);
  Charge(values.size() * kDecodedValueCost);
  U8(static_cast<uint8_t>(RecordType::ARRAY_SINGLE_PRIMITIVE));
  I32(pendingId);
  I32(static_cast<int32_t>(values.size()));
  U8(static_cast<uint8_t>(PrimitiveType::BYTE));
  out.Write(values.data(), values.size());
}
void Writer::Int32Array(std::span<const int32_t> values) {
  WritePrimitiveArray(PrimitiveType::INT32, values, kArrayChunkBytes);
}
void Writer::Int64Array(std::span<const int64_t> values) {
  WritePrimitiveArray(PrimitiveType::INT64, values, kArrayChunkBytes);
}
void Writer::SingleArray(std::span<const float> values) {
  WritePrimitiveArray(PrimitiveType::SINGLE, values, kArrayChunkBytes);
}
void Writer::DoubleArray(std::span<const double> values) {
  WritePrimitiveArray(PrimitiveType::DOUBLE, values, kArrayChunkBytes);
}

// Lengths {2, 3} call for exactly 6 values. Elements are written as four bytes each, so a type of
// another width would need its own handling.
template <class T>
void Writer::WriteRectangular(PrimitiveType type, std::span<const int32_t> lengths,
                              std::span<const T> values) {
  BeginObject("rectangular array");
  if (lengths.empty()) Misuse("rectangular array without dimensions");
  size_t total = 1;
  for (int32_t n : lengths) {
    if (n < 0) Misuse("negative array length");
    total *= static_cast<size_t>(n);
  }
  if (total != values.size()) Misuse("rectangular array lengths do not match its values");
  CheckDepth();
  if (lengths.size() > options.limits.maxRank) {
    throw LimitError("an array of rank " + std::to_string(lengths.size()) +
                     " exceeds the reader's limit of " + std::to_string(options.limits.maxRank));
  }
  size_t product = 1;  // as the reader multiplies it out, a zero ending the check
  for (int32_t n : lengths) {
    const auto length = static_cast<size_t>(n);
    CheckLength(length);
    // Dividing tests the product without overflowing it. With a limit of 100 and lengths 20 and
    // 10, 20 is more than 100 / 10, so CheckLength(200) throws. After a zero length the product
    // stays 0, and later lengths are checked only on their own.
    if (length != 0 && product > options.limits.maxArrayLength / length)
      CheckLength(product * length);
    product *= length;
  }
  Charge(kDecodedObjectCost);
  Charge(total * kDecodedValueCost);
  U8(static_cast<uint8_t>(RecordType::BINARY_ARRAY));
  I32(pendingId);
  U8(static_cast<uint8_t>(BinaryArrayType::RECTANGULAR));
  I32(static_cast<int32_t>(lengths.size()));
  for (int32_t n : lengths) I32(n);
  U8(static_cast<uint8_t>(BinaryType::PRIMITIVE));
  U8(static_cast<uint8_t>(type));
  // Element by element, as the reference writer does (it matters for how the
  // stream's capacity grows).
  for (const T& v : values) {
    if constexpr (std::is_same_v<T, float>) {
      Le(FloatBits(v), 4);
    } else {
      Le(static_cast<uint32_t>(v), 4);
    }
  }
}

void Writer::Int32Rectangular(std::span<const int32_t> lengths, std::span<const int32_t> values) {
  WriteRectangular(PrimitiveType::INT32, lengths, values);
}
void Writer::SingleRectangular(std::span<const int32_t> lengths, std::span<const float> values) {
  WriteRectangular(PrimitiveType::SINGLE, lengths, values);
}

// Writes the array's header and opens a frame that counts elements. The elements follow as
// separate calls, and EndArray closes it.
void Writer::BeginClassArray(std::string_view elementClass, std::string_view library,
                             int32_t length) {
  BeginObject("BeginClassArray");
  if (length < 0) Misuse("negative array length");
  if (library.empty()) Misuse("class array without a library");
  CheckDepth();
  CheckLength(static_cast<size_t>(length));
  Charge(kDecodedObjectCost);
  Charge(static_cast<size_t>(length) * kDecodedValueCost);
  // Taken before the record begins, since a new library writes its own declaration.
  int32_t libraryId = LibraryId(library);
  U8(static_cast<uint8_t>(RecordType::BINARY_ARRAY));
  I32(pendingId);
  U8(static_cast<uint8_t>(BinaryArrayType::SINGLE));
  I32(1);
  I32(length);
  U8(static_cast<uint8_t>(BinaryType::CLASS));
  Lps(elementClass);
  I32(libraryId);
  // The null layout marks the frame as an array, which switches NextSlot to counting up to the
  // length.
  frames.push_back({nullptr, 0, length, 0});
}

void Writer::EndArray() {
  if (frames.empty() || frames.back().layout != nullptr) Misuse("EndArray without BeginClassArray");
  Frame& f = frames.back();
  // Nulls still waiting in a run count as elements, so a short array is caught whatever it ends
  // with.
  if (static_cast<int32_t>(f.next) != f.length) {
    Misuse("array of " + std::to_string(f.length) + " ended after " + std::to_string(f.next) +
           " elements");
  }
  // Nulls at the end have no later element to flush them. An array of 5 that ends in two nulls
  // gets their record here, before its frame goes.
  FlushNulls(f);
  frames.pop_back();
}

}  // namespace kt::nrbf
