/*
 * Draws the state of three clock boosts and starts the two that can be bought here. Refresh
 * compares each boost's end stamp with the world's current ticks and picks the running display or
 * the offer; opening the screen, a once-a-second Update and a successful low purchase all lead to
 * it. No boost state is kept here: stamps come from the player's record, prices and durations from
 * the tables.
 */
#include "shop/time_machine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "commands/shop_commands.h"
#include "platform/format.h"
#include "shop/my_iap_manager.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/world_rules.h"

namespace kt {

namespace {

// Ends construction with the missing element named, so the methods below can dereference the
// pointers in ui unchecked.
UiObject& Required(UiObject* o, const char* what) {
  if (!o) throw std::invalid_argument(std::string("time machine: no ") + what);
  return *o;
}

// Shows the running display and its time left, or the offer; returns whether it runs.
bool ShowBoost(const TextTable& texts, int64_t stamp, int64_t now, int32_t fullSeconds,
               UiObject* timeLeft, UiObject* bar) {
  // The stamp is the tick at which the boost ends. On false neither object is touched, so the
  // caller decides what they show.
  if (now >= stamp) return false;
  const int64_t s = (stamp - now) / kTicksPerSecond;
  const int shown = static_cast<int>(std::min<int64_t>(s, INT32_MAX));
  timeLeft->GetText().text = texts.Format("boost.active_for", {GetTimeString(shown)});
  // A stacked boost longer than the bar shows it full.
  bar->GetImage().fillAmount =
      std::min(1.0f, static_cast<float>(s) / static_cast<float>(fullSeconds));
  return true;
}

}  // namespace

std::string GetTimeString(int secondsLeft) {
  const float s = static_cast<float>(secondsLeft);
  auto whole = [](float v) { return std::to_string(static_cast<int64_t>(std::floor(v))); };
  // The comparison is strict: exactly 86400 seconds reads 24h0m, while 90061 leaves 3661 seconds
  // after one day and reads 1d1h.
  if (secondsLeft > 86400) {
    const float d = std::floor(s / 86400.0f);
    return whole(d) + "d" + whole((s - d * 86400.0f) / 3600.0f) + "h";
  }
  if (secondsLeft > 3600) {
    const float h = std::floor(s / 3600.0f);
    return whole(h) + "h" + whole((s - h * 3600.0f) / 60.0f) + "m";
  }
  const float m = std::floor(s / 60.0f);
  return whole(m) + "m" + whole(s - m * 60.0f) + "s";
}

TimeMachine::TimeMachine(DataManager& dataManager, MyIAPManager& shop,
                         const TimeMachineObjects& objects)
    : ShownWatcher(Required(objects.panel, "panel")),
      ui(objects),
      dataManager_(dataManager),
      shop_(shop) {
  for (UiObject* o :
       {ui.lowPrice, ui.lowPriceDisplays[0], ui.lowPriceDisplays[1], ui.lowTimeLeft,
        ui.lowTimeLeftBar, ui.highPrice, ui.highPriceDisplays[0], ui.highPriceDisplays[1],
        ui.highTimeLeft, ui.highTimeLeftBar, ui.ultraTimeLeft, ui.ultraTimeLeftBar, ui.message})
    Required(o, "screen element");
  taps_.push_back(Required(ui.lowPriceBtn, "low button").OnTap([this] { ActivateLow(); }));
  taps_.push_back(Required(ui.highPriceBtn, "high button").OnTap([this] { ActivateHigh(); }));
}

void TimeMachine::Update(float dt) {
  if (!panel->ActiveInHierarchy()) return;
  sinceRefresh_ += dt;
  if (sinceRefresh_ < 1) return;
  // The excess is dropped, not carried over: frames of 0.4 s reach 1.2 on the third, which
  // refreshes and starts again from 0.
  sinceRefresh_ = 0;
  Refresh();
}

void TimeMachine::Refresh() {
  if (!dataManager_.data) return;
  const PlayerData& player = dataManager_.world.Player();
  const ShopConfig& shop = dataManager_.world.tables.shop;
  const TextTable& texts = dataManager_.world.tables.texts;
  const int64_t now = dataManager_.world.NowTicks();

  const bool low = ShowBoost(texts, player.timeMachineStampLow, now, shop.lowBoostSeconds,
                             ui.lowTimeLeft, ui.lowTimeLeftBar);
  ui.lowPriceDisplays[0]->SetActive(!low);
  ui.lowPriceDisplays[1]->SetActive(low);
  if (!low) {
    ui.lowPrice->GetText().text = FormatMoney(shop.lowBoostPrice);
    ui.lowPriceBtn->GetButton().enabled = CheckLowBoost(dataManager_.world).ok;
  }

  const bool high = ShowBoost(texts, player.timeMachineStampHigh, now, shop.highBoostSeconds,
                              ui.highTimeLeft, ui.highTimeLeftBar);
  ui.highPriceDisplays[0]->SetActive(!high);
  ui.highPriceDisplays[1]->SetActive(high);
  if (!high) {
    const std::string price = shop_.GetLocalizedPrice(shop.timeMachineProductID);
    ui.highPrice->GetText().text = price;
    // Without a store price the placeholder text still shows, but the button is off, so no
    // purchase can start from it.
    ui.highPriceBtn->GetButton().enabled = price != MyIAPManager::kNotAvailable;
  }

  if (!ShowBoost(texts, player.timeMachineStampUltra, now, shop.ultraBarSeconds, ui.ultraTimeLeft,
                 ui.ultraTimeLeftBar)) {
    // The ultra boost has no offer to switch to, and ShowBoost leaves both objects alone once the
    // time is up, so the last bar and text are cleared here.
    ui.ultraTimeLeftBar->GetImage().fillAmount = 0;
    ui.ultraTimeLeft->GetText().text = texts.Get("boost.inactive");
  }
}

void TimeMachine::ActivateLow() {
  // The button is hidden while the boost runs and disabled when money is short; a call that
  // comes anyway buys nothing.
  if (!DoLowBoost(dataManager_.world)) return;
  ui.message->GetText().text = dataManager_.world.tables.texts.Format(
      "boost.low.started", {std::to_string(dataManager_.world.tables.game.timeBoostLow)});
  // Switches to the running display at once instead of at the next timed refresh.
  Refresh();
}

void TimeMachine::ActivateHigh() {
  ui.message->GetText().text = dataManager_.world.tables.texts.Get("shop.opening");
  // No stamp is set here; the running display appears at the first refresh that finds the player's
  // high stamp later than now.
  shop_.PurchaseProduct(dataManager_.world.tables.shop.timeMachineProductID);
}

}  // namespace kt
