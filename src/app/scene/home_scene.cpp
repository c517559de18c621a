#include "app/scene/home_scene.h"

#include <string>

namespace kt {

namespace {

// A centred band whose top edge sits `top` units below the top of `parent`.
UiObject& Band(UiObject& parent, const std::string& name, float top, float width, float height) {
  return parent.AddChild(name).At({0.5f, 1}, {0, -top}, {width, height});
}

}  // namespace

HomeScene BuildHomeScene(UiObject& root, const TowerLayout& layout) {
  HomeScene home;

  home.sky = &root.AddChild("sky").Stretch().Sprite("sky/day");
  home.sky->image->raycastTarget = false;

  UiObject& tower = root.AddChild("tower").Stretch();
  home.tower = &tower;
  // The viewport takes the finger everywhere, so a drag on the sky scrolls the tower too.
  tower.Sprite("ui/white", {1, 1, 1, 0});

  float height = layout.topMargin + layout.roofHeight + layout.storeys * layout.storeyHeight +
                 layout.groundHeight;
  UiObject& content = tower.AddChild("towerContent");
  content.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height}};
  tower.GetScroll().content = &content;
  home.towerContent = &content;

  float y = layout.topMargin;
  home.roof = &Band(content, "roof", y, layout.towerWidth, layout.roofHeight).Sprite("tower/roof");
  home.roof->image->raycastTarget = false;
  y += layout.roofHeight;

  // Storeys from the top down; the list keeps them from the ground up.
  home.floors.resize(static_cast<size_t>(layout.storeys));
  for (int i = layout.storeys - 1; i >= 0; --i) {
    UiObject& floor = Band(content, "floor" + std::to_string(i), y, layout.towerWidth, layout.storeyHeight);
    floor.Sprite(i % 2 == 0 ? "tower/floor" : "tower/floor_alt");
    floor.image->raycastTarget = false;
    UiObject& shaft = floor.AddChild("shaft").At({0, 0.5f}, {layout.shaftX - layout.shaftWidth / 2, 0},
                                                 {layout.shaftWidth, layout.storeyHeight});
    shaft.Sprite("tower/shaft");
    shaft.image->raycastTarget = false;
    home.floors[static_cast<size_t>(i)] = &floor;
    y += layout.storeyHeight;
  }

  home.ground = &Band(content, "ground", y, layout.groundWidth, layout.groundHeight).Sprite("tower/ground");
  home.ground->image->raycastTarget = false;

  // Start at the bottom, where visitors come in.
  SetScrollPosition(tower, ScrollMax(tower));
  return home;
}

}  // namespace kt
