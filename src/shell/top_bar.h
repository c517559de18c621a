#pragma once
// The bar always on screen over the tower: the money, the time of day and the date.
#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/ui.h"
#include "sim/time_manager.h"
#include "state/data_manager.h"
#include "state/game_ports.h"

namespace kt {

class TopBar : public Component, public MoneyDisplay {
 public:
  static constexpr float kRefreshSeconds = 0.5f;
  // How long a "-X$" stays up, and how far it rises meanwhile (canvas units); purchases made
  // while one shows add up in it.
  static constexpr float kSpentSeconds = 1.4f;
  static constexpr float kSpentRise = 50;

  TopBar(DataManager& dataManager, const TimeManager& clock, UiObject& moneyDisplay,
         UiObject& timeDisplay, UiObject& dateDisplay);
  ~TopBar() override;
  TopBar(const TopBar&) = delete;
  TopBar& operator=(const TopBar&) = delete;

  // The current money ("1,250,000$"), less what is held back.
  void UpdateDisplay() override;
  void HoldBack(int64_t dollars) override;
  // "-X$" under the balance; `onSpent` (the purchase sound) hears of it.
  void ShowSpent(int64_t amount) override;
  // Time and date, every half second (the first on the first frame).
  void Update(float dt) override;

  // 12-hour clock: "9:05<size=12><b>am"; hour 0 reads 12 am, hour 12 reads 12 pm.
  static std::string TimeText(int hour, int minute);
  // "1. Jan 1990".
  static std::string DateText(const ScaledTime& time);

  UiObject* moneyDisplay;
  UiObject* timeDisplay;
  UiObject* dateDisplay;
  UiObject* spentDisplay = nullptr;  // optional: the "-X$" label
  std::function<void()> onSpent;
  float updateDelay = 0;

 private:
  DataManager& dataManager_;
  const TimeManager& clock_;
  Subscription dataLoaded_;
  int64_t heldBack_ = 0;
  int64_t spent_ = 0;  // shown in the label while it is up
  float spentAge_ = 0;
  Vec2 spentAt_{};        // the label's resting place
  float spentShade_ = 1;  // its backing's own opacity
};

}  // namespace kt
