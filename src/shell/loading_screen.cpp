/*
 * Shows the loading panel when the data manager signals loading or a catch-up pass begins, keeps
 * its text in step with the pass, and hides it when the pass finishes.
 */
#include "shell/loading_screen.h"

#include "platform/format.h"

namespace kt {

// The handlers capture this, so the object has to stay at one address while subscribed.
LoadingScreen::LoadingScreen(DataManager& data, TimeManager& clock, UiObject& p, UiObject* t)
    : panel(&p), text(t) {
  loading_ = data.onLoading.Subscribe([this] { panel->Show(); });
  progress_ =
      clock.onProgress.Subscribe([this](const PassProgress& progress) { OnProgress(progress); });
  finished_ = clock.onPassFinished.Subscribe([this] { panel->Hide(); });
}

// A ticket fraction of 0.126 reads "Tickets: 13%".
std::string LoadingScreen::ProgressText(const PassProgress& progress) {
  const char* stage = progress.stage == PassProgress::Stage::TICKETS ? "Tickets: " : "Sales: ";
  return std::string("Calculating events...\n<size=30>") + stage +
         std::to_string(RoundToInt(progress.fraction * 100.0f)) + "%";
}

void LoadingScreen::OnProgress(const PassProgress& progress) {
  // A pass of one hour is too short to be worth covering the tower for.
  if (progress.stage == PassProgress::Stage::TICKETS && progress.fraction == 0 &&
      progress.catchingUp)
    panel->Show();
  if (text) text->GetText().text = ProgressText(progress);
}

}  // namespace kt
