/*
 * Runs the screen from which a production is started, and carries out starting and cancelling
 * through the production commands. OnShown either gives way to the progress screen or reads the
 * project again to set the done marks, the start button, its caption and the hint. Starting and a
 * confirmed cancel replace the open panel only after their command has succeeded.
 */
#include "production/movie_project_overview.h"

#include <stdexcept>

#include "platform/format.h"
#include "platform/services.h"
#include "shell/panel_manager.h"
#include "shell/security_question_popup.h"
#include "state/config_tables.h"
#include "state/data_manager.h"

namespace kt {

namespace {

const char* const kNoTotal = "??? $";
// Indexed by step like finished and stepButtons, so the order here decides which screen each row
// opens.
constexpr PanelType kStepPanels[kProjectSteps] = {PanelType::PROJECTBASICS,
                                                  PanelType::PROJECTSCRIPT, PanelType::PROJECTCAST,
                                                  PanelType::PROJECTBUDGET};

}  // namespace

// startCaption_ is looked up through startProjectBtn, so that member has to stay declared before
// it.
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
    // A copy for the lambda, which runs long after this pass of the loop has ended.
    const PanelType target = kStepPanels[step];
    taps_.push_back(
        Required(o.stepButtons[static_cast<size_t>(step)], "step button").OnTap([this, target] {
          panels_.ShowPanel(target);
        }));
  }
  taps_.push_back(startProjectBtn->OnTap([this] { StartMovieProject(); }));
}

// Throws instead of returning null, so callers use the project's movie without a check of their
// own.
MovieProjectData& MovieProjectOverview::Project() const {
  const ProjectPtr& project = data_.world.Player().currentProject;
  if (!project || !project->movie) throw std::logic_error("the player has no movie project");
  return *project;
}

int MovieProjectOverview::CalculateTotalBudget() const { return ProjectTotalBudget(Project()); }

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
  const CommandCheck check = CheckStartProduction(data_.world);
  startProjectBtn->GetButton().enabled = check.ok;
  // The price appears only when every step is done; with three of the four done the caption is
  // still kNoTotal.
  startCaption_->GetText().text = allDone ? FormatMoney(check.price) : kNoTotal;
  // A shut button with nothing left to do needs a reason next to it.
  if (startHint_)
    startHint_->GetText().text =
        !allDone || check.ok ? data_.world.tables.texts.Get("project.paid_at_start") : check.reason;
}

void MovieProjectOverview::StartMovieProject() {
  // A refused start leaves this screen open and unchanged.
  if (!DoStartProduction(data_.world)) return;
  panels_.OpenInPlace(
      [this] { panels_.ShowPanelInstant(static_cast<int>(PanelType::PROJECTONGOING)); });
}

void MovieProjectOverview::CancelMovieProduction() {
  AskQuestion(dialog_, data_.world.tables.texts.Get("ongoing.cancel.question"),
              [this](bool yes) { ExecuteCancellation(yes); });
}

// A no and a refused command both leave the open panel as it is. doIt is tested first, so a no
// never reaches the command.
void MovieProjectOverview::ExecuteCancellation(bool doIt) {
  if (!doIt || !DoCancelProduction(data_.world)) return;
  panels_.OpenInPlace(
      [this] { panels_.ShowPanelInstant(static_cast<int>(PanelType::PROJECTOVERVIEW)); });
}

}  // namespace kt
