// The writer and the reader agree on every limit: a stream right at a limit is written and read,
// one unit over it the writer refuses to write and the reader refuses to read.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/nrbf/reader.h"
#include "platform/nrbf/writer.h"

namespace kt::nrbf {
namespace {

const std::string kLib = "Lib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Raises the limits set here far above what the cases below use, so that a test can lower one of
// them and know that this one alone decides the outcome. The rank and depth ceilings of 1000 dwarf
// the largest figures tried, 3 and 10.
Limits Unlimited() {
  Limits l;
  l.maxDepth = 1000;
  l.maxStringBytes = std::numeric_limits<int32_t>::max();
  l.maxArrayLength = std::numeric_limits<int32_t>::max();
  l.maxDecodedBytes = std::numeric_limits<size_t>::max() / 2;
  l.maxRank = 1000;
  return l;
}

// A value record that nests `depth` levels of itself.
const ClassLayout kNode{"Node", kLib, {MemberSpec::Class("next", "Node", kLib)}};
// Each call fills the single member of its record with the next record, and depth 0 fills the
// innermost one with null, so WriteNodes(w, 2) gives Node{Node{null}}. The caller must be at a
// member that expects a Node.
void WriteNodes(Writer& w, int depth) {
  if (depth == 0) {
    w.Null();
    return;
  }
  w.BeginValue(kNode);
  WriteNodes(w, depth - 1);
  w.EndClass();
}

// Something of every kind the save writes: class records with and without their metadata,
// value records, strings, an object named twice, primitive, class and rectangular arrays with
// a run of empty slots, and a second library.
const ClassLayout kItem{
    "Item", kLib, {MemberSpec::String("name"), MemberSpec::Primitive("n", PrimitiveType::INT32)}};
const ClassLayout kRoot{
    "Root",
    kLib,
    {MemberSpec::Class("first", "Item", kLib), MemberSpec::Class("again", "Item", kLib),
     MemberSpec::SystemClass("items", "Item[]"),
     MemberSpec::PrimitiveArray("ints", PrimitiveType::INT32),
     MemberSpec::SystemClass("grid", "System.Single[,]"), MemberSpec::Class("node", "Node", kLib),
     MemberSpec::Class("other", "Other", "Other, Version=1.0.0.0")}};
const ClassLayout kOther{"Other", "Other, Version=1.0.0.0", {MemberSpec::String("text")}};

void WriteSample(Writer& w) {
  // Only the addresses matter: KeyOf takes each variable as the identity of one object, so two
  // variables with the same value still name two objects.
  static const int root = 0, items = 0, ints = 0, grid = 0, other = 0;
  static const int item[3] = {};
  // The returned callback holds i by copy, because the parameter is gone by the time the writer
  // calls it.
  auto writeItem = [](int i) {
    return [i](Writer& x) {
      x.BeginClass(kItem);
      x.String("item " + std::to_string(i));
      x.Int32(i);
      x.EndClass();
    };
  };
  w.WriteStream(KeyOf(&root), [&](Writer& o) {
    o.BeginClass(kRoot);
    o.Reference(KeyOf(&item[0]), writeItem(0));
    o.Reference(KeyOf(&item[0]), writeItem(0));
    o.Reference(KeyOf(&items), [&](Writer& a) {
      // One item, 298 nulls and one item fill the 300 slots. A run of 298 is over 255, the most
      // that a one-byte null count can hold, so the form with a 32-bit count is needed.
      a.BeginClassArray("Item", kLib, 300);
      a.Reference(KeyOf(&item[1]), writeItem(1));
      for (int i = 0; i < 298; ++i) a.Null();
      a.Reference(KeyOf(&item[2]), writeItem(2));
      a.EndArray();
    });
    o.Reference(KeyOf(&ints), [](Writer& a) {
      const int32_t values[] = {1, 2, 3, 4, 5};
      a.Int32Array(values);
    });
    o.Reference(KeyOf(&grid), [](Writer& a) {
      const int32_t lengths[] = {2, 3};
      const float values[6] = {};
      a.SingleRectangular(lengths, values);
    });
    WriteNodes(o, 2);
    o.Reference(KeyOf(&other), [](Writer& x) {
      x.BeginClass(kOther);
      x.String("x");
      x.EndClass();
    });
    o.EndClass();
  });
}

struct LimitCase {
  const char* name;
  std::function<void(Writer&)> write;
  // Puts a figure into the one limit under test and leaves the others as they were.
  std::function<void(Limits&, size_t)> set;
  size_t figure;  // the smallest limit the stream keeps; 0: the decoded size the reader counts
};

// Writes into a fresh stream and copies the bytes out before that stream is destroyed. A
// LimitError from the writer passes through to the caller, which is what the refusal check relies
// on.
std::vector<uint8_t> WriteWith(const LimitCase& c, const Limits& limits) {
  MemoryStream s;
  WriterOptions options;
  options.limits = limits;
  Writer w(s, options);
  c.write(w);
  return {s.Data().begin(), s.Data().end()};
}

TEST(Limits, TheWriterRefusesExactlyWhatTheReaderRefuses) {
  static const int root = 0, array = 0;
  const ClassLayout holder{
      "Holder", kLib, {MemberSpec::String("text"), MemberSpec::Class("node", "Node", kLib)}};
  // Far longer than the library and member names in the same stream, so at a limit of 4999 this
  // text alone is over it.
  const std::string text(5000, 'x');
  const LimitCase cases[] = {
      {"string bytes",
       [&](Writer& w) {
         w.WriteStream(KeyOf(&root), [&](Writer& o) {
           o.BeginClass(holder);
           o.String(text);
           o.Null();
           o.EndClass();
         });
       },
       [](Limits& l, size_t n) { l.maxStringBytes = n; }, text.size()},
      {"array length",
       [](Writer& w) {
         w.WriteStream(KeyOf(&array),
                       [](Writer& o) { o.Int32Array(std::vector<int32_t>(777, 9)); });
       },
       [](Limits& l, size_t n) { l.maxArrayLength = n; }, 777},
      {"class array length",
       [](Writer& w) {
         w.WriteStream(KeyOf(&array), [](Writer& o) {
           o.BeginClassArray("Item", kLib, 600);
           for (int i = 0; i < 600; ++i) o.Null();
           o.EndArray();
         });
       },
       [](Limits& l, size_t n) { l.maxArrayLength = n; }, 600},
      {"rectangular elements",
       [](Writer& w) {
         w.WriteStream(KeyOf(&array), [](Writer& o) {
           // Neither 7 nor 30 comes near the limit, only their product 210 does, so a limit of 209
           // is broken only when elements are counted across both dimensions.
           const int32_t lengths[] = {7, 30};
           o.Int32Rectangular(lengths, std::vector<int32_t>(210, 1));
         });
       },
       [](Limits& l, size_t n) { l.maxArrayLength = n; }, 210},
      {"rank",
       [](Writer& w) {
         w.WriteStream(KeyOf(&array), [](Writer& o) {
           const int32_t lengths[] = {2, 2, 2};
           o.Int32Rectangular(lengths, std::vector<int32_t>(8, 1));
         });
       },
       [](Limits& l, size_t n) { l.maxRank = n; }, 3},
      {"depth",
       [&](Writer& w) {
         w.WriteStream(KeyOf(&root), [&](Writer& o) {
           o.BeginClass(holder);
           o.String("inline string at depth 2");
           WriteNodes(o, 9);  // the holder at 1, nodes at 2 to 10
           o.EndClass();
         });
       },
       [](Limits& l, size_t n) { l.maxDepth = n; }, 10},
      {"decoded size", WriteSample, [](Limits& l, size_t n) { l.maxDecodedBytes = n; }, 0},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStream free;
    WriterOptions unlimitedOptions;
    unlimitedOptions.limits = Unlimited();
    Writer unlimitedWriter(free, unlimitedOptions);
    c.write(unlimitedWriter);
    const std::vector<uint8_t> bytes(free.Data().begin(), free.Data().end());
    const Graph graph = Read(bytes, Unlimited());
    // The last case depends on this equality: its figure comes from the reader's count and is then
    // imposed on the writer.
    EXPECT_EQ(unlimitedWriter.DecodedBytes(), graph.DecodedBytes())
        << "the writer counts what the reader counts";
    const size_t figure = c.figure != 0 ? c.figure : graph.DecodedBytes();

    Limits at = Unlimited();
    c.set(at, figure);
    // A limit may only admit or refuse a stream, so running right at it must not change a single
    // byte.
    EXPECT_EQ(WriteWith(c, at), bytes);
    EXPECT_NO_THROW(Read(bytes, at));

    Limits below = Unlimited();
    // One unit less, such as 776 for the array of 777, must stop both sides, each with its own
    // exception type.
    c.set(below, figure - 1);
    EXPECT_THROW(WriteWith(c, below), LimitError);
    EXPECT_THROW(Read(bytes, below), FormatError);
  }
}

TEST(Limits, TheRefusalSaysWhatIsTooLarge) {
  static const int array = 0;
  Limits small;
  small.maxArrayLength = 10;
  MemoryStream s;
  WriterOptions options;
  options.limits = small;
  Writer w(s, options);
  try {
    w.WriteStream(KeyOf(&array), [](Writer& o) { o.Int32Array(std::vector<int32_t>(11, 0)); });
    // FAIL records the failure and returns from the test, so the handler below sees only what the
    // writer throws.
    FAIL() << "an array over the limit was written";
  } catch (const LimitError& e) {
    EXPECT_NE(std::string(e.what()).find("11 elements exceeds the reader's limit of 10"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace kt::nrbf
