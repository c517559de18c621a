/*
 * Runs short scripts against a whole headless scene and checks what each command leaves behind:
 * frames counted by the engine, seconds handed to the clock hook, taps and texts received, and the
 * messages in the log. The first fixture builds the scene on fake services and feeds the driver a
 * script as a stream; a second one built on it writes script files to a temporary folder, so that
 * included files can be found. The closing tests need no scene: they hand argument lists to the
 * option parser and check the filled options or the returned error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../shell/guide_over.h"
#include "app/options.h"
#include "app/scene/scene.h"
#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "shell/security_question_popup.h"
#include "shell/tutorial.h"
#include "theatres/manage_theatre.h"
#include "tower/tower_module.h"

namespace kt {
namespace {

// Member order matters here: the services come before the scene that uses them, and the scene and
// the log before the driver that works on both.
struct DriverFixture : ::testing::Test {
  FakeServiceSet fakes;
  Scene scene{fakes.services};
  std::ostringstream log;
  double clockMoved = 0;
  // The clock hook only adds up the seconds it is given, so a test reads the total of a script's
  // clock lines from clockMoved.
  headless::AutomationDriver driver{
      scene.GetEngine(), {[this](double s) { clockMoved += s; }, nullptr, nullptr}, log};
  int taps = 0;
  // Declared after the scene, so the subscriptions are destroyed before the buttons they belong
  // to.
  std::vector<Subscription> taps_;

  // All buttons made here raise the same counter. With two buttons in a test it tells how many
  // taps arrived, not which button took them.
  UiObject& AddButton(const std::string& name, Vec2 at) {
    UiObject& b = scene.Root().AddChild(name).At({0, 0}, at, {200, 120}).Sprite("ui/button");
    taps_.push_back(b.OnTap([this] { ++taps; }));
    return b;
  }
  // The name passed along is the one that failure messages start with, as in "t.kts:1:"; it stands
  // for no file on disk.
  bool Run(const std::string& script) {
    std::istringstream in(script);
    return driver.RunScript(in, "t.kts");
  }
};

// A waited second is 30 frames, so 30 + 30 gives 60. The comment, the blank line and the clock
// lines add none, and the two clock steps sum to 3600 + 0.5.
TEST_F(DriverFixture, FramesWaitAndClockMoveTheRightClocks) {
  uint64_t start = scene.GetEngine().FrameCount();
  EXPECT_TRUE(Run("frames 30\nwait 1\n# a comment\n\nclock +3600\nclock +0.5\n"));
  EXPECT_EQ(scene.GetEngine().FrameCount() - start, 60u);
  EXPECT_DOUBLE_EQ(clockMoved, 3600.5);
}

TEST_F(DriverFixture, TapGoesThroughTheRealInputPath) {
  AddButton("buyButton", {100, 100});
  EXPECT_TRUE(Run("tap buyButton\n"));
  EXPECT_EQ(taps, 1);

  // Covered by something on top: a finger could not reach it, so the script fails.
  scene.Root().AddChild("cover").At({0, 0}, {0, 0}, {500, 500}).Sprite("ui/panel");
  // The cover spans 0 to 500 both ways and was added later, so it lies over the whole button,
  // which reaches from 100,100 to 300,220.
  EXPECT_FALSE(Run("tap buyButton\n"));
  EXPECT_NE(log.str().find("t.kts:1: tap buyButton: the finger lands on \"cover\""),
            std::string::npos)
      << log.str();
  EXPECT_EQ(taps, 1);
}

// Both buttons share one name. With the first disabled and the second hidden nothing is usable and
// the script fails; once the second is shown, the tap passes over the first and reaches it.
TEST_F(DriverFixture, TapSkipsDisabledAndInactiveMatchesForTheFirstUsableOne) {
  UiObject& a = AddButton("buy", {100, 100});
  a.GetButton().enabled = false;
  UiObject& b = AddButton("buy", {400, 100});
  b.Hide();
  EXPECT_FALSE(Run("tap buy\n"));
  EXPECT_NE(log.str().find("no active, enabled object matches"), std::string::npos);
  b.Show();
  EXPECT_TRUE(Run("tap buy\n"));
  EXPECT_EQ(taps, 1);
}

// The markup counts as part of the text, and the whole of it must match: "9:00" alone fails
// although the label starts with it. A * in the path stands in for the parent's name.
TEST_F(DriverFixture, ExpectComparesTheRawText) {
  UiObject& panel = scene.Root().AddChild("TestBar");
  panel.AddChild("clockLabel").Label("9:00<size=12><b>am");
  EXPECT_TRUE(Run(
      "expect TestBar/clockLabel 9:00<size=12><b>am\nexpect */clockLabel 9:00<size=12><b>am\n"));
  EXPECT_FALSE(Run("expect clockLabel 9:00\n"));
  EXPECT_NE(log.str().find("the text is \"9:00<size=12><b>am\", expected \"9:00\""),
            std::string::npos);
}

TEST_F(DriverFixture, BadLinesFailWithTheirLineNumber) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"frames 2\nfly away\n", "t.kts:2: unknown command \"fly\""},
      {"frames x\n", "t.kts:1: frames: expected a frame count"},
      {"clock 60\n", "t.kts:1: clock: expected +SECONDS"},
      {"type Hello\n", "t.kts:1: type: no text input is focused"},
      {"screenshot a.png\n", "t.kts:1: screenshot: no renderer in this run"},
      {"expect nothing/here x\n", "t.kts:1: expect nothing/here: no active object with a text"},
  };
  for (auto& c : cases) {
    // The log grows over all runs of a fixture. Emptying it keeps a message of an earlier case
    // from satisfying the search below.
    log.str("");
    EXPECT_FALSE(Run(c.script)) << c.script;
    EXPECT_NE(log.str().find(c.message), std::string::npos) << log.str();
  }
}

// Scripts in a folder of their own, for `include`.
struct IncludeFixture : DriverFixture {
  // Named after the running test, so that tests of this fixture don't write into each other's
  // scripts.
  std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) /
      ("include_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  // Files left by an earlier run go first. Creating the subfolder also creates the folder above
  // it.
  IncludeFixture() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "parts");
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and can
  // be read right away. An existing file is replaced, which lets a test write the same name for
  // each case.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
  }
  // The full path goes in as the script's name, because the stream itself can't tell the driver
  // which folder an include starts from.
  bool RunFile(const std::string& name) {
    std::ifstream in(dir / name);
    return driver.RunScript(in, (dir / name).string());
  }
};

// Each file adds its own power of ten: 1 + 100 from main, 10 from a, 1000 from b, together 1111. A
// wrong digit shows which lines were skipped or ran twice.
TEST_F(IncludeFixture, IncludedLinesRunInPlaceRelativeToTheIncludingFile) {
  // main -> parts/a (relative to main) -> b (relative to parts/a, so parts/b).
  Write("main.kts", "frames 1\ninclude parts/a.kts\nframes 100\n");
  Write("parts/a.kts", "# a part\nframes 10\ninclude b.kts\n");
  Write("parts/b.kts", "frames 1000\nclock +5\n");
  const uint64_t start = scene.GetEngine().FrameCount();
  EXPECT_TRUE(RunFile("main.kts")) << log.str();
  EXPECT_EQ(scene.GetEngine().FrameCount() - start, 1111u);
  EXPECT_DOUBLE_EQ(clockMoved, 5);
}

// A failure in an included file also stops the file that included it: the first case runs 1 + 10
// frames and reaches neither the 1000 nor the 100. Messages are searched for as parts of the log,
// since the names in it begin with the temporary folder.
TEST_F(IncludeFixture, AFailureInsideNamesTheLineAndWhereTheFileCameIn) {
  struct Case {
    const char* main;
    const char* part;
    std::vector<std::string> messages;
    // Frames run before the script stopped. For the file that includes itself it is 8: one frame
    // on each allowed level, then the ninth include is refused.
    uint64_t framesRun;
  } cases[] = {
      {"frames 1\ninclude parts/p.kts\nframes 100\n",
       "frames 10\nfly away\nframes 1000\n",
       {"parts/p.kts:2: unknown command \"fly\"", "main.kts:2: include parts/p.kts: failed"},
       11},
      {"include parts/missing.kts\n",
       "",
       {"main.kts:1: include parts/missing.kts: cannot read"},
       0},
      {"frames 1\ninclude\n", "", {"main.kts:2: include: expected a file"}, 1},
      // A file that includes itself stops at the depth limit instead of running forever.
      {"include parts/p.kts\n", "frames 1\ninclude p.kts\n", {"nested more than 8 deep"}, 8},
  };
  for (const Case& c : cases) {
    log.str("");
    Write("main.kts", c.main);
    Write("parts/p.kts", c.part);
    const uint64_t start = scene.GetEngine().FrameCount();
    EXPECT_FALSE(RunFile("main.kts")) << c.main;
    EXPECT_EQ(scene.GetEngine().FrameCount() - start, c.framesRun) << c.main;
    for (const std::string& m : c.messages)
      EXPECT_NE(log.str().find(m), std::string::npos) << m << " in:\n" << log.str();
  }
}

// The tap comes first because typing needs a focused input. The spaces around the text are
// dropped, those inside it stay.
TEST_F(DriverFixture, TypeFinishesTheFocusedInput) {
  UiObject& field = scene.Root().AddChild("nameInput").At({0, 0}, {100, 100}, {600, 120});
  std::string got;
  field.GetInput().onEndEdit = [&](const std::string& s) { got = s; };
  EXPECT_TRUE(Run("tap nameInput\ntype  The Grandeur \n"));
  EXPECT_EQ(got, "The Grandeur");
}

TEST_F(DriverFixture, BackPressesThePhonesBackKey) {
  int backs = 0;
  // Declared after the counter it writes to, so the subscription ends first.
  Subscription sub = scene.GetEngine().Pointer().onBack.Subscribe([&backs] { ++backs; });
  EXPECT_TRUE(Run("back\nback\n"));
  EXPECT_EQ(backs, 2);
}

TEST_F(DriverFixture, BackgroundAndForegroundPauseAndResume) {
  std::vector<bool> seen;
  scene.GetEngine().onPause = [&](bool p) { seen.push_back(p); };
  EXPECT_TRUE(Run("background\nbackground\nforeground\n"));
  EXPECT_EQ(seen, (std::vector<bool>{true, false})) << "a second pause in a row is not delivered";
}

TEST_F(DriverFixture, DumpListsActiveObjectsWithTextsAndEnabledFlags) {
  UiObject& b = AddButton("buyButton", {100, 100});
  b.AddChild("label").Label("Buy");
  b.GetButton().enabled = false;
  scene.Root().AddChild("hiddenPanel").Hide();
  auto json = nlohmann::json::parse(headless::DumpJson(scene.Root()));
  // Searches depth first and returns a pointer into the parsed document, or null if the path is
  // absent. It is a std::function because a lambda can't call itself by the name of an auto
  // variable.
  std::function<const nlohmann::json*(const nlohmann::json&, const std::string&)> find =
      [&](const nlohmann::json& j, const std::string& path) -> const nlohmann::json* {
    if (j.value("path", "") == path) return &j;
    if (j.contains("children"))
      for (auto& c : j["children"])
        if (auto* f = find(c, path)) return f;
    return nullptr;
  };
  const auto* button = find(json, "buyButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ((*button)["enabled"], false);
  // Left, top, width and height, equal to the numbers AddButton was given.
  EXPECT_EQ((*button)["rect"], nlohmann::json({100, 100, 200, 120}));
  const auto* label = find(json, "buyButton/label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ((*label)["text"], "Buy");
  // A hidden object is left out of the dump altogether, not listed with a flag.
  EXPECT_EQ(find(json, "hiddenPanel"), nullptr);
  EXPECT_NE(find(json, "tower/towerContent/roof"), nullptr);
}

TEST_F(DriverFixture, DragScrollsTheTower) {
  ASSERT_TRUE(Run("wait 1\n")) << "the loading panel hides after the first clock passes";
  testing::EndGuide(scene);
  UiObject& tower = *scene.Get<TowerModule>().home.tower;
  float start = ScrollPosition(tower);
  EXPECT_FLOAT_EQ(start, ScrollMax(tower)) << "the tower opens at the ground floor";
  EXPECT_TRUE(Run("drag tower -600\n"));
  // The scroll position moves by exactly the dragged distance. It starts at its maximum, so only a
  // negative drag has room to move.
  EXPECT_FLOAT_EQ(ScrollPosition(tower), start - 600);
}

// ---------------------------------------------------------------- command line

TEST(AppOptionsTest, ParsesTheHeadlessForm) {
  AppOptions o;
  auto err = ParseAppOptions({"--headless", "--data-dir", "d", "--seed", "9", "--start-ticks",
                              "630000000000000000", "--script", "s.kts"},
                             o);
  ASSERT_FALSE(err) << *err;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.seed, 9u);
  // This value needs 64 bits; a 32-bit parse would not hold it.
  EXPECT_EQ(o.startTicks, 630000000000000000);
  EXPECT_EQ(o.script, "s.kts");
  EXPECT_EQ(o.renderer, "auto");
}

TEST(AppOptionsTest, TakesTheWindowsRendererAndFrameLog) {
  // Fresh options for each name, so a value kept from the round before can't pass for a parsed
  // one.
  for (const char* r : {"auto", "accelerated", "software"}) {
    AppOptions o;
    auto err = ParseAppOptions({"--renderer", r}, o);
    ASSERT_FALSE(err) << *err;
    EXPECT_EQ(o.renderer, r);
    EXPECT_EQ(o.frameLog, "");
  }
  // The frame log is accepted here without --headless; together with it the same flag is refused,
  // as the last list of the next test shows.
  AppOptions o;
  auto err = ParseAppOptions({"--frame-log", "frames.txt", "--data-dir", "d"}, o);
  ASSERT_FALSE(err) << *err;
  EXPECT_EQ(o.frameLog, "frames.txt");
}

TEST(AppOptionsTest, RejectsBadCommandLines) {
  // Lists that leave something out or add something are otherwise well formed, so the error comes
  // from the rule noted beside them. The last is a complete headless command line plus the frame
  // log.
  const std::vector<std::vector<std::string>> bad = {
      {"--headless", "--script", "s"},    // no data dir
      {"--headless", "--data-dir", "d"},  // no script
      {"--script", "s"},                  // script without headless
      {"--seed", "-1"},                   // not a seed
      {"--start-ticks", "12x"},           // not a number
      {"--data-dir"},                     // value missing
      {"--fast"},                         // unknown
      {"--renderer", "vulkan"},           // not a renderer we pick
      {"--renderer"},                     // value missing
      {"--frame-log"},                    // value missing
      {"--headless", "--data-dir", "d", "--script", "s", "--frame-log", "f"},  // no window
  };
  for (auto& args : bad) {
    AppOptions o;
    EXPECT_TRUE(ParseAppOptions(args, o).has_value()) << args[0];
  }
}

}  // namespace
}  // namespace kt
