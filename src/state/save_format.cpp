/*
 * Turns a game into Base64 text over a binary object stream, and reads such text back into a game.
 * Writing and reading both walk a record's members through Fields, and one layout built for each
 * record type tells the writer what to declare and the reader what to accept. Shared objects keep
 * their identity: the writer keys them by address, and the reader remembers the record made for
 * each object of the graph. After reading, CheckShapes repairs or refuses what does not have the
 * shape the game expects, so it has to run before the game is handed out.
 */
#include "state/save_format.h"

#include <algorithm>
#include <deque>
#include <string_view>
#include <type_traits>

#include "platform/base64.h"
#include "platform/nrbf/memory_stream.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/writer.h"
#include "state/save_schema.h"

namespace kt {

namespace {

using nrbf::BinaryType;
using nrbf::ClassLayout;
using nrbf::MemberSpec;
using nrbf::PrimitiveType;
using nrbf::Value;
using nrbf::Writer;

// Part of the full type name of a list of primitives. The reader compares these names as whole
// texts, so a change of a single character here makes it refuse the saves already written.
constexpr const char* kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// The 1 is the number of type arguments. The element's type name, its library and the closing
// brackets are appended by RecordListName and PrimitiveListName.
constexpr const char* kListPrefix = "System.Collections.Generic.List`1[[";
constexpr const char* kGenreClass = "MovieGenre";
// The runtime's own name for the single field that holds an enum's number.
constexpr const char* kEnumValue = "value__";

// Tells a shared record from other field types at compile time. Record, the type pointed to,
// exists just in the matching specialisation, so it may be named only in a branch that tested
// value first.
template <class T>
struct IsRecordPtr : std::false_type {};
template <class R>
struct IsRecordPtr<std::shared_ptr<R>> : std::true_type {
  using Record = R;
};
// The same test for a list of shared records. A list of bool or int32_t does not match and is
// handled by its own branch in SpecOf, WriteVisitor and Reader::Read.
template <class T>
struct IsRecordList : std::false_type {};
template <class R>
struct IsRecordList<List<std::shared_ptr<R>>> : std::true_type {
  using Record = R;
};
// Records held by value inside their owner. They are written in place without an object key, so
// two owners cannot share one, and a null read for one becomes a default record instead of an
// empty pointer. A new record type held by value has to be added here, or SpecOf does not take it
// for a class.
template <class T>
constexpr bool kIsValueRecord = std::is_same_v<T, TutorialData> || std::is_same_v<T, Statistics> ||
                                std::is_same_v<T, Marketing>;

// Maps a C++ type to its tag in the stream. NONE doubles as the answer for types that are not
// primitive, which is what kIsPrimitive tests.
template <class T>
constexpr PrimitiveType PrimitiveOf() {
  if constexpr (std::is_same_v<T, int32_t>)
    return PrimitiveType::INT32;
  else if constexpr (std::is_same_v<T, int64_t>)
    return PrimitiveType::INT64;
  else if constexpr (std::is_same_v<T, float>)
    return PrimitiveType::SINGLE;
  else if constexpr (std::is_same_v<T, bool>)
    return PrimitiveType::BOOLEAN;
  else if constexpr (std::is_same_v<T, uint8_t>)
    return PrimitiveType::BYTE;
  else
    return PrimitiveType::NONE;
}
template <class T>
constexpr bool kIsPrimitive = PrimitiveOf<T>() != PrimitiveType::NONE;

// Called for bool and int32_t elements alone. Another element type would silently get the int32
// name, so extend this before adding a new kind of primitive list.
template <class T>
const char* SystemTypeName() {
  if constexpr (std::is_same_v<T, bool>)
    return "System.Boolean";
  else
    return "System.Int32";
}

// Builds the list's full type name from the prefix, the element's saved class name and the game's
// library. Both the layout of the list and the member that refers to it use this text, so the two
// agree.
template <class R>
std::string RecordListName() {
  return std::string(kListPrefix) + SavedClass<R>::name + ", " + kGameLibrary + "]]";
}
template <class T>
std::string PrimitiveListName() {
  return std::string(kListPrefix) + SystemTypeName<T>() + ", " + kSystemLibrary + "]]";
}
// Like SystemTypeName, this has two answers: anything but float is named as an int32 grid.
template <class T>
const char* RectangularName() {
  return std::is_same_v<T, float> ? "System.Single[,]" : "System.Int32[,]";
}

// ---------------------------------------------------------------- layouts

template <class T>
MemberSpec SpecOf(const std::string& name) {
  // The branches here, in WriteVisitor and in Reader::Read must sort a field type the same way. If
  // one of them changes alone, the declared member type no longer fits the value written or
  // expected.
  if constexpr (kIsPrimitive<T>) {
    return MemberSpec::Primitive(name, PrimitiveOf<T>());
  } else if constexpr (std::is_same_v<T, SavedString>) {
    return MemberSpec::String(name);
  } else if constexpr (std::is_same_v<T, MovieGenre>) {
    return MemberSpec::Class(name, kGenreClass, kGameLibrary);
  } else if constexpr (kIsValueRecord<T>) {
    return MemberSpec::Class(name, SavedClass<T>::name, kGameLibrary);
  } else if constexpr (IsRecordPtr<T>::value) {
    return MemberSpec::Class(name, SavedClass<typename IsRecordPtr<T>::Record>::name, kGameLibrary);
  } else if constexpr (IsRecordList<T>::value) {
    return MemberSpec::SystemClass(name, RecordListName<typename IsRecordList<T>::Record>());
  } else if constexpr (std::is_same_v<T, List<bool>> || std::is_same_v<T, List<int32_t>>) {
    return MemberSpec::SystemClass(name, PrimitiveListName<typename T::value_type>());
  } else if constexpr (std::is_same_v<T, Array2D<float>> || std::is_same_v<T, Array2D<int32_t>>) {
    // Indexing the values yields a reference type; decay strips it, so that RectangularName
    // compares a plain float or int32_t.
    return MemberSpec::SystemClass(
        name, RectangularName<std::decay_t<decltype(std::declval<T>().values[0])>>());
  } else {
    // What is left must be a plain vector. Any other field type stops the build here, so a new
    // kind of field cannot be left out of the save unnoticed.
    static_assert(std::is_same_v<T, std::vector<typename T::value_type>>, "unsaved field type");
    return MemberSpec::PrimitiveArray(name, PrimitiveOf<typename T::value_type>());
  }
}

// Collects one spec per member in the order Fields visits them. The field's value is ignored; its
// type alone decides the spec.
struct LayoutVisitor {
  std::vector<MemberSpec> members;
  template <class T>
  void operator()(const char* name, T&) {
    members.push_back(SpecOf<T>(name));
  }
};

// The layout is built at the first call and then stays at one address. CheckMembers relies on
// that: it recognises a layout it has already checked by its address.
template <class R>
const ClassLayout& LayoutOf() {
  static const ClassLayout layout = [] {
    // Fields needs a real record to visit, so a blank one is made just to get at the member names
    // and types.
    R blank{};
    LayoutVisitor v;
    Fields(v, blank);
    return ClassLayout{SavedClass<R>::name, kGameLibrary, std::move(v.members)};
  }();
  return layout;
}

// An enum travels as a class with a single int32 member, so it gets a layout of its own instead of
// a primitive spec.
const ClassLayout& GenreLayout() {
  static const ClassLayout layout{
      kGenreClass, kGameLibrary, {MemberSpec::Primitive(kEnumValue, PrimitiveType::INT32)}};
  return layout;
}

// The member order is relied on elsewhere: WriteVisitor writes items, size and version in this
// order, and the reader takes them as order[0], order[1] and order[2].
template <class R>
const ClassLayout& RecordListLayout() {
  static const ClassLayout layout{
      RecordListName<R>(),
      "",
      {MemberSpec::Class("_items", std::string(SavedClass<R>::name) + "[]", kGameLibrary),
       MemberSpec::Primitive("_size", PrimitiveType::INT32),
       MemberSpec::Primitive("_version", PrimitiveType::INT32)}};
  return layout;
}

// Same three members in the same order as RecordListLayout, so that ListCounts can serve both
// kinds of list; here the items are a primitive array.
template <class T>
const ClassLayout& PrimitiveListLayout() {
  static const ClassLayout layout{PrimitiveListName<T>(),
                                  "",
                                  {MemberSpec::PrimitiveArray("_items", PrimitiveOf<T>()),
                                   MemberSpec::Primitive("_size", PrimitiveType::INT32),
                                   MemberSpec::Primitive("_version", PrimitiveType::INT32)}};
  return layout;
}

// ---------------------------------------------------------------- writing

// Every empty list of one element type shares a single empty array, as the reference runtime's
// lists do; so the stream holds it once.
template <class E>
struct SharedEmptyItems {
  // Its address is the key, its content does not matter. Each element type has its own instance,
  // so an empty bool list and an empty int32 list do not end up with the same array.
  static const SharedEmptyItems instance;
};
template <class E>
const SharedEmptyItems<E> SharedEmptyItems<E>::instance{};

// The test is on capacity, not size. A list with no elements but room for 4 still has an array of
// its own, with 4 unused slots; only a list with capacity 0 uses the shared one.
template <class L>
nrbf::ObjectKey ItemsKey(const L& list) {
  using E = typename L::value_type;
  if (list.Capacity() == 0) return nrbf::KeyOf(&SharedEmptyItems<E>::instance);
  return nrbf::KeyOf(&list.Items());
}

// Declared ahead because the two call each other: WriteVisitor writes the records a field points
// to through WriteRecord, which visits their fields with a new WriteVisitor.
template <class R>
void WriteRecord(Writer& w, const R& record);

// Writes each field's value in the order of Fields, which is also the order of the members in the
// layout. The values carry no names, so a branch must write exactly one value for its member, or
// the following ones land under the wrong names.
struct WriteVisitor {
  Writer& w;

  template <class T>
  void operator()(const char*, T& field) {
    if constexpr (std::is_same_v<T, int32_t>)
      w.Int32(field);
    else if constexpr (std::is_same_v<T, int64_t>)
      w.Int64(field);
    else if constexpr (std::is_same_v<T, float>)
      w.Single(field);
    else if constexpr (std::is_same_v<T, bool>)
      w.Boolean(field);
    else if constexpr (std::is_same_v<T, SavedString>) {
      // A null text and an empty text are different values in a save, and both survive a round
      // trip.
      if (field.IsNull())
        w.Null();
      else
        w.String(field.str());
    } else if constexpr (std::is_same_v<T, MovieGenre>) {
      w.BeginValue(GenreLayout());
      w.Int32(static_cast<int32_t>(field));
      w.EndClass();
    } else if constexpr (kIsValueRecord<T>) {
      // The record's own fields are written between begin and end by this same visitor, so nothing
      // is deferred to a separate object.
      w.BeginValue(LayoutOf<T>());
      Fields(*this, field);
      w.EndClass();
    } else if constexpr (IsRecordPtr<T>::value) {
      WriteReference(w, field);
    } else if constexpr (IsRecordList<T>::value) {
      using R = typename IsRecordList<T>::Record;
      // The callbacks capture this pointer by value. They hold neither the visitor nor a local
      // variable by reference, so they do not depend on this call still being on the stack when
      // they run.
      const T* list = &field;
      w.Reference(nrbf::KeyOf(list), [list](Writer& o) {
        o.BeginClass(RecordListLayout<R>());
        o.Reference(ItemsKey(*list), [list](Writer& a) {
          // The array is declared with the list's capacity, so the slots after the last element
          // must be filled too. With 3 elements and a capacity of 4, three references and one null
          // are written, and _size is 3.
          a.BeginClassArray(SavedClass<R>::name, kGameLibrary,
                            static_cast<int32_t>(list->Capacity()));
          for (const auto& e : *list) WriteReference(a, e);
          for (size_t i = list->size(); i < list->Capacity(); ++i) a.Null();
          a.EndArray();
        });
        // The size tells the reader where the real elements end. The version is carried along too,
        // so a game that is loaded and saved again keeps the list's count.
        o.Int32(static_cast<int32_t>(list->size()));
        o.Int32(list->Version());
        o.EndClass();
      });
    } else if constexpr (std::is_same_v<T, List<bool>> || std::is_same_v<T, List<int32_t>>) {
      const T* list = &field;
      w.Reference(nrbf::KeyOf(list), [list](Writer& o) {
        using E = typename T::value_type;
        o.BeginClass(PrimitiveListLayout<E>());
        // The stored array is the list's whole capacity; unused slots hold zero.
        o.Reference(ItemsKey(*list), [list](Writer& a) {
          if constexpr (std::is_same_v<E, bool>) {
            // Works on a copy, so the padding does not touch the game's list. Elements 5 and 7
            // with a capacity of 4 are stored as 5, 7, 0, 0 with a _size of 2.
            std::vector<bool> items(list->Items());
            items.resize(list->Capacity(), false);
            a.BooleanArray(items);
          } else {
            std::vector<int32_t> items(list->Items());
            items.resize(list->Capacity(), 0);
            a.Int32Array(items);
          }
        });
        o.Int32(static_cast<int32_t>(list->size()));
        o.Int32(list->Version());
        o.EndClass();
      });
    } else if constexpr (std::is_same_v<T, Array2D<float>> || std::is_same_v<T, Array2D<int32_t>>) {
      const T* a = &field;
      w.Reference(nrbf::KeyOf(a), [a](Writer& o) {
        // Rows come first; Reader::Read passes the two lengths back to the grid in the same order.
        const int32_t lengths[2] = {a->rows, a->cols};
        if constexpr (std::is_same_v<T, Array2D<float>>)
          o.SingleRectangular(lengths, a->values);
        else
          o.Int32Rectangular(lengths, a->values);
      });
    } else {
      // Keyed by the vector's own address, so unlike the lists, two empty vectors are written as
      // two arrays. An empty vector is written as an array of length 0, not as null.
      const T* v = &field;
      w.Reference(nrbf::KeyOf(v), [v](Writer& o) {
        using E = typename T::value_type;
        if constexpr (std::is_same_v<E, int32_t>)
          o.Int32Array(*v);
        else if constexpr (std::is_same_v<E, float>)
          o.SingleArray(*v);
        else if constexpr (std::is_same_v<E, bool>)
          o.BooleanArray(*v);
        else
          o.ByteArray(*v);
      });
    }
  }

  // The key is the record's address. When two fields point to the same movie they give the same
  // key, so the stream refers twice to one object and the reader can restore the sharing.
  template <class R>
  static void WriteReference(Writer& w, const std::shared_ptr<R>& p) {
    if (!p) {
      w.Null();
      return;
    }
    // The game outlives the writer, so the record itself is enough to capture.
    const R* record = p.get();
    w.Reference(nrbf::KeyOf(record), [record](Writer& o) { WriteRecord(o, *record); });
  }
};

// The layout announces the members and the visitor supplies their values; both come from the same
// Fields, which is what keeps them in step.
template <class R>
void WriteRecord(Writer& w, const R& record) {
  w.BeginClass(LayoutOf<R>());
  WriteVisitor v{w};
  Fields(v, const_cast<R&>(record));  // the visitor only reads
  w.EndClass();
}

// ---------------------------------------------------------------- reading

[[noreturn]] void Fail(const std::string& what) { throw SaveFormatError(what); }

// Where a value sits, for error messages: "Record.member" and a suffix such as "._items". Kept
// as pieces and put together only when a message needs it.
struct Where {
  // These are views, so the texts they point to must outlive the Where. That holds for the class
  // names of the graph, the member names passed by Fields and literals, but a temporary string
  // must not be put here.
  std::string_view head;
  std::string_view member;
  std::string_view suffix;

  std::string Text() const {
    std::string s(head);
    if (!member.empty()) s.append(".").append(member);
    s.append(suffix);
    return s;
  }
  // Replaces the suffix instead of adding to it. For a member ads of a record R, With("._size")
  // gives the text R.ads._size.
  Where With(std::string_view s) const { return {head, member, s}; }
  friend std::string operator+(const Where& w, std::string_view s) { return w.Text().append(s); }
};

class Reader {
 public:
  // Holds one slot per object of the graph and is not resized later, so a reference to a slot
  // stays valid while nested records are read.
  Reader(const nrbf::Graph& g, std::vector<std::string>& repairs)
      : graph_(g), repairs_(repairs), made_(g.Objects().size()) {}

  // Returns the same record each time the same object is referred to, so a movie listed in two
  // places is one movie again after loading. Null gives an empty pointer, which CheckShapes deals
  // with later.
  template <class R>
  std::shared_ptr<R> Record(const Value& v, const Where& where) {
    if (v.IsNull()) return nullptr;
    const nrbf::Object& o = Deref(v, where);
    // The object's position in the graph's array is its slot number. This needs the object to be
    // an element of that array, not a copy of it.
    Made& made = made_[static_cast<size_t>(&o - graph_.Objects().data())];
    if (made.ptr) {
      // The slot's pointer has lost its type, so the cast below would be wrong if the object had
      // first been read as another record type. A damaged stream can ask for that.
      if (made.type != &typeid(R))
        Fail(where + ": object " + std::to_string(o.id) + " is used as two kinds of record");
      return std::static_pointer_cast<R>(made.ptr);
    }
    auto record = std::make_shared<R>();
    made = {record, &typeid(R)};  // before reading: the types allow no cycles
    Fill(ClassOf(o, SavedClass<R>::name, kGameLibrary, where), *record);
    return record;
  }

  // Reads members by name rather than by position: order says where the stream keeps each layout
  // member. If the layout is _items, _size, _version and the stream has _size, _items, _version,
  // order is 1, 0, 2.
  template <class R>
  void Fill(const nrbf::ClassObject& c, R& record) {
    const ClassLayout& layout = LayoutOf<R>();
    const std::vector<uint32_t>& order = CheckMembers(c, layout);
    size_t index = 0;
    // The counter pairs each visited field with its layout member. This works because LayoutOf was
    // filled by the same Fields in the same order, so Fields must not skip members depending on a
    // record's content.
    auto visit = [&](const char* name, auto& field) {
      const size_t at = index++;
      Read(c.values[order[at]], field, layout.members[at], Where{c.Name(), name, {}});
    };
    Fields(visit, record);
  }

 private:
  struct Made {
    std::shared_ptr<void> ptr;
    const std::type_info* type = nullptr;
  };
  // A class's member list checked against a layout, once per pair.
  struct Checked {
    const nrbf::ClassMetadata* metadata;
    const ClassLayout* layout;
    std::vector<uint32_t> order;  // for each layout member, its place in the record's values
  };

  // Turns a value into the object it refers to. Values stored in place, such as numbers, are
  // refused with the place where they were found, so callers handle null before they come here.
  const nrbf::Object& Deref(const Value& v, const Where& where) {
    if (!v.IsReference()) Fail(where + ": expected an object, found " + v.Describe());
    return graph_.Deref(v);
  }

  // Both the class name and the library must match exactly, so a class of the same name from
  // elsewhere is not taken for a game record.
  const nrbf::ClassObject& ClassOf(const nrbf::Object& o, std::string_view name,
                                   std::string_view library, const Where& where) {
    if (!o.IsClass()) Fail(where + ": expected a " + std::string(name) + " record");
    const nrbf::ClassObject& c = o.AsClass();
    if (c.Name() != name)
      Fail(where + ": expected a " + std::string(name) + " record, found " + c.Name());
    if (c.metadata->libraryName != library)
      Fail(where + ": " + std::string(name) + " belongs to an unknown library \"" +
           c.metadata->libraryName + "\"");
    return c;
  }

  // Every member the stream has must be one the game knows, with the type the game writes, and
  // every member the game reads must be there. Records that share their metadata are checked once.
  const std::vector<uint32_t>& CheckMembers(const nrbf::ClassObject& c, const ClassLayout& layout) {
    // Records of one class usually share their metadata, so this short search replaces the full
    // comparison for all but the first of them.
    for (const Checked& k : checked_)
      if (k.metadata == c.metadata.get() && k.layout == &layout) return k.order;
    const auto& have = c.metadata->members;
    // Equal counts, no unknown names here and no missing names below together rule out duplicates
    // too: a member listed twice would leave no room for another, which is then reported missing.
    if (have.size() != layout.members.size())
      Fail(c.Name() + ": has " + std::to_string(have.size()) + " members, expected " +
           std::to_string(layout.members.size()));
    for (const nrbf::MemberInfo& m : have) {
      const MemberSpec* spec = nullptr;
      for (const MemberSpec& s : layout.members)
        if (s.name == m.name) spec = &s;
      if (!spec) Fail(c.Name() + ": unknown member " + m.name);
      // A class may be stored without member types. Its names are still checked, and a value of
      // the wrong kind is found when it is read.
      if (!c.metadata->hasTypeInfo) continue;
      bool same = m.binaryType == spec->binaryType;
      if (same && (spec->binaryType == BinaryType::PRIMITIVE ||
                   spec->binaryType == BinaryType::PRIMITIVE_ARRAY))
        same = m.primitiveType == spec->primitiveType;
      if (same &&
          (spec->binaryType == BinaryType::CLASS || spec->binaryType == BinaryType::SYSTEM_CLASS))
        same = m.typeName == spec->typeName;
      if (same && spec->binaryType == BinaryType::CLASS) {
        // The stream gives a member's library by number, so the number is looked up and the name
        // compared. An unknown number counts as a wrong type.
        auto lib = graph_.Libraries().find(m.libraryId);
        same = lib != graph_.Libraries().end() && lib->second == spec->library;
      }
      if (!same) Fail(c.Name() + "." + m.name + ": member has the wrong type");
    }
    std::vector<uint32_t> order;
    order.reserve(layout.members.size());
    for (const MemberSpec& s : layout.members) {
      size_t i = 0;
      while (i < have.size() && have[i].name != s.name) ++i;
      if (i == have.size()) Fail(c.Name() + ": member " + s.name + " is missing");
      order.push_back(static_cast<uint32_t>(i));
    }
    checked_.push_back({c.metadata.get(), &layout, std::move(order)});
    return checked_.back().order;
  }

  // Accepts just a one-dimensional array that starts at index 0 and has exactly the element type
  // of E. An int32 array is therefore not converted when floats are wanted.
  template <class E>
  std::vector<E> PrimitiveArray(const Value& v, const Where& where, int32_t wantLength = -1) {
    const nrbf::Object& o = Deref(v, where);
    if (!o.IsArray()) Fail(where + ": expected an array");
    const nrbf::ArrayObject& a = o.AsArray();
    if (a.arrayType != nrbf::BinaryArrayType::SINGLE || a.lengths.size() != 1 ||
        a.primitiveType != PrimitiveOf<E>() || (!a.lowerBounds.empty() && a.lowerBounds[0] != 0))
      Fail(where + ": expected a one-dimensional array of " +
           std::string(nrbf::PrimitiveTypeName(PrimitiveOf<E>())));
    if (wantLength >= 0 && a.lengths[0] < wantLength) Fail(where + ": array too short");
    std::vector<E> out;
    out.reserve(a.values.size());
    for (const Value& e : a.values) out.push_back(Primitive<E>(e, where));
    return out;
  }

  template <class E>
  E Primitive(const Value& v, const Where& where) {
    // The value's accessors throw a stream error that does not know the place. It is caught here
    // and thrown again as a save error with the record and member in front.
    try {
      if constexpr (std::is_same_v<E, int32_t>)
        return v.AsInt32();
      else if constexpr (std::is_same_v<E, int64_t>)
        return v.AsInt64();
      else if constexpr (std::is_same_v<E, float>)
        return v.AsSingle();
      else if constexpr (std::is_same_v<E, bool>)
        return v.AsBoolean();
      else
        return v.AsByte();
    } catch (const nrbf::FormatError& e) {
      Fail(where + ": " + e.what());
    }
  }

  template <class T>
  void Read(const Value& v, T& field, const MemberSpec& spec, const Where& where) {
    if constexpr (kIsPrimitive<T>) {
      field = Primitive<T>(v, where);
    } else if constexpr (std::is_same_v<T, SavedString>) {
      // A text can sit in the member itself or be an object that is referred to, so both forms are
      // accepted.
      if (v.IsNull())
        field = SavedString::Null();
      else if (v.IsString())
        field = v.AsString();
      else {
        const nrbf::Object& o = Deref(v, where);
        if (!o.IsString()) Fail(where + ": expected a text");
        field = o.AsString();
      }
    } else if constexpr (std::is_same_v<T, MovieGenre>) {
      const nrbf::ClassObject& c = ClassOf(Deref(v, where), kGenreClass, kGameLibrary, where);
      const std::vector<uint32_t>& order = CheckMembers(c, GenreLayout());
      int32_t g = Primitive<int32_t>(c.values[order[0]], where);
      // The number is checked before the cast, since an enum can hold numbers that name no genre.
      // NONE is the lowest value allowed and kGenreCount is already too high.
      if (g < static_cast<int32_t>(MovieGenre::NONE) || g >= kGenreCount)
        Fail(where + ": no genre " + std::to_string(g));
      field = static_cast<MovieGenre>(g);
    } else if constexpr (kIsValueRecord<T>) {
      if (v.IsNull()) {
        field = T{};  // fixed arrays inside are sized by CheckShapes
        repairs_.push_back(where + " was null; read with its defaults");
        return;
      }
      Fill(ClassOf(Deref(v, where), SavedClass<T>::name, kGameLibrary, where), field);
    } else if constexpr (IsRecordPtr<T>::value) {
      field = Record<typename IsRecordPtr<T>::Record>(v, where);
    } else if constexpr (IsRecordList<T>::value) {
      using R = typename IsRecordList<T>::Record;
      if (v.IsNull()) {
        field = T{};
        repairs_.push_back(where + " was null; read as an empty list");
        return;
      }
      const nrbf::ClassObject& list = ClassOf(Deref(v, where), spec.typeName, "", where);
      const std::vector<uint32_t>& order = CheckMembers(list, RecordListLayout<R>());
      auto [size, version] = ListCounts(list, order, where);
      // The counts were read first, so a negative size is refused even here. A positive size is
      // dropped along with the missing array.
      if (list.values[order[0]].IsNull()) {
        field = T{};
        repairs_.push_back(where + " had no items array; read as an empty list");
        return;
      }
      const nrbf::Object& itemsObj = Deref(list.values[order[0]], where);
      if (!itemsObj.IsArray()) Fail(where + "._items: expected an array");
      const nrbf::ArrayObject& items = itemsObj.AsArray();
      if (items.lengths.size() != 1 || items.elementTypeName != SavedClass<R>::name)
        Fail(where + "._items: expected an array of " + SavedClass<R>::name);
      // Without this check the loop below would read past the array. The reverse is normal: an
      // array of 4 with a _size of 3 has one unused slot, which is not read.
      if (static_cast<size_t>(size) > items.values.size())
        Fail(where + ": _size exceeds the array");
      std::vector<std::shared_ptr<R>> elements;
      elements.reserve(static_cast<size_t>(size));
      for (int32_t i = 0; i < size; ++i)
        elements.push_back(Record<R>(items.values[static_cast<size_t>(i)], where));
      // The array's length goes in as the capacity, so saving the game again writes an array of
      // the same length.
      field.Restore(std::move(elements), items.values.size(), version);
    } else if constexpr (std::is_same_v<T, List<bool>> || std::is_same_v<T, List<int32_t>>) {
      using E = typename T::value_type;
      if (v.IsNull()) {
        field = T{};
        repairs_.push_back(where + " was null; read as an empty list");
        return;
      }
      const nrbf::ClassObject& list = ClassOf(Deref(v, where), spec.typeName, "", where);
      const std::vector<uint32_t>& order = CheckMembers(list, PrimitiveListLayout<E>());
      auto [size, version] = ListCounts(list, order, where);
      if (list.values[order[0]].IsNull()) {
        field = T{};
        repairs_.push_back(where + " had no items array; read as an empty list");
        return;
      }
      std::vector<E> all = PrimitiveArray<E>(list.values[order[0]], where.With("._items"));
      if (static_cast<size_t>(size) > all.size()) Fail(where + ": _size exceeds the array");
      // The capacity has to be taken before the resize cuts off the unused slots.
      size_t capacity = all.size();
      all.resize(static_cast<size_t>(size));
      field.Restore(std::move(all), capacity, version);
    } else if constexpr (std::is_same_v<T, Array2D<float>> || std::is_same_v<T, Array2D<int32_t>>) {
      using E = std::decay_t<decltype(field.values[0])>;
      // A null grid is not noted here. Where CheckShapes wants a fixed size, FitGrid fills in the
      // grid and adds the note.
      if (v.IsNull()) {
        field = T{};
        return;
      }
      const nrbf::Object& o = Deref(v, where);
      if (!o.IsArray()) Fail(where + ": expected a two-dimensional array");
      const nrbf::ArrayObject& a = o.AsArray();
      if (a.lengths.size() != 2 || a.primitiveType != PrimitiveOf<E>() ||
          (a.arrayType != nrbf::BinaryArrayType::RECTANGULAR &&
           a.arrayType != nrbf::BinaryArrayType::RECTANGULAR_OFFSET))
        Fail(where + ": expected a two-dimensional array of " +
             std::string(nrbf::PrimitiveTypeName(PrimitiveOf<E>())));
      // The offset form of a grid is accepted too, as long as its offsets are all 0.
      for (int32_t b : a.lowerBounds)
        if (b != 0) Fail(where + ": arrays must start at index 0");
      T out(a.lengths[0], a.lengths[1]);
      // Compares the number of values with what the two lengths call for. The copy below indexes
      // both by the same count, so a difference would run past the end of the smaller one.
      if (out.values.size() != a.values.size()) Fail(where + ": array size mismatch");
      for (size_t i = 0; i < a.values.size(); ++i) out.values[i] = Primitive<E>(a.values[i], where);
      field = std::move(out);
    } else {
      if (v.IsNull()) {
        field = T{};
        return;
      }
      field = PrimitiveArray<typename T::value_type>(v, where);
    }
  }

  // A list's "_size" and "_version" (its members in the order CheckMembers found).
  std::pair<int32_t, int32_t> ListCounts(const nrbf::ClassObject& list,
                                         const std::vector<uint32_t>& order, const Where& where) {
    // Positions 1 and 2 are _size and _version in both list layouts. A negative size must be
    // refused here, because the callers convert it to an unsigned number, where it would become
    // huge.
    int32_t size = Primitive<int32_t>(list.values[order[1]], where.With("._size"));
    int32_t version = Primitive<int32_t>(list.values[order[2]], where.With("._version"));
    if (size < 0) Fail(where + ": negative _size");
    return {size, version};
  }

  const nrbf::Graph& graph_;
  std::vector<std::string>& repairs_;
  std::vector<Made> made_;       // by the object's place in the graph
  std::deque<Checked> checked_;  // a handful of classes; a deque keeps `order` where it is
};

// Pads `v` with `defaults` or cuts it to their length; notes it when it changed.
template <class E>
void FitLength(std::vector<E>& v, const std::vector<E>& defaults, const std::string& what,
               std::vector<std::string>& repairs) {
  // With 12 defaults, a saved vector of 10 keeps its entries and gets defaults 10 and 11, while
  // one of 15 loses its last 3. Entries that were saved are not replaced by defaults.
  if (v.size() == defaults.size()) return;
  repairs.push_back(what + " had " + std::to_string(v.size()) + " entries; " +
                    (v.size() < defaults.size() ? "padded" : "cut") + " to " +
                    std::to_string(defaults.size()));
  // The old length must be remembered before the resize, since it marks where the defaults begin.
  const size_t had = v.size();
  v.resize(defaults.size());
  for (size_t i = had; i < defaults.size(); ++i) v[i] = defaults[i];
}

template <class E>
void FitGrid(Array2D<E>& a, int32_t rows, int32_t cols, const std::string& what,
             std::vector<std::string>& repairs) {
  if (a.rows == rows && a.cols == cols) return;
  repairs.push_back(what + " was " + std::to_string(a.rows) + " x " + std::to_string(a.cols) +
                    "; made " + std::to_string(rows) + " x " + std::to_string(cols) +
                    ", keeping what fits");
  // Copied by row and column, because resizing the flat values would move cells to other rows when
  // the column count changes. A 2 x 3 grid made 3 x 2 keeps the first two cells of its two rows;
  // the rest stays as a new grid has it.
  Array2D<E> fitted(rows, cols);
  for (int32_t r = 0; r < std::min(rows, a.rows); ++r)
    for (int32_t c = 0; c < std::min(cols, a.cols); ++c) fitted(r, c) = a(r, c);
  a = std::move(fitted);
}

// Used before the entries of a list are followed, since a null in the stream becomes an empty
// pointer in the list.
template <class L>
void DropEmpty(L& list, const std::string& what, std::vector<std::string>& repairs) {
  const size_t dropped = list.RemoveAll([](const auto& e) { return e == nullptr; });
  if (dropped > 0)
    repairs.push_back(what + " had " + std::to_string(dropped) + " empty entries; dropped");
}

// Shapes the game indexes without checking. A save no game writes may break them: what has a
// sound default is repaired, each repair noted in one line; the rest is refused. A game's own
// saves always have these shapes and pass unchanged.
void CheckShapes(GameData& g, std::vector<std::string>& repairs) {
  auto need = [](bool ok, const std::string& what) {
    if (!ok) Fail("the save's " + what);
  };
  // Takes a function rather than a ready record, so that a new one is made only when it is needed.
  auto missing = [&](auto& record, auto make, const std::string& what) {
    if (record) return;
    record = make();
    repairs.push_back(what + " was missing; a new one is used");
  };
  // There is no sound default for a whole company, so this one is refused. It also comes first
  // because everything after it goes through the player.
  need(g.player != nullptr, "company is missing");
  PlayerData& p = *g.player;
  missing(
      p.food, [] { return FoodData::New(); }, "the food store");
  missing(
      p.company, [] { return CompanyData::New(); }, "the company record");
  missing(
      p.sales, [] { return SalesData::New(); }, "the licensing record");
  // A missing production fails the first half of this test and is left to the next step. Both
  // replacements take their number from the player's count of projects.
  if (p.currentProject && !p.currentProject->movie) {
    p.currentProject = NewMovieProject(p.countMovieProjectID);
    repairs.push_back("the current production had no movie; a new one is used");
  }
  missing(
      p.currentProject, [&] { return NewMovieProject(p.countMovieProjectID); },
      "the current production");

  // Must come before the loop below, which follows each theatre pointer without a test.
  DropEmpty(p.theatres, "the theatre list", repairs);
  // A throwaway theatre that supplies the right lengths and the default entries, so that these are
  // defined in one place, where theatres are made.
  const TheatrePtr blankTheatre = TheatreData::New(0, "");
  for (const auto& t : p.theatres) {
    const std::string name = "theatre " + std::to_string(t->ID);
    FitLength(t->ticketPrices, blankTheatre->ticketPrices, name + "'s ticket prices", repairs);
    Statistics& s = t->stats;
    const Statistics& blank = blankTheatre->stats;
    FitGrid(s.fillHistory, kShowSlots, kHistoryDays, name + "'s fill history", repairs);
    FitLength(s.ticketRevenueHistory, blank.ticketRevenueHistory,
              name + "'s ticket revenue history", repairs);
    FitLength(s.foodRevenueHistory, blank.foodRevenueHistory, name + "'s food revenue history",
              repairs);
    FitLength(s.adRevenueHistory, blank.adRevenueHistory, name + "'s ad revenue history", repairs);
    FitLength(s.ticketsSold, blank.ticketsSold, name + "'s tickets sold history", repairs);
    FitLength(s.foodItemsSold, blank.foodItemsSold, name + "'s food sold history", repairs);
  }
  const SalesPtr blankSales = SalesData::New();
  FitLength(p.sales->countryBoni, blankSales->countryBoni, "the country shares", repairs);
  FitGrid(p.sales->countryRevenueHistory, kMarkets, kHistoryDays, "the country revenue history",
          repairs);
  // The data manager sizes both to the food table; here they only have to agree.
  std::vector<int32_t>& stock = p.food->foodAvailable;
  std::vector<int32_t>& prices = p.food->foodSellingPrice;
  if (stock.size() != prices.size()) {
    repairs.push_back("the food stock had " + std::to_string(stock.size()) +
                      " items and the prices " + std::to_string(prices.size()) +
                      "; both cut to the shorter");
    // If there are 5 stock entries and 7 prices, both end with 5. Cutting avoids inventing a stock
    // or a price.
    const size_t n = std::min(stock.size(), prices.size());
    stock.resize(n);
    prices.resize(n);
  }

  // Serves as the pattern for the current production and for the archived ones alike, so its
  // number does not matter.
  const ProjectPtr blankProject = NewMovieProject(0);
  auto fitProject = [&](MovieProjectData& pr, const std::string& name) {
    FitLength(pr.script, blankProject->script, name + "'s script", repairs);
    FitLength(pr.budgets, blankProject->budgets, name + "'s budgets", repairs);
    FitLength(pr.budgetNumbers, blankProject->budgetNumbers, name + "'s budget choices", repairs);
    FitLength(pr.wonAwards, blankProject->wonAwards, name + "'s awards", repairs);
  };
  fitProject(*p.currentProject, "the current production");
  DropEmpty(p.movieProjectArchive, "the production archive", repairs);
  // The empty entries have to be gone by now, as this test follows each pointer. Productions
  // without a movie are counted apart to give them their own note.
  const size_t movieless =
      p.movieProjectArchive.RemoveAll([](const ProjectPtr& pr) { return pr->movie == nullptr; });
  if (movieless > 0)
    repairs.push_back("the production archive had " + std::to_string(movieless) +
                      " productions without a movie; dropped");
  for (const auto& pr : p.movieProjectArchive)
    fitProject(*pr, "production " + std::to_string(pr->ID));

  DropEmpty(p.boughtMovies, "the bought movies", repairs);
  DropEmpty(p.archivedMovies, "the archived movies", repairs);
  DropEmpty(g.availableMovies, "the movies on the market", repairs);
  DropEmpty(g.availableClassics, "the classics on the market", repairs);
  DropEmpty(p.ads, "the advertising list", repairs);
}

}  // namespace

namespace {

// Shared by both ways of saving. A limit error from the writer is turned into the save's own error
// type, and the object count is updated only after a write that succeeded.
void WriteGame(const GameData& game, nrbf::MemoryStream& stream) {
  // A game grows slowly: the next save holds about as many objects as the last one.
  static size_t lastObjects = 0;
  nrbf::WriterOptions options;
  options.limits = SaveLimits();
  // Adds an eighth as headroom: after a save with 800 objects the next one expects 900. The first
  // save expects 0.
  options.expectedObjects = lastObjects + lastObjects / 8;
  Writer w(stream, options);
  try {
    w.WriteStream(nrbf::KeyOf(&game), [&game](Writer& o) { WriteRecord(o, game); });
  } catch (const nrbf::LimitError& e) {
    throw SaveTooLargeError(std::string("the game is too large to save: ") + e.what());
  }
  lastObjects = w.ObjectCount();
}

}  // namespace

// Used for writing as well as reading, so both sides work under the same limit. 128u << 20 is
// 134,217,728 bytes, or 128 MiB.
nrbf::Limits SaveLimits() {
  nrbf::Limits limits;
  limits.maxDecodedBytes = 128u << 20;
  return limits;
}

std::vector<uint8_t> SerializeGame(const GameData& game) {
  nrbf::MemoryStream stream;
  WriteGame(game, stream);
  return stream.TakeBuffer();
}

GamePtr DeserializeGame(std::span<const uint8_t> bytes, std::vector<std::string>* repairs) {
  std::vector<std::string> unreported;
  // A caller that passes no list still gets the repairs, but not the notes about them.
  std::vector<std::string>& notes = repairs ? *repairs : unreported;
  try {
    nrbf::Graph graph = nrbf::Read(bytes, SaveLimits());
    Reader reader(graph, notes);
    const nrbf::Object& root = graph.Root();
    // Checked ahead of Record so that a stream holding something else gets a plain message.
    if (!root.IsClass() || root.AsClass().Name() != SavedClass<GameData>::name)
      Fail("the stream's root is not a game");
    // The root is read through a reference like any other object, so it takes its slot in the
    // reader's table too.
    auto game = reader.Record<GameData>(Value::Reference(root.id), Where{"GameData", {}, {}});
    // Has to follow the complete read, because the repairs work across records that have all been
    // filled.
    CheckShapes(*game, notes);
    return game;
  } catch (const nrbf::FormatError& e) {
    throw SaveFormatError(e.what());
  }
}

std::string EncodeSave(const GameData& game) {
  // The game saves every second or so: two streams per thread keep their memory between saves,
  // the last save's and this one. Most saves hold the same game as the one before (a tap that
  // saved, then the frame's end): the same stream has the same text, which is not made again.
  thread_local nrbf::MemoryStream streams[2];
  // The slot to write into; the other one holds the last stream that was encoded. It moves on only
  // after a new text was made, so if WriteGame throws, the last stream and lastText still belong
  // together.
  thread_local size_t current = 0;
  thread_local std::string lastText;
  thread_local bool haveLast = false;
  nrbf::MemoryStream& stream = streams[current];
  stream.Clear();
  WriteGame(game, stream);
  const nrbf::MemoryStream& last = streams[1 - current];
  // Capacity is compared too, because the zeros after the written bytes are part of the text. The
  // same 1000 bytes in a buffer of 1024 give 24 zeros, in one of 2048 they give 1048, and the
  // texts differ. The sizes are tested before the bytes, so the comparison cannot run past the
  // shorter stream.
  if (haveLast && last.Capacity() == stream.Capacity() && last.Size() == stream.Size() &&
      std::equal(stream.Data().begin(), stream.Data().end(), last.Data().begin()))
    return lastText;
  // The buffer past what was written is zero.
  lastText = Base64Encode(stream.Data(), stream.Capacity() - stream.Size());
  haveLast = true;
  current = 1 - current;
  return lastText;
}

// Bad Base64 and a bad stream both reach the caller as SaveFormatError. No list is passed on, so
// repairs made while loading are not reported here.
GamePtr DecodeSave(const std::string& text) {
  std::string bytes;
  std::string error;
  if (!Base64Decode(text, bytes, &error)) throw SaveFormatError("not Base64: " + error);
  return DeserializeGame({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

}  // namespace kt
