/*
 * Forwards library screen calls to the current Tutorial; without one, the index reads -1 and the
 * other calls do nothing.
 */
#include "market/tutorial_hooks.h"

#include "shell/tutorial.h"

namespace kt {

int BaseTutorialIndex() {
  return Tutorial::Instance ? Tutorial::Instance->BaseTutorialIndex() : -1;
}

void HideTutorialFinger() {
  if (Tutorial::Instance) Tutorial::Instance->HideFinger();
}

void SendTutorialStep(const std::string& step) {
  if (Tutorial::Instance) Tutorial::Instance->SendStep(step);
}

}  // namespace kt
