#pragma once
// Fits chosen areas of the screen into the part that no notch or rounded corner covers. The
// platform reports that safe area in pixels; each area's anchors are set to its fractions of
// the screen, so what is laid out inside the area keeps clear of the cut-outs. A report that
// cannot be right (too small, larger than the screen, not a number) is tried again a little
// later and, after the last try, ignored.
#include <vector>

#include "platform/engine.h"
#include "platform/routine.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace kt {

class SafezoneScaler : public Component {
 public:
  static constexpr int kTries = 3;
  static constexpr float kRetrySeconds = 0.1f;
  static constexpr float kMinWidth = 200, kMinHeight = 300;  // pixels

  // `owner`: the object whose becoming active starts a fitting (usually the first area).
  SafezoneScaler(Scheduler& routines, Device& device, UiObject& owner,
                 std::vector<UiObject*> toScale);
  ~SafezoneScaler() override;
  SafezoneScaler(const SafezoneScaler&) = delete;
  SafezoneScaler& operator=(const SafezoneScaler&) = delete;

  // Starts a fitting each time the owner becomes active, the first frame included.
  void Update(float dt) override;
  // Applies the safe area if it can be right; false when it was rejected.
  bool TryFit();
  static bool Acceptable(const Rect& safe, Vec2 screen);

  std::vector<UiObject*> toScale;

 private:
  Routine Fit();

  Scheduler& routines_;
  Device& device_;
  UiObject& owner_;
  bool wasActive_ = false;
};

}  // namespace kt
