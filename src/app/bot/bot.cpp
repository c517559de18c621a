/*
 * Plays the game by turning the state of the world into text commands, the taps, typing and waits
 * a player would make. Next hands out one command at a time from the queue; when the queue is
 * empty the goal's next stage runs, looks at the screen as it is by then and queues more. With no
 * goal left, Decide asks the Plan methods for a new one. Stages test again what was true when the
 * goal was planned, and one that returns false abandons the goal and marks its key for the day, so
 * that the same goal is not picked again at once.
 */
#include "app/bot/bot.h"

#include <algorithm>
#include <limits>

#include "career/award_ceremony.h"
#include "career/career_module.h"
#include "career/marketing_details.h"
#include "career/movie_marketing.h"
#include "career/sales_statistics.h"
#include "commands/career_commands.h"
#include "commands/food_commands.h"
#include "commands/movie_commands.h"
#include "commands/production_commands.h"
#include "commands/theatre_commands.h"
#include "market/buy_classics.h"
#include "market/buy_movies.h"
#include "market/manage_movies.h"
#include "market/market_module.h"
#include "market/movie_details.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "production/movie_project_overview.h"
#include "production/movie_project_script.h"
#include "production/production_module.h"
#include "shell/away_summary.h"
#include "shell/movie_premiere.h"
#include "shell/news_paper.h"
#include "shell/panel_manager.h"
#include "shell/tutorial.h"
#include "state/config_tables.h"
#include "state/world_rules.h"
#include "theatres/buy_food.h"
#include "theatres/buy_upgrades.h"
#include "theatres/fill_ad_item.h"
#include "theatres/manage_ads.h"
#include "theatres/manage_theatre.h"
#include "theatres/modernize_theatre.h"

namespace kt::bot {

namespace {

// Real seconds the bot gives a screen to open or close (the panel fade and the door), a tap to
// show its effect, and a pop-up whose close is not yet open.
constexpr const char* kScreenWait = "wait 1";
constexpr const char* kTapWait = "wait 0.3";
constexpr const char* kPopUpWait = "wait 0.5";
// These counts go into object paths as indexes from zero, so five ticket slots means slot0 to
// slot4. They have to agree with the scene, since a path that matches nothing cannot be tapped.
constexpr int kTicketSlots = 5;
constexpr int kScriptSlots = 4;
constexpr int kCastRoles = 3;

std::string Tap(const UiObject& o) { return "tap " + o.Path(); }
std::string Tap(const std::string& path) { return "tap " + path; }

bool CanTap(UiObject* o) { return o && Input::TapTarget(o) != nullptr; }

// The test is part of the search because several objects can share a path: a hidden or covered one
// that comes first must not hide a later one that can be tapped. This form also asks that the
// object is active.
bool CanTap(Scene& scene, const std::string& path) {
  return headless::FindFirstByPath(scene.Root(), path, [](UiObject& o) {
           return o.ActiveInHierarchy() && Input::TapTarget(&o) != nullptr;
         }) != nullptr;
}

PanelType OpenPanel(Scene& scene) { return scene.Panels().openPanel; }

// Does not look at whether the panel is open, so callers check OpenPanel as well. A missing panel
// or name gives null, which CanTap takes as false, and the two can be chained without a test in
// between.
UiObject* InPanel(Scene& scene, PanelType type, const std::string& name) {
  UiObject* panel = scene.Panels().allPanels.at(static_cast<size_t>(type));
  return panel ? panel->FindDescendant(name) : nullptr;
}

// The tappable button of the row in `rows` whose record has `id`, or null.
template <class Rows, class RecordOf, class ButtonOf>
UiObject* RowButton(Rows& rows, int32_t id, RecordOf record, ButtonOf button) {
  // Rows without a record are passed over, and a matching row whose button cannot be tapped does
  // not end the search. Null therefore means either that the record is not listed or that its
  // button is not available now.
  for (size_t i = 0; i < rows.size(); ++i)
    if (record(rows[i]) && record(rows[i])->ID == id && CanTap(button(rows[i])))
      return button(rows[i]);
  return nullptr;
}

std::string TheatreDoor(int32_t id) { return "theatre" + std::to_string(id) + "/door"; }

// Both values are game hours, and the release hour itself already counts as released.
bool Released(const MovieData& m, int64_t now) { return now >= m.releaseTime; }

// What draws an audience today: the rating, times the hype that fades after the release.
float Appeal(const MovieData& m, int64_t now) {
  return static_cast<float>(m.rating) * m.GetHype(now);
}

int ShowingCount(const PlayerData& p, int32_t movieID) {
  int n = 0;
  for (const TheatrePtr& t : p.theatres)
    if (t->shownMovieID == movieID) ++n;
  return n;
}

bool PlannedAnywhere(const PlayerData& p, int32_t movieID) {
  for (const TheatrePtr& t : p.theatres)
    if (t->plannedMovieID == movieID) return true;
  return false;
}

}  // namespace

// The share of the money above the reserve that one purchase may use. With 100,000 in hand, a
// reserve of 20,000 and a share of 0.5 the result is 40,000; at or below the reserve it is 0, and
// every positive price fails the planners' comparison. The product is taken in double so that
// large sums keep their precision, and the fraction is cut off.
int64_t Bot::Budget(Scene& scene) const {
  const PlayerData& p = scene.Data().world.Player();
  const int64_t above = p.Money() - strategy_.reserve;
  if (above <= 0) return 0;
  return static_cast<int64_t>(static_cast<double>(above) * strategy_.spendShare);
}

// A mark counts on the very day it was made, so a goal that failed on day 12 is open again on day
// 13 even if its entry is still in the map.
bool Bot::Tried(const std::string& key, int64_t day) const {
  auto it = failedOn_.find(key);
  return it != failedOn_.end() && it->second == day;
}

void Bot::MarkTried(const std::string& key, int64_t day) {
  // Only today's marks count; the older ones go, or a century of goals would pile up here.
  std::erase_if(failedOn_, [day](const auto& entry) { return entry.second != day; });
  failedOn_[key] = day;
}

// Nothing is tapped here: both commands wait in the queue. Code after a Press in the same stage
// still sees the old screen, so whatever depends on the tap's effect belongs in the next stage,
// which runs once the queue is empty.
void Bot::Press(const std::string& path, const char* wait) {
  Do(Tap(path));
  Do(wait);
}

// The path is taken as text right away, so the object may be destroyed or rebuilt before the
// command is carried out.
void Bot::Press(const UiObject& object, const char* wait) { Press(object.Path(), wait); }

// Makes a stage and does not tap by itself. The door's name is captured by value because the stage
// runs long after this call has returned. It reports success without looking, and the stage after
// it finds out from OpenPanel whether the screen came up.
Bot::Stage Bot::OpenDoor(std::string door) {
  return [this, door](Scene&) {
    Press(door, kScreenWait);
    return true;
  };
}

// The panel stays open until the queued tap has been carried out, so callers must let the queue
// drain before they look at OpenPanel again.
void Bot::CloseOpenPanel(Scene& scene) {
  PanelType open = OpenPanel(scene);
  if (open == PanelType::NONE) return;
  Press(std::string(PanelName(open)) + "/frame/header/CloseActivePanel", kScreenWait);
}

// The order matters: the key is read while the goal still exists, and the queue is emptied before
// the closing tap goes in, or that tap would be thrown away with the rest.
void Bot::Abandon(Scene& scene) {
  const int64_t day = scene.Data().data->time / 24;
  if (goal_) MarkTried(goal_->key, day);
  goal_.reset();
  queue_.clear();
  CloseOpenPanel(scene);
}

// Gives the tap that closes the pop-up in front, a short wait while it cannot be closed yet, or
// nothing when none is showing. The wait is a command too, so Next returns it and does not go on
// to plan behind a pop-up. The counters in `done_` go up when the tap is handed out.
std::optional<std::string> Bot::PopUp(Scene& scene) {
  // What happened while the game was away comes first; the news waits behind it.
  if (scene.Get<AwaySummary>().Showing()) {
    done_["close-away"]++;
    return Tap("AwaySummary/card/CloseAway");
  }
  NewsPaper& news = scene.Get<NewsPaper>();
  if (news.parent && news.parent->ActiveInHierarchy()) {
    if (news.closeBlocked) return std::string(kPopUpWait);
    done_["close-news"]++;
    return Tap("NewsPaper/parent/rotateAni/CloseNews");
  }
  MoviePremiere& premiere = scene.Get<MoviePremiere>();
  if (premiere.moviePremierePanel && premiere.moviePremierePanel->ActiveInHierarchy()) {
    if (!premiere.ratingShown) return std::string(kPopUpWait);
    done_["close-premiere"]++;
    return Tap("MoviePremiere/moviePremierePanel/card/ClosePremiere");
  }
  AwardCeremony& awards = *scene.Get<CareerModule>().awardCeremony;
  // A running ceremony holds the bot even between envelopes: until one is waiting and can be
  // tapped the answer is a wait, so no goal is started in the meantime.
  if (awards.Running()) {
    if (!awards.waitForClick || !CanTap(awards.envelope)) return std::string(kPopUpWait);
    done_["envelope"]++;
    return Tap(*awards.envelope);
  }
  return std::nullopt;
}

// Unlike Abandon this marks nothing as tried and closes no panel, so the same goal can be chosen
// again on the same day.
void Bot::Forget() {
  goal_.reset();
  queue_.clear();
}

// Gives the next command, or nothing when there is nothing worth doing or the limit is used up:
// with a limit of 50 the 51st call returns empty. Waits count as steps as well.
std::optional<std::string> Bot::Next(Scene& scene) {
  if (++stepsThisLook_ > strategy_.maxStepsPerTurn) return std::nullopt;
  // The guide's bubble covers the game until it is read: whatever the bot was doing waits.
  Tutorial& guide = scene.Get<Tutorial>();
  if (guide.tutorialPopup && guide.tutorialPopup->ActiveInHierarchy()) {
    done_["read-guide"]++;
    return Tap(*guide.tutorialPopup);
  }
  // Every `continue` comes back to the queue first, so the commands of one stage are handed out
  // before the next stage looks at the screen. A stage that queued nothing leads straight to the
  // one after it.
  for (;;) {
    if (!queue_.empty()) {
      std::string c = queue_.front();
      queue_.pop_front();
      return c;
    }
    if (goal_) {
      if (goal_->next < goal_->stages.size()) {
        // `next` moves on before the call, so a stage runs once and is not repeated. One that does
        // not find the screen it needs gives up the whole goal.
        Stage stage = goal_->stages[goal_->next++];
        if (!stage(scene)) Abandon(scene);
        continue;
      }
      // Reached with an empty queue, after the last stage's taps have been handed out. The goal
      // counts as done because no stage refused, and its key is not marked here: planners that
      // want one try a day mark it themselves.
      done_[goal_->kind]++;
      goal_.reset();
      CloseOpenPanel(scene);
      continue;
    }
    // Between goals: first whatever pop-up the game shows, then the next thing worth doing.
    if (OpenPanel(scene) != PanelType::NONE) {
      // If the tap fails to close the panel, the next round comes here again, and the step limit
      // is what ends the repetition.
      CloseOpenPanel(scene);
      continue;
    }
    if (std::optional<std::string> p = PopUp(scene)) return p;
    if (!Decide(scene)) return std::nullopt;
  }
}

// What to do next, most urgent first: a theatre that shows nothing earns nothing; a better price
// costs nothing; then purchases that pay back soonest.
bool Bot::Decide(Scene& scene) {
  // The first planner that returns true has set `goal_`, and the ones after it are not asked. A
  // planner that returns false must leave `goal_` empty, or Next would stop with a goal pending.
  return PlanShows(scene) || PlanTicketPrices(scene) || PlanLibrary(scene) || PlanMovie(scene) ||
         PlanFoodStorage(scene) || PlanFood(scene) || PlanAd(scene) || PlanTheatre(scene) ||
         PlanUpgrade(scene) || PlanCampaign(scene) || PlanProduction(scene) || PlanCountry(scene) ||
         PlanModernize(scene);
}

// The stages that open the details of `movieID` from the movie list, as a player taps there.
void Bot::OpenMovieDetails(Goal& goal, int32_t movieID) {
  // Adds two stages to the goal and leaves the bot on the movie's details. Stages added by the
  // caller must still check for that panel, since the tap on the row is only queued. If the movie
  // has left the list by then, no button is found and the goal is abandoned.
  goal.stages.push_back(OpenDoor("MANAGEMOVIES"));
  goal.stages.push_back([this, movieID](Scene& s) {
    if (OpenPanel(s) != PanelType::MANAGEMOVIES) return false;
    ManageMovies& list = *s.Get<MarketModule>().manageMovies;
    UiObject* button = RowButton(
        list.createdItems, movieID, [](auto& row) { return row.saveMovie; },
        [](auto& row) { return row.buyButton; });
    if (!button) return false;
    Press(*button, kScreenWait);
    return true;
  });
}

// Sets a goal for the first theatre that needs one, in list order; the other theatres get their
// turn when Decide runs again.
bool Bot::PlanShows(Scene& scene) {
  const GameData& g = *scene.Data().data;
  const PlayerData& p = *g.player;
  const int64_t day = g.time / 24;
  for (const TheatrePtr& t : p.theatres) {
    MoviePtr shown = p.GetBoughtMovieByID(t->shownMovieID);
    // The best released movie: one nobody shows yet, else any.
    MoviePtr best;
    // The first pass takes only movies that no theatre shows. The second runs only if that found
    // nothing, and then a movie already on show elsewhere will do.
    for (int pass = 0; pass < 2 && !best; ++pass)
      for (const MoviePtr& m : p.boughtMovies) {
        if (!Released(*m, g.time) || m->ID == t->shownMovieID) continue;
        if (pass == 0 && ShowingCount(p, m->ID) > 0) continue;
        if (!best || Appeal(*m, g.time) > Appeal(*best, g.time)) best = m;
      }
    int32_t movieID = -1;
    // A theatre with nothing to show takes the best movie even if another theatre has it. One that
    // shows something changes only for a movie nobody shows, and only for a clear gain: with a
    // shown appeal of 60 and a gain of 0.25 the newcomer needs 75. The margin keeps the bot from
    // swapping movies over small differences.
    if (!shown && best) movieID = best->ID;
    if (shown && best && ShowingCount(p, best->ID) == 0 &&
        Appeal(*best, g.time) >= Appeal(*shown, g.time) * (1 + strategy_.replaceAppealGain))
      movieID = best->ID;
    bool plan = false;
    // With no change to make now and nothing planned yet, the theatre is given a coming movie: the
    // first in the list that no theatre has planned, without regard to appeal.
    if (movieID < 0 && t->plannedMovieID < 0) {
      for (const MoviePtr& m : p.boughtMovies)
        if (!Released(*m, g.time) && !PlannedAnywhere(p, m->ID)) {
          movieID = m->ID;
          plan = true;
          break;
        }
    }
    if (movieID < 0) continue;
    const int32_t theatreID = t->ID;
    std::string key = "show " + std::to_string(movieID) + " " + std::to_string(theatreID);
    // After a failure the theatre is left alone rather than given its second-best movie, and the
    // search goes on with the next theatre.
    if (Tried(key, day)) continue;
    Goal goal{plan ? "plan" : "show", key, {}, 0};
    OpenMovieDetails(goal, movieID);
    goal.stages.push_back([this, theatreID](Scene& s) {
      if (OpenPanel(s) != PanelType::MOVIEDETAILS) return false;
      MovieDetails& details = *s.Get<MarketModule>().movieDetails;
      // The row is found by theatre ID at the time of the tap, because its position in the list is
      // not known when the goal is planned.
      for (size_t i = 0; i < details.createdItems.size(); ++i)
        if (details.createdItems[i].saveData && details.createdItems[i].saveData->ID == theatreID) {
          UiObject* button =
              details.createdItems.RowAt(i).FindDescendant(FillTheatreDetailItem::kAssignButton);
          if (!CanTap(button)) return false;
          Press(*button, kTapWait);
          return true;
        }
      return false;
    });
    goal_ = std::move(goal);
    return true;
  }
  return false;
}

// Deletes one movie per goal once the library holds `keepMovies` or more. A limit of zero or less
// means no limit, and PlanMovie reads it the same way.
bool Bot::PlanLibrary(Scene& scene) {
  const GameData& g = *scene.Data().data;
  const PlayerData& p = *g.player;
  // At the limit one goes, to make room for what comes.
  if (strategy_.keepMovies <= 0 ||
      static_cast<int32_t>(p.boughtMovies.size()) < strategy_.keepMovies)
    return false;
  const int64_t day = g.time / 24;
  MoviePtr weakest;
  // Only released movies that no theatre shows or has planned may go. The test for an earlier try
  // sits inside the loop, so when one delete has failed today the next weakest is considered.
  for (const MoviePtr& m : p.boughtMovies) {
    if (!Released(*m, g.time) || ShowingCount(p, m->ID) > 0 || PlannedAnywhere(p, m->ID)) continue;
    if (Tried("delete " + std::to_string(m->ID), day)) continue;
    if (!weakest || Appeal(*m, g.time) < Appeal(*weakest, g.time)) weakest = m;
  }
  if (!weakest) return false;
  const int32_t movieID = weakest->ID;
  Goal goal{"delete", "delete " + std::to_string(movieID), {}, 0};
  OpenMovieDetails(goal, movieID);
  goal.stages.push_back([this](Scene& s) {
    MovieDetails& details = *s.Get<MarketModule>().movieDetails;
    if (OpenPanel(s) != PanelType::MOVIEDETAILS || !CanTap(details.deleteButton)) return false;
    Press(*details.deleteButton, kTapWait);
    return true;
  });
  // The delete button brings up a question, and without this second tap nothing would be
  // confirmed. It is a stage of its own because the question can be tapped only after the first
  // tap was carried out.
  goal.stages.push_back([this](Scene& s) {
    const std::string yes = "SecurityQuestionPopup/card/yes";
    if (!CanTap(s, yes)) return false;
    Press(yes, kScreenWait);  // the list opens again after the delete
    return true;
  });
  goal_ = std::move(goal);
  return true;
}

bool Bot::PlanTicketPrices(Scene& scene) {
  const GameData& g = *scene.Data().data;
  const int64_t day = g.time / 24;
  for (const TheatrePtr& t : g.player->theatres) {
    // Passed over before the mark below, so a theatre without a show or a measured fill can still
    // be priced later the same day.
    if (t->shownMovieID < 0 || t->lastFill <= 0) continue;
    auto seen = pricedOn_.find(t->ID);
    if (seen != pricedOn_.end() && seen->second == day) continue;
    // Set before the decision, so a theatre is judged once a day whatever comes of it. This also
    // takes the place of a Tried test: a price goal that fails is not planned again until
    // tomorrow. With limits of 0.9 and 0.4, a fill of 0.65 leaves the prices alone for the day.
    pricedOn_[t->ID] = day;
    const bool up = t->lastFill >= strategy_.fillToRaise;
    const bool down = t->lastFill <= strategy_.fillToLower;
    if (!up && !down) continue;
    const int32_t theatreID = t->ID;
    Goal goal{"ticket-price", "price " + std::to_string(theatreID), {}, 0};
    goal.stages.push_back([this, theatreID](Scene& s) {
      if (!CanTap(s, TheatreDoor(theatreID))) return false;
      Press(TheatreDoor(theatreID), kScreenWait);
      return true;
    });
    goal.stages.push_back([this, up](Scene& s) {
      if (OpenPanel(s) != PanelType::MANAGETHEATRE) return false;
      bool any = false;
      // One step in the same direction for every slot. Slots whose arrow cannot be tapped are left
      // out, and the stage fails only if none of them could be moved.
      for (int slot = 0; slot < kTicketSlots; ++slot) {
        std::string path =
            "MANAGETHEATRE/frame/content/slot" + std::to_string(slot) + (up ? "/up" : "/down");
        if (!CanTap(s, path)) continue;
        Do(Tap(path));
        any = true;
      }
      return any;
    });
    goal_ = std::move(goal);
    return true;
  }
  return false;
}

bool Bot::PlanMovie(Scene& scene) {
  const GameData& g = *scene.Data().data;
  const PlayerData& p = *g.player;
  const int64_t day = g.time / 24;
  // New releases keep a pipeline of coming movies; a classic fills a theatre that has nothing
  // left to show, or replaces the weakest movie on show when it beats it by the classics' gap.
  int32_t coming = 0;
  // Becomes true if at least one released movie is on no screen; an idle theatre can then be
  // filled from the library, and no classic is bought for it.
  bool spareReleased = false;
  for (const MoviePtr& m : p.boughtMovies) {
    if (!Released(*m, g.time)) ++coming;
    if (Released(*m, g.time) && ShowingCount(p, m->ID) == 0) spareReleased = true;
  }
  bool idleTheatre = false;
  // Keeps its starting value when no theatre shows an owned movie. The test for a better classic
  // checks for that value first, since there is nothing to compare with.
  float weakestShown = std::numeric_limits<float>::max();
  for (const TheatrePtr& t : p.theatres) {
    idleTheatre = idleTheatre || t->shownMovieID < 0;
    if (MoviePtr m = p.GetBoughtMovieByID(t->shownMovieID))
      weakestShown = std::min(weakestShown, Appeal(*m, g.time));
  }
  float bestClassic = 0;
  for (const MoviePtr& m : g.availableClassics)
    bestClassic = std::max(bestClassic, Appeal(*m, g.time));
  // A full library buys only for a theatre that has nothing to show.
  const bool full = strategy_.keepMovies > 0 &&
                    static_cast<int32_t>(p.boughtMovies.size()) >= strategy_.keepMovies;
  // With `spareMovies` at 2 and one coming movie, another is wanted. Classics follow two rules: an
  // idle theatre with no spare movie wants one even when the library is full, otherwise there must
  // be room and the best classic must win by the gap. If the weakest shown appeal is 40 and the
  // gain 0.5, it needs 60.
  const bool wantNew = coming < strategy_.spareMovies && !full;
  const bool wantClassic = (idleTheatre && !spareReleased) ||
                           (!full && weakestShown != std::numeric_limits<float>::max() &&
                            bestClassic >= weakestShown * (1 + strategy_.classicAppealGain));
  const int64_t budget = Budget(scene);
  // The best rating per dollar among what the budget allows.
  for (int classics = 0; classics < 2; ++classics) {
    // New releases are looked at first; classics get their turn if none is wanted, affordable or
    // untried today.
    if (classics ? !wantClassic : !wantNew) continue;
    const List<MoviePtr>& offers = classics ? g.availableClassics : g.availableMovies;
    MoviePtr best;
    for (const MoviePtr& m : offers) {
      if (m->moviePrice > budget || m->moviePrice <= 0 || !CheckBuyMovie(scene.Data().world, *m))
        continue;
      // Compares rating per price by cross-multiplying, which avoids division, in 64 bits so that
      // the products fit. A rating of 80 for 20,000 loses to 60 for 10,000, because 80 * 10,000 is
      // less than 60 * 20,000. On a tie the earlier offer stays.
      if (!best || static_cast<int64_t>(m->rating) * best->moviePrice >
                       static_cast<int64_t>(best->rating) * m->moviePrice)
        best = m;
    }
    if (!best) continue;
    const int32_t id = best->ID;
    std::string key = std::string(classics ? "classic " : "movie ") + std::to_string(id);
    if (Tried(key, day)) continue;
    const PanelType panel = classics ? PanelType::MOVIECLASSICS : PanelType::BUYMOVIES;
    Goal goal{classics ? "buy-classic" : "buy-movie", key, {}, 0};
    goal.stages.push_back(OpenDoor(PanelName(panel)));
    goal.stages.push_back([this, panel, id](Scene& s) {
      if (OpenPanel(s) != panel) return false;
      MarketModule& market = s.Get<MarketModule>();
      // Both shops use the same kind of row, so one search serves either panel.
      ItemList<FillMovieBuyItem>& rows = panel == PanelType::MOVIECLASSICS
                                             ? market.buyClassics->createdItems
                                             : market.buyMovies->createdItems;
      UiObject* button = RowButton(
          rows, id, [](auto& row) { return row.saveMovie; },
          [](auto& row) { return row.buyButton; });
      if (!button) return false;
      Press(*button, kTapWait);
      return true;
    });
    goal_ = std::move(goal);
    return true;
  }
  return false;
}

// A storage the bot had stocked that is empty when it comes back was too small for the demand.
bool Bot::PlanFoodStorage(Scene& scene) {
  const GameData& g = *scene.Data().data;
  const FoodData& food = *g.player->food;
  const int64_t day = g.time / 24;
  // `stockAtRefill_` stays empty until a food goal has recorded a stock. Before that an empty
  // storage says nothing about demand, and the bot does not enlarge it.
  if (stockAtRefill_.empty() || food.GetAllFoodCount() > 0 || Tried("storage", day)) return false;
  const CommandCheck enlarge = CheckEnlargeStorage(scene.Data().world);
  if (!enlarge || enlarge.price > Budget(scene)) return false;
  Goal goal{"food-storage", "storage", {}, 0};
  goal.stages.push_back(OpenDoor("BUYFOOD"));
  goal.stages.push_back([this](Scene& s) {
    UiObject* show = InPanel(s, PanelType::BUYFOOD, "ShowCapacityPopup");
    if (OpenPanel(s) != PanelType::BUYFOOD || !CanTap(show)) return false;
    Press(*show, kTapWait);
    return true;
  });
  goal.stages.push_back([this](Scene& s) {
    UiObject* upgrade = InPanel(s, PanelType::BUYFOOD, "DoUpgrade");
    if (!CheckEnlargeStorage(s.Data().world) || !CanTap(upgrade)) return false;
    Press(*upgrade, kTapWait);
    return true;
  });
  // The pop-up may already be gone, so a missing close button is no failure; returning false here
  // would mark a finished enlargement as abandoned.
  goal.stages.push_back([this](Scene& s) {
    UiObject* close = InPanel(s, PanelType::BUYFOOD, "CloseCapacityPopup");
    if (CanTap(close)) {
      Press(*close, kTapWait);
    }
    return true;
  });
  goal_ = std::move(goal);
  MarkTried("storage", day);  // one enlargement a day at most
  return true;
}

bool Bot::PlanFood(Scene& scene) {
  const GameData& g = *scene.Data().data;
  const PlayerData& p = *g.player;
  const FoodData& food = *p.food;
  const int64_t day = g.time / 24;
  if (food.storageCapacity <= 0 || Tried("food", day)) return false;
  const int32_t total = food.GetAllFoodCount();
  // The shares are taken of the capacity, not of the present stock. With a capacity of 500, a
  // lower share of 0.25 and an upper one of 0.75, the bot buys when fewer than 125 units are left
  // and aims for 375.
  if (total >= static_cast<int32_t>(food.storageCapacity * strategy_.refillBelowShare))
    return false;
  const int64_t budget = Budget(scene);
  if (budget <= 0) return false;
  const int32_t target = static_cast<int32_t>(food.storageCapacity * strategy_.refillToShare);
  const int32_t level = p.company->GetLevel(scene.Tables().game.level);
  const auto& items = scene.Tables().food.foodItems;
  int32_t onSale = 0;
  for (const FoodConfigItem& item : items)
    if (item.unlockLevel <= level) ++onSale;
  // Also keeps the divisions by `onSale` below from dividing by zero.
  if (onSale == 0) return false;
  // The gap is split evenly over the items on sale, rounded down: from 100 units to 375 with four
  // items gives 68 each. An item that is nearly full gets the same amount as an empty one.
  const int32_t each = std::max<int32_t>(0, (target - total) / onSale);
  if (each <= 0) return false;
  Goal goal{"buy-food", "food", {}, 0};
  goal.stages.push_back(OpenDoor("BUYFOOD"));
  const float inflation = InflationAt(g.time, scene.Tables().game.inflation);
  for (const FoodConfigItem& item : items) {
    if (item.unlockLevel > level) continue;
    const size_t index = static_cast<size_t>(item.index);
    // Stock is looked up by the item's own index, not by its place in the table, and an index
    // beyond the list counts as no stock.
    const int32_t stock = index < food.foodAvailable.size() ? food.foodAvailable[index] : 0;
    const bool soldOut = stock == 0;
    // An item the bot stocked that sold nothing since the last refill was too dear.
    auto before = stockAtRefill_.find(index);
    // Compares with the stock noted after the last refill: 40 then and 40 now means nothing was
    // sold, while 39 now clears it.
    const bool unsold = before != stockAtRefill_.end() && stock > 0 && stock >= before->second;
    // Cents per unit at today's prices; the buy button is the real guard.
    const double unitDollars = item.centBuyPrice * inflation / 100.0;
    // Each item may use an equal part of the budget. At 150 cents and an inflation of 1.2 a unit
    // costs 1.80, so with 9,000 to spend on four items at most 1,250 units are affordable, and the
    // smaller of that and the even share is bought.
    int32_t amount = each;
    if (unitDollars > 0)
      amount = std::min<int32_t>(
          amount, static_cast<int32_t>(static_cast<double>(budget) / onSale / unitDollars));
    // From here on only a wrong panel fails the goal. A row that is missing or cannot be bought
    // returns true, so that one item does not cost the others their refill.
    goal.stages.push_back([this, index, amount, soldOut, unsold](Scene& s) {
      if (OpenPanel(s) != PanelType::BUYFOOD) return false;
      BuyFood& shop = s.Get<BuyFood>();
      if (index >= shop.allItems.size()) return true;
      UiObject& row = shop.allItems.RowAt(index);
      // An item the bot stocked that sold out was too cheap for the demand.
      const char* arrow = soldOut && stockAtRefill_.count(index) ? FillFoodItem::kIncButton
                          : unsold                               ? FillFoodItem::kDecButton
                                                                 : nullptr;
      if (arrow) {
        UiObject* button = row.FindDescendant(arrow);
        if (CanTap(button)) {
          Do(Tap(*button));
          done_["food-price"]++;
        }
      }
      UiObject* buy = row.FindDescendant(FillFoodItem::kBuyButton);
      // Leaves before the purchase pop-up is opened, though a price change queued above still goes
      // ahead. The item's remaining stages run all the same and rely on their own CanTap tests to
      // do nothing.
      if (amount <= 0 || !CanTap(buy)) return true;
      Press(*buy, kTapWait);
      Do(Tap("BUYFOOD/buyPopup/card/amountField"));
      Do("type " + std::to_string(amount));
      Do(kTapWait);
      return true;
    });
    // A separate stage, because the amount can be read only after the typing has been carried out.
    // The check uses the number the field holds, not the one that was typed.
    goal.stages.push_back([this, index](Scene& s) {
      // The amount the field took, snapped to the market's grid.
      const int32_t typed = s.Get<BuyFood>().currentBuyAmount;
      if (CheckBuyFood(s.Data().world, static_cast<int32_t>(index), typed) &&
          CanTap(s, "BUYFOOD/buyPopup/card/BuySelectedAmount")) {
        Press("BUYFOOD/buyPopup/card/BuySelectedAmount", kTapWait);
      }
      return true;
    });
    // Runs after the purchase and notes the resulting stock, which the next refill compares with
    // to raise or lower the price.
    goal.stages.push_back([this, index](Scene& s) {
      const FoodData& now = *s.Data().world.Player().food;
      if (index < now.foodAvailable.size()) stockAtRefill_[index] = now.foodAvailable[index];
      return true;
    });
    // Closes the pop-up if it is still there, so that the next item's row can be reached.
    goal.stages.push_back([this](Scene& s) {
      if (CanTap(s, "BUYFOOD/buyPopup/card/CloseItemBuyPopup")) {
        Press("BUYFOOD/buyPopup/card/CloseItemBuyPopup", kTapWait);
      }
      return true;
    });
  }
  goal_ = std::move(goal);
  // Whatever came of it, the storage is looked at again tomorrow.
  MarkTried("food", day);
  return true;
}

bool Bot::PlanAd(Scene& scene) {
  const GameData& g = *scene.Data().data;
  const PlayerData& p = *g.player;
  const int64_t day = g.time / 24;
  for (const TheatrePtr& t : p.theatres) {
    // A theatre is passed over while its ad is among the player's ads; an ID that finds none
    // leaves it free for a new one.
    if (p.GetAdByID(t->shownAdID)) continue;
    // The audience to expect from the last fill: 200 seats at 0.75 make 150, so an ad that asks
    // for 160 is refused. A negative fill counts as zero.
    const float expectedSeats = static_cast<float>(t->nrSeats) * std::max(t->lastFill, 0.0f);
    AdPtr best;
    for (const AdPtr& a : p.ads) {
      bool running = false;
      // An ad that is already on in any theatre is not given to a second one. Among the rest the
      // highest revenue per showing wins.
      for (const TheatrePtr& other : p.theatres) running = running || other->shownAdID == a->ID;
      if (running || static_cast<float>(a->minSeats) > expectedSeats) continue;
      if (!best || a->revPerShowing > best->revPerShowing) best = a;
    }
    if (!best) continue;
    const int32_t adID = best->ID;
    const int32_t theatreID = t->ID;
    std::string key = "ad " + std::to_string(adID) + " " + std::to_string(theatreID);
    if (Tried(key, day)) continue;
    Goal goal{"ad", key, {}, 0};
    goal.stages.push_back(OpenDoor("ADVERTISEMENT"));
    goal.stages.push_back([this, adID](Scene& s) {
      if (OpenPanel(s) != PanelType::ADVERTISEMENT) return false;
      ManageAds& ads = s.Get<ManageAds>();
      UiObject* button = RowButton(
          ads.allAds, adID, [](auto& row) { return row.saveAD; },
          [](auto& row) { return row.expandButton; });
      if (!button) return false;
      Press(*button, kTapWait);
      return true;
    });
    // Runs once the tap that expands the ad has been carried out, and looks for the theatre among
    // that ad's own rows. The ad is searched for again by ID, as the list may have changed since.
    goal.stages.push_back([this, adID, theatreID](Scene& s) {
      ManageAds& ads = s.Get<ManageAds>();
      for (size_t i = 0; i < ads.allAds.size(); ++i) {
        FillAdItem& item = ads.allAds[i];
        if (!item.saveAD || item.saveAD->ID != adID) continue;
        if (UiObject* button = RowButton(
                item.allTheatres, theatreID, [](auto& row) { return row.saveData; },
                [](auto& row) { return row.selectButton; })) {
          Press(*button, kTapWait);
          return true;
        }
      }
      return false;
    });
    goal_ = std::move(goal);
    return true;
  }
  return false;
}

bool Bot::PlanTheatre(Scene& scene) {
  const GameData& g = *scene.Data().data;
  const int64_t day = g.time / 24;
  const int64_t budget = Budget(scene);
  // The cheapest theatre not owned yet, if its floor is open and the budget allows it.
  const TheatreConfigItem* best = nullptr;
  for (const TheatreConfigItem& t : scene.Tables().theatres)
    if (CheckBuyTheatre(scene.Data().world, t.theatreID) && t.unlockPrice <= budget &&
        (!best || t.unlockPrice < best->unlockPrice))
      best = &t;
  if (!best) return false;
  const int32_t id = best->theatreID;
  std::string key = "theatre " + std::to_string(id);
  // The door is tested while planning, so a door that cannot be reached now starts no goal and
  // leaves no mark, and the theatre can be considered again later the same day.
  if (Tried(key, day) || !CanTap(scene, TheatreDoor(id))) return false;
  Goal goal{"buy-theatre", key, {}, 0};
  goal.stages.push_back([this, id](Scene&) {
    Press(TheatreDoor(id), kScreenWait);
    return true;
  });
  goal.stages.push_back([this, id](Scene& s) {
    // Asked again because money may have gone since the planning.
    if (OpenPanel(s) != PanelType::BUYTHEATRE || !CheckBuyTheatre(s.Data().world, id)) return false;
    UiObject* buy = InPanel(s, PanelType::BUYTHEATRE, "BuySelectedTheatre");
    if (!CanTap(buy)) return false;
    Press(*buy, kScreenWait);
    return true;
  });
  goal_ = std::move(goal);
  return true;
}

bool Bot::PlanUpgrade(Scene& scene) {
  const GameData& g = *scene.Data().data;
  const PlayerData& p = *g.player;
  const int64_t day = g.time / 24;
  const int64_t budget = Budget(scene);
  // The cheapest upgrade the budget allows in a theatre that shows something.
  const UpgradeConfigItem* best = nullptr;
  int32_t theatreID = -1;
  // Looks through all the theatres before choosing, so the cheapest upgrade wins wherever it is,
  // and the first found wins a tie. Upgrades that failed today are left out one by one, which lets
  // the next cheapest take their place.
  for (const TheatrePtr& t : p.theatres) {
    if (t->shownMovieID < 0) continue;
    for (const UpgradeConfigItem& u : scene.Tables().upgrades.upgradeItems) {
      if (u.upgradePrice > budget || !CheckBuyUpgrade(scene.Data().world, t->ID, u.index)) continue;
      std::string key = "upgrade " + std::to_string(u.index) + " " + std::to_string(t->ID);
      if (Tried(key, day)) continue;
      if (!best || u.upgradePrice < best->upgradePrice) {
        best = &u;
        theatreID = t->ID;
      }
    }
  }
  if (!best) return false;
  // Plain numbers are copied out for the stages, which run after `best` has gone out of scope.
  const int32_t index = best->index;
  const int type = static_cast<int>(best->upgradeType);
  Goal goal{"upgrade", "upgrade " + std::to_string(index) + " " + std::to_string(theatreID), {}, 0};
  goal.stages.push_back([this, theatreID](Scene& s) {
    if (!CanTap(s, TheatreDoor(theatreID))) return false;
    Press(TheatreDoor(theatreID), kScreenWait);
    return true;
  });
  goal.stages.push_back([this, type](Scene& s) {
    if (OpenPanel(s) != PanelType::MANAGETHEATRE) return false;
    Press("MANAGETHEATRE/frame/content/THEATREUPGRADE", kScreenWait);
    return true;
  });
  goal.stages.push_back([this, type](Scene& s) {
    const std::string tab = "THEATREUPGRADE/frame/content/ShowUpgrades" + std::to_string(type);
    if (OpenPanel(s) != PanelType::THEATREUPGRADE || !CanTap(s, tab)) return false;
    Press(tab, kTapWait);
    return true;
  });
  // The tab tap before this must have been carried out first, as the row is searched for among the
  // items the panel lists at this moment.
  goal.stages.push_back([this, index, theatreID](Scene& s) {
    if (OpenPanel(s) != PanelType::THEATREUPGRADE ||
        !CheckBuyUpgrade(s.Data().world, theatreID, index))
      return false;
    BuyUpgrades& upgrades = s.Get<BuyUpgrades>();
    for (size_t i = 0; i < upgrades.allItems.size(); ++i)
      if (upgrades.allItems[i].saveItem.index == index && CanTap(upgrades.allItems[i].buyButton)) {
        Press(*upgrades.allItems[i].buyButton, kTapWait);
        return true;
      }
    return false;
  });
  goal_ = std::move(goal);
  return true;
}

bool Bot::PlanModernize(Scene& scene) {
  if (!strategy_.modernizes) return false;
  const GameData& g = *scene.Data().data;
  const int64_t day = g.time / 24;
  const ModernizationConfig& config = scene.Tables().upgrades.modernization;
  const int64_t budget = Budget(scene);
  // Takes the first theatre that qualifies, not the cheapest. The cost depends on how often the
  // theatre was modernized, so it is worked out for each one.
  for (const TheatrePtr& t : g.player->theatres) {
    if (!CheckModernize(scene.Data().world, t->ID)) continue;
    if (ModernizationCost(t->modLevel, config) > budget) continue;
    const int32_t id = t->ID;
    std::string key = "modernize " + std::to_string(id);
    if (Tried(key, day)) continue;
    Goal goal{"modernize", key, {}, 0};
    goal.stages.push_back([this, id](Scene& s) {
      if (!CanTap(s, TheatreDoor(id))) return false;
      Press(TheatreDoor(id), kScreenWait);
      return true;
    });
    goal.stages.push_back([this](Scene& s) {
      const std::string open = "MANAGETHEATRE/frame/content/MODERNIZE";
      if (OpenPanel(s) != PanelType::MANAGETHEATRE || !CanTap(s, open)) return false;
      Press(open, kScreenWait);
      return true;
    });
    goal.stages.push_back([this, id](Scene& s) {
      const std::string start = "MODERNIZE/frame/content/modernizeGroup/StartModernization";
      if (OpenPanel(s) != PanelType::MODERNIZE || !CheckModernize(s.Data().world, id) ||
          !CanTap(s, start))
        return false;
      Press(start, kTapWait);
      return true;
    });
    // Starting asks for confirmation, and the work is not agreed to until this tap. If the
    // question is not there the goal is abandoned and the theatre waits until tomorrow.
    goal.stages.push_back([this](Scene& s) {
      const std::string yes = "SecurityQuestionPopup/card/yes";
      if (!CanTap(s, yes)) return false;
      Press(yes, kTapWait);
      return true;
    });
    goal_ = std::move(goal);
    return true;
  }
  return false;
}

bool Bot::PlanCampaign(Scene& scene) {
  if (!strategy_.campaigns) return false;
  const GameData& g = *scene.Data().data;
  const int64_t day = g.time / 24;
  const int64_t budget = Budget(scene);
  const std::vector<MarketingItem>& kinds = scene.Tables().campaigns;
  for (const MoviePtr& m : g.player->boughtMovies) {
    // A coming movie gets a campaign whenever none runs for it: each one adds to its hype.
    if (m->isClassic || Released(*m, g.time) || MovieMarketing::CampaignRunning(*m, g.time))
      continue;
    // The most hype per dollar the budget allows.
    int which = -1;
    // The bound keeps `which` within the campaigns the details screen offers, where it later picks
    // the start button. A campaign must also be over by the release: at hour 1000 one of 72 hours
    // fits a release at 1072 but not at 1071.
    for (size_t i = 0; i < kinds.size() && i < MarketingConfig::kScreenCampaigns; ++i) {
      if (kinds[i].campaignCost > budget || kinds[i].campaignCost <= 0 ||
          g.time + kinds[i].campaignDuration > m->releaseTime)
        continue;
      // Bonus per cost by cross-multiplying: 0.2 for 5,000 beats 0.3 for 10,000, since 0.2 *
      // 10,000 is more than 0.3 * 5,000. Costs of zero or less were sorted out above, as they
      // would upset the comparison.
      if (which < 0 || kinds[i].campaignBonus * static_cast<float>(kinds[which].campaignCost) >
                           kinds[which].campaignBonus * static_cast<float>(kinds[i].campaignCost))
        which = static_cast<int>(i);
    }
    if (which < 0) continue;
    const int32_t id = m->ID;
    std::string key = "campaign " + std::to_string(id);
    if (Tried(key, day)) continue;
    Goal goal{"campaign", key, {}, 0};
    goal.stages.push_back(OpenDoor("MARKETINGOVERVIEW"));
    goal.stages.push_back([this, id](Scene& s) {
      if (OpenPanel(s) != PanelType::MARKETINGOVERVIEW) return false;
      MovieMarketing& list = *s.Get<CareerModule>().movieMarketing;
      UiObject* button = RowButton(
          list.createdItems, id, [](auto& row) { return row.saveMovie; },
          [](auto& row) { return row.buyButton; });
      if (!button) return false;
      Press(*button, kScreenWait);
      return true;
    });
    // The second check covers what may have changed while the screens opened, such as money spent
    // or hours passed.
    goal.stages.push_back([this, id, which](Scene& s) {
      if (OpenPanel(s) != PanelType::MARKETINGDETAILS ||
          !CheckStartCampaign(s.Data().world, id, which))
        return false;
      MarketingDetails& details = *s.Get<CareerModule>().marketingDetails;
      UiObject* start = details.startButtons[static_cast<size_t>(which)];
      if (!CanTap(start)) return false;
      Press(*start, kScreenWait);
      return true;
    });
    goal_ = std::move(goal);
    return true;
  }
  return false;
}

bool Bot::PlanCountry(Scene& scene) {
  if (!strategy_.unlocksCountries) return false;
  const GameData& g = *scene.Data().data;
  const int64_t day = g.time / 24;
  const int64_t budget = Budget(scene);
  const int32_t level = g.player->company->GetLevel(scene.Tables().game.level);
  const auto& countries = scene.Tables().countries;
  const auto& bonus = g.player->sales->countryBoni;
  for (size_t c = 0; c < countries.size(); ++c) {
    // A country without an entry in the bonus list is treated as having none yet.
    const float b = c < bonus.size() ? bonus[c] : 0;
    if (StateOfCountry(countries[c], b, level) != CountryState::CAN_UNLOCK) continue;
    if (countries[c].unlockPrice > budget ||
        !CheckBuyCountryStep(scene.Data().world, static_cast<int>(c)))
      continue;
    std::string key = "country " + std::to_string(c);
    if (Tried(key, day)) continue;
    const std::string marker = "SALESMAIN/frame/content/map/country" + std::to_string(c);
    Goal goal{"country", key, {}, 0};
    goal.stages.push_back(OpenDoor("SALESMAIN"));
    goal.stages.push_back([this, marker](Scene& s) {
      if (OpenPanel(s) != PanelType::SALESMAIN || !CanTap(s, marker)) return false;
      // The marker is tapped first so that the info button, which names no country in its path,
      // applies to this one.
      Press(marker, kTapWait);
      Press("SALESMAIN/frame/content/ShowCountryInfo", kTapWait);
      return true;
    });
    goal.stages.push_back([this, c](Scene& s) {
      const std::string buy = "SALESMAIN/upgradePopup/card/UpgradeCountry";
      if (!CheckBuyCountryStep(s.Data().world, static_cast<int>(c)) || !CanTap(s, buy))
        return false;
      Press(buy, kTapWait);
      return true;
    });
    // Tidies up and cannot fail: the purchase is already behind it, and the pop-up may have closed
    // by itself.
    goal.stages.push_back([this](Scene& s) {
      if (CanTap(s, "SALESMAIN/upgradePopup/card/CloseUpgradeCountry"))
        Do(Tap("SALESMAIN/upgradePopup/card/CloseUpgradeCountry"));
      return true;
    });
    goal_ = std::move(goal);
    return true;
  }
  return false;
}

bool Bot::PlanProduction(Scene& scene) {
  if (!strategy_.produces) return false;
  const GameData& g = *scene.Data().data;
  const PlayerData& p = *g.player;
  const int64_t day = g.time / 24;
  // One production at a time; a project under way has a release time ahead.
  if (p.currentProject && p.currentProject->movie && p.currentProject->finalBudget > 0)
    return false;
  if (Tried("production", day)) return false;
  const int64_t budget = Budget(scene);
  // The cheapest budget of every category, plus the cast's wages, must fit.
  int64_t cheapest = 0;
  for (int c = 0; c < kBudgetCategories; ++c) {
    // The largest value stands for a category without items, which then adds nothing. Categories
    // whose cheapest items cost 5,000, 2,000 and 1,000 need a budget of 8,000.
    int64_t low = std::numeric_limits<int64_t>::max();
    for (const BudgetItem& b : scene.Tables().budgetItems)
      if (b.category == c) low = std::min<int64_t>(low, b.itemCost);
    if (low != std::numeric_limits<int64_t>::max()) cheapest += low;
  }
  if (budget < cheapest) return false;
  // Genres take turns and titles count from 1. `productions_` rises only when the start button is
  // pressed, so a production that fails on the way is tried again another day with the same genre
  // and title.
  const int genre = productions_ % kGenreCount;
  const std::string title = "Bot Picture " + std::to_string(productions_ + 1);
  Goal goal{"production", "production", {}, 0};
  // Queues a whole run of taps without looking at the screen in between. If any of them leads
  // astray, the next stage does not find the script panel and gives up.
  goal.stages.push_back([this, genre, title](Scene&) {
    Press("PROJECTOVERVIEW", kScreenWait);
    Press("PROJECTOVERVIEW/frame/content/PROJECTBASICS", kScreenWait);
    Do(Tap("PROJECTBASICS/frame/content/SelectGenre" + std::to_string(genre)));
    Do(Tap("PROJECTBASICS/frame/content/ChangeMovieTitle"));
    Do("type " + title);
    Do(kTapWait);
    Press("PROJECTBASICS/frame/content/PROJECTOVERVIEW", kScreenWait);
    Press("PROJECTOVERVIEW/frame/content/PROJECTSCRIPT", kScreenWait);
    return true;
  });
  // The script: in every slot the word that suits the genre best (the first of the best).
  for (int slot = 0; slot < kScriptSlots; ++slot) {
    goal.stages.push_back([this, slot, genre](Scene& s) {
      if (OpenPanel(s) != PanelType::PROJECTSCRIPT) return false;
      MovieProjectScript& script = *s.Get<ProductionModule>().script;
      const auto& words = MovieProjectScript::ListOf(script.words, slot);
      // Starting from the lowest value lets the first word win even if all points are negative,
      // and a later word must be strictly better. Words and rows are matched by position, so the
      // search stops at the end of the shorter list.
      size_t best = 0;
      int bestPoints = std::numeric_limits<int>::min();
      for (size_t i = 0; i < words.size() && i < script.createdWords.size(); ++i) {
        int points = MovieProjectScript::WordPoints(words[i].genre, static_cast<MovieGenre>(genre),
                                                    s.Tables().quality);
        if (points > bestPoints) {
          bestPoints = points;
          best = i;
        }
      }
      if (script.createdWords.size() == 0) return false;
      Press(script.createdWords.RowAt(best), kTapWait);
      // The last slot has no next one to move on to.
      if (slot + 1 < kScriptSlots) {
        Press("PROJECTSCRIPT/frame/content/slotCard/NextWord", kTapWait);
      }
      return true;
    });
  }
  goal.stages.push_back([this](Scene&) {
    Press("PROJECTSCRIPT/frame/content/PROJECTOVERVIEW", kScreenWait);
    Press("PROJECTOVERVIEW/frame/content/PROJECTCAST", kScreenWait);
    return true;
  });
  // The cast: the first candidate of each role.
  for (int role = 0; role < kCastRoles; ++role) {
    goal.stages.push_back([this, role](Scene& s) {
      if (OpenPanel(s) != PanelType::PROJECTCAST) return false;
      // The first role needs no tap on a category button; the later ones switch category before
      // the first row is picked.
      if (role > 0) {
        Press("PROJECTCAST/frame/content/CategoryButtonPressed" + std::to_string(role), kTapWait);
      }
      Press("PROJECTCAST/frame/content/memberArea/memberList/content/row0", kTapWait);
      return true;
    });
  }
  goal.stages.push_back([this](Scene&) {
    Press("PROJECTCAST/frame/content/PROJECTOVERVIEW", kScreenWait);
    Press("PROJECTOVERVIEW/frame/content/PROJECTBUDGET", kScreenWait);
    // Every category's first step: the cheapest of each.
    for (int c = 0; c < kBudgetCategories; ++c)
      Do(Tap("PROJECTBUDGET/frame/content/category" + std::to_string(c) + "/NextBudget"));
    Do(kTapWait);
    Press("PROJECTBUDGET/frame/content/PROJECTOVERVIEW", kScreenWait);
    return true;
  });
  // The one stage that starts the production. CheckStartProduction is asked after script, cast and
  // budget have been entered, so anything left out on the way is caught here before the tap.
  goal.stages.push_back([this](Scene& s) {
    const std::string start = "PROJECTOVERVIEW/frame/content/StartMovieProject";
    if (OpenPanel(s) != PanelType::PROJECTOVERVIEW || !CheckStartProduction(s.Data().world) ||
        !CanTap(s, start))
      return false;
    Press(start, kScreenWait);
    ++productions_;
    return true;
  });
  goal_ = std::move(goal);
  // Marked at planning, not on failure, so even a production that ran through all its stages is
  // not followed by another on the same day.
  MarkTried("production", day);  // one try a day
  return true;
}

}  // namespace kt::bot
