/*
 * Runs an engine without a display and plays text scripts against it. A script line is trimmed,
 * split into a command and its remainder, and turned into queued pointer events, engine frames,
 * hook calls, JSON dumps or text checks. Object paths become a reversed list of names that is
 * matched upwards from each object of the tree, in the order parents before children. Input takes
 * effect only through frames, so the input commands queue events first and then step the engine.
 * Failures travel back as an error string, and the script runner adds the script name and line
 * number when it logs them.
 */
#include "platform/headless/headless.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "platform/input.h"

namespace kt::headless {

// Steps the engine alone, without the beforeFrame hook that the driver's own Frames calls.
void RunFrames(Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.Frame(kFrameSeconds);
}

void RunSeconds(Engine& engine, double seconds) {
  // Rounds up to whole frames: 0.05 s is about 1.5 frames and runs 2. The 1e-9 keeps a quotient a
  // hair above a whole number from costing an extra frame, and 0 seconds still runs one.
  int frames = std::max(1, static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-9)));
  RunFrames(engine, frames);
}

namespace {

// Empty names are dropped, so "/a//b/" gives "a" and "b", and "" or "/" gives an empty list.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> out;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/'))
    if (!part.empty()) out.push_back(part);
  return out;
}

// A path's names from the last one up, each with whether it is the "*" that matches any name:
// told once per search rather than at every object of the tree.
struct Tail {
  struct Part {
    const std::string* name;
    bool any;
  };
  // Ordered from the object itself towards the root: "Menu/Play" is stored as Play, Menu.
  std::vector<Part> parts;

  // Keeps pointers into `path` instead of copies, so that vector must outlive the Tail and stay
  // unchanged. Both callers hold it in a local for the whole search.
  explicit Tail(const std::vector<std::string>& path) {
    for (size_t i = path.size(); i-- > 0;) parts.push_back({&path[i], path[i] == "*"});
  }

  bool Matches(const UiObject& obj) const {
    const UiObject* o = &obj;
    for (const Part& p : parts) {
      // The name first: it rules out nearly every object of the tree.
      if (!o || (!p.any && *p.name != o->name) || !o->Parent()) return false;
      o = o->Parent();
    }
    return true;
  }
};

// Visits an object before its children, and goes on below a match, so nested objects of the same
// name are all collected.
void CollectTail(UiObject& obj, const Tail& tail, std::vector<UiObject*>& out) {
  if (tail.Matches(obj)) out.push_back(&obj);
  for (auto& c : obj.Children()) CollectTail(*c, tail, out);
}

// Must visit in the same order as CollectTail, so that its result is the first accepted entry of
// the full list. `accept` is asked only about objects whose path already matches.
UiObject* FirstTail(UiObject& obj, const Tail& tail, const std::function<bool(UiObject&)>& accept) {
  if (tail.Matches(obj) && accept(obj)) return &obj;
  for (auto& c : obj.Children())
    if (UiObject* found = FirstTail(*c, tail, accept)) return found;
  return nullptr;
}

// Inactive children are left out together with everything below them; the object passed in is
// written whether active or not.
nlohmann::json DumpObject(UiObject& o) {
  nlohmann::json j;
  j["name"] = o.name;
  j["path"] = o.Path();
  Rect r = o.CanvasRect();
  // Rounded to a tenth of a canvas unit, so 12.34 becomes 12.3 and tiny float differences mostly
  // stay out of the dump.
  j["rect"] = {std::round(r.x * 10) / 10, std::round(r.y * 10) / 10, std::round(r.w * 10) / 10,
               std::round(r.h * 10) / 10};
  if (o.text) j["text"] = o.text->text;
  if (o.input) j["input"] = o.input->text;
  if (o.image) j["sprite"] = o.image->sprite;
  // Needs both the button's own flag and the input code's verdict, so a button with its flag set
  // can still be reported as not enabled.
  if (o.button) j["enabled"] = o.button->enabled && Input::Tappable(o);
  nlohmann::json children = nlohmann::json::array();
  for (auto& c : o.Children())
    if (c->ActiveSelf()) children.push_back(DumpObject(*c));
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}

// Stripping "\r" as well lets scripts with Windows line ends run unchanged. A string of blanks
// only gives "".
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// "cmd rest of line" -> cmd, rest.
std::pair<std::string, std::string> Head(const std::string& line) {
  // Cuts at the first blank, so the first word cannot contain one, while inner blanks of the rest
  // are kept. A single word gives an empty rest.
  size_t sp = line.find_first_of(" \t");
  if (sp == std::string::npos) return {line, ""};
  return {line.substr(0, sp), Trim(line.substr(sp + 1))};
}

// The whole string must be a finite number: "1.5x", "inf" and "" are refused. `out` may have been
// overwritten even when the result is false, so read it only after true.
bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

std::string Describe(const UiObject* o) { return o ? "\"" + o->Path() + "\"" : "nothing"; }

}  // namespace

std::vector<UiObject*> FindByPath(UiObject& root, const std::string& path) {
  std::vector<UiObject*> out;
  auto parts = Split(path);
  // An empty name list would match every object, since Matches would have nothing to compare.
  if (parts.empty()) return out;
  CollectTail(root, Tail(parts), out);
  return out;
}

UiObject* FindFirstByPath(UiObject& root, const std::string& path,
                          const std::function<bool(UiObject&)>& accept) {
  auto parts = Split(path);
  if (parts.empty()) return nullptr;
  return FirstTail(root, Tail(parts), accept);
}

std::string DumpJson(UiObject& root) { return DumpObject(root).dump(1); }

std::string NotificationsJson(const LocalNotificationScheduler& scheduler, int64_t nowTicks) {
  auto list = [](const std::vector<LocalNotificationScheduler::Scheduled>& all) {
    // Made an array explicitly, because a default json value is null and an empty list would be
    // written as null instead of [].
    nlohmann::json out = nlohmann::json::array();
    for (const auto& s : all) {
      out.push_back({{"id", s.id},
                     {"channel", s.channelId},
                     {"title", s.notification.title},
                     {"text", s.notification.text},
                     {"smallIcon", s.notification.smallIcon},
                     {"largeIcon", s.notification.largeIcon},
                     {"fireTicks", s.notification.fireTicks}});
    }
    return out;
  };
  nlohmann::json channels = nlohmann::json::array();
  for (const auto& [id, channel] : scheduler.Channels()) channels.push_back(id);
  nlohmann::json j = {{"nowTicks", nowTicks},
                      {"channels", channels},
                      {"pending", list(scheduler.Pending())},
                      {"displayed", list(scheduler.Displayed())}};
  return j.dump(1);
}

// The engine and the log are held by reference and must outlive the driver. Any hook may be left
// empty: beforeFrame is then skipped, and commands that need one of the others fail with an error.
AutomationDriver::AutomationDriver(Engine& engine, DriverHooks hooks, std::ostream& log)
    : engine_(engine), hooks_(std::move(hooks)), log_(log) {}

void AutomationDriver::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    if (hooks_.beforeFrame) hooks_.beforeFrame();
    engine_.Frame(kFrameSeconds);
  }
}

bool AutomationDriver::Tap(const std::string& path, std::string& error) {
  UiObject* target = nullptr;
  // Takes the first match that is active and has a tap target, so earlier hidden or disabled
  // matches are passed over.
  for (UiObject* o : FindByPath(engine_.Root(), path)) {
    UiObject* t = Input::TapTarget(o);
    if (o->ActiveInHierarchy() && t) {
      target = o;
      break;
    }
  }
  if (!target) {
    error = "tap " + path + ": no active, enabled object matches";
    return false;
  }
  // Tap where a finger would: the middle of the object, through the real input path, so a
  // covered or scrolled-away object cannot be tapped.
  Vec2 at = target->CanvasRect().Center();
  // Both sides are compared after TapTarget, so the object under the finger may differ from the
  // named one as long as both lead to the same target.
  UiObject* button = Input::TapTarget(target);
  UiObject* reached = Input::TapTarget(Input::HitTest(engine_.Root(), at));
  // While the screen changes the finger's tap waits for the change and then lands on whatever
  // shows there, as on a phone; what it reached shows in what the script expects next.
  if (reached != button && !engine_.Pointer().Holding()) {
    error = "tap " + path + ": the finger lands on " +
            Describe(Input::HitTest(engine_.Root(), at)) + ", not on " + Describe(button);
    return false;
  }
  engine_.Pointer().Queue(InputEvent::Down(at));
  engine_.Pointer().Queue(InputEvent::Up(at));
  // One frame runs before returning, so the engine has stepped before the next script line looks
  // at the tree.
  Frames(1);
  return true;
}

// Presses, moves in ten equal steps and releases, one frame for each event, 12 frames in all.
// Unlike Tap it does not check what lies under the starting point.
bool AutomationDriver::Drag(const std::string& path, float dy, std::string& error) {
  auto found = FindByPath(engine_.Root(), path);
  UiObject* o = nullptr;
  for (UiObject* f : found)
    if (f->ActiveInHierarchy()) {
      o = f;
      break;
    }
  if (!o) {
    error = "drag " + path + ": no active object matches";
    return false;
  }
  Vec2 at = o->CanvasRect().Center();
  const int steps = 10;
  engine_.Pointer().Queue(InputEvent::Down(at));
  Frames(1);
  for (int i = 1; i <= steps; ++i) {
    // Positions are counted from the starting centre, not from where the object has moved to. With
    // dy 50, step 3 is 15 units above the start and step 10 is at the full 50; a negative dy goes
    // down.
    engine_.Pointer().Queue(InputEvent::Move({at.x, at.y + dy * i / steps}));
    Frames(1);
  }
  engine_.Pointer().Queue(InputEvent::Up({at.x, at.y + dy}));
  Frames(1);
  return true;
}

// Blank lines and "#" comments succeed without running a frame. `include` is not known here, since
// it needs the script's name and depth, so only RunScript handles it.
bool AutomationDriver::RunLine(const std::string& raw, std::string& error) {
  std::string line = Trim(raw);
  if (line.empty() || line[0] == '#') return true;
  auto [cmd, rest] = Head(line);
  double number = 0;
  if (cmd == "frames") {
    if (!ParseNumber(rest, number) || number < 0) {
      error = "frames: expected a frame count, got \"" + rest + "\"";
      return false;
    }
    // Fractions are cut off: 2.7 runs 2 frames, and 0 runs none.
    Frames(static_cast<int>(number));
    return true;
  }
  if (cmd == "wait") {
    if (!ParseNumber(rest, number) || number < 0) {
      error = "wait: expected seconds, got \"" + rest + "\"";
      return false;
    }
    // The same rounding as RunSeconds, but through Frames, so the beforeFrame hook is called each
    // time.
    Frames(std::max(1, static_cast<int>(std::ceil(number / kFrameSeconds - 1e-9))));
    return true;
  }
  if (cmd == "clock") {
    // The "+" is checked before the number is parsed, because strtod would accept a plain "5" too.
    // "+-5" parses but is refused as negative.
    if (rest.empty() || rest[0] != '+' || !ParseNumber(rest.substr(1), number) || number < 0) {
      error = "clock: expected +SECONDS, got \"" + rest + "\"";
      return false;
    }
    if (!hooks_.advanceClock) {
      error = "clock: this run has no settable clock";
      return false;
    }
    hooks_.advanceClock(number);
    return true;
  }
  // The whole rest is the path, so names with blanks work here; drag and expect end their path at
  // the first blank.
  if (cmd == "tap") return Tap(rest, error);
  if (cmd == "drag") {
    auto [path, amount] = Head(rest);
    if (!ParseNumber(amount, number)) {
      error = "drag: expected PATH DY";
      return false;
    }
    return Drag(path, static_cast<float>(number), error);
  }
  if (cmd == "type") {
    if (!engine_.Pointer().SubmitText(rest)) {
      error = "type: no text input is focused";
      return false;
    }
    Frames(1);
    return true;
  }
  if (cmd == "back") {  // the phone's back key (Escape on a desktop)
    engine_.Pointer().Queue(InputEvent::Back());
    Frames(1);
    return true;
  }
  if (cmd == "background" || cmd == "foreground") {
    engine_.SetPaused(cmd == "background");
    Frames(1);
    return true;
  }
  if (cmd == "dump") {
    std::ofstream out(rest);
    out << DumpJson(engine_.Root()) << "\n";
    // Checked after writing, so a file that could not be opened is caught here as well.
    if (!out) {
      error = "dump: cannot write \"" + rest + "\"";
      return false;
    }
    return true;
  }
  if (cmd == "notifications") {
    if (!hooks_.notifications) {
      error = "notifications: this run cannot show its notifications";
      return false;
    }
    std::ofstream out(rest);
    out << hooks_.notifications() << "\n";
    if (!out) {
      error = "notifications: cannot write \"" + rest + "\"";
      return false;
    }
    return true;
  }
  if (cmd == "screenshot") {
    if (!hooks_.screenshot) {
      error = "screenshot: no renderer in this run";
      return false;
    }
    return hooks_.screenshot(rest, error);
  }
  if (cmd == "expect") {
    auto [path, expected] = Head(rest);
    UiObject* o = nullptr;
    // Only the first active match that has a text or an input is compared; later matches are not
    // tried.
    for (UiObject* f : FindByPath(engine_.Root(), path))
      if (f->ActiveInHierarchy() && (f->text || f->input)) {
        o = f;
        break;
      }
    if (!o) {
      error = "expect " + path + ": no active object with a text matches";
      return false;
    }
    // An object's text wins over its input when it has both. The comparison is exact, and an
    // `expect` with a path alone demands an empty text.
    std::string actual = o->text ? o->text->text : o->input->text;
    if (actual != expected) {
      error = "expect " + path + ": the text is \"" + actual + "\", expected \"" + expected + "\"";
      return false;
    }
    return true;
  }
  error = "unknown command \"" + cmd + "\"";
  return false;
}

bool AutomationDriver::RunScript(std::istream& script, const std::string& scriptName) {
  return RunScript(script, scriptName, 0);
}

// `depth` is 0 for the outermost script and grows by one for each include. When a nested line
// fails, the log gets the innermost script's line first, then one line for each including script.
bool AutomationDriver::RunScript(std::istream& script, const std::string& scriptName, int depth) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    std::string error;
    auto [cmd, rest] = Head(Trim(line));
    if (cmd == "include") {
      // The included file logs its own failing line; this one says where it came in.
      if (Include(rest, scriptName, depth, error)) continue;
      log_ << scriptName << ":" << number << ": " << error << "\n";
      return false;
    }
    if (!RunLine(line, error)) {
      log_ << scriptName << ":" << number << ": " << error << "\n";
      return false;
    }
  }
  return true;
}

bool AutomationDriver::Include(const std::string& file, const std::string& fromScript, int depth,
                               std::string& error) {
  if (file.empty()) {
    error = "include: expected a file";
    return false;
  }
  // Stops a script that includes itself from recursing without end. Depths 0 to 7 may include, so
  // files nest up to 8 levels below the outermost script.
  if (depth >= kMaxIncludeDepth) {
    error = "include " + file + ": nested more than " + std::to_string(kMaxIncludeDepth) +
            " deep (does a file include itself?)";
    return false;
  }
  // Relative to the including script, so a script runs the same from any folder.
  const std::string path =
      (std::filesystem::path(fromScript).parent_path() / std::filesystem::path(file)).string();
  std::ifstream in(path);
  if (!in) {
    error = "include " + file + ": cannot read " + path;
    return false;
  }
  // Passes the joined path on as the script name, so includes inside that file are resolved from
  // its own folder: "lib/b.txt" in "tests/a.txt" opens "tests/lib/b.txt", and "c.txt" in there
  // opens "tests/lib/c.txt".
  if (RunScript(in, path, depth + 1)) return true;
  error = "include " + file + ": failed";
  return false;
}

}  // namespace kt::headless
