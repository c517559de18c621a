/*
 * Checks Read from both sides: streams it must turn into the right graph and streams it must
 * refuse with FormatError. ValidStream runs the real Writer over two nodes that point at each
 * other, and its bytes also feed the truncation sweep. Shapes that need control over single bytes
 * are put together record by record with StreamBuilder. Each malformed case pairs its bytes with
 * part of the expected message, so a stream refused for another reason still fails the test.
 */
#include "platform/nrbf/reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/nrbf/writer.h"
#include "stream_builder.h"

namespace kt::nrbf {
namespace {

using test::StreamBuilder;

const std::string kLib = "Lib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// A small stream with a nested value record, strings, a list-like array of
// references and a primitive array: the base for the truncation sweep.
std::vector<uint8_t> ValidStream() {
  static const ClassLayout point{"Point",
                                 kLib,
                                 {MemberSpec::Primitive("x", PrimitiveType::INT32),
                                  MemberSpec::Primitive("y", PrimitiveType::SINGLE)}};
  static const ClassLayout node{"Node",
                                kLib,
                                {MemberSpec::String("name"), MemberSpec::Class("at", "Point", kLib),
                                 MemberSpec::Class("next", "Node", kLib),
                                 MemberSpec::PrimitiveArray("values", PrimitiveType::INT64),
                                 MemberSpec::Class("all", "Node[]", kLib)}};
  static const int n1 = 0, n2 = 0, values = 0, all = 0;
  static const int64_t numbers[] = {-1, 1LL << 40};
  MemoryStream s;
  Writer w(s);
  // A std::function, because the body calls itself by name. Each node refers to the other, n1 to
  // n2 and n2 back to n1; this ends because n1 is already known as the root when n2 names it, so
  // its body is not written again.
  std::function<void(Writer&, const int*)> writeNode = [&](Writer& o, const int* self) {
    o.BeginClass(node);
    o.String(self == &n1 ? "first" : "second \xE2\x98\x85");
    o.BeginValue(point);
    o.Int32(self == &n1 ? 3 : 4);
    o.Single(0.25f);
    o.EndClass();
    const int* other = self == &n1 ? &n2 : &n1;
    // other is copied because the queued callback runs after this call has returned; writeNode is
    // held by reference and outlives WriteStream.
    o.Reference(KeyOf(other), [&, other](Writer& x) { writeNode(x, other); });
    o.Reference(KeyOf(&values), [](Writer& x) { x.Int64Array(numbers); });
    o.Reference(KeyOf(&all), [&](Writer& x) {
      x.BeginClassArray("Node", kLib, 3);
      // Empty callbacks are enough: n1 is the root and n2 was named by n1's body before this
      // queued array is written, so only their ids are needed.
      x.Reference(KeyOf(&n1), {});
      x.Null();
      x.Reference(KeyOf(&n2), {});
      x.EndArray();
    });
    o.EndClass();
  };
  w.WriteStream(KeyOf(&n1), [&](Writer& o) { writeNode(o, &n1); });
  return {s.Data().begin(), s.Data().end()};
}

TEST(Reader, ResolvesForwardAndBackwardReferencesAndAllowsReferenceCycles) {
  std::vector<uint8_t> bytes = ValidStream();
  Graph g = Read(bytes);
  const ClassObject& first = g.Root().AsClass();
  EXPECT_EQ(first.Member("name").AsString(), "first");
  const Object& second = g.Deref(first.Member("next"));  // forward: written after the root
  EXPECT_EQ(second.AsClass().Member("name").AsString(), "second \xE2\x98\x85");
  EXPECT_EQ(second.recordType, RecordType::CLASS_WITH_ID);
  EXPECT_EQ(second.AsClass().metadata,
            first.metadata);  // ClassWithId reuses the first record's metadata
  EXPECT_EQ(second.AsClass().Member("next").ObjectId(), g.RootId());  // backward, and a legal cycle
  EXPECT_EQ(second.AsClass().Member("values").ObjectId(), first.Member("values").ObjectId());
  const ClassObject& at = g.Deref(second.AsClass().Member("at")).AsClass();
  EXPECT_EQ(at.Member("x").AsInt32(), 4);
  EXPECT_EQ(at.Member("y").AsSingle(), 0.25f);
  const ArrayObject& all = g.Deref(first.Member("all")).AsArray();
  ASSERT_EQ(all.values.size(), 3u);
  EXPECT_EQ(all.values[0].ObjectId(), g.RootId());
  EXPECT_TRUE(all.values[1].IsNull());
  EXPECT_EQ(all.values[2].ObjectId(), second.id);
  const ArrayObject& values = g.Deref(first.Member("values")).AsArray();
  ASSERT_EQ(values.values.size(), 2u);
  // 2^40 does not fit in 32 bits, so reading only the low half would give 0.
  EXPECT_EQ(values.values[1].AsInt64(), 1LL << 40);
  EXPECT_EQ(g.Libraries().at(first.metadata->libraryId), kLib);
}

TEST(Reader, IgnoresWhatFollowsMessageEnd) {
  std::vector<uint8_t> bytes = ValidStream();
  size_t end = bytes.size();
  bytes.resize(end + 1000, 0);
  bytes.push_back(0x63);  // not even zeros: still ignored
  Graph g = Read(bytes);
  EXPECT_EQ(g.EndOffset(), end);
}

TEST(Reader, RejectsEveryTruncation) {
  std::vector<uint8_t> bytes = ValidStream();
  // The loop stops short of the full length, so each prefix lacks at least the final MessageEnd
  // byte, and even one that ends between two records must be refused.
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(Read(cut), FormatError) << "prefix of " << n << " bytes";
  }
}

TEST(Reader, AcceptsUntypedMembersAndMemberPrimitiveTyped) {
  StreamBuilder b;
  // Record 3 gives member names but no types, so each value has to be a record that states its own
  // type. The closing I32(2) is the library id.
  b.Header().Library(2).U8(3).I32(1).Str("Loose").I32(3).Str("a").Str("b").Str("c").I32(2);
  b.U8(8).U8(8).I32(42);       // MemberPrimitiveTyped Int32
  b.U8(6).I32(3).Str("text");  // string inline
  b.U8(8).U8(5).Str("12.50");  // Decimal travels as text
  b.End();
  Graph g = Read(b.bytes);
  const ClassObject& c = g.Root().AsClass();
  EXPECT_FALSE(c.metadata->hasTypeInfo);
  EXPECT_EQ(c.Member("a").AsInt32(), 42);
  EXPECT_EQ(c.Member("b").AsString(), "text");
  EXPECT_EQ(c.Member("c").AsDecimal(), "12.50");
  // An Int32 is not widened on request: a mismatched accessor and an unknown member name both
  // throw instead of giving a default.
  EXPECT_THROW(c.Member("a").AsInt64(), FormatError);
  EXPECT_THROW(c.Member("missing"), FormatError);
}

TEST(Reader, ReadsArraysWithOffsetsAndStringArrays) {
  StreamBuilder b;
  b.Header().U8(17).I32(1).I32(3).U8(6).I32(2).Str("x").U8(10).Reference(2);
  // Kind 5 is rectangular with offsets: lengths 1 and 2, then lower bounds 5 and -1. The bounds
  // shift the indices but not the count, so 1 * 2 = 2 elements follow.
  b.U8(7).I32(3).U8(5).I32(2).I32(1).I32(2).I32(5).I32(-1).U8(0).U8(
      7);  // Int16[1..1, -1..0] at rank 2
  b.U8(0x34).U8(0x12).U8(0xFF).U8(0xFF);
  b.End();
  // Byte 0 is the header's record type and byte 1 the low byte of the root id, so the string array
  // with id 1 becomes the root.
  b.bytes[1] = 1;
  Graph g = Read(b.bytes);
  const ArrayObject& strings = g.Root().AsArray();
  ASSERT_EQ(strings.values.size(), 3u);
  EXPECT_EQ(strings.values[0].AsString(), "x");
  EXPECT_TRUE(strings.values[1].IsNull());
  EXPECT_EQ(strings.values[2].AsString(), "x");
  const ArrayObject& shorts = g.Get(3).AsArray();
  EXPECT_EQ(shorts.lowerBounds, (std::vector<int32_t>{5, -1}));
  EXPECT_EQ(shorts.values[0].AsInt16(), 0x1234);
  EXPECT_EQ(shorts.values[1].AsInt16(), -1);
}

struct Malformed {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* messagePart;
};

std::vector<Malformed> MalformedCases() {
  std::vector<Malformed> cases;
  // Copies the bytes, because most builders passed in are temporaries that end with their
  // statement. Several cases stop without End(), since the reader should refuse them earlier; the
  // message part tells that refusal from a plain truncation.
  auto add = [&](const char* name, const StreamBuilder& b, const char* part) {
    cases.push_back({name, b.bytes, part});
  };
  add("empty", StreamBuilder{}, "truncated");
  add("not a header", StreamBuilder{}.U8(5), "not an NRBF stream");
  add("wrong version", StreamBuilder{}.U8(0).I32(1).I32(-1).I32(2).I32(0), "version");
  add("no root", StreamBuilder{}.Header().Library(2).End(), "root object");
  add("dangling reference", StreamBuilder{}.Header().Library(2).ObjectHolder(1).Reference(7).End(),
      "missing object 7");
  add("duplicate id",
      StreamBuilder{}.Header().Library(2).ObjectHolder(1).Reference(1).U8(6).I32(1).Str("x").End(),
      "duplicate object id 1");
  add("duplicate library", StreamBuilder{}.Header().Library(2).Library(2), "duplicate library");
  add("undeclared library", StreamBuilder{}.Header().ObjectHolder(1, "H", 9), "undeclared library");
  // Value record -2 refers to itself. A value is part of its holder, so such a loop has no finite
  // layout, whereas a loop between objects alone is legal.
  add("self cycle through a value record",
      StreamBuilder{}.Header().Library(2).ObjectHolder(1).ObjectHolder(-2, "V").Reference(-2).End(),
      "cycle through value record -2");
  // Here -2 refers to object 3, whose member refers back to -2: passing through an ordinary object
  // does not make the loop legal.
  add("cycle through a value record and an object",
      StreamBuilder{}
          .Header()
          .Library(2)
          .ObjectHolder(1)
          .ObjectHolder(-2, "V")
          .Reference(3)
          .U8(1)
          .I32(3)
          .I32(1)
          .Reference(-2)
          .End(),
      "cycle through value record -2");
  add("unknown record type", StreamBuilder{}.Header().U8(0x63), "record type 99");
  add("method call record", StreamBuilder{}.Header().U8(21), "MethodCall");
  add("reference at top level", StreamBuilder{}.Header().Reference(1), "not allowed at top level");
  add("null run in a member", StreamBuilder{}.Header().Library(2).ObjectHolder(1).U8(13).U8(2),
      "in a class member");
  add("null run past the array",
      StreamBuilder{}.Header().U8(16).I32(1).I32(3).U8(10).U8(13).U8(3).End(),
      "overruns the array");
  add("zero null run", StreamBuilder{}.Header().U8(16).I32(1).I32(3).U8(14).I32(0),
      "invalid null run");
  add("negative array length", StreamBuilder{}.Header().U8(15).I32(1).I32(-5).U8(8),
      "negative array length");
  add("huge array length", StreamBuilder{}.Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8),
      "exceeds the limit");
  // 1000 Int64 values need 8000 bytes and only 4 follow, so the length can be refused before any
  // element is read.
  add("array longer than input", StreamBuilder{}.Header().U8(15).I32(1).I32(1000).U8(9).I32(0),
      "past the end");
  // 65536 * 65536 is 2^32, which wraps to 0 in 32-bit arithmetic, so the product has to be formed
  // in a wider type to be caught.
  add("huge rectangular array",
      StreamBuilder{}.Header().U8(7).I32(1).U8(2).I32(2).I32(1 << 16).I32(1 << 16).U8(2),
      "elements");
  add("bad rank", StreamBuilder{}.Header().U8(7).I32(1).U8(2).I32(0), "invalid array rank");
  add("single array of rank 2", StreamBuilder{}.Header().U8(7).I32(1).U8(0).I32(2), "rank 2");
  add("bad array kind", StreamBuilder{}.Header().U8(7).I32(1).U8(6), "BinaryArray kind");
  add("bad binary type",
      StreamBuilder{}.Header().Library(2).U8(5).I32(1).Str("C").I32(1).Str("m").U8(8),
      "invalid binary type");
  add("bad primitive type", StreamBuilder{}.Header().U8(15).I32(1).I32(1).U8(4),
      "invalid primitive type 4");
  add("string primitive array", StreamBuilder{}.Header().U8(15).I32(1).I32(1).U8(18),
      "invalid primitive type 18");
  add("negative member count", StreamBuilder{}.Header().Library(2).U8(5).I32(1).Str("C").I32(-1),
      "negative member count");
  add("member count past the end",
      StreamBuilder{}.Header().Library(2).U8(5).I32(1).Str("C").I32(100000), "past the end");
  add("string length past the end", StreamBuilder{}.Header().U8(6).I32(1).U8(50).Raw("short"),
      "truncated");
  // Each byte carries seven bits: four FF bytes give 2^28 - 1 and the fifth adds 8 * 2^28 = 2^31,
  // which no signed 32-bit length can hold.
  add("length prefix over 2^31",
      StreamBuilder{}.Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x08),
      "exceeds 2^31-1");
  add("length prefix of six bytes",
      StreamBuilder{}.Header().U8(6).I32(1).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x00),
      "exceeds 2^31-1");
  // The prefix decodes to 1 + 2^21 = 2097153 bytes, a well-formed length that is refused for its
  // size although no text follows.
  add("string over the limit",
      StreamBuilder{}.Header().U8(6).I32(1).U8(0x81).U8(0x80).U8(0x80).U8(0x01),
      "exceeds the limit");
  // C0 80 is an overlong form of code point 0, which strict UTF-8 forbids; the next case encodes
  // U+D800, a lone surrogate.
  add("invalid UTF-8", StreamBuilder{}.Header().U8(6).I32(1).U8(2).U8(0xC0).U8(0x80).End(),
      "UTF-8");
  add("surrogate in UTF-8",
      StreamBuilder{}.Header().U8(6).I32(1).U8(3).U8(0xED).U8(0xA0).U8(0x80).End(), "UTF-8");
  add("ClassWithId without metadata", StreamBuilder{}.Header().U8(1).I32(1).I32(5),
      "unknown class metadata 5");
  add("object id 0", StreamBuilder{}.Header().U8(6).I32(0).Str("x"), "is 0");
  add("reference to 0", StreamBuilder{}.Header().Library(2).ObjectHolder(1).Reference(0),
      "object id 0");
  add("no MessageEnd", StreamBuilder{}.Header().U8(6).I32(1).Str("x"), "truncated");
  // Records 2 to 199 nest inside object 1, which makes 199 levels. The depth check has to fire
  // long before the input runs out, so the chain is left open.
  StreamBuilder bomb;
  bomb.Header().Library(2).ObjectHolder(1);
  for (int i = 2; i < 200; ++i) bomb.U8(1).I32(i).I32(1);  // each a Holder whose value is the next
  add("depth bomb", bomb, "nested deeper than 64");
  return cases;
}

TEST(Reader, RejectsMalformedStreamsWithAClearMessage) {
  for (const Malformed& c : MalformedCases()) {
    try {
      Read(c.bytes);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos)
          << c.name << ": message was \"" << e.what() << "\"";
    }
  }
}

TEST(Reader, EnforcesTheDecodedSizeLimitOnNullRuns) {
  // 20 bytes that would expand to a million slots.
  StreamBuilder b;
  // A null run takes five bytes whatever its count, so the input length says nothing about the
  // memory needed. With 2^20 slots, the small limit allows one byte per slot and the roomy one
  // 256.
  b.Header().U8(16).I32(1).I32(1 << 20).U8(14).I32(1 << 20).End();
  Limits small;
  small.maxDecodedBytes = 1 << 20;
  EXPECT_THROW(Read(b.bytes, small), FormatError);
  Limits roomy;
  roomy.maxDecodedBytes = 256u << 20;
  EXPECT_EQ(Read(b.bytes, roomy).Root().AsArray().values.size(), 1u << 20);
}

TEST(Reader, DepthLimitIsConfigurable) {
  StreamBuilder b;
  b.Header().Library(2).ObjectHolder(1);
  // Holders 1 to 9 nest in one another, too deep for a limit of 5 but within the default. The null
  // that closes the chain is not an object, hence the count of 9.
  for (int i = 2; i < 10; ++i) b.U8(1).I32(i).I32(1);
  b.U8(10).End();
  Limits shallow;
  shallow.maxDepth = 5;
  EXPECT_THROW(Read(b.bytes, shallow), FormatError);
  EXPECT_EQ(Read(b.bytes).Objects().size(), 9u);
}

}  // namespace
}  // namespace kt::nrbf
