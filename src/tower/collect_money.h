#pragma once
// Money a visitor dropped on coming out of a room. It lies in the tower until the player taps
// it; the tap pays it once and lets the amount float up before the drop goes. Never saved.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace kt {

struct World;

class CollectMoney {
 public:
  static constexpr int kFloatSteps = 30;
  static constexpr float kFloatStepSeconds = 0.02f;

  // `drop` takes the tap; `moneyImage` and `moneyDisplay` are inside it. `floatStep`: how far
  // the amount rises per step.
  CollectMoney(Scheduler& routines, World& world, UiObject& drop, int reward, float floatStep);
  ~CollectMoney();
  CollectMoney(const CollectMoney&) = delete;
  CollectMoney& operator=(const CollectMoney&) = delete;

  // Bound to the drop's tap.
  void Collect();
  // The amount has floated up; the drop can go.
  bool Finished() const { return finished_; }

  UiObject* drop;
  int setReward;
  UiObject* moneyImage;
  UiObject* moneyDisplay;
  bool moneyCollected = false;

 private:
  Routine FloatAmount();

  Scheduler& routines_;
  World& world_;
  float floatStep_;
  bool finished_ = false;
  Subscription tap_;
};

// The drops lying in the tower, made from one template; a drop that has floated away is
// removed the next frame.
class MoneyDrops : public Component {
 public:
  // A drop closer than this to a lying one joins it (a drop's tap area is 130 units wide).
  static constexpr float kMergeDistance = 130;

  MoneyDrops(Scheduler& routines, World& world, const UiObject& moneyDropTemplate, float floatStep);
  ~MoneyDrops() override;

  // A drop paying `reward` in `layer` with its foot at `at`.
  CollectMoney& Create(UiObject& layer, Vec2 at, int reward);
  void Update(float dt) override;

  std::vector<std::unique_ptr<CollectMoney>> drops;

 private:
  Scheduler& routines_;
  World& world_;
  const UiObject& template_;
  float floatStep_;
};

}  // namespace kt
