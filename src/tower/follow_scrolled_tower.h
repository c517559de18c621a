#pragma once
// Keeps an object glued to another that moves, such as a layer that must scroll with the tower
// without being part of its content. Runs after every other per-frame step, so it sees where
// the followed object ended up this frame.
#include "platform/engine.h"
#include "platform/ui.h"

namespace kt {

class FollowScrolledTower : public Component {
 public:
  FollowScrolledTower(UiObject& follower, UiObject& toFollow);
  void LateUpdate(float dt) override;

  UiObject* follower;
  UiObject* toFollow;
};

}  // namespace kt
