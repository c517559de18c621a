/*
 * Turns the growth of each theatre's total revenue into a label that rises and fades over its
 * room. TakeStock sets the baseline when a game is loaded, PassFinished compares the totals with
 * it and creates or tops up the labels, and Update ages, moves and finally destroys them.
 */
#include "tower/income_floats.h"

#include <algorithm>

#include "platform/format.h"
#include "shell/widgets.h"

namespace kt {

namespace {
constexpr Vec2 kFloatSize{360, 84};
constexpr float kFloatText = 52;
}  // namespace

IncomeFloats::IncomeFloats(DataManager& dm, std::map<int, UiObject*> rooms)
    : dataManager_(dm), rooms_(std::move(rooms)) {
  dataLoaded_ = dataManager_.onDataLoaded.Subscribe([this] { TakeStock(); });
  TakeStock();
}

void IncomeFloats::TakeStock() {
  // IDs from the previous game must not serve as baselines for the new one.
  seen_.clear();
  if (!dataManager_.world.HasGame()) return;
  for (const TheatrePtr& t : dataManager_.world.Player().theatres)
    if (t) seen_[t->ID] = t->totalRevenue;
}

UiObject& IncomeFloats::MakeFloat(UiObject& room) {
  UiObject& f = PlainLabel(room, kName, "", kFloatText, look::kGold, HAlign::CENTER);
  f.At({0.5f, 0.5f}, {0, 0}, kFloatSize).Sprite("ui/white", look::kShade);
  f.image->raycastTarget = false;  // the room's door stays tappable under it
  f.text->bold = true;
  f.text->bestFit = true;
  return f;
}

void IncomeFloats::PassFinished() {
  if (!dataManager_.world.HasGame()) return;
  for (const TheatrePtr& t : dataManager_.world.Player().theatres) {
    if (!t) continue;
    auto [it, fresh] = seen_.try_emplace(t->ID, 0);  // bought since: it earned from nothing
    const int64_t earned = t->totalRevenue - it->second;
    // The baseline moves before any of the skips below, so a fall in revenue resets it and a
    // theatre without a room does not pile up old earnings. From 500 to 800 earns 300; from 800 to
    // 0 shows nothing, and the next 50 shows as 50.
    it->second = t->totalRevenue;
    // Less than before: the theatre was modernized and counts from nothing again.
    if (earned <= 0) continue;
    auto room = rooms_.find(t->ID);
    if (room == rooms_.end() || !room->second) continue;
    Shown& f = floats_[t->ID];
    if (!f.label) {
      f.label = &MakeFloat(*room->second);
      f.amount = 0;
    }
    f.amount += earned;
    // New takings restart the float: it jumps back to the starting height at full strength and
    // shows the summed amount.
    f.age = 0;
    f.label->GetText().text = "+" + FormatMoney(f.amount);
    Place(f);
  }
}

void IncomeFloats::Place(Shown& f) {
  const float t = std::min(1.0f, f.age / kSeconds);
  f.label->rect.anchoredPosition = {0, kStartY + kRise * t};
  // Full strength for the first 70% of the time (1.26 of 1.8 s), then a straight fade to zero: at
  // t = 0.85 it is 0.15 / 0.3 = 0.5.
  const float fade = t < 0.7f ? 1 : (1 - t) / 0.3f;
  f.label->GetText().color.a = fade;
  f.label->image->tint.a = look::kShade.a * fade;
}

void IncomeFloats::Update(float dt) {
  for (auto it = floats_.begin(); it != floats_.end();) {
    Shown& f = it->second;
    f.age += dt;
    if (f.age >= kSeconds) {
      f.label->Destroy();
      it = floats_.erase(it);
      continue;
    }
    Place(f);
    ++it;
  }
}

UiObject* IncomeFloats::FloatOf(int theatreID) const {
  auto it = floats_.find(theatreID);
  return it == floats_.end() ? nullptr : it->second.label;
}

}  // namespace kt
