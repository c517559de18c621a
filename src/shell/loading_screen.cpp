/*
 * Ties the loading panel to three events: loading shows it, progress reports update its text, and
 * the end of a clock pass hides it. The handlers capture this object and the text table is held by
 * reference, so the data manager must outlive it.
 */
#include "shell/loading_screen.h"

#include "platform/format.h"
#include "state/config_tables.h"

namespace kt {

LoadingScreen::LoadingScreen(DataManager& data, TimeManager& clock, UiObject& p, UiObject* t)
    : panel(&p), text(t), texts_(data.world.tables.texts) {
  loading_ = data.onLoading.Subscribe([this] { panel->Show(); });
  progress_ =
      clock.onProgress.Subscribe([this](const PassProgress& progress) { OnProgress(progress); });
  finished_ = clock.onPassFinished.Subscribe([this] { panel->Hide(); });
}

std::string LoadingScreen::ProgressText(const TextTable& texts, const PassProgress& progress) {
  // A fraction of 0.4 becomes "40"; the text table's entry supplies the words around it.
  const std::string percent = std::to_string(RoundToInt(progress.fraction * 100.0f));
  return texts.Format(progress.stage == PassProgress::Stage::TICKETS ? TextKey("loading.tickets")
                                                                     : TextKey("loading.sales"),
                      {percent});
}

void LoadingScreen::OnProgress(const PassProgress& progress) {
  // A pass of one hour is too short to be worth covering the tower for.
  if (progress.stage == PassProgress::Stage::TICKETS && progress.fraction == 0 &&
      progress.catchingUp)
    panel->Show();
  if (text) text->GetText().text = ProgressText(texts_, progress);
}

}  // namespace kt
