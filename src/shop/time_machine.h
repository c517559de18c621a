#pragma once
// The time machine (TIMEMACHINE): the three boosts that speed up the clock with the time each
// has left; sells the low boost for game money and the high one through the store. The ultra
// boost comes only with level rewards.
#include <array>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/ui.h"
#include "shell/screen_list.h"

namespace kt {

class DataManager;
class MyIAPManager;

struct TimeMachineObjects {
  UiObject* panel = nullptr;
  UiObject* lowPrice = nullptr;
  std::array<UiObject*, 2> lowPriceDisplays{};  // [0] the offer, [1] the running display
  UiObject* lowTimeLeft = nullptr;
  UiObject* lowTimeLeftBar = nullptr;
  UiObject* highPrice = nullptr;
  std::array<UiObject*, 2> highPriceDisplays{};
  UiObject* highTimeLeft = nullptr;
  UiObject* highTimeLeftBar = nullptr;
  UiObject* ultraTimeLeft = nullptr;
  UiObject* ultraTimeLeftBar = nullptr;
  UiObject* lowPriceBtn = nullptr;
  UiObject* highPriceBtn = nullptr;
  UiObject* message = nullptr;  // what the last tap did
};

// "2d23h" over a day, "24h0m" over an hour, "60m0s" at most an hour.
std::string GetTimeString(int secondsLeft);

class TimeMachine : public ShownWatcher {
 public:
  TimeMachine(DataManager& dataManager, MyIAPManager& shop, const TimeMachineObjects& objects);
  TimeMachine(const TimeMachine&) = delete;
  TimeMachine& operator=(const TimeMachine&) = delete;

  // Each opening starts without the last visit's message.
  void OnShown() override {
    ui.message->GetText().text = "";
    Refresh();
  }
  // While shown the time left counts down.
  void Update(float dt) override;
  void Refresh();
  void OnHighActivated() { Refresh(); }
  void ActivateLow();
  void ActivateHigh();

  TimeMachineObjects ui;

 private:
  DataManager& dataManager_;
  MyIAPManager& shop_;
  std::vector<Subscription> taps_;
  float sinceRefresh_ = 0;
};

}  // namespace kt
