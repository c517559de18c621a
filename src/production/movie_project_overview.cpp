#include "production/movie_project_overview.h"

#include <cmath>
#include <stdexcept>

#include "platform/format.h"
#include "platform/services.h"
#include "production/movie_project_budget.h"
#include "shell/panel_manager.h"
#include "shell/security_question_popup.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/movie_ids.h"

namespace kt {

namespace {

const char* const kDefaultTitle = kDefaultMovieTitle;
const char* const kNoTotal = "??? $";
const char* const kPaidAtStart = "The budget is paid when the production starts.";
const char* const kTooLittleMoney = "Not enough money for this production.";
const char* const kCancelQuestion =
    "Warning: You will have to create a completely new movie and you will only get 80% of the "
    "original budget back.";
constexpr PanelType kStepPanels[kProjectSteps] = {PanelType::PROJECTBASICS,
                                                  PanelType::PROJECTSCRIPT, PanelType::PROJECTCAST,
                                                  PanelType::PROJECTBUDGET};

bool Generated(const CrewPtr& member) { return member && member->headSprite != -1; }

}  // namespace

bool MovieProjectOverview::StepDone(const MovieProjectData& p, int step) {
  switch (step) {
    case 0:
      return p.movie && p.movie->movieTitle.str() != kDefaultTitle &&
             p.movie->genre != MovieGenre::NONE;
    case 1:
      return !p.scriptRating.str().empty();
    case 2:
      return Generated(p.role1) && Generated(p.role2) && Generated(p.director);
    case 3:
      if (p.budgets.size() < static_cast<size_t>(kBudgetCategories)) return false;
      for (int32_t b : p.budgets)
        if (b == -1) return false;
      return true;
    default:
      return false;
  }
}

int64_t MovieProjectOverview::ProductionHours(int totalBudget, float f,
                                              const ProductionConfig& rules) {
  const float base = static_cast<float>(totalBudget) * rules.budgetShare;
  const float p = static_cast<float>(std::pow(static_cast<double>(base), rules.timeExponent));
  return RoundToInt((p + rules.baseHours) * f);
}

MovieProjectOverview::MovieProjectOverview(DataManager& data, PanelManager& panels,
                                           const MovieProjectOverviewObjects& o,
                                           SecurityQuestionPopup* dialog)
    : ShownWatcher(Required(o.panel, "panel")),
      finished(o.finished),
      startProjectBtn(&Required(o.startProjectBtn, "start button")),
      data_(data),
      panels_(panels),
      startCaption_(&Required(startProjectBtn->Find("label"), "start caption")),
      startHint_(o.startHint),
      dialog_(dialog) {
  for (int step = 0; step < kProjectSteps; ++step) {
    Required(finished[static_cast<size_t>(step)], "done mark");
    const PanelType target = kStepPanels[step];
    taps_.push_back(
        Required(o.stepButtons[static_cast<size_t>(step)], "step button").OnTap([this, target] {
          panels_.ShowPanel(target);
        }));
  }
  taps_.push_back(startProjectBtn->OnTap([this] { StartMovieProject(); }));
}

MovieProjectData& MovieProjectOverview::Project() const {
  const ProjectPtr& project = data_.data->player->currentProject;
  if (!project || !project->movie) throw std::logic_error("the player has no movie project");
  return *project;
}

int MovieProjectOverview::CalculateTotalBudget() const {
  const MovieProjectData& p = Project();
  int64_t total = CastSalaries(p);
  for (int32_t cost : p.budgetNumbers) total += cost;
  return static_cast<int>(total);
}

void MovieProjectOverview::OnShown() {
  const MovieProjectData& project = Project();
  if (project.movie->releaseTime != 0) {
    // A production under way is shown by its progress screen, in this one's place.
    panels_.OpenInPlace(
        [this] { panels_.ShowPanelInstant(static_cast<int>(PanelType::PROJECTONGOING)); });
    return;
  }
  bool allDone = true;
  for (int step = 0; step < kProjectSteps; ++step) {
    const bool done = StepDone(project, step);
    finished[static_cast<size_t>(step)]->SetActive(done);
    allDone = allDone && done;
  }
  Button& start = startProjectBtn->GetButton();
  bool affordable = true;
  if (allDone) {
    const int total = CalculateTotalBudget();
    affordable = data_.data->player->Money() >= total;
    start.enabled = affordable;
    startCaption_->GetText().text = FormatMoney(total);
  } else {
    start.enabled = false;
    startCaption_->GetText().text = kNoTotal;
  }
  // A shut button with nothing left to do needs a reason next to it.
  if (startHint_) startHint_->GetText().text = affordable ? kPaidAtStart : kTooLittleMoney;
}

void MovieProjectOverview::StartMovieProject() {
  MovieProjectData& project = Project();
  // The button is enabled only for a project ready to start; a second start would charge twice.
  if (project.movie->releaseTime != 0) return;
  for (int step = 0; step < kProjectSteps; ++step)
    if (!StepDone(project, step)) return;
  World& world = data_.world;
  PlayerData& player = world.Player();
  const int total = CalculateTotalBudget();
  const ProductionConfig& rules = world.tables.game.production;
  const int64_t hours =
      ProductionHours(total, world.Rng().Range(rules.timeSpreadLow, rules.timeSpreadHigh), rules);
  project.movie->releaseTime = static_cast<int32_t>(world.Game().time + hours);
  player.boughtMovies.Add(project.movie);
  // Apart from every catalogue and classic ID, so the market and the theatres never mix them up.
  project.movie->ID = NewProductionMovieID(world.Game());
  project.finalBudget = total;
  panels_.OpenInPlace(
      [this] { panels_.ShowPanelInstant(static_cast<int>(PanelType::PROJECTONGOING)); });
  player.ChangeMoney(-static_cast<int64_t>(total), true, true, world);
}

void MovieProjectOverview::CancelMovieProduction() {
  AskQuestion(dialog_, kCancelQuestion, [this](bool yes) { ExecuteCancellation(yes); });
}

void MovieProjectOverview::ExecuteCancellation(bool doIt) {
  if (!doIt) return;
  World& world = data_.world;
  PlayerData& player = world.Player();
  MovieProjectData& project = Project();
  // Only a started production owns its movie: a project still in planning shares the default
  // movie ID 0 with no record of its own, and removing by that ID could take another movie.
  if (project.movie->releaseTime != 0) {
    player.RemoveMovieByID(project.movie->ID, world);
    const int refund = RoundToInt(static_cast<float>(project.finalBudget) *
                                  world.tables.game.production.refundShare);
    // Money given back is no income: counted as revenue, a start and a cancel bought levels.
    player.ChangeMoney(refund, false, true, world);
  }
  player.currentProject = NewMovieProject(player.countMovieProjectID);
  data_.SaveState();
  panels_.OpenInPlace(
      [this] { panels_.ShowPanelInstant(static_cast<int>(PanelType::PROJECTOVERVIEW)); });
}

}  // namespace kt
