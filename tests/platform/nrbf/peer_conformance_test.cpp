// Checks the NRBF reader and writer against the platform's reference
// serializer, run under Mono through the C# peer in tests/peer/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../peer/mono_peer.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/writer.h"

namespace kt::nrbf {
namespace {

namespace fs = std::filesystem;

// The peer is built as NrbfPeer.exe and this name goes into the stream for its types, so a
// different name would break both the field check and the byte comparison.
const std::string kLibrary = "NrbfPeer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kMscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The argument gets its own inner brackets because an assembly-qualified name contains commas,
// which would otherwise read as separators between type arguments.
std::string ListOf(const std::string& qualified) {
  return "System.Collections.Generic.List`1[[" + qualified + "]]";
}

// Two steps up from the directory of this source lead to tests, where peer lies. If the compiler
// was given a relative path, the result depends on the working directory; the environment variable
// replaces it altogether.
fs::path PeerSource() {
  if (const char* env = std::getenv("KT_NRBF_PEER_SOURCE")) return env;
  return fs::path(__FILE__).parent_path() / ".." / ".." / "peer" / "nrbf_peer.cs";
}

// Binary mode and unformatted iteration keep every byte. A file that cannot be opened gives an
// empty vector rather than an error, so callers check the peer's exit code first.
std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string ReadText(const fs::path& p) {
  std::ifstream f(p);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The sample graph of the peer, written through our writer the way the
// reference serializer lays it out.
MemoryStream WriteSample() {
  // The writer calls below carry no member names, so the order in each layout is what ties a value
  // to its field; moving a member here means moving its call too. An enum travels as a value
  // record with the one field value__.
  const ClassLayout colour{
      "Colour", kLibrary, {MemberSpec::Primitive("value__", PrimitiveType::INT32)}};
  const ClassLayout item{
      "Item",
      kLibrary,
      {MemberSpec::Primitive("id", PrimitiveType::INT32), MemberSpec::String("label"),
       MemberSpec::Class("colour", "Colour", kLibrary)}};
  const std::string boolList = ListOf("System.Boolean, " + kMscorlib);
  const std::string intList = ListOf("System.Int32, " + kMscorlib);
  const std::string itemList = ListOf("Item, " + kLibrary);
  auto listLayout = [](const std::string& name, MemberSpec items) {
    return ClassLayout{name,
                       "",
                       {std::move(items), MemberSpec::Primitive("_size", PrimitiveType::INT32),
                        MemberSpec::Primitive("_version", PrimitiveType::INT32)}};
  };
  const ClassLayout boolListLayout =
      listLayout(boolList, MemberSpec::PrimitiveArray("_items", PrimitiveType::BOOLEAN));
  const ClassLayout intListLayout =
      listLayout(intList, MemberSpec::PrimitiveArray("_items", PrimitiveType::INT32));
  const ClassLayout itemListLayout =
      listLayout(itemList, MemberSpec::Class("_items", "Item[]", kLibrary));
  const ClassLayout inner{"Sample+Inner",
                          kLibrary,
                          {MemberSpec::Primitive("count", PrimitiveType::INT32),
                           MemberSpec::SystemClass("flags", boolList)}};
  const ClassLayout sample{"Sample",
                           kLibrary,
                           {MemberSpec::Primitive("number", PrimitiveType::INT32),
                            MemberSpec::Primitive("big", PrimitiveType::INT64),
                            MemberSpec::Primitive("ratio", PrimitiveType::SINGLE),
                            MemberSpec::Primitive("flag", PrimitiveType::BOOLEAN),
                            MemberSpec::String("title"),
                            MemberSpec::String("missing"),
                            MemberSpec::String("same1"),
                            MemberSpec::String("same2"),
                            MemberSpec::Class("inner", "Sample+Inner", kLibrary),
                            MemberSpec::Class("colour", "Colour", kLibrary),
                            MemberSpec::SystemClass("ints", intList),
                            MemberSpec::SystemClass("bools", boolList),
                            MemberSpec::SystemClass("items", itemList),
                            MemberSpec::Class("favourite", "Item", kLibrary),
                            MemberSpec::Class("nobody", "Item", kLibrary),
                            MemberSpec::PrimitiveArray("prices", PrimitiveType::INT32),
                            MemberSpec::PrimitiveArray("raw", PrimitiveType::BYTE),
                            MemberSpec::SystemClass("grid", "System.Single[,]"),
                            MemberSpec::SystemClass("counts", "System.Int32[,]"),
                            MemberSpec::Class("sparse", "Item[]", kLibrary)}};

  // Identities stand in for the C# objects; equal literals are one instance there.
  static const int root = 0, shared = 0, innerFlags = 0, innerFlagsItems = 0, ints = 0,
                   intsItems = 0, bools = 0, emptyBools = 0, items = 0, itemsArray = 0, a = 0,
                   b = 0, prices = 0, raw = 0, grid = 0, counts = 0, sparse = 0;
  // Four slots for a list of three: the backing array is written whole, and the last false is an
  // unused slot.
  static const bool flags[] = {true, false, true, false};
  static const int32_t intValues[] = {1, 2, 3, 4, 5, 0, 0, 0};
  static const int32_t priceValues[] = {4, 4, 6, 8, 7};
  static const uint8_t rawValues[] = {0, 1, 254, 255};
  static const int32_t gridLengths[] = {2, 3}, countLengths[] = {3, 2};
  // Values run row by row: element [1,0] of the 2 by 3 grid is at index 1 * 3 + 0 = 3, which holds
  // 10.5.
  static const float gridValues[] = {0.5f, 1.5f, 2.5f, 10.5f, 11.5f, 12.5f};
  static const int32_t countValues[] = {0, 1, 100, 101, 200, 201};

  auto writeColour = [&](Writer& w, int32_t v) {
    w.BeginValue(colour);
    w.Int32(v);
    w.EndClass();
  };
  // A null label needs an explicit Null, since leaving the call out would put the colour in the
  // label's place.
  auto writeItem = [&](Writer& w, int32_t id, const char* label, int32_t c) {
    w.BeginClass(item);
    w.Int32(id);
    if (label != nullptr) {
      w.String(label);
    } else {
      w.Null();
    }
    writeColour(w, c);
    w.EndClass();
  };

  // Queued writers run after the callback that named them has returned.
  auto writeA = [&](Writer& x) { writeItem(x, 1, "first", 1); };
  auto writeB = [&](Writer& x) { writeItem(x, 2, nullptr, 2); };

  MemoryStream stream;
  Writer w(stream);
  w.WriteStream(KeyOf(&root), [&](Writer& o) {
    o.BeginClass(sample);
    o.Int32(-123456);
    // This is 2^53 + 1, the first positive integer a double cannot hold, so a detour through
    // floating point would show up.
    o.Int64(9007199254740993LL);
    o.Single(0.1f);
    o.Boolean(true);
    // 14 characters but 17 bytes in UTF-8, the accented letter taking two and the star three, so a
    // length prefix that counted characters would be wrong.
    o.String("Grand \xC3\xA9toile \xE2\x98\x85");
    o.Null();
    // Equal text alone is not identity: the common key ties the two members to one string object,
    // which ExpectSample checks by comparing their ids.
    o.String("shared", KeyOf(&shared));
    o.String("shared", KeyOf(&shared));
    // The value record sits inside the root and must be closed before the root's next member,
    // while the flags list in it goes through a key and has its body queued for later.
    o.BeginValue(inner);
    o.Int32(7);
    o.Reference(KeyOf(&innerFlags), [&](Writer& l) {
      l.BeginClass(boolListLayout);
      l.Reference(KeyOf(&innerFlagsItems), [&](Writer& x) { x.BooleanArray(flags); });
      l.Int32(3);
      l.Int32(3);
      l.EndClass();
    });
    o.EndClass();
    writeColour(o, -1);
    o.Reference(KeyOf(&ints), [&](Writer& l) {
      l.BeginClass(intListLayout);
      l.Reference(KeyOf(&intsItems), [&](Writer& x) { x.Int32Array(intValues); });
      l.Int32(5);
      l.Int32(5);
      l.EndClass();
    });
    o.Reference(KeyOf(&bools), [&](Writer& l) {
      l.BeginClass(boolListLayout);
      // An empty list still points at an array of length 0, not at null, so the zero-length case
      // goes through both writer and reader.
      l.Reference(KeyOf(&emptyBools), [&](Writer& x) { x.BooleanArray(std::span<const bool>()); });
      l.Int32(0);
      l.Int32(0);
      l.EndClass();
    });
    o.Reference(KeyOf(&items), [&](Writer& l) {
      l.BeginClass(itemListLayout);
      l.Reference(KeyOf(&itemsArray), [&](Writer& x) {
        x.BeginClassArray("Item", kLibrary, 4);
        x.Reference(KeyOf(&a), writeA);
        x.Reference(KeyOf(&b), writeB);
        x.Reference(KeyOf(&a), writeA);
        x.Null();
        x.EndArray();
      });
      l.Int32(3);
      l.Int32(3);
      l.EndClass();
    });
    // The root names b here before the queued body of the items list runs. Every place that names
    // b passes the same writeB, so the content does not depend on which one comes first.
    o.Reference(KeyOf(&b), writeB);
    o.Null();
    o.Reference(KeyOf(&prices), [&](Writer& x) { x.Int32Array(priceValues); });
    o.Reference(KeyOf(&raw), [&](Writer& x) { x.ByteArray(rawValues); });
    o.Reference(KeyOf(&grid), [&](Writer& x) { x.SingleRectangular(gridLengths, gridValues); });
    o.Reference(KeyOf(&counts), [&](Writer& x) { x.Int32Rectangular(countLengths, countValues); });
    o.Reference(KeyOf(&sparse), [&](Writer& x) {
      // Four items split the nulls into runs of 255 (slots 1 to 255), 1 (257), 256 (259 to 514)
      // and 299 (516 to 814). 255 is the largest run a one-byte count can hold and 256 the first
      // that needs the 32-bit count, so both sides of that boundary and a lone null are covered.
      x.BeginClassArray("Item", kLibrary, 815);
      for (int i = 0; i < 815; ++i) {
        if (i == 0 || i == 258) {
          x.Reference(KeyOf(&a), writeA);
        } else if (i == 256 || i == 515) {
          x.Reference(KeyOf(&b), writeB);
        } else {
          x.Null();
        }
      }
      x.EndArray();
    });
    o.EndClass();
  });
  return stream;
}

// Returns a copy of the whole backing array and puts the used count in size. The array can be
// longer, as with ints, where 8 slots hold 5 elements, so callers must not take entries past size
// for elements.
std::vector<Value> ListItems(const Graph& g, const Value& list, int32_t& size) {
  const ClassObject& c = g.Deref(list).AsClass();
  size = c.Member("_size").AsInt32();
  return g.Deref(c.Member("_items")).AsArray().values;
}

// Reads every field of the sample graph back through our reader.
void ExpectSample(const Graph& g) {
  const ClassObject& s = g.Root().AsClass();
  EXPECT_EQ(s.Name(), "Sample");
  EXPECT_EQ(s.metadata->libraryName, kLibrary);
  EXPECT_EQ(s.Member("number").AsInt32(), -123456);
  EXPECT_EQ(s.Member("big").AsInt64(), 9007199254740993LL);
  EXPECT_EQ(s.Member("ratio").AsSingle(), 0.1f);
  EXPECT_TRUE(s.Member("flag").AsBoolean());
  EXPECT_EQ(s.Member("title").AsString(), "Grand \xC3\xA9toile \xE2\x98\x85");
  EXPECT_TRUE(s.Member("missing").IsNull());
  EXPECT_EQ(s.Member("same1").AsString(), "shared");
  EXPECT_EQ(s.Member("same2").AsString(), "shared");
  EXPECT_EQ(s.Member("same1").ObjectId(), s.Member("same2").ObjectId());

  const Object& inner = g.Deref(s.Member("inner"));
  EXPECT_TRUE(inner.inlineRecord);
  EXPECT_LT(inner.id, 0);
  EXPECT_EQ(inner.AsClass().Name(), "Sample+Inner");
  EXPECT_EQ(inner.AsClass().Member("count").AsInt32(), 7);
  int32_t size = 0;
  auto flags = ListItems(g, inner.AsClass().Member("flags"), size);
  // ASSERT returns from ExpectSample at once, so the indexing below is not reached with a wrong
  // count.
  ASSERT_EQ(size, 3);
  EXPECT_TRUE(flags[0].AsBoolean());
  EXPECT_FALSE(flags[1].AsBoolean());
  EXPECT_TRUE(flags[2].AsBoolean());

  const ClassObject& colour = g.Deref(s.Member("colour")).AsClass();
  EXPECT_EQ(colour.Name(), "Colour");
  EXPECT_EQ(colour.Member("value__").AsInt32(), -1);

  auto ints = ListItems(g, s.Member("ints"), size);
  ASSERT_EQ(size, 5);
  EXPECT_EQ(ints.size(), 8u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ints[i].AsInt32(), i + 1);
  auto bools = ListItems(g, s.Member("bools"), size);
  EXPECT_EQ(size, 0);
  EXPECT_TRUE(bools.empty());

  auto items = ListItems(g, s.Member("items"), size);
  ASSERT_EQ(size, 3);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].ObjectId(), items[2].ObjectId());
  EXPECT_TRUE(items[3].IsNull());
  const ClassObject& a = g.Deref(items[0]).AsClass();
  EXPECT_EQ(a.Member("id").AsInt32(), 1);
  EXPECT_EQ(a.Member("label").AsString(), "first");
  EXPECT_EQ(g.Deref(a.Member("colour")).AsClass().Member("value__").AsInt32(), 1);
  EXPECT_EQ(s.Member("favourite").ObjectId(), items[1].ObjectId());
  const ClassObject& b = g.Deref(items[1]).AsClass();
  EXPECT_EQ(b.Member("id").AsInt32(), 2);
  EXPECT_TRUE(b.Member("label").IsNull());
  EXPECT_EQ(g.Deref(b.Member("colour")).AsClass().Member("value__").AsInt32(), 2);
  EXPECT_TRUE(s.Member("nobody").IsNull());

  const ArrayObject& prices = g.Deref(s.Member("prices")).AsArray();
  std::vector<int32_t> priceValues;
  for (const Value& v : prices.values) priceValues.push_back(v.AsInt32());
  EXPECT_EQ(priceValues, (std::vector<int32_t>{4, 4, 6, 8, 7}));
  const ArrayObject& raw = g.Deref(s.Member("raw")).AsArray();
  ASSERT_EQ(raw.values.size(), 4u);
  // 254 would come back as -2 if the byte were taken as signed.
  EXPECT_EQ(raw.values[2].AsByte(), 254);

  const ArrayObject& grid = g.Deref(s.Member("grid")).AsArray();
  EXPECT_EQ(grid.arrayType, BinaryArrayType::RECTANGULAR);
  EXPECT_EQ(grid.lengths, (std::vector<int32_t>{2, 3}));
  std::vector<float> gridValues;
  for (const Value& v : grid.values) gridValues.push_back(v.AsSingle());
  EXPECT_EQ(gridValues, (std::vector<float>{0.5f, 1.5f, 2.5f, 10.5f, 11.5f, 12.5f}));
  const ArrayObject& counts = g.Deref(s.Member("counts")).AsArray();
  EXPECT_EQ(counts.lengths, (std::vector<int32_t>{3, 2}));
  std::vector<int32_t> countValues;
  for (const Value& v : counts.values) countValues.push_back(v.AsInt32());
  EXPECT_EQ(countValues, (std::vector<int32_t>{0, 1, 100, 101, 200, 201}));

  const ArrayObject& sparse = g.Deref(s.Member("sparse")).AsArray();
  ASSERT_EQ(sparse.values.size(), 815u);
  for (size_t i = 0; i < sparse.values.size(); ++i) {
    const Value& v = sparse.values[i];
    if (i == 0 || i == 258) {
      // Compares ids rather than contents, so a second copy of the same item would not pass.
      EXPECT_EQ(v.ObjectId(), items[0].ObjectId()) << i;
    } else if (i == 256 || i == 515) {
      EXPECT_EQ(v.ObjectId(), items[1].ObjectId()) << i;
    } else {
      EXPECT_TRUE(v.IsNull()) << i;
    }
  }
}

// Builds the C# peer once for the whole suite and keeps its directory for the files that the tests
// exchange with it. SetUp runs before each test: it skips the test without Mono and fails it when
// the build failed, so the bodies can count on a compiled peer.
class PeerConformance : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!peer::MonoInstalled()) return;
    mono.Build(PeerSource(), "NrbfPeer.exe", "kt_nrbf_peer");
    dir = mono.dir;
  }
  // Also runs when Mono is absent and Build was not called, so Remove has to cope with a peer that
  // was not built.
  static void TearDownTestSuite() { mono.Remove(); }
  void SetUp() override {
    if (!peer::MonoInstalled())
      GTEST_SKIP() << "mono and mcs not installed; peer conformance not checked";
    ASSERT_TRUE(mono.built) << "the C# peer did not compile:\n" << mono.BuildLog();
  }
  // One file serves as both output arguments of Run. Callers take 0 as success and otherwise print
  // a file's text to explain the failure.
  static int Peer(const std::string& args, const fs::path& output) {
    return mono.Run(args, output, output);
  }

  static inline peer::MonoPeer mono;
  static inline fs::path dir;
};

TEST_F(PeerConformance, ReaderReadsEveryFieldTheReferenceWrites) {
  ASSERT_EQ(Peer("write " + (dir / "ref.bin").string(), dir / "write.log"), 0)
      << ReadText(dir / "write.log");
  std::vector<uint8_t> bytes = ReadBytes(dir / "ref.bin");
  Graph g = Read(bytes);
  ExpectSample(g);
  EXPECT_LT(g.EndOffset(), bytes.size()) << "the reference buffer has trailing zeros";
}

TEST_F(PeerConformance, ReferenceReadsWhatTheWriterWrites) {
  MemoryStream stream = WriteSample();
  {
    // The inner block destroys the stream, which flushes and closes the file before the peer opens
    // it.
    std::ofstream f(dir / "ours.bin", std::ios::binary);
    // The whole capacity goes out, not just the used part, so the file has a trailing area like
    // the reference's own.
    f.write(reinterpret_cast<const char*>(stream.Buffer().data()),
            static_cast<std::streamsize>(stream.Capacity()));
  }
  ASSERT_EQ(Peer("dump " + (dir / "ours.bin").string(), dir / "ours.txt"), 0)
      << ReadText(dir / "ours.txt");
  ASSERT_EQ(Peer("expected", dir / "expected.txt"), 0);
  EXPECT_EQ(ReadText(dir / "ours.txt"), ReadText(dir / "expected.txt"));
}

TEST_F(PeerConformance, WriterMatchesTheReferenceByteForByte) {
  ASSERT_EQ(Peer("write " + (dir / "ref.bin").string(), dir / "write.log"), 0)
      << ReadText(dir / "write.log");
  std::vector<uint8_t> reference = ReadBytes(dir / "ref.bin");
  MemoryStream stream = WriteSample();
  std::vector<uint8_t> ours(stream.Buffer().begin(), stream.Buffer().end());
  ASSERT_EQ(ours.size(), reference.size()) << "buffer capacity differs";
  // An element-wise loop names the first differing offset and stops there, where comparing whole
  // vectors would not point at the place.
  for (size_t i = 0; i < ours.size(); ++i) {
    ASSERT_EQ(ours[i], reference[i]) << "first difference at offset " << i;
  }
}

// Uses no fixture, so it runs without Mono too. The temporary stream lives until the end of the
// full expression, so its data outlasts the checks.
TEST(PeerSample, WriterOutputReadsBackWithEveryField) { ExpectSample(Read(WriteSample().Data())); }

}  // namespace
}  // namespace kt::nrbf
