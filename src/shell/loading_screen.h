#pragma once
// The loading panel over everything while the game starts and while a clock pass catches up
// on more than one hour, with the pass's progress as its text.
#include <string>

#include "platform/event.h"
#include "platform/ui.h"
#include "sim/time_manager.h"
#include "state/data_manager.h"
#include "state/text_table.h"

namespace kt {

class LoadingScreen {
 public:
  LoadingScreen(DataManager& data, TimeManager& clock, UiObject& panel, UiObject* text);
  LoadingScreen(const LoadingScreen&) = delete;
  LoadingScreen& operator=(const LoadingScreen&) = delete;

  // "Calculating events...", and below it what the pass is at: "Tickets: 40%".
  static std::string ProgressText(const TextTable& texts, const PassProgress& progress);

  UiObject* panel;
  UiObject* text;

 private:
  void OnProgress(const PassProgress& progress);

  const TextTable& texts_;
  Subscription loading_;
  Subscription progress_;
  Subscription finished_;
};

}  // namespace kt
