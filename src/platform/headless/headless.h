#pragma once
// The headless backend: the same engine and scene on a virtual frame clock (each frame 1/30 s),
// no rendering, no sleeping; and the automation driver that plays scripts against it.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/real_services.h"

namespace kt::headless {

inline constexpr float kFrameSeconds = 1.0f / 30.0f;

// Runs whole frames of the engine without rendering.
void RunFrames(Engine& engine, int frames);
// Runs frames until `seconds` of virtual time have passed (at least one frame).
void RunSeconds(Engine& engine, double seconds);

// What the driver needs from the app beyond the engine.
struct DriverHooks {
  std::function<void(double seconds)> advanceClock;                             // clock +S
  std::function<bool(const std::string& file, std::string& error)> screenshot;  // screenshot FILE
  std::function<void()> beforeFrame;  // called before every frame (e.g. notification polling)
  // The notifications of the run as JSON (see NotificationsJson), for `notifications FILE`.
  std::function<std::string()> notifications;
};

// Objects a script path names: a path of names separated by "/", "*" matching one level,
// matched against each object's full path or against its last segments.
std::vector<UiObject*> FindByPath(UiObject& root, const std::string& path);
// The first of those objects, in the same order, that `accept` takes, or null; the search ends
// there instead of going through the whole tree.
UiObject* FindFirstByPath(UiObject& root, const std::string& path,
                          const std::function<bool(UiObject&)>& accept);

// The active tree as JSON: name, path, active, rect (canvas x, y, w, h), text, enabled, children.
std::string DumpJson(UiObject& root);

// What a scheduler holds: {"nowTicks": N, "channels": [ids], "pending": [...], "displayed": [...]},
// each notification with id, channel, title, text, smallIcon, largeIcon and fireTicks.
std::string NotificationsJson(const LocalNotificationScheduler& scheduler, int64_t nowTicks);

class AutomationDriver {
 public:
  AutomationDriver(Engine& engine, DriverHooks hooks, std::ostream& log);

  // Runs every line; returns true when all ran and every expectation held. Stops at the first
  // failing line, after writing what failed to the log. `include FILE` runs the lines of FILE
  // there, FILE relative to the folder of `scriptName`.
  bool RunScript(std::istream& script, const std::string& scriptName = "script");
  // One line; false with `error` set when it failed.
  bool RunLine(const std::string& line, std::string& error);

 private:
  static constexpr int kMaxIncludeDepth = 8;

  bool RunScript(std::istream& script, const std::string& scriptName, int depth);
  bool Include(const std::string& file, const std::string& fromScript, int depth,
               std::string& error);
  void Frames(int n);
  bool Tap(const std::string& path, std::string& error);
  bool Drag(const std::string& path, float dy, std::string& error);

  Engine& engine_;
  DriverHooks hooks_;
  std::ostream& log_;
};

}  // namespace kt::headless
