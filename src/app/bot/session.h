#pragma once
// One game on headless services, driven by command lines, as a player's hands and the phone's
// clock would drive it. The bot writes these lines and a replay reads them back, so both run
// through the same code:
//   open          start the game (a new one, or the save in the data directory) and wait until
//                 its start procedure and first clock pass have finished
//   close         send the game to the background (it saves) and end it
//   clock T       set the wall clock to T ticks (never backwards): time passes while closed or
//                 while the player looks away
//   pass          run frames until the next clock pass has finished
//   wait S        keep the game open for S real seconds: frames, with the wall clock moving along
//   tap PATH      tap the first active, tappable object the path names
//   type TEXT     finish the focused text field with TEXT
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/app_services.h"
#include "app/scene/scene.h"
#include "platform/event.h"

namespace kt::bot {

struct SessionOptions {
  std::string dataDir;
  std::string contentDir = KT_CONTENT_DIR;
  uint64_t seed = 1;
  int64_t startTicks = 0;  // the wall clock when the session begins
  // The game's files stay in memory until FlushFiles or the session's end (a long run saves
  // after every pass: the disk would bound its speed).
  bool bufferFiles = false;
};

class Session {
 public:
  explicit Session(const SessionOptions& options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs one command line; false with `error` set when it could not run.
  bool Execute(const std::string& line, std::string& error);

  bool IsOpen() const { return scene_ != nullptr; }
  Scene* GetScene() { return scene_.get(); }  // null while the game is closed
  int64_t WallTicks() const { return services_.fakeClock->ticks; }
  // Puts buffered files on the disk (nothing to do when the files are not buffered).
  void FlushFiles() {
    if (services_.bufferedData) services_.bufferedData->Flush();
  }
  int64_t Frames() const { return frames_; }
  int64_t PassesRun() const { return passes_; }
  const SessionOptions& Options() const { return options_; }

  // Every line that ran, in order (a recorder listens here).
  std::function<void(const std::string& line)> onLine;
  // Just before the game is closed, while it can still be looked at.
  std::function<void(Scene& scene)> beforeClose;
  // As soon as a start has built the game, before its first frame (a money ledger attaches here).
  std::function<void(Scene& scene)> onOpen;
  // After every clock pass of the open game (reports listen here).
  std::function<void(const GameData& game)> onPass;

 private:
  bool OpenGame(std::string& error);
  void CloseGame();
  void Frame();
  template <typename Done>
  bool RunUntil(Done done);

  SessionOptions options_;
  AppServices services_;
  std::unique_ptr<Scene> scene_;
  Subscription passWatch_;
  int64_t frames_ = 0;
  int64_t passes_ = 0;
  bool hourlyWorkDone_ = false;
};

// The header lines of a recorded run; the command lines follow them.
struct ReplayHeader {
  uint64_t seed = 1;
  int64_t startTicks = 0;
  std::string strategy;  // what recorded it (for the reader; a replay does not decide)
};
std::string FormatReplayHeader(const ReplayHeader& header);
// Reads the header from the first lines of `in`; an error message names what is wrong.
std::optional<std::string> ReadReplayHeader(std::istream& in, ReplayHeader& header);

}  // namespace kt::bot
