/*
 * Keeps the money, clock and date labels current. Money is rewritten when data loads or a caller
 * asks for it, while time and date are polled in Update(). The same Update() moves and fades the
 * spent label that ShowSpent() starts.
 */
#include "shell/top_bar.h"

#include <algorithm>

#include "platform/format.h"

namespace kt {

TopBar::TopBar(DataManager& dm, const TimeManager& clock, UiObject& money, UiObject& time,
               UiObject& date)
    : moneyDisplay(&money),
      timeDisplay(&time),
      dateDisplay(&date),
      dataManager_(dm),
      clock_(clock) {
  dataLoaded_ = dataManager_.onDataLoaded.Subscribe([this] { UpdateDisplay(); });
}

TopBar::~TopBar() {}

void TopBar::UpdateDisplay() {
  if (!dataManager_.world.HasGame()) return;
  moneyDisplay->GetText().text = FormatMoney(dataManager_.world.Player().Money() - heldBack_);
}

// Replaces the earlier amount rather than adding to it; 0 shows the full balance again.
void TopBar::HoldBack(int64_t dollars) {
  heldBack_ = dollars;
  UpdateDisplay();
}

void TopBar::ShowSpent(int64_t amount) {
  if (amount <= 0) return;
  if (onSpent) onSpent();
  if (!spentDisplay) return;
  // A hidden label starts a new sum and records its resting place and opacity. While it is up
  // these must not be read again, since Update() has already changed them. Spending 300 and then
  // 200 in that time shows 500.
  if (!spentDisplay->ActiveSelf()) {
    spent_ = 0;
    spentAt_ = spentDisplay->rect.anchoredPosition;
    if (spentDisplay->image) spentShade_ = spentDisplay->image->tint.a;
  }
  spent_ += amount;
  spentAge_ = 0;
  spentDisplay->GetText().text = "-" + FormatMoney(spent_);
  spentDisplay->Show();
}

void TopBar::Update(float dt) {
  if (spentDisplay && spentDisplay->ActiveSelf()) {
    spentAge_ += dt;
    const float t = std::min(1.0f, spentAge_ / kSpentSeconds);
    spentDisplay->rect.anchoredPosition = {spentAt_.x, spentAt_.y - kSpentRise * t};
    // Full for most of its time, then fading.
    const float fade = t < 0.6f ? 1 : (1 - t) / 0.4f;
    // At 1.12 of 1.4 seconds t is 0.8, so the fade is 0.2 / 0.4 = 0.5.
    spentDisplay->GetText().color.a = fade;
    if (spentDisplay->image) spentDisplay->image->tint.a = spentShade_ * fade;
    if (t >= 1) {
      spentDisplay->Hide();
      spentDisplay->rect.anchoredPosition = spentAt_;
      if (spentDisplay->image) spentDisplay->image->tint.a = spentShade_;
    }
  }
  updateDelay -= dt;
  if (updateDelay > 0) return;
  // Set afresh rather than added to, so one long frame causes one refresh, not several.
  updateDelay = kRefreshSeconds;
  // Before the game has loaded there is no time to show yet.
  if (!dataManager_.data) return;
  ScaledTime now = clock_.GetCurrentTime();
  timeDisplay->GetText().text = TimeText(now.hour, clock_.GetMinuteInterpolation());
  dateDisplay->GetText().text = DateText(now);
}

std::string TopBar::TimeText(int hour, int minute) {
  // 13 gives 1; 0 and 12 both give 0, which is shown as 12.
  int shown = hour % 12;
  if (shown == 0) shown = 12;
  return std::to_string(shown) + ":" + FormatD2(minute) +
         (hour < 12 ? "<size=12><b>am" : "<size=12><b>pm");
}

std::string TopBar::DateText(const ScaledTime& time) {
  return std::to_string(time.day) + ". " + TimeManager::GetMonthString(time.month) + " " +
         std::to_string(time.year);
}

}  // namespace kt
