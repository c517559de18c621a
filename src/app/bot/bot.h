#pragma once
// The playing bot: looks at the game as a player would and answers with the next command for
// the session (a tap, a typed text or a short wait), through the screens only. It keeps a
// reserve, and of the purchases it can afford it takes the one that pays back soonest by a
// plain rule of thumb (a theatre with nothing on first, then movies to show, then what raises
// the income of what is already there).
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/bot_config.h"
#include "app/scene/scene.h"

namespace kt::bot {

class Bot {
 public:
  explicit Bot(const Strategy& strategy) : strategy_(strategy) {}

  // A new look at the game begins (after a pass, or at a visit's next look).
  void StartLook() { stepsThisLook_ = 0; }
  // The game is about to close: what the bot was in the middle of is dropped with its screens.
  void Forget();
  // The next command of this look, or nothing when the bot has nothing more to do now.
  std::optional<std::string> Next(Scene& scene);

  const Strategy& GetStrategy() const { return strategy_; }
  // How many times each kind of operation was carried out to its end ("show", "buy-movie", ...).
  const std::map<std::string, int>& Done() const { return done_; }

 private:
  using Stage = std::function<bool(Scene&)>;  // queues commands; false abandons the goal
  struct Goal {
    std::string kind;
    std::string key;  // what the goal was about, so a failed one is not retried the same day
    std::vector<Stage> stages;
    size_t next = 0;
  };

  std::optional<std::string> PopUp(Scene& scene);
  bool Decide(Scene& scene);
  void Abandon(Scene& scene);
  void Do(std::string command) { queue_.push_back(std::move(command)); }
  // Taps, then gives the screen `wait` to answer.
  void Press(const std::string& path, const char* wait);
  void Press(const UiObject& object, const char* wait);
  // The stage that opens a room from the tower by its door.
  Stage OpenDoor(std::string door);
  void CloseOpenPanel(Scene& scene);
  int64_t Budget(Scene& scene) const;
  // Whether the goal `key` failed (or was done as often as it may be) on game day `day`.
  bool Tried(const std::string& key, int64_t day) const;
  void MarkTried(const std::string& key, int64_t day);

  bool PlanShows(Scene& scene);
  bool PlanTicketPrices(Scene& scene);
  bool PlanTheatre(Scene& scene);
  bool PlanMovie(Scene& scene);
  bool PlanLibrary(Scene& scene);
  void OpenMovieDetails(Goal& goal, int32_t movieID);
  bool PlanFoodStorage(Scene& scene);
  bool PlanFood(Scene& scene);
  bool PlanAd(Scene& scene);
  bool PlanUpgrade(Scene& scene);
  bool PlanModernize(Scene& scene);
  bool PlanProduction(Scene& scene);
  bool PlanCampaign(Scene& scene);
  bool PlanCountry(Scene& scene);

  const Strategy& strategy_;
  std::deque<std::string> queue_;
  std::optional<Goal> goal_;
  std::map<std::string, int64_t> failedOn_;  // goal key -> the game day it failed, today's only
  std::map<int32_t, int64_t> pricedOn_;      // theatre -> game day its prices were looked at
  std::map<std::string, int> done_;
  std::map<size_t, int32_t> stockAtRefill_;  // food item -> its stock after the bot's last look
  int stepsThisLook_ = 0;
  int productions_ = 0;
};

}  // namespace kt::bot
