/*
 * One object's anchored position is copied onto another in every LateUpdate, replacing any offset
 * the follower had.
 */
#include "tower/follow_scrolled_tower.h"

namespace kt {

FollowScrolledTower::FollowScrolledTower(UiObject& followerObject, UiObject& followed)
    : follower(&followerObject), toFollow(&followed) {}

void FollowScrolledTower::LateUpdate(float /*dt*/) {
  follower->rect.anchoredPosition = toFollow->rect.anchoredPosition;
}

}  // namespace kt
