#pragma once
// The authored home screen: the sky behind the tower's vertical scroll view, the tower itself
// (roof, storeys, ground floor with the lobby), the elevator shaft running through it, the
// doors and signs that open the other screens, the theatre rooms and the attention markers.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"
#include "shell/panel_manager.h"
#include "sim/hourly_world.h"
#include "state/text_table.h"
#include "state/theatre_table.h"
#include "state/tower_table.h"

namespace kt {

struct TowerFloorObjects {
  UiObject* floor = nullptr;
  UiObject* elevator = nullptr;  // the elevator door; none in the lobby yet
  std::vector<UiObject*> doors;  // every door of the floor, theatre doors included
  int64_t lockedUntil = 0;
  UiObject* lockShield = nullptr;
  UiObject* lockLabel = nullptr;
  std::string lockTypeName;
};

struct TheatreRoomObjects {
  int theatreID = 0;
  UiObject* room = nullptr;  // "theatre<ID>": its image shows the running genre
  UiObject* fillStatus = nullptr;
  UiObject* door = nullptr;
  UiObject* saleSign = nullptr;  // "forSale", with its "price" label
};

struct HomeScene {
  UiObject* sky = nullptr;
  UiObject* tower = nullptr;         // the scroll view (viewport)
  UiObject* towerContent = nullptr;  // what scrolls
  UiObject* roof = nullptr;
  UiObject* marqueeName = nullptr;     // the roof's board: the company's name ...
  UiObject* marqueeShowing = nullptr;  // ... and what its screens show
  UiObject* ground = nullptr;
  std::vector<TowerFloorObjects> floors;  // index = floor number, 0 = the lobby
  std::vector<TheatreRoomObjects> rooms;  // by theatre ID, the start theatre first
  // The controls that open a panel, named after it.
  std::vector<std::pair<PanelType, UiObject*>> controls;
  std::array<UiObject*, kMarkers> markers{};  // in the clock's order
  UiObject* markerParking = nullptr;          // hidden; holds theatre markers without a theatre
  // The visitors' layer over the storeys: x 0 is the elevator shaft, y 0 the lobby's floor.
  UiObject* visitors = nullptr;
  Vec2 entrance{};                          // where visitors come in, in that layer
  UiObject* templates = nullptr;            // hidden; what visitors and drops are made from
  std::vector<UiObject*> visitorTemplates;  // one per visitor kind of the tower table
  UiObject* moneyDropTemplate = nullptr;
};

// Authored layout of the tower, in reference-canvas units.
struct TowerLayout {
  int storeys = 9;
  float storeyHeight = 250;  // the storey art at its own proportions
  float roofHeight = 260;
  float groundHeight = 420;
  float towerWidth = 900;   // the sky shows on both sides
  float groundWidth = 980;  // the lobby is a little wider than the storeys above
  float shaftX = 170;       // horizontal centre of the elevator shaft, from the tower's left edge
  float shaftWidth = 160;
  float topMargin = 220;      // sky above the roof (the top bar sits in it)
  float floorLine = 27;       // where feet and doors stand, above a storey's lower edge
  float lobbyFloorLine = 62;  // ... and in the lobby, on its marble floor
  float lobbyExitX = 91;      // the middle of the lobby's street door, from the lobby's left edge
};

// `theatres`: the table of theatres for sale, whose prices the rooms show until bought.
// `plan`: what each storey holds, from the lobby up.
HomeScene BuildHomeScene(const TextTable& texts, UiObject& root,
                         const std::vector<TheatreConfigItem>& theatres, const TowerConfig& plan,
                         const TowerLayout& layout = {});

}  // namespace kt
