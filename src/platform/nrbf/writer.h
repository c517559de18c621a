// MS-NRBF encoder driven by a caller-side schema.
//
// The caller describes each class once (ClassLayout: name, library, members
// with type information) and writes an object graph through callbacks:
//
//   Writer w(stream);
//   w.WriteStream(KeyOf(&game), [&](Writer& out) {
//     out.BeginClass(gameLayout);
//     out.Reference(KeyOf(&game.player), [&](Writer& o) { WritePlayer(o, game.player); });
//     out.Int64(game.time);
//     ...
//     out.EndClass();
//   });
//
// Objects are numbered and written the way the reference serializer does:
// the root is object 1, each library and object gets its id the first time it
// is met, referenced objects follow in first-reference (breadth-first) order,
// value records (BeginValue) are written inline with negative ids, the first
// object of a class carries its metadata and later ones a ClassWithId.
// Misuse of the API (values that do not match the layout, unbalanced calls)
// throws std::logic_error: it is a bug in the caller, not bad data.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/flat_map.h"
#include "platform/nrbf/memory_stream.h"
#include "platform/nrbf/nrbf_types.h"

namespace kt::nrbf {

struct MemberSpec {
  std::string name;
  BinaryType binaryType = BinaryType::OBJECT;
  PrimitiveType primitiveType = PrimitiveType::NONE;  // PRIMITIVE, PRIMITIVE_ARRAY
  std::string typeName;                               // CLASS, SYSTEM_CLASS
  std::string library;                                // CLASS: the library's full name

  static MemberSpec Primitive(std::string name, PrimitiveType type);
  static MemberSpec String(std::string name);
  static MemberSpec Object(std::string name);
  static MemberSpec Class(std::string name, std::string typeName, std::string library);
  static MemberSpec SystemClass(std::string name, std::string typeName);
  static MemberSpec PrimitiveArray(std::string name, PrimitiveType type);
};

struct ClassLayout {
  std::string name;
  std::string library;  // empty: a system class, written without a library
  std::vector<MemberSpec> members;
};

// Identity of a caller object: its address and static type, so that a record
// and its first member (same address) stay distinct.
struct ObjectKey {
  const void* address = nullptr;
  const void* type = nullptr;  // one tag per static type (TypeTag)

  friend bool operator==(const ObjectKey&, const ObjectKey&) = default;
  friend bool operator<(const ObjectKey& a, const ObjectKey& b) {
    if (a.address != b.address) return std::less<const void*>()(a.address, b.address);
    return std::less<const void*>()(a.type, b.type);
  }
};

// A distinct address per type, cheaper to compare and hash than its type_info.
template <class T>
inline constexpr char kTypeTag = 0;

template <class T>
ObjectKey KeyOf(const T* object) {
  return ObjectKey{object, &kTypeTag<T>};
}

struct ObjectKeyHash {
  size_t operator()(const ObjectKey& k) const noexcept {
    auto a = reinterpret_cast<uintptr_t>(k.address);
    auto t = reinterpret_cast<uintptr_t>(k.type);
    uint64_t h =
        (static_cast<uint64_t>(a) ^ (static_cast<uint64_t>(t) << 1)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32);
  }
};

// A stream that a reader with the writer's Limits would refuse: a string, an array or the
// whole graph too large, or records nested too deep. Nothing the caller did wrong, but the
// stream must not be written.
class LimitError : public std::runtime_error {
 public:
  explicit LimitError(const std::string& message) : std::runtime_error(message) {}
};

struct WriterOptions {
  // false: every String(text) call writes a new string object, as the
  // reference serializer does for distinct string instances. true: equal
  // texts are written once and referenced after.
  bool shareEqualStrings = false;
  // The reader's limits the stream must keep; what would break one throws LimitError.
  Limits limits;
  // About how many objects the stream will hold (the last stream's count, say): the table of
  // written objects starts that big instead of growing to it.
  size_t expectedObjects = 0;
};

class Writer {
 public:
  using ObjectFn = std::function<void(Writer&)>;

  explicit Writer(MemoryStream& out, WriterOptions options = {});
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  // Objects written so far (each counted once, however often it is referenced).
  size_t ObjectCount() const { return objectIds.Size(); }

  // Header, the root, every object it reaches, MessageEnd. Once per writer.
  void WriteStream(ObjectKey root, const ObjectFn& writeRoot);
  // What a reader will count against Limits::maxDecodedBytes for what was written so far.
  size_t DecodedBytes() const { return decoded; }

  // --- one object per ObjectFn ---
  void BeginClass(const ClassLayout& layout);  // layout must outlive EndClass
  void EndClass();                             // ends BeginClass and BeginValue
  void BooleanArray(std::span<const bool> values);
  void BooleanArray(const std::vector<bool>& values);
  void ByteArray(std::span<const uint8_t> values);
  void Int32Array(std::span<const int32_t> values);
  void Int64Array(std::span<const int64_t> values);
  void SingleArray(std::span<const float> values);
  void DoubleArray(std::span<const double> values);
  // Rectangular arrays; values in row-major order (last index fastest).
  void Int32Rectangular(std::span<const int32_t> lengths, std::span<const int32_t> values);
  void SingleRectangular(std::span<const int32_t> lengths, std::span<const float> values);
  // Single-dimension array of class elements; then `length` element calls
  // (Reference or Null; runs of nulls are coalesced), then EndArray.
  void BeginClassArray(std::string_view elementClass, std::string_view library, int32_t length);
  void EndArray();

  // --- member values (in layout order) and array elements ---
  void Boolean(bool v);
  void Byte(uint8_t v);
  void Int16(int16_t v);
  void Int32(int32_t v);
  void Int64(int64_t v);
  void UInt16(uint16_t v);
  void UInt32(uint32_t v);
  void UInt64(uint64_t v);
  void Single(float v);
  void Double(double v);
  void String(std::string_view text);                      // see WriterOptions
  void String(std::string_view text, ObjectKey identity);  // once per identity
  void Null();
  // A reference-type member or element: MemberReference to the object's id;
  // the object is written later by `write`, once, however often it is named.
  // `write` runs after the current callback has returned: what it captures
  // must live until WriteStream returns.
  void Reference(ObjectKey key, ObjectFn write);
  // A value record written in place (nested struct, enum as "value__").
  void BeginValue(const ClassLayout& layout);

 private:
  // An object waiting to be written.
  struct Pending {
    int32_t id;
    ObjectFn write;
  };
  // The metadata written for a layout, by its address, checked against the names (a caller may
  // reuse an address). Kept from writer to writer on a thread, each entry valid for the writer
  // that made it: the names are copied once, not once per save.
  struct KnownLayout {
    std::string name;
    std::string library;
    int32_t metadataId = 0;
    uint64_t writer = 0;  // the serial of the writer whose stream holds the metadata
  };
  struct PointerHash {
    size_t operator()(const void* p) const noexcept {
      return static_cast<size_t>((reinterpret_cast<uintptr_t>(p) * 0x9E3779B97F4A7C15ull) >> 32);
    }
  };
  // Library and name pairs, looked up without copying the caller's strings.
  struct NamesLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::pair<std::string_view, std::string_view>(a.first, a.second) <
             std::pair<std::string_view, std::string_view>(b.first, b.second);
    }
  };
  struct LayoutTable {
    FlatMap<const void*, uint32_t, PointerHash> index;  // layout -> entry
    std::vector<KnownLayout> entries;
    // Every class (library, name) met on the thread, numbered; by number, the writer that
    // described it last and the metadata id in that writer's stream.
    std::map<std::pair<std::string, std::string>, size_t, NamesLess> classes;
    std::vector<std::pair<uint64_t, int32_t>> classIds;

    KnownLayout* Known(const ClassLayout* layout);
    void Note(const ClassLayout* layout, uint64_t writer, int32_t metadataId);
    // This class's slot: {writer, metadata id}; a writer's serial there means it is described.
    std::pair<uint64_t, int32_t>& ClassSlot(std::string_view library, std::string_view name);
  };
  // What one writer leaves to the next on its thread (the game saves every second or so, and a
  // late game's tables are large enough that making them anew each time shows).
  static std::vector<Pending>& SpareQueue();
  static FlatMap<ObjectKey, int32_t, ObjectKeyHash>& SpareObjectIds();
  static LayoutTable& SpareLayouts();
  static uint64_t NextSerial();

  struct Frame {
    const ClassLayout* layout = nullptr;  // null for an array
    size_t next = 0;
    int32_t length = 0;
    int32_t nullRun = 0;
  };
  // Slot checks: returns the member spec being filled (or nullptr for an
  // array element) after flushing pending nulls for non-null values.
  const MemberSpec* NextSlot(bool isNull, std::string_view what) {
    if (!frames.empty()) {
      Frame& f = frames.back();
      if (f.layout == nullptr) {
        if (static_cast<int32_t>(f.next) < f.length) {
          ++f.next;
          if (isNull) {
            ++f.nullRun;
          } else if (f.nullRun != 0) {
            FlushNulls(f);
          }
          return nullptr;
        }
      } else if (f.next < f.layout->members.size()) {
        return &f.layout->members[f.next++];
      }
    }
    SlotMisuse(what);
  }
  [[noreturn]] void SlotMisuse(std::string_view what) const;
  void Primitive(PrimitiveType type, uint64_t bits);
  void BeginObject(std::string_view what);
  int32_t TakeId();
  int32_t LookupObject(const ObjectKey& key, bool& isNew);
  int32_t NewIdentity();
  int32_t LibraryId(std::string_view name);
  void WriteClassRecord(const ClassLayout& layout, int32_t id);
  void WriteStringRecord(int32_t id, std::string_view text);
  void FlushNulls(Frame& frame);
  template <class T>
  void WritePrimitiveArray(PrimitiveType type, std::span<const T> values, size_t chunkBytes);
  template <class T>
  void WriteRectangular(PrimitiveType type, std::span<const int32_t> lengths,
                        std::span<const T> values);

  // The reader's bounds, counted as the reader counts them.
  void Charge(size_t n) {
    const size_t limit = options.limits.maxDecodedBytes;
    if (n > limit - (decoded < limit ? decoded : limit)) TooMuchDecoded();
    decoded += n;
  }
  [[noreturn]] void TooMuchDecoded() const;
  void CheckDepth();           // an object record starts here
  void CheckLength(size_t n);  // an array length or member count

  // The low `size` bytes of `bits`, least significant first. One store of the whole word: the
  // stream's copy then reads what that store wrote, where byte stores would stall it.
  static void StoreLe(uint8_t* to, uint64_t bits, size_t size) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(to, &bits, size);
    } else {
      for (size_t i = 0; i < size; ++i) to[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
  }
  void U8(uint8_t v) { out.WriteByte(v); }
  void I32(int32_t v) {
    uint8_t b[4];
    StoreLe(b, static_cast<uint32_t>(v), 4);
    out.Write(b, 4);
  }
  void Le(uint64_t bits, size_t size) {
    uint8_t b[8];
    StoreLe(b, bits, 8);
    // A copy of a known size is a move or two; one of a size only known now is a library call.
    switch (size) {
      case 1:
        out.Write(b, 1);
        break;
      case 2:
        out.Write(b, 2);
        break;
      case 4:
        out.Write(b, 4);
        break;
      case 8:
        out.Write(b, 8);
        break;
      default:
        out.Write(b, size);
        break;
    }
  }
  // A length-prefixed string. Names and short texts (a one-byte length, one piece) go the direct
  // way; the rest, and any that breaks a limit, the checked one.
  void Lps(std::string_view text) {
    const size_t n = text.size();
    if (n < 0x80 && n <= options.limits.maxStringBytes) {
      Charge(n);
      U8(static_cast<uint8_t>(n));
      if (n != 0) out.Write(text.data(), n);
      return;
    }
    LongLps(text);
  }
  void LongLps(std::string_view text);

  MemoryStream& out;
  WriterOptions options;
  bool started = false;
  bool expectingObject = false;  // inside an ObjectFn, object not begun yet
  bool objectBegun = false;
  int32_t pendingId = 0;
  int32_t counter = 1;
  int32_t previousId = 0;
  uint64_t serial;  // this writer's number on its thread
  size_t decoded = 0;
  std::vector<Frame> frames;
  std::vector<Pending> queue;  // every object to write, in order; written up to WriteStream's head
  FlatMap<ObjectKey, int32_t, ObjectKeyHash> objectIds;
  std::map<std::string, int32_t, std::less<>> sharedStrings;
  std::map<std::string, int32_t, std::less<>> libraryIds;
  LayoutTable layouts;
};

}  // namespace kt::nrbf
