#pragma once
// The home screen as one module: the authored tower with its storeys, doors, theatre rooms and
// attention markers, and the components that keep it up to date.
#include <memory>
#include <vector>

#include "platform/event.h"
#include "shell/game_context.h"
#include "tower/collect_money.h"
#include "tower/door.h"
#include "tower/elevator.h"
#include "tower/entrance.h"
#include "tower/floor.h"
#include "tower/income_floats.h"
#include "tower/marquee.h"
#include "tower/person.h"
#include "tower/safezone_scaler.h"
#include "tower/theatre_room.h"
#include "tower/tower_layout.h"
#include "tower/tower_markers.h"

namespace kt {

class TowerModule : public Module {
 public:
  explicit TowerModule(GameContext& context);

  // Shows the markers the clock worked out on the objects they belong to.
  void ShowMarkers(const AttentionMarkers& on);

  HomeScene home;
  std::vector<std::unique_ptr<TheatreRoom>> rooms;
  std::vector<std::unique_ptr<Door>> doors;
  std::vector<std::unique_ptr<Floor>> floors;
  std::unique_ptr<TowerMarkers> markers;
  std::unique_ptr<Marquee> marquee;
  std::unique_ptr<IncomeFloats> incomeFloats;
  // The life in the tower; rebuilt with every scene, never saved.
  std::unique_ptr<Elevator> elevator;
  std::unique_ptr<MoneyDrops> moneyDrops;
  std::unique_ptr<Person::Surroundings> surroundings;
  std::unique_ptr<Entrance> entrance;
  // The top bar's frame, fitted into the screen's safe area.
  UiObject* safeArea = nullptr;
  std::unique_ptr<SafezoneScaler> safezoneScaler;

 private:
  void BuildLife(GameContext& ctx);
  void FitSafeArea(GameContext& ctx);

  std::vector<Subscription> registrations_;  // updates and the clock's markers; undone first
};

std::unique_ptr<Module> BuildTowerModule(GameContext& context);

}  // namespace kt
