#pragma once
// The authored home screen: the sky behind the tower's vertical scroll view, the tower itself
// (roof, storeys, ground floor with the lobby) and the elevator shaft running through it.
#include <vector>

#include "platform/ui.h"

namespace kt {

struct HomeScene {
  UiObject* sky = nullptr;
  UiObject* tower = nullptr;         // the scroll view (viewport)
  UiObject* towerContent = nullptr;  // what scrolls
  UiObject* roof = nullptr;
  UiObject* ground = nullptr;
  std::vector<UiObject*> floors;     // floors[0] is the first storey above the ground floor
};

// Authored layout of the tower, in reference-canvas units.
struct TowerLayout {
  int storeys = 8;
  float storeyHeight = 300;
  float roofHeight = 260;
  float groundHeight = 420;
  float towerWidth = 900;   // the sky shows on both sides
  float groundWidth = 980;  // the lobby is a little wider than the storeys above
  float shaftX = 170;       // horizontal centre of the elevator shaft, from the tower's left edge
  float shaftWidth = 160;
  float topMargin = 520;    // sky above the roof (the top bar sits in it)
};

HomeScene BuildHomeScene(UiObject& root, const TowerLayout& layout = {});

}  // namespace kt
