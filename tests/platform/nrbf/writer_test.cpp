/*
 * Checks the NRBF writer by reading its streams back into a graph and, where the exact encoding
 * matters, by comparing bytes. The writer tests put a Writer over a MemoryStream and call
 * WriteStream with a key for the root object and a callback that writes it. Inside the callback,
 * values go between BeginClass and EndClass in the order of the layout's members, or between
 * BeginClassArray and EndArray slot by slot. Nested objects go through Reference, which pairs a
 * key with a callback of its own. The last test covers how MemoryStream grows.
 */
#include "platform/nrbf/writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/nrbf/reader.h"

namespace kt::nrbf {
namespace {

// The null run test adds this string's length to a byte offset and counts one byte for its length
// prefix. That holds for up to 127 characters; this has 58.
const std::string kLib = "Lib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The calls below follow the member list one for one, so a member added to the layout needs its
// value at the same place in the callback.
TEST(Writer, RoundTripsEveryValueKind) {
  const ClassLayout all{
      "All",
      kLib,
      {MemberSpec::Primitive("b", PrimitiveType::BOOLEAN),
       MemberSpec::Primitive("u8", PrimitiveType::BYTE),
       MemberSpec::Primitive("i16", PrimitiveType::INT16),
       MemberSpec::Primitive("u16", PrimitiveType::UINT16),
       MemberSpec::Primitive("i32", PrimitiveType::INT32),
       MemberSpec::Primitive("u32", PrimitiveType::UINT32),
       MemberSpec::Primitive("i64", PrimitiveType::INT64),
       MemberSpec::Primitive("u64", PrimitiveType::UINT64),
       MemberSpec::Primitive("f", PrimitiveType::SINGLE),
       MemberSpec::Primitive("d", PrimitiveType::DOUBLE), MemberSpec::String("s"),
       MemberSpec::String("empty"), MemberSpec::String("none"), MemberSpec::Object("boxed"),
       MemberSpec::PrimitiveArray("bools", PrimitiveType::BOOLEAN),
       MemberSpec::PrimitiveArray("bytes", PrimitiveType::BYTE),
       MemberSpec::PrimitiveArray("floats", PrimitiveType::SINGLE),
       MemberSpec::PrimitiveArray("doubles", PrimitiveType::DOUBLE)}};
  // Only the addresses are used: KeyOf takes them as object identities, so each object in the
  // stream needs a variable of its own.
  static const int root = 0, bools = 0, bytes = 0, floats = 0, doubles = 0;
  const std::vector<bool> boolValues{true, false, false, true, true};
  const uint8_t byteValues[] = {0, 0x80, 0xFF};
  // Values that a plain conversion could lose: a zero with its sign, an infinity and the smallest
  // denormal float.
  const float floatValues[] = {-0.0f, std::numeric_limits<float>::infinity(), 1e-45f};
  const double doubleValues[] = {3.141592653589793, -1e308};
  MemoryStream s;
  Writer w(s);
  w.WriteStream(KeyOf(&root), [&](Writer& o) {
    o.BeginClass(all);
    o.Boolean(true);
    o.Byte(200);
    o.Int16(-32768);
    o.UInt16(65535);
    o.Int32(std::numeric_limits<int32_t>::min());
    o.UInt32(4000000000u);
    o.Int64(std::numeric_limits<int64_t>::max());
    o.UInt64(std::numeric_limits<uint64_t>::max());
    // NaN is unequal to itself, so the check after reading uses isnan instead of EXPECT_EQ.
    o.Single(std::nanf(""));
    o.Double(-2.5);
    // Two of these bytes are one UTF-8 character: 6 bytes for 5 characters, so a length prefix
    // counted in characters would cut the text short.
    o.String("h\xC3\xA9llo");
    // An empty string and a null are different values and must still differ after reading.
    o.String("");
    o.Null();
    o.Int64(-7);  // untyped member: MemberPrimitiveTyped
    // The callbacks capture the arrays by reference, so the arrays are declared outside
    // WriteStream and live until it returns.
    o.Reference(KeyOf(&bools), [&](Writer& x) { x.BooleanArray(boolValues); });
    o.Reference(KeyOf(&bytes), [&](Writer& x) { x.ByteArray(byteValues); });
    o.Reference(KeyOf(&floats), [&](Writer& x) { x.SingleArray(floatValues); });
    o.Reference(KeyOf(&doubles), [&](Writer& x) { x.DoubleArray(doubleValues); });
    o.EndClass();
  });
  Graph g = Read(s.Data());
  const ClassObject& c = g.Root().AsClass();
  EXPECT_TRUE(c.Member("b").AsBoolean());
  EXPECT_EQ(c.Member("u8").AsByte(), 200);
  EXPECT_EQ(c.Member("i16").AsInt16(), -32768);
  EXPECT_EQ(c.Member("u16").AsUInt16(), 65535);
  EXPECT_EQ(c.Member("i32").AsInt32(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(c.Member("u32").AsUInt32(), 4000000000u);
  EXPECT_EQ(c.Member("i64").AsInt64(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(c.Member("u64").AsUInt64(), std::numeric_limits<uint64_t>::max());
  EXPECT_TRUE(std::isnan(c.Member("f").AsSingle()));
  EXPECT_EQ(c.Member("d").AsDouble(), -2.5);
  EXPECT_EQ(c.Member("s").AsString(), "h\xC3\xA9llo");
  EXPECT_EQ(c.Member("empty").AsString(), "");
  EXPECT_TRUE(c.Member("none").IsNull());
  EXPECT_EQ(c.Member("boxed").AsInt64(), -7);
  std::vector<bool> readBools;
  for (const Value& v : g.Deref(c.Member("bools")).AsArray().values)
    readBools.push_back(v.AsBoolean());
  EXPECT_EQ(readBools, boolValues);
  const auto& b = g.Deref(c.Member("bytes")).AsArray().values;
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[1].AsByte(), 0x80);
  const auto& f = g.Deref(c.Member("floats")).AsArray().values;
  ASSERT_EQ(f.size(), 3u);
  // -0.0f == 0.0f is true, so only the sign bit shows that the sign survived.
  EXPECT_TRUE(std::signbit(f[0].AsSingle()));
  EXPECT_EQ(f[1].AsSingle(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(f[2].AsSingle(), 1e-45f);
  EXPECT_EQ(g.Deref(c.Member("doubles")).AsArray().values[1].AsDouble(), -1e308);
}

// Array of `nulls` empty slots then one element: the run record and its count.
TEST(Writer, EncodesNullRunsByLength) {
  // The count holds the bytes expected right after the record byte, lowest byte first.
  struct Case {
    int32_t nulls;
    uint8_t record;
    std::vector<uint8_t> count;
  };
  // The cases sit on both sides of each change of form: a single null has no count, 2 to 255 fit a
  // one-byte count, and from 256 on the count takes four bytes. 300 is 1 * 256 + 44, hence 44, 1,
  // 0, 0.
  const Case cases[] = {{1, 10, {}},
                        {2, 13, {2}},
                        {255, 13, {255}},
                        {256, 14, {0, 1, 0, 0}},
                        {300, 14, {44, 1, 0, 0}}};
  for (const Case& c : cases) {
    static const int root = 0, element = 0;
    const ClassLayout leaf{"Leaf", kLib, {}};
    MemoryStream s;
    Writer w(s);
    w.WriteStream(KeyOf(&root), [&](Writer& x) {
      x.BeginClassArray("Leaf", kLib, c.nulls + 1);
      for (int32_t i = 0; i < c.nulls; ++i) x.Null();
      // The element ends the run. The nulls arrive one call at a time, yet they must come out as
      // one record that carries their total.
      x.Reference(KeyOf(&element), [&](Writer& o) {
        o.BeginClass(leaf);
        o.EndClass();
      });
      x.EndArray();
    });
    std::vector<uint8_t> bytes(s.Data().begin(), s.Data().end());
    // header 17, library 1+4+1+len, array header 1+4+1+4+4+1+(1+4)+4
    size_t at = 17 + 6 + kLib.size() + 24;
    // With the 58 characters of kLib the run record is at 17 + 6 + 58 + 24 = 105. This has to stop
    // the test when the stream is too short, as the slice below would run past the end.
    ASSERT_GT(bytes.size(), at + c.count.size()) << c.nulls;
    EXPECT_EQ(bytes[at], c.record) << c.nulls;
    EXPECT_EQ(
        std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + 1 + c.count.size())),
        c.count)
        << c.nulls;
    // Reading expands the run again: one null value per slot, then the reference.
    Graph g = Read(bytes);
    const auto& values = g.Root().AsArray().values;
    ASSERT_EQ(values.size(), static_cast<size_t>(c.nulls) + 1);
    for (int32_t i = 0; i < c.nulls; ++i) EXPECT_TRUE(values[static_cast<size_t>(i)].IsNull());
    EXPECT_TRUE(values.back().IsReference());
  }
}

// No element follows to end the run, so EndArray has to write out the pending nulls.
TEST(Writer, TrailingNullRunIsFlushedAtEndArray) {
  static const int root = 0;
  MemoryStream s;
  Writer w(s);
  w.WriteStream(KeyOf(&root), [&](Writer& x) {
    x.BeginClassArray("Leaf", kLib, 300);
    for (int i = 0; i < 300; ++i) x.Null();
    x.EndArray();
  });
  EXPECT_EQ(Read(s.Data()).Root().AsArray().values.size(), 300u);
}

TEST(Writer, RectangularArraysRunTheLastIndexFastest) {
  static const int root = 0;
  const int32_t lengths[] = {2, 3};
  const int32_t values[] = {0, 1, 2, 10, 11, 12};  // [i, j] = 10 i + j
  MemoryStream s;
  Writer w(s);
  w.WriteStream(KeyOf(&root), [&](Writer& x) { x.Int32Rectangular(lengths, values); });
  std::vector<uint8_t> bytes(s.Data().begin(), s.Data().end());
  // BinaryArray 7, id 1, Rectangular 2, rank 2, lengths 2 and 3, Primitive Int32, values
  const std::vector<uint8_t> expected{7, 1, 0,  0, 0, 2, 2,  0, 0, 0, 2,  0, 0, 0, 3,
                                      0, 0, 0,  0, 8, 0, 0,  0, 0, 1, 0,  0, 0, 2, 0,
                                      0, 0, 10, 0, 0, 0, 11, 0, 0, 0, 12, 0, 0, 0, 11};
  // The 17 bytes skipped are the stream header: a record byte and four 32-bit integers. No library
  // record precedes a primitive array, and the final 11 is the end record, not a value.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 17, bytes.end()), expected);
  Graph g = Read(bytes);
  const ArrayObject& a = g.Root().AsArray();
  EXPECT_EQ(a.lengths, (std::vector<int32_t>{2, 3}));
  // Flat index 3 is [1, 0], since 1 * 3 + 0 = 3, and so holds 10.
  EXPECT_EQ(a.values[3].AsInt32(), 10);
}

TEST(Writer, DescribesAClassOnceAndSharesObjectsAndOptionallyStrings) {
  const ClassLayout pair{
      "Pair",
      kLib,
      {MemberSpec::String("a"), MemberSpec::String("b"), MemberSpec::Class("left", "Pair", kLib),
       MemberSpec::Class("right", "Pair", kLib)}};
  for (bool share : {false, true}) {
    static const int root = 0, child = 0;
    MemoryStream s;
    Writer w(s, WriterOptions{share});
    // Both references below get this callback with the same key. The child must still be written
    // once; a second copy would raise the object counts checked at the end.
    auto writeChild = [&](Writer& o) {
      o.BeginClass(pair);
      o.String("same");
      o.String("same");
      o.Null();
      o.Null();
      o.EndClass();
    };
    w.WriteStream(KeyOf(&root), [&](Writer& o) {
      o.BeginClass(pair);
      o.String("same");
      o.Null();
      o.Reference(KeyOf(&child), writeChild);
      o.Reference(KeyOf(&child), writeChild);
      o.EndClass();
    });
    Graph g = Read(s.Data());
    const ClassObject& r = g.Root().AsClass();
    EXPECT_EQ(r.Member("left").ObjectId(), r.Member("right").ObjectId());
    const Object& c = g.Deref(r.Member("left"));
    // The root has already described Pair, so the child's record only points back to that
    // description.
    EXPECT_EQ(c.recordType, RecordType::CLASS_WITH_ID);
    size_t strings = 0;
    for (const Object& o : g.Objects()) strings += o.IsString() ? 1 : 0;
    // "same" is written once by the root and twice by the child: three string objects, or one when
    // shared.
    EXPECT_EQ(strings, share ? 1u : 3u);
    // The root and the child add two objects to the strings: 2 + 1 = 3 when shared, 2 + 3 = 5 when
    // not.
    EXPECT_EQ(g.Objects().size(), share ? 3u : 5u);
  }
}

// Writers remember layouts by address from one stream to the next (a game saves every second):
// each stream still describes its classes itself, and a layout changed in place between two
// streams is described anew.
TEST(Writer, EachStreamDescribesItsOwnClassesWhateverTheWritersBefore) {
  // Not const, because the test later changes it in place at the same address.
  ClassLayout layout{"Point", kLib, {MemberSpec::Primitive("x", PrimitiveType::INT32)}};
  static const int root = 0, child = 0;
  // Every call uses a new stream and a new Writer, so anything remembered between calls is kept
  // outside both. The child layout must have exactly one Int32 member, as the callback writes just
  // that.
  auto write = [&](const ClassLayout& rootLayout, const ClassLayout& childLayout) {
    MemoryStream s;
    Writer w(s);
    w.WriteStream(KeyOf(&root), [&](Writer& o) {
      o.BeginClass(rootLayout);
      for (size_t i = 0; i < rootLayout.members.size(); ++i) {
        if (rootLayout.members[i].binaryType == BinaryType::PRIMITIVE) {
          o.Int32(7);
        } else {
          o.Reference(KeyOf(&child), [&](Writer& c) {
            c.BeginClass(childLayout);
            c.Int32(8);
            c.EndClass();
          });
        }
      }
      o.EndClass();
    });
    return std::vector<uint8_t>(s.Data().begin(), s.Data().end());
  };
  // This layout has no class member, so the child layout goes unused here and the stream holds the
  // root alone.
  const std::vector<uint8_t> first = write(layout, layout);
  EXPECT_EQ(write(layout, layout), first) << "the same stream again";
  Graph g = Read(first);
  EXPECT_EQ(g.Root().recordType, RecordType::CLASS_WITH_MEMBERS_AND_TYPES);

  // The same address, another class: its own metadata, as a layout met for the first time.
  layout.name = "Size";
  layout.members = {MemberSpec::Primitive("w", PrimitiveType::INT32),
                    MemberSpec::Class("inner", "Point", kLib)};
  const ClassLayout point{"Point", kLib, {MemberSpec::Primitive("x", PrimitiveType::INT32)}};
  // A copy has the same content at another address, so its stream shows what the changed layout
  // should produce.
  const ClassLayout fresh = layout;
  EXPECT_EQ(write(layout, point), write(fresh, point));
  Graph changed = Read(write(layout, point));
  EXPECT_EQ(changed.Root().AsClass().Name(), "Size");
  EXPECT_EQ(changed.Deref(changed.Root().AsClass().Member("inner")).AsClass().Name(), "Point");
}

TEST(Writer, RejectsCallsThatDoNotMatchTheLayout) {
  const ClassLayout one{"One", kLib, {MemberSpec::Primitive("n", PrimitiveType::INT32)}};
  static const int root = 0;
  // The exception may come from the mismatched call itself or from WriteStream; either way it
  // leaves through here.
  auto attempt = [&](const std::function<void(Writer&)>& body) {
    MemoryStream s;
    Writer w(s);
    w.WriteStream(KeyOf(&root), body);
  };
  EXPECT_THROW(attempt([&](Writer& o) {
                 o.BeginClass(one);
                 o.Int64(1);
                 o.EndClass();
               }),
               std::logic_error);
  // EndClass with a member still unwritten.
  EXPECT_THROW(attempt([&](Writer& o) {
                 o.BeginClass(one);
                 o.EndClass();
               }),
               std::logic_error);
  // A primitive member has no null form, unlike a string or class member.
  EXPECT_THROW(attempt([&](Writer& o) {
                 o.BeginClass(one);
                 o.Null();
                 o.EndClass();
               }),
               std::logic_error);
  // The second value has no member left to go to.
  EXPECT_THROW(attempt([&](Writer& o) {
                 o.BeginClass(one);
                 o.Int32(1);
                 o.Int32(2);
               }),
               std::logic_error);
  // A body that writes nothing leaves the root key without an object.
  EXPECT_THROW(attempt([&](Writer&) {}), std::logic_error);
  // One slot of two is filled: the slots left over are not taken as nulls.
  EXPECT_THROW(attempt([&](Writer& o) {
                 o.BeginClassArray("X", kLib, 2);
                 o.Null();
                 o.EndArray();
               }),
               std::logic_error);
}

TEST(MemoryStream, StartsAt256AndAtLeastDoubles) {
  MemoryStream s;
  EXPECT_EQ(s.Capacity(), 0u);
  s.WriteByte(1);
  EXPECT_EQ(s.Capacity(), 256u);
  // With the byte already written this makes exactly 256, so the block fills the buffer without
  // growing it. The next byte is the first to need more.
  std::vector<uint8_t> block(255, 7);
  s.Write(block.data(), block.size());
  EXPECT_EQ(s.Capacity(), 256u);
  s.WriteByte(2);
  EXPECT_EQ(s.Capacity(), 512u);
  std::vector<uint8_t> big(5000, 9);
  // 257 bytes are in use, so 257 + 5000 = 5257 are needed, more than the doubled 1024.
  s.Write(big.data(), big.size());
  EXPECT_EQ(s.Capacity(), 5257u);  // a write larger than double takes what it needs
  EXPECT_EQ(s.Size(), 5257u);
  s.WriteByte(3);
  EXPECT_EQ(s.Capacity(), 10514u);
  // Buffer spans the whole capacity, not just the 5258 bytes written, and the unused tail must
  // read as zeros.
  ASSERT_EQ(s.Buffer().size(), 10514u);
  EXPECT_EQ(s.Buffer()[5257], 3);
  for (size_t i = 5258; i < s.Buffer().size(); ++i) ASSERT_EQ(s.Buffer()[i], 0) << i;
}

}  // namespace
}  // namespace kt::nrbf
