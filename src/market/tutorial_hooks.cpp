/*
 * Forwards the library screens' calls to the tutorial, so that those screens need no null checks
 * for these calls.
 */
#include "market/tutorial_hooks.h"

#include "shell/tutorial.h"

namespace kt {

int BaseTutorialIndex(const Tutorial* tutorial) {
  return tutorial ? tutorial->BaseTutorialIndex() : Tutorial::kFinished;
}

void HideTutorialFinger(Tutorial* tutorial) {
  if (tutorial) tutorial->HideFinger();
}

void SendTutorialStep(Tutorial* tutorial, const std::string& step) {
  if (tutorial) tutorial->SendStep(step);
}

}  // namespace kt
