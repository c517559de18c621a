/*
 * When the owner turns active, a coroutine reads the safe area until a report is acceptable or the
 * tries run out. If none is, the anchors keep their earlier values.
 */
#include "tower/safezone_scaler.h"

#include <cmath>
#include <utility>

namespace kt {

SafezoneScaler::SafezoneScaler(Scheduler& routines, Device& device, UiObject& owner,
                               std::vector<UiObject*> areas)
    : toScale(std::move(areas)), routines_(routines), device_(device), owner_(owner) {}

SafezoneScaler::~SafezoneScaler() { routines_.StopAll(this); }

void SafezoneScaler::Update(float /*dt*/) {
  const bool active = owner_.ActiveInHierarchy();
  if (active && !wasActive_) {
    // A fitting still waiting from an earlier activation is dropped, so two never overlap.
    routines_.StopAll(this);
    routines_.Start(Fit(), this);
  }
  wasActive_ = active;
}

bool SafezoneScaler::Acceptable(const Rect& safe, Vec2 screen) {
  return std::isfinite(safe.w) && std::isfinite(safe.h) && std::isfinite(safe.x) &&
         std::isfinite(safe.y) && safe.w >= kMinWidth && safe.w <= screen.x &&
         safe.h >= kMinHeight && safe.h <= screen.y;
}

bool SafezoneScaler::TryFit() {
  const Rect safe = device_.SafeArea();
  const Vec2 screen = device_.ScreenSize();
  if (!Acceptable(safe, screen)) return false;
  for (UiObject* area : toScale) {
    if (!area) continue;
    // On a 1000 x 2000 screen, a safe area with y 100 and height 1800 gives vertical anchors 0.05
    // and 0.95.
    area->rect.anchorMin = {safe.x / screen.x, safe.y / screen.y};
    area->rect.anchorMax = {(safe.x + safe.w) / screen.x, (safe.y + safe.h) / screen.y};
  }
  return true;
}

Routine SafezoneScaler::Fit() {
  for (int i = 0; i < kTries; ++i) {
    if (TryFit()) co_return;
    // No wait follows the last try.
    if (i + 1 < kTries) co_await WaitSeconds{kRetrySeconds};
  }
}

}  // namespace kt
