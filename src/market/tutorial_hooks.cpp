#include "market/tutorial_hooks.h"

#include "platform/services.h"
#include "shell/tutorial.h"
#include "state/data_manager.h"

namespace kt {

int BaseTutorialIndex() {
  if (!DataManager::Instance || !DataManager::Instance->data) return -1;
  return DataManager::Instance->data->tutorial.baseTutorialIndex;
}

void HideTutorialFinger() {
  if (Tutorial::Instance && Tutorial::Instance->pointerParent) Tutorial::Instance->pointerParent->Hide();
}

void SendTutorialStep(const std::string& step) {
  if (Services::Instance && Services::Instance->analytics)
    Services::Instance->analytics->Event("tutorial", {{"step", step}});
}

}  // namespace kt
