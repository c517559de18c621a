/*
 * Checks the platform services through their public calls: the disk, clock, log and notifier
 * implementations as well as the in-memory fakes used in their place. Tests that touch files use a
 * temporary directory and read it back directly, so a class cannot vouch for its own output. Time
 * is driven by advancing a fake clock and then polling, and events are gathered by callbacks into
 * vectors that are compared in order. Several expectations are exact values, such as tick counts,
 * random sequences and file bytes, so a change in format or algorithm fails here.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/fake_services.h"
#include "platform/real_services.h"

namespace kt {
namespace {
namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
class TempDir : public ::testing::Test {
 protected:
  // mkdtemp overwrites the XXXXXX in place, so it needs the string's own writable buffer, and dir
  // is taken from the string only afterwards. If creation fails, the assertion returns early, the
  // test body is skipped, and dir stays empty, leaving TearDown nothing to remove.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kt_services_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  // The error_code overload keeps a failed cleanup from throwing out of the fixture.
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string PathOf(const std::string& name) const { return (dir / name).string(); }
  // A missing file gives the same empty string as an empty file, so tests that care about the
  // difference must check existence separately.
  static std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Opening truncates, so a second call on the same path replaces the old text. Binary mode keeps
  // the bytes exactly as given.
  static void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
  }
  // Directory iteration order is unspecified; sorting makes the result comparable with a fixed
  // list.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir;
};

// ---- wall clock ----

TEST(SystemWallClock, ReadsLocalTimeInTicksSinceYearOne) {
  SystemWallClock clock;
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is the local offset in seconds east of UTC, so the expected value is local time
  // rather than UTC. At two hours ahead, 7200 seconds add 72,000,000,000 ticks.
  int64_t expected =
      kUnixEpochTicks + (static_cast<int64_t>(now) + local.tm_gmtoff) * kTicksPerSecond;
  int64_t ticks = clock.NowTicks();
  // The two clocks are read one after the other, so the check allows up to five seconds between
  // them instead of demanding equality.
  EXPECT_LT(std::llabs(ticks - expected), 5 * kTicksPerSecond);
  EXPECT_GT(ticks, FakeWallClock::kDefaultStart);  // after 2024-01-01
}

// A second is 10,000,000 ticks, so 1.5 seconds add 15,000,000 and -0.5 takes 5,000,000 away again.
// The fake clock may run backwards, and SetTicks replaces the time outright.
TEST(FakeWallClock, AdvancesBySeconds) {
  FakeWallClock clock;
  EXPECT_EQ(clock.NowTicks(), 638'396'640'000'000'000);
  clock.Advance(1.5);
  EXPECT_EQ(clock.NowTicks(), 638'396'640'015'000'000);
  clock.Advance(-0.5);
  EXPECT_EQ(clock.NowTicks(), 638'396'640'010'000'000);
  clock.SetTicks(7);
  EXPECT_EQ(clock.NowTicks(), 7);
}

// The clock has to clamp before converting to an integer. 9.3e11 seconds are 9.3e18 ticks, already
// above the int64_t limit of about 9.22e18, and casting such a double is undefined behaviour. The
// last two cases also demand exact ticks close to the limit, where doubles are 1024 apart, so the
// start value cannot take a detour through double.
TEST(FakeWallClock, StopsAtTheEndsOfItsRangeInsteadOfWrapping) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    const char* name;
    int64_t start;
    double seconds;
    int64_t want;
  } cases[] = {
      {"a second past the top", kMax - 10, 1, kMax},
      {"at the top already", kMax, 60, kMax},
      {"just past the top from 2024", FakeWallClock::kDefaultStart, 9.3e11, kMax},
      {"far past the top", FakeWallClock::kDefaultStart, 1e30, kMax},
      {"the largest finite number", 0, std::numeric_limits<double>::max(), kMax},
      {"a second below the bottom", kMin + 10, -1, kMin},
      {"far below the bottom", FakeWallClock::kDefaultStart, -1e30, kMin},
      {"to the top exactly", kMax - 10'000'000, 1, kMax},
      {"a second before the top", kMax - 20'000'000, 1, kMax - 10'000'000},
  };
  // A new clock per case, so a value clamped in one case does not become the start of the next.
  for (const Case& c : cases) {
    FakeWallClock clock(c.start);
    clock.Advance(c.seconds);
    EXPECT_EQ(clock.NowTicks(), c.want) << c.name;
  }
}

// ---- random ----

TEST(SeededRandom, FollowsTheXoshiroSequenceOfItsSeed) {
  // xoshiro256** seeded through splitmix64 with 42; replays depend on these never changing.
  SeededRandom r(42);
  EXPECT_EQ(r.NextU64(), 0x15780b2e0c2ec716ULL);
  EXPECT_EQ(r.NextU64(), 0x6104d9866d113a7eULL);
  EXPECT_EQ(r.NextU64(), 0xae17533239e499a1ULL);
  EXPECT_EQ(r.NextU64(), 0xecb8ad4703b360a1ULL);
  // A second generator restarts the sequence, which ties the integers to the raw values above:
  // they are those values modulo 100. 0x15780b2e0c2ec716 leaves 42, and the next three leave 2, 9
  // and 93. That the first result equals the seed is a coincidence.
  SeededRandom ints(42);
  EXPECT_EQ(ints.Range(0, 100), 42);
  EXPECT_EQ(ints.Range(0, 100), 2);
  EXPECT_EQ(ints.Range(0, 100), 9);
  EXPECT_EQ(ints.Range(0, 100), 93);
}

// Integer, float and key draws are interleaved, so two equal seeds must agree even when the kinds
// of draw are mixed. The floats are compared for exact equality.
TEST(SeededRandom, SameSeedGivesTheSameSequence) {
  SeededRandom a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    int x = a.Range(-1000, 1000);
    EXPECT_EQ(x, b.Range(-1000, 1000));
    float f = a.Range(0.0f, 10.0f);
    EXPECT_EQ(f, b.Range(0.0f, 10.0f));
    EXPECT_EQ(a.NewKey(), b.NewKey());
    // Once a difference is found the short circuit skips this draw, so c keeps step with a just up
    // to that point, which is enough to prove that the seeds differ.
    differs = differs || x != c.Range(-1000, 1000);
    c.Range(0.0f, 10.0f);
    c.NewKey();
  }
  EXPECT_TRUE(differs);
}

struct IntRange {
  int a, b;
};

// The range excludes its upper end: {-3, -1} may give -3 and -2, and {0, 1} can give nothing but
// 0.
TEST(SeededRandom, IntegersStayInTheHalfOpenRangeAndReachEveryValue) {
  const IntRange cases[] = {{0, 1}, {0, 2}, {-5, 5}, {10, 17}, {-3, -1}};
  SeededRandom r(3);
  for (const auto& c : cases) {
    std::set<int> seen;
    // The widest case has ten values, so 2000 draws missing one of them is practically impossible
    // unless the value cannot be reached.
    for (int i = 0; i < 2000; ++i) {
      int v = r.Range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
      seen.insert(v);
    }
    // The draws were already checked to lie inside the range, so a count of b - a distinct values
    // means that none was left out. For {-5, 5} that is 10.
    EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a) << c.a << ".." << c.b;
  }
}

// An empty or reversed integer range is not an error; it yields the first argument.
TEST(SeededRandom, IntegerEdgeCases) {
  SeededRandom r(5);
  EXPECT_EQ(r.Range(3, 3), 3);
  EXPECT_EQ(r.Range(5, 2), 5);
  // The width of this range is 2^32 - 1, which does not fit in an int, so a reduction that
  // computes b - a in int would overflow. Seeing both signs shows that the draws cover both
  // halves.
  const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    int v = r.Range(lo, hi);
    EXPECT_LT(v, hi);
    negative = negative || v < 0;
    positive = positive || v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(SeededRandom, IntegersAreEvenlySpread) {
  // Each of six values near 1/6 of the draws (a broken reduction, say one using few bits,
  // shows here).
  SeededRandom r(11);
  int counts[6] = {};
  const int n = 60000;
  for (int i = 0; i < n; ++i) ++counts[r.Range(0, 6)];
  // The expected count is 10000 and the tolerance 500. The standard deviation is about 91, so a
  // fair generator stays well inside, and the fixed seed makes the outcome the same on each run.
  for (int c : counts) EXPECT_NEAR(c, n / 6, n / 6 / 20);
}

// Unlike the integer overload, the float overload includes its upper end.
TEST(SeededRandom, FloatsStayInTheClosedRangeAndReachBothEnds) {
  SeededRandom r(9);
  // Two neighbouring floats: nearly every draw lands on an end, so both must appear.
  const float a = 1.0f, b = std::nextafter(1.0f, 2.0f);
  bool sawA = false, sawB = false;
  for (int i = 0; i < 1000; ++i) {
    float v = r.Range(a, b);
    ASSERT_TRUE(v == a || v == b) << v;
    sawA = sawA || v == a;
    sawB = sawB || v == b;
  }
  EXPECT_TRUE(sawA && sawB);

  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    float v = r.Range(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
    sum += v;
  }
  // The mean of an even spread over -2 to 3 is 0.5. With 10000 draws the average strays by about
  // 0.014, so 0.1 leaves ample room while still catching a skewed draw.
  EXPECT_NEAR(sum / 10000, 0.5, 0.1);
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
  for (int i = 0; i < 100; ++i) {
    // Reversed float ends still draw between the two values, whereas the integer overload returns
    // its first argument for a reversed range.
    float v = r.Range(5.0f, 1.0f);  // reversed ends
    ASSERT_GE(v, 1.0f);
    ASSERT_LE(v, 5.0f);
  }
}

// The set drops duplicates, so its size equals the number of draws only if all the keys differ.
TEST(SeededRandom, KeysNeverRepeat) {
  SeededRandom r(1);
  std::set<ShuffleKey> keys;
  for (int i = 0; i < 100000; ++i) keys.insert(r.NewKey());
  EXPECT_EQ(keys.size(), 100000u);
}

TEST(ScriptedRandom, ReturnsQueuedValuesThenFallsBackToTheSeed) {
  ScriptedRandom r(4);
  SeededRandom same(4);
  r.PushInt(7);
  r.PushFloat(0.25f);
  r.PushKey({1, 2});
  EXPECT_EQ(r.Range(3, 3), 3);  // an empty range takes nothing from the queue
  EXPECT_EQ(r.Range(0, 10), 7);
  EXPECT_EQ(r.Range(0.0f, 1.0f), 0.25f);
  EXPECT_EQ(r.NewKey(), (ShuffleKey{1, 2}));
  // The untouched generator gives the same first value here, so neither the queued results nor the
  // empty range above used up part of the seeded sequence.
  EXPECT_EQ(r.Range(0, 1000), same.Range(0, 1000));
  EXPECT_EQ(r.NewKey(), same.NewKey());
}

// A scripted value that the real generator could not produce is an error in the test's script, so
// it throws instead of being clamped. The float limit is inclusive, hence 1.5 rather than 1.0 for
// the failing value.
TEST(ScriptedRandom, RejectsQueuedValuesOutsideTheRange) {
  ScriptedRandom r;
  r.PushInt(10);
  EXPECT_THROW(r.Range(0, 10), std::out_of_range);  // b is excluded
  r.PushFloat(1.5f);
  EXPECT_THROW(r.Range(0.0f, 1.0f), std::out_of_range);
}

// ---- preferences ----

using FilePreferencesTest = TempDir;

// The keys contain characters that matter to a line-based key=value format. Without escaping the
// percent sign, "percent%41" would come back as "percentA"; a raw newline would split the entry in
// two.
TEST_F(FilePreferencesTest, ValuesSurviveARestart) {
  const std::pair<std::string, int> cases[] = {
      {"music", 1},
      {"tutorial.step", -1},
      {"with space", 0},
      {"eq=sign", 5},
      {"percent%41", 6},
      {"new\nline", 7},
      {"#hash", 8},
      {"\xc3\xbc"
       "ber",
       std::numeric_limits<int>::max()},
      {"", std::numeric_limits<int>::min()},
  };
  std::string path = PathOf("prefs.txt");
  {
    FilePreferences prefs(path);
    for (const auto& [key, value] : cases) prefs.SetInt(key, value);
    prefs.SetInt("gone", 3);
    prefs.DeleteKey("gone");
  }
  FilePreferences again(path);
  EXPECT_TRUE(again.LoadProblem().empty()) << again.LoadProblem();
  for (const auto& [key, value] : cases) {
    EXPECT_TRUE(again.HasKey(key)) << key;
    // The default of 42 is none of the stored values, so a lost key cannot pass for a stored one.
    EXPECT_EQ(again.GetInt(key, 42), value) << key;
  }
  EXPECT_FALSE(again.HasKey("gone"));
  EXPECT_EQ(again.GetInt("gone", 42), 42);
  EXPECT_EQ(Entries(), std::vector<std::string>{"prefs.txt"});  // no temporary file left behind
}

// One bad line discards the whole file: "ok=1" is dropped along with the broken line after it. The
// samples cover a missing separator, a value that is not a number, one too large for int, trailing
// characters, a missing value, bad or cut-off percent escapes and raw control bytes.
TEST_F(FilePreferencesTest, DamagedFileStartsEmptyAndIsRepairedByTheNextWrite) {
  const std::string damaged[] = {
      "garbage",
      "music=loud\n",
      "music=99999999999\n",
      "music=1x\n",
      "music=\n",
      "%ZZ=1\n",
      "a%4=1\n",
      "ok=1\nbroken line\n",
      std::string("\x00\x01\xff=1", 5),
  };
  for (const auto& text : damaged) {
    // The path is reused, so each round overwrites the file repaired in the round before.
    std::string path = PathOf("prefs.txt");
    WriteText(path, text);
    RecordingLog log;
    FilePreferences prefs(path, &log);
    EXPECT_FALSE(prefs.HasKey("music")) << text;
    EXPECT_FALSE(prefs.HasKey("ok")) << text;
    EXPECT_FALSE(prefs.LoadProblem().empty()) << text;
    EXPECT_TRUE(log.Has(LogType::WARNING, "damaged")) << text;
    prefs.SetInt("music", 2);
    // The first object is still alive here, so SetInt itself must have written the file; saving in
    // the destructor would be too late.
    FilePreferences again(path);
    EXPECT_TRUE(again.LoadProblem().empty()) << text;
    EXPECT_EQ(again.GetInt("music"), 2) << text;
  }
}

// A missing file is the normal first start, so unlike a damaged one it sets no load problem and
// logs nothing.
TEST_F(FilePreferencesTest, MissingFileStartsEmptyWithoutComplaint) {
  RecordingLog log;
  FilePreferences prefs(PathOf("none.txt"), &log);
  EXPECT_FALSE(prefs.HasKey("music"));
  EXPECT_EQ(prefs.GetInt("music", 9), 9);
  EXPECT_TRUE(prefs.LoadProblem().empty());
  EXPECT_TRUE(log.lines.empty());
}

// Using a regular file as a parent folder makes the write fail even for a user who may ignore
// permissions. The failure is not thrown: the value stays usable in memory and the log carries the
// error.
TEST_F(FilePreferencesTest, FailedWriteIsLoggedAndTheValueKept) {
  WriteText(PathOf("file"), "x");
  RecordingLog log;
  FilePreferences prefs(PathOf("file/prefs.txt"), &log);  // a file is no folder
  prefs.SetInt("music", 1);
  EXPECT_EQ(prefs.GetInt("music"), 1);
  EXPECT_TRUE(log.Has(LogType::ERROR, "preferences not saved"));
}

// ---- data directory ----

using DiskDataDirectoryTest = TempDir;

TEST(DataFileName, RejectsNamesThatLeaveTheDirectory) {
  const std::string bad[] = {
      "",
      "/",
      "..",
      "../x",
      "/../x",
      "a/../../x",
      "a/..",
      "a\\b",
      "..\\x",
      std::string("a\0b", 3),
      "//etc/passwd",
      "a//b",
      "./a",
      "a/",
      "a/./b",
  };
  // One leading slash is allowed and stripped. Stripping one from "//etc/passwd" would leave an
  // absolute path, and joining that to the directory would replace the directory altogether.
  // "a/.." is rejected although it does not climb out, and backslashes are refused even where they
  // are ordinary characters.
  for (const auto& name : bad) EXPECT_THROW(DataFileName(name), std::invalid_argument) << name;
  EXPECT_EQ(DataFileName("/save.bin"), "save.bin");
  EXPECT_EQ(DataFileName("backup.bin"), "backup.bin");
  EXPECT_EQ(DataFileName("/logs/a.txt"), "logs/a.txt");
}

// Reading, asking and deleting must check the name just as writing does, since each of them builds
// a path from it.
TEST_F(DiskDataDirectoryTest, EveryOperationRejectsEscapingNames) {
  DiskDataDirectory data(dir.string());
  for (const std::string name : {"../escape.bin", "/../escape.bin", "//tmp/escape.bin", "a\\b"}) {
    EXPECT_THROW(data.WriteAllText(name, "x"), std::invalid_argument) << name;
    EXPECT_THROW(data.ReadAllText(name), std::invalid_argument) << name;
    EXPECT_THROW(data.Exists(name), std::invalid_argument) << name;
    EXPECT_THROW(data.Delete(name), std::invalid_argument) << name;
  }
  // Looks beside the directory as well as in it, because a write through "../" would land in the
  // parent.
  EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.bin"));
  EXPECT_TRUE(Entries().empty());
}

TEST_F(DiskDataDirectoryTest, WritesReplacesReadsAndDeletes) {
  DiskDataDirectory data((dir / "nested" / "data").string());  // created when missing
  EXPECT_TRUE(fs::is_directory(dir / "nested" / "data"));
  EXPECT_FALSE(data.Exists("/save.bin"));
  EXPECT_EQ(data.ReadAllText("/save.bin"), std::nullopt);
  // The explicit length keeps the embedded zero byte. Together with the CR LF pair and the byte
  // 0xff, it shows up C-string handling, newline translation or decoding as text.
  std::string binary("a\0b\r\n\xff", 6);
  data.WriteAllText("/save.bin", "first");
  data.WriteAllText("/save.bin", binary);
  EXPECT_TRUE(data.Exists("save.bin"));  // the leading "/" names the same file
  EXPECT_EQ(data.ReadAllText("save.bin"), binary);
  // Reads the file without going through the class, so matching mistakes in writing and reading
  // cannot cancel out.
  EXPECT_EQ(ReadText(dir / "nested" / "data" / "save.bin"), binary);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir / "nested" / "data"))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"save.bin"});  // no temporary file left
  data.Delete("/save.bin");
  EXPECT_FALSE(data.Exists("/save.bin"));
  EXPECT_NO_THROW(data.Delete("/save.bin"));  // already gone
}

// A failed replacement must report the file by name, remove its temporary file and leave what was
// there before.
TEST_F(DiskDataDirectoryTest, FailedWriteThrowsAndKeepsNothingHalfWritten) {
  DiskDataDirectory data(dir.string());
  fs::create_directory(dir / "save.bin");  // a folder in the way: the rename must fail
  try {
    data.WriteAllText("/save.bin", "text");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("save.bin"), std::string::npos) << e.what();
  }
  // The one remaining entry is the folder made above; a leftover temporary file would appear as a
  // second name.
  EXPECT_EQ(Entries(), std::vector<std::string>{"save.bin"});
  EXPECT_EQ(data.ReadAllText("/save.bin"), std::nullopt);  // a folder is not a readable file
  EXPECT_FALSE(data.Exists("/save.bin"));
}

TEST_F(DiskDataDirectoryTest, ConstructorThrowsWhenTheDirectoryCannotBeMade) {
  WriteText(dir / "file", "x");
  EXPECT_THROW(DiskDataDirectory((dir / "file" / "data").string()), std::runtime_error);
}

// A refused write leaves the old contents and is not counted in writeCount. The last check runs
// with failWrites still set, so the name has to be validated before the simulated failure.
TEST(MemoryDataDirectory, SimulatesAFullDisk) {
  MemoryDataDirectory data;
  data.WriteAllText("/save.bin", "old");
  data.failWrites = true;
  EXPECT_THROW(data.WriteAllText("/save.bin", "new"), std::runtime_error);
  EXPECT_EQ(data.ReadAllText("save.bin"), "old");
  EXPECT_EQ(data.writeCount, 1);
  EXPECT_THROW(data.WriteAllText("../x", "new"), std::invalid_argument);
}

// ---- analytics ----

TEST(JsonEscape, EscapesWhatJsonRequiresAndKeepsUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"say \"hi\"", "say \\\"hi\\\""},
      {"back\\slash", "back\\\\slash"},
      {"a\nb\rc\td\be\ff", "a\\nb\\rc\\td\\be\\ff"},
      {std::string("\x01\x1f\x00", 3), "\\u0001\\u001f\\u0000"},
      {"\x7f/", "\x7f/"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xac", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xac"},
      {"bad\xff", "bad\xef\xbf\xbd"},                            // not UTF-8
      {"\xc3", "\xef\xbf\xbd"},                                  // cut short
      {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},                  // overlong
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // surrogate
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(JsonEscape(in), out) << in;
}

using JsonLinesAnalyticsTest = TempDir;

// The time is read from the clock at each event, so advancing one second raises ticks by
// 10,000,000. Names, keys and values are all escaped, and numbers given as text stay quoted.
TEST_F(JsonLinesAnalyticsTest, AppendsOneObjectPerEvent) {
  FakeWallClock clock;
  JsonLinesAnalytics analytics(PathOf("events.jsonl"), clock);
  analytics.Event("levelup", {{"level", "2"}});
  clock.Advance(1);
  analytics.Event("say \"x\"", {{"a\\b", "line\nnext"}, {"n", ""}});
  analytics.Event("empty", {});
  // The analytics object is still open, so the events must have reached the file without waiting
  // for its destructor.
  EXPECT_EQ(ReadText(dir / "events.jsonl"),
            "{\"event\":\"levelup\",\"params\":{\"level\":\"2\"},\"ticks\":638396640000000000}\n"
            "{\"event\":\"say \\\"x\\\"\",\"params\":{\"a\\\\b\":\"line\\nnext\",\"n\":\"\"},"
            "\"ticks\":638396640010000000}\n"
            "{\"event\":\"empty\",\"params\":{},\"ticks\":638396640010000000}\n");
}

// The parent folder is not created on demand, so both events fail. The warning appears for the
// first alone, which keeps a lasting fault from flooding the log.
TEST_F(JsonLinesAnalyticsTest, FailureIsLoggedOnceAndNeverThrows) {
  FakeWallClock clock;
  RecordingLog log;
  JsonLinesAnalytics analytics(PathOf("missing/events.jsonl"), clock, &log);
  EXPECT_NO_THROW(analytics.Event("a", {}));
  EXPECT_NO_THROW(analytics.Event("b", {}));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].type, LogType::WARNING);
}

// ---- log ----

using StreamLogTest = TempDir;

// The stream and the file receive the same text, with a stack trace on the lines after its
// message. Subscribers get the trace as a separate argument, empty for the other types.
TEST_F(StreamLogTest, WritesTypedLinesAndRaisesEveryOne) {
  std::ostringstream out;
  StreamLog log(out, PathOf("log.txt"));
  std::vector<std::string> heard;
  auto sub = log.onMessage.Subscribe([&](const std::string& m, const std::string& t, LogType type) {
    heard.push_back(std::string(LogTypeName(type)) + "|" + m + "|" + t);
  });
  log.Info("hello");
  log.Warning("careful");
  log.Error("broken");
  log.Exception("bad thing", "at Frame\nat Main");
  const char* expected =
      "[LOG] hello\n[WARNING] careful\n[ERROR] broken\n[EXCEPTION] bad thing\nat Frame\nat Main\n";
  EXPECT_EQ(out.str(), expected);
  EXPECT_EQ(ReadText(dir / "log.txt"), expected);
  EXPECT_EQ(heard, (std::vector<std::string>{"LOG|hello|", "WARNING|careful|", "ERROR|broken|",
                                             "EXCEPTION|bad thing|at Frame\nat Main"}));
}

// Has needs both the type and the text fragment to match, so the same fragment under another type
// is not found.
TEST(RecordingLog, RecordsAndRaises) {
  RecordingLog log;
  int raised = 0;
  auto sub =
      log.onMessage.Subscribe([&](const std::string&, const std::string&, LogType) { ++raised; });
  log.Error("disk full");
  log.Exception("oops", "trace");
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(log.Has(LogType::ERROR, "full"));
  EXPECT_FALSE(log.Has(LogType::WARNING, "full"));
  EXPECT_EQ(log.lines[1].stackTrace, "trace");
}

// ---- notifications ----

class SchedulerTest : public ::testing::Test {
 protected:
  SchedulerTest()
      : scheduler(clock, [this](const LocalNotification& n) { shown.push_back(n.title); }) {
    scheduler.RegisterChannel({"daily", "Daily", "Daily reminders", 3});
  }
  // The fire time is relative to the fake clock at the moment of the call, so 60 means 600,000,000
  // ticks from then. A negative offset gives a notification that is already overdue.
  LocalNotification At(const std::string& title, double secondsFromNow) {
    LocalNotification n;
    n.title = title;
    n.text = "text";
    n.fireTicks = clock.NowTicks() + static_cast<int64_t>(secondsFromNow * kTicksPerSecond);
    return n;
  }
  // The scheduler uses the clock and its callback writes to shown, so both are declared before it:
  // they are constructed earlier and destroyed later.
  FakeWallClock clock;
  std::vector<std::string> shown;
  LocalNotificationScheduler scheduler;
};

// At 59 seconds nothing shows, and at exactly 60 it does, so the due check includes equality.
// Later polls do not repeat it, and it stays in Displayed until cleared there.
TEST_F(SchedulerTest, ShowsEachNotificationOnceWhenItFallsDue) {
  int id = scheduler.Schedule(At("premiere", 60), "daily");
  scheduler.Poll();
  clock.Advance(59);
  scheduler.Poll();
  EXPECT_TRUE(shown.empty());
  clock.Advance(1);
  scheduler.Poll();
  scheduler.Poll();
  clock.Advance(1000);
  scheduler.Poll();
  EXPECT_EQ(shown, std::vector<std::string>{"premiere"});
  ASSERT_EQ(scheduler.Displayed().size(), 1u);
  EXPECT_EQ(scheduler.Displayed()[0].id, id);
  EXPECT_TRUE(scheduler.Pending().empty());
  scheduler.CancelAllDisplayed();
  EXPECT_TRUE(scheduler.Displayed().empty());
}

// The scheduling order differs from the fire order on purpose. "late" and "tie" share one fire
// time because the clock has not moved between them, and such ties keep the order in which they
// were scheduled.
TEST_F(SchedulerTest, ShowsDueNotificationsInFireTimeOrder) {
  int a = scheduler.Schedule(At("late", 30), "daily");
  int b = scheduler.Schedule(At("early", 10), "daily");
  int c = scheduler.Schedule(At("tie", 30), "daily");
  scheduler.Schedule(At("future", 100), "daily");
  scheduler.Schedule(At("past", -10), "daily");
  EXPECT_TRUE(a != b && b != c && a != c);
  clock.Advance(30);
  scheduler.Poll();
  EXPECT_EQ(shown, (std::vector<std::string>{"past", "early", "late", "tie"}));
  EXPECT_EQ(scheduler.Pending().size(), 1u);
}

TEST_F(SchedulerTest, CancelledNotificationsNeverShow) {
  scheduler.Schedule(At("a", 10), "daily");
  scheduler.Schedule(At("b", 20), "daily");
  scheduler.CancelAllScheduled();
  clock.Advance(100);
  scheduler.Poll();
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(scheduler.Pending().empty());
}

// The channel is checked before anything is queued, so a rejected call leaves no pending entry
// behind.
TEST_F(SchedulerTest, UnknownChannelIsRejected) {
  try {
    scheduler.Schedule(At("a", 10), "weekly");
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("weekly"), std::string::npos);
  }
  EXPECT_TRUE(scheduler.Pending().empty());
}

// A notification must leave the pending list before its callback runs, or the second poll would
// show "first" again. The ones after it must stay pending when the callback throws, or "second"
// would be lost.
TEST(LocalNotificationScheduler, DisplayThatThrowsLosesNothingAndRepeatsNothing) {
  FakeWallClock clock;
  std::vector<std::string> shown;
  LocalNotificationScheduler scheduler(clock, [&](const LocalNotification& n) {
    // Recorded before the throw, so a repeated attempt would be visible in the list.
    shown.push_back(n.title);
    if (n.title == "first") throw std::runtime_error("display failed");
  });
  scheduler.RegisterChannel({"c", "C", "", 3});
  LocalNotification first{"first", "", "", "", clock.NowTicks()};
  LocalNotification second{"second", "", "", "", clock.NowTicks()};
  scheduler.Schedule(first, "c");
  scheduler.Schedule(second, "c");
  EXPECT_THROW(scheduler.Poll(), std::runtime_error);
  scheduler.Poll();
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
}

using DesktopNotifierTest = TempDir;

TEST_F(DesktopNotifierTest, PassesTitleAndTextAsSeparateArguments) {
  // Stands in for notify-send: writes each argument on its own line.
  std::string out = PathOf("args.txt");
  std::string script = PathOf("notify-send");
  // The arguments go to a .part file that is renamed at the end, so the output appears under its
  // final name only once it is complete.
  WriteText(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out +
                        ".part'\nmv '" + out + ".part' '" + out + "'\n");
  // The execute permission is needed for the notifier to start the script at all.
  fs::permissions(script, fs::perms::owner_all);
  RecordingLog log;
  DesktopNotifier notifier(log, script);
  // A shell would run the touch command inside the title and create the file. Its absence later
  // shows that the title was passed as a plain argument.
  std::string title = "Premiere $(touch " + PathOf("pwned") + ")";
  notifier.Show({title, "it's \"great\"; rm -rf x", "", "", 0});
  // Show does not wait for the program, so the test polls until no child is left running. The
  // limit of 1000 rounds of 10 ms gives up after about ten seconds instead of hanging.
  for (int i = 0; i < 1000 && notifier.ReapFinished() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(notifier.ReapFinished(), 0u);
  // The "--" before the title ends the options, so a title that begins with a dash cannot be taken
  // for one.
  EXPECT_EQ(ReadText(out), "--app-name=Kinotrove\n--\n" + title + "\nit's \"great\"; rm -rf x\n");
  EXPECT_FALSE(fs::exists(PathOf("pwned")));
  EXPECT_TRUE(log.lines.empty());
}

TEST(DesktopNotifier, FallsBackToTheLog) {
  RecordingLog log;
  DesktopNotifier none(log, "");
  none.Show({"Box office", "Your movie earned", "", "", 0});
  EXPECT_TRUE(log.Has(LogType::LOG, "Box office - Your movie earned"));

  RecordingLog log2;
  DesktopNotifier broken(log2, "/nonexistent/notify-send");
  broken.Show({"Box office", "text", "", "", 0});
  // The failed start is noticed while reaping, so the log is checked after this loop. The user's
  // text is then logged as well as the warning, so the notification is not lost.
  for (int i = 0; i < 1000 && broken.ReapFinished() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(log2.Has(LogType::WARNING, "cannot start"));
  EXPECT_TRUE(log2.Has(LogType::LOG, "Box office"));
}

// The stop on an empty result matters, because sh.size() - 3 would wrap around and make substr
// throw. A name that contains a slash is not looked up along the path.
TEST(FindOnPath, FindsExecutablesOnly) {
  std::string sh = FindOnPath("sh");
  ASSERT_FALSE(sh.empty());
  EXPECT_EQ(sh.substr(sh.size() - 3), "/sh");
  EXPECT_EQ(FindOnPath("kt-no-such-program"), "");
  EXPECT_EQ(FindOnPath("bin/sh"), "");
}

// ---- stores ----

struct StoreFixture {
  // The handlers capture this, so a fixture must stay where it was constructed and must not be
  // copied or moved.
  StoreFixture() {
    completed = store.onPurchaseCompleted.Subscribe(
        [this](const std::string& id) { results.push_back("ok " + id); });
    failed =
        store.onPurchaseFailed.Subscribe([this](const std::string& id, const std::string& why) {
          results.push_back("fail " + id + " " + why);
        });
    // The answer callback is stored rather than called, which lets a test look at the state
    // between the question and the reply.
    store.confirmPurchase = [this](const std::string& id, const std::string& price,
                                   std::function<void(bool)> answer) {
      questions.push_back(id + " for " + price);
      answers.push_back(std::move(answer));
    };
  }
  std::vector<std::string> questions;
  std::vector<std::function<void(bool)>> answers;  // the dialog answers when the player taps
  SandboxStore store{{{"coins_small", "2.00 EUR"}}};
  std::vector<std::string> results;
  // Declared last, so the subscriptions are destroyed first, while the store and the results
  // vector still exist.
  Subscription completed, failed;
};

// An unknown product or an uninitialised store fails at once without a question. A known product
// asks first and reports nothing until the answer arrives, which may be not at all.
TEST(SandboxStore, AsksThroughTheGamesDialogAndReportsTheAnswerWhenItComes) {
  struct Case {
    bool initialise;
    int answer;  // -1: none yet
    std::string product;
    std::string result;
    size_t questions;
  };
  const Case cases[] = {
      {true, 1, "coins_small", "ok coins_small", 1},
      {true, 0, "coins_small", "fail coins_small cancelled", 1},
      {true, -1, "coins_small", "", 1},
      {true, 1, "coins_huge", "fail coins_huge unknown product \"coins_huge\"", 0},
      {false, 1, "coins_small", "fail coins_small store is not initialised", 0},
  };
  for (const auto& c : cases) {
    StoreFixture f;
    if (c.initialise) {
      bool ready = false;
      f.store.Initialize(
          {{"coins_small", {{"google", "coins_small_g"}}}}, [&] { ready = true; },
          [](const std::string&) {});
      EXPECT_TRUE(ready);
    }
    f.store.Purchase(c.product);
    // Stops the test on a wrong count, since the lines below index the first question and answer.
    ASSERT_EQ(f.questions.size(), c.questions);
    if (c.questions) {
      EXPECT_TRUE(f.results.empty()) << "nothing happens before the answer";
    }
    if (c.questions) {
      EXPECT_EQ(f.questions[0], "coins_small for 2.00 EUR");
      if (c.answer >= 0) f.answers[0](c.answer == 1);
    }
    const std::vector<std::string> expected =
        c.result.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.result};
    EXPECT_EQ(f.results, expected) << c.product;
  }
}

// The answer callback works once: a repeated yes does not charge again, and a later no does not
// add a failure. Null callbacks are accepted by Initialize.
TEST(SandboxStore, ASecondAnswerOrNoDialogChargesNothingMore) {
  StoreFixture f;
  f.store.Initialize({{"coins_small", {}}}, nullptr, nullptr);
  f.store.Purchase("coins_small");
  ASSERT_EQ(f.answers.size(), 1u);
  f.answers[0](true);
  f.answers[0](true);
  f.answers[0](false);
  EXPECT_EQ(f.results, std::vector<std::string>{"ok coins_small"});

  f.results.clear();
  // Without a dialog the purchase fails instead of going through unconfirmed.
  f.store.confirmPurchase = nullptr;
  f.store.Purchase("coins_small");
  EXPECT_EQ(f.results, std::vector<std::string>{"fail coins_small nobody to confirm the purchase"});
}

// The bad lists are an empty one, one with a duplicate id and one with an empty id. Each must
// report a reason and leave the store not ready.
TEST(SandboxStore, InitializeRejectsBadProductLists) {
  const std::vector<std::vector<StoreProduct>> bad = {{}, {{"a", {}}, {"a", {}}}, {{"", {}}}};
  for (const auto& products : bad) {
    StoreFixture f;
    std::string reason;
    bool ready = false;
    f.store.Initialize(
        products, [&] { ready = true; }, [&](const std::string& r) { reason = r; });
    EXPECT_FALSE(ready);
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(f.store.IsReady());
  }
  // This store is not initialised, so prices can be looked up beforehand; an unknown product gives
  // an empty string.
  StoreFixture f;
  EXPECT_EQ(f.store.LocalizedPrice("coins_small"), "2.00 EUR");
  EXPECT_EQ(f.store.LocalizedPrice("other"), "");
}

// The outcome is read at the time of each purchase. A pending one stays silent until the test
// calls Complete or Fail for that product, in whichever order it likes.
TEST(FakeStore, PurchasesCompleteFailOrWaitAsTold) {
  FakeStore store;
  std::vector<std::string> results;
  auto ok = store.onPurchaseCompleted.Subscribe(
      [&](const std::string& id) { results.push_back("ok " + id); });
  auto no = store.onPurchaseFailed.Subscribe([&](const std::string& id, const std::string& why) {
    results.push_back("fail " + id + " " + why);
  });
  store.Initialize(
      {{"a", {}}, {"b", {}}}, [] {}, [](const std::string&) {});
  store.Purchase("a");
  store.outcome = FakeStore::Outcome::FAIL;
  store.Purchase("a");
  store.outcome = FakeStore::Outcome::PENDING;
  store.Purchase("a");
  store.Purchase("b");
  EXPECT_EQ(results.size(), 2u);
  store.Fail("b", "network");
  store.Complete("a");
  // The first Complete used up the pending purchase, so a second has nothing to settle and throws.
  EXPECT_THROW(store.Complete("a"), std::logic_error);
  // The outcome is still PENDING here, yet an unknown product fails immediately because it is
  // checked first.
  store.Purchase("zzz");
  EXPECT_EQ(results, (std::vector<std::string>{"ok a", "fail a declined", "fail b network", "ok a",
                                               "fail zzz unknown product \"zzz\""}));
}

// ---- the fake set ----

TEST(FakeServiceSet, HandsOutEveryServiceWired) {
  // The service pointers and the named fakes must refer to the same objects. The test therefore
  // changes one side and reads the other, for the clock, preferences, notifications and device.
  FakeServiceSet fakes(5);
  Services& s = fakes.services;
  // An assertion rather than an expectation, because the lines below dereference these pointers.
  ASSERT_TRUE(s.clock && s.random && s.prefs && s.data && s.analytics && s.log && s.clipboard &&
              s.links && s.device && s.audio && s.notifications && s.store);
  fakes.clock.Advance(10);
  EXPECT_EQ(s.clock->NowTicks(), FakeWallClock::kDefaultStart + 10 * kTicksPerSecond);
  SeededRandom same(5);
  EXPECT_EQ(s.random->Range(0, 1000000), same.Range(0, 1000000));
  s.prefs->SetInt("x", 3);
  EXPECT_EQ(fakes.prefs.values.at("x"), 3);
  s.notifications->RegisterChannel({"c", "C", "", 3});
  s.notifications->Schedule({"hello", "", "", "", s.clock->NowTicks() + kTicksPerSecond}, "c");
  fakes.clock.Advance(1);
  s.notifications->Poll();
  ASSERT_EQ(fakes.shownNotifications.size(), 1u);
  EXPECT_EQ(fakes.shownNotifications[0].title, "hello");
  EXPECT_EQ(s.device->Version(), "0.1.0");
  EXPECT_EQ(s.device->ScreenSize(), (Vec2{1080, 1920}));
  s.device->SetTargetFrameRate(30);
  EXPECT_EQ(fakes.device.targetFrameRate, 30);
}

// The length is 0 without a song and 180 once one is set. Resume continues after a pause but has
// no effect after a stop.
TEST(FakeAudio, TracksSongAndPlayState) {
  FakeAudio audio;
  EXPECT_EQ(audio.Length(), 0);
  audio.SetSong("theme");
  audio.Play();
  EXPECT_TRUE(audio.IsPlaying());
  audio.Pause();
  EXPECT_FALSE(audio.IsPlaying());
  audio.Resume();
  EXPECT_TRUE(audio.IsPlaying());
  audio.Stop();
  EXPECT_FALSE(audio.IsPlaying());
  audio.Resume();  // nothing to resume after a stop
  EXPECT_FALSE(audio.IsPlaying());
  EXPECT_EQ(audio.Length(), 180);
  EXPECT_EQ(audio.songs, std::vector<std::string>{"theme"});
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

// What a buffering directory holds shows to its readers at once and reaches the directory
// beneath only when flushed; a failed flush loses nothing.
TEST(BufferedDataDirectory, WritesReachTheDirectoryBeneathOnlyWhenFlushed) {
  auto beneathOwned = std::make_unique<MemoryDataDirectory>();
  // Ownership moves to the buffering directory, so this reference is the test's way to inspect
  // what lies beneath. It dangles once that directory is destroyed, which is why the checks stay
  // inside the block.
  MemoryDataDirectory& beneath = *beneathOwned;
  beneath.files["old.bin"] = "old";
  beneath.files["gone.bin"] = "x";
  {
    BufferedDataDirectory dir(std::move(beneathOwned));  // owns `beneath` from here on
    // Even a write marked FLUSHED stays in the buffer; the check on beneath.files below shows that
    // only Flush passes it on.
    dir.WriteAllText("/save.bin", "one", DataDirectory::Durability::FLUSHED);
    dir.WriteAllText("/save.bin", "two");
    EXPECT_EQ(dir.ReadAllText("save.bin"), "two");
    EXPECT_TRUE(dir.Exists("/save.bin"));
    EXPECT_EQ(dir.FileSize("save.bin"), 3u);
    EXPECT_EQ(beneath.files.count("save.bin"), 0u) << "nothing on the disk yet";
    EXPECT_EQ(dir.ReadAllText("old.bin"), "old") << "what is beneath reads through";

    // The file exists beneath, so the buffer has to remember the deletion and hide it from reads,
    // existence checks and sizes until the flush carries it out.
    dir.Delete("gone.bin");
    EXPECT_FALSE(dir.Exists("gone.bin"));
    EXPECT_EQ(dir.ReadAllText("gone.bin"), std::nullopt);
    EXPECT_EQ(dir.FileSize("gone.bin"), std::nullopt);
    // The source was never written through the buffer, so the rename has to fetch its contents
    // from beneath. A source that does not exist gives false rather than an exception.
    EXPECT_TRUE(dir.Rename("old.bin", "moved.bin"));
    EXPECT_FALSE(dir.Exists("old.bin"));
    EXPECT_EQ(dir.ReadAllText("moved.bin"), "old");
    EXPECT_FALSE(dir.Rename("never.bin", "x.bin"));
    EXPECT_THROW(dir.WriteAllText("../escape", "x"), std::invalid_argument);

    // The buffered changes may be dropped only after they have been written: after the failed
    // flush "two" is still readable, and the next flush delivers it.
    beneath.failWrites = true;
    EXPECT_THROW(dir.Flush(), FileWriteError);
    EXPECT_EQ(dir.ReadAllText("save.bin"), "two") << "kept for the next flush";
    beneath.failWrites = false;
    dir.Flush();
    EXPECT_EQ(beneath.files["save.bin"], "two");
    EXPECT_EQ(beneath.files["moved.bin"], "old");
    EXPECT_EQ(beneath.files.count("old.bin"), 0u);
    EXPECT_EQ(beneath.files.count("gone.bin"), 0u);
    const int writes = beneath.writeCount;
    dir.Flush();
    EXPECT_EQ(beneath.writeCount, writes) << "a flush writes only what changed since the last";
  }
}

// No Flush is called, so the destructor at the end of the block must write what is left. The file
// is absent just before that point and present after it.
TEST(BufferedDataDirectory, PutsWhatIsLeftOnTheDiskWhenItGoes) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kt_buffered_" + std::to_string(getpid()));
  // The process id keeps concurrent runs apart, but ids are reused, so leftovers of an earlier run
  // are removed first.
  std::filesystem::remove_all(dir);
  {
    BufferedDataDirectory buffered(std::make_unique<DiskDataDirectory>(dir.string()));
    buffered.WriteAllText("/save.bin", "game");
    EXPECT_FALSE(std::filesystem::exists(dir / "save.bin"));
  }
  std::ifstream in(dir / "save.bin");
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration; the empty braces make the end-of-stream iterator.
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "game");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kt
