// kinotrove: the game. With --headless it plays an automation script on a virtual frame clock.
#include <SDL.h>

#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/options.h"
#include "app/scene/scene.h"
#include "platform/headless/headless.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_services.h"

namespace {

// Plays the script and returns the exit code: 0 when it ran through, 1 when it failed, 2 when it
// could not be opened. Clock and random numbers start from the options or fixed defaults.
int RunHeadless(const kt::AppOptions& opt) {
  std::ifstream script(opt.script);
  if (!script) {
    std::cerr << "kinotrove: cannot read the script \"" << opt.script << "\"\n";
    return 2;
  }
  kt::AppServices s;
  auto clock = std::make_unique<kt::FakeWallClock>();
  clock->ticks = opt.startTicks.value_or(kt::kDefaultHeadlessStartTicks);
  s.fakeClock = clock.get();
  s.clock = std::move(clock);
  s.random = std::make_unique<kt::SeededRandom>(opt.seed.value_or(1));
  // The other seeds follow from the first, so one number settles all three: the default 1 gives 1,
  // 2 and 3.
  s.showRandom = std::make_unique<kt::SeededRandom>(s.random->Seed() + 1);
  s.nameRandom = std::make_unique<kt::SeededRandom>(s.random->Seed() + 2);
  kt::OpenDataServices(s, opt.dataDir);
  s.clipboard = std::make_unique<kt::MemoryClipboard>();
  s.links = std::make_unique<kt::RecordingLinks>();
  auto device = std::make_unique<kt::FakeDevice>();
  device->version = kt::kGameVersion;
  s.device = std::move(device);
  s.audio = std::make_unique<kt::FakeAudio>();
  kt::Log* log = s.log.get();
  s.notifications = std::make_unique<kt::LocalNotificationScheduler>(
      *s.clock, [log](const kt::LocalNotification& n) {
        log->Info("Notification: " + n.title + " - " + n.text);
      });
  // Its question is the game's dialog, which the script answers with a tap.
  s.store = std::make_unique<kt::SandboxStore>(kt::SandboxPrices());
  s.Publish();

  // Declared after the services it is built on, so it is destroyed before them. The hooks below
  // hold references to both and are used only within this function.
  kt::Scene scene(s.services);
  kt::headless::DriverHooks hooks;
  // The fake clock has no motion of its own; game time passes only as the driver calls this.
  hooks.advanceClock = [&s](double seconds) { s.fakeClock->Advance(seconds); };
  hooks.screenshot = [&scene](const std::string& file, std::string& error) {
    return kt::sdl::RenderScreenshot(scene.Root(), file, 540, 960, &error);
  };
  // Polling ahead of the frame shows notifications that the advanced clock has made due.
  hooks.beforeFrame = [&s] { s.notifications->Poll(); };
  hooks.notifications = [&s] {
    return kt::headless::NotificationsJson(*s.notifications, s.clock->NowTicks());
  };
  kt::headless::AutomationDriver driver(scene.GetEngine(), hooks, std::cerr);
  bool ok = driver.RunScript(script, opt.script);
  return ok ? 0 : 1;
}

// Returns 3 when there is no display or data directory and 2 when the frame log cannot be opened;
// otherwise the result is that of the window's loop.
int RunWindow(const kt::AppOptions& opt) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "kinotrove: no display to open a window on (" << SDL_GetError()
              << "); run it under a display server, for example: xvfb-run -a scripts/play\n";
    return 3;
  }
  std::string dataDir = opt.dataDir;
  if (dataDir.empty()) {
    // SDL hands over memory that the caller must release, so the path is copied into the string
    // before SDL_free. A directory given in the options skips this step.
    char* pref = SDL_GetPrefPath("Kinotrove", "Kinotrove");
    if (!pref) {
      std::cerr << "kinotrove: no data directory: " << SDL_GetError() << "\n";
      return 3;
    }
    dataDir = pref;
    SDL_free(pref);
  }
  kt::AppServices s;
  s.clock = std::make_unique<kt::SystemWallClock>();
  // Without a seed option each start draws a fresh one. The two seeds below still derive from it,
  // so passing a single number fixes all three streams.
  s.random = std::make_unique<kt::SeededRandom>(opt.seed.value_or(kt::SeededRandom::EntropySeed()));
  s.showRandom = std::make_unique<kt::SeededRandom>(s.random->Seed() + 1);
  s.nameRandom = std::make_unique<kt::SeededRandom>(s.random->Seed() + 2);
  kt::OpenDataServices(s, dataDir);
  s.clipboard = std::make_unique<kt::sdl::SdlClipboard>();
  s.links = std::make_unique<kt::sdl::SdlLinkOpener>();
  auto device = std::make_unique<kt::sdl::SdlDevice>(kt::kGameVersion);
  // The window options need the SDL type, which the service slot no longer shows after the move,
  // so the plain pointer is kept. It stays valid as long as `s` owns the device.
  kt::sdl::SdlDevice* sdlDevice = device.get();
  s.device = std::move(device);
  s.audio = std::make_unique<kt::sdl::SdlAudio>();
  s.notifier = std::make_unique<kt::DesktopNotifier>(*s.log, kt::FindOnPath("notify-send"));
  kt::DesktopNotifier* notifier = s.notifier.get();
  s.notifications = std::make_unique<kt::LocalNotificationScheduler>(
      *s.clock, [notifier](const kt::LocalNotification& n) { notifier->Show(n); });
  // Notifications that must appear while the game is closed go to the desktop's scheduler.
  std::string noDesktopScheduler;
  // When no tools are found, the string carries the reason into the log and the game goes on
  // without the desktop's scheduler.
  if (auto tools = kt::FindDesktopTools(noDesktopScheduler)) {
    // Created before the scheduler, which is given the runner, the log and the running game's
    // notifications by dereferencing them.
    s.commands = std::make_unique<kt::SpawnCommandRunner>(s.log.get());
    s.desktopNotifications = std::make_unique<kt::DesktopNotificationScheduler>(
        *s.clock, *s.commands, *s.log, std::move(*tools), *s.notifications);
  } else {
    s.log->Info("Notifications show only while the game runs: " + noDesktopScheduler);
  }
  s.store = std::make_unique<kt::SandboxStore>(kt::SandboxPrices());
  s.Publish();

  kt::Scene scene(s.services);
  kt::sdl::SdlApp app;
  kt::sdl::SdlApp::Options windowOptions;
  windowOptions.device = sdlDevice;
  // Any other value, including none, leaves the default choice of the window options.
  if (opt.renderer == "accelerated") windowOptions.renderer = kt::sdl::RendererChoice::ACCELERATED;
  if (opt.renderer == "software") windowOptions.renderer = kt::sdl::RendererChoice::SOFTWARE;
  // Declared outside the block below because the frame callback writes to it by reference until
  // app.Run returns.
  std::ofstream frameLog;
  if (!opt.frameLog.empty()) {
    frameLog.open(opt.frameLog);
    if (!frameLog) {
      std::cerr << "kinotrove: cannot write the frame log \"" << opt.frameLog << "\"\n";
      return 2;
    }
    // Seconds of the monotonic clock; "loading" while the loading panel covers the tower.
    frameLog << "start seconds drawn loading\n";
    // Looked up once and not on every frame. If the panel is not found, the loading column stays
    // 0.
    kt::UiObject* loading = scene.Root().Find("loadingPanel");
    windowOptions.onFrame = [&frameLog, loading](const kt::sdl::FrameRecord& f) {
      // A drawn frame that starts at 3.5 and takes 0.016 seconds with the panel hidden is written
      // as "3.500000 0.016000 1 0".
      frameLog << std::fixed << std::setprecision(6) << f.start << ' ' << f.seconds << ' '
               << (f.drawn ? 1 : 0) << ' ' << (loading && loading->ActiveSelf() ? 1 : 0) << '\n';
    };
  }
  return app.Run(scene.GetEngine(), windowOptions);
}

}  // namespace

// Wrong options print the error and the usage to the error stream and exit with 2, while a request
// for help prints the usage to standard output and exits with 0.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  kt::AppOptions opt;
  if (auto error = kt::ParseAppOptions(args, opt)) {
    std::cerr << "kinotrove: " << *error << "\n" << kt::AppUsage();
    return 2;
  }
  if (opt.help) {
    std::cout << kt::AppUsage();
    return 0;
  }
  // Catching here unwinds the run functions, so their scene and services are destroyed in order
  // before the message and exit code 1.
  try {
    return opt.headless ? RunHeadless(opt) : RunWindow(opt);
  } catch (const std::exception& e) {
    std::cerr << "kinotrove: " << e.what() << "\n";
    return 1;
  }
}
