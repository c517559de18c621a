/*
 * Builds the home screen and attaches the objects that bring it to life. The constructor lays out
 * the scene first, then makes rooms, doors and floors from its object lists, then the income
 * floats, markers and marquee, and last the elevator with its visitors and the frame for the safe
 * area. The order matters because later parts point at earlier ones: floors hold doors, the
 * elevator gets the floors, and the visitors' surroundings refer to the elevator and the money
 * drops.
 */
#include "tower/tower_module.h"

#include <array>
#include <map>
#include <string>

#include "shell/panel_manager.h"
#include "state/config_tables.h"
#include "theatres/manage_theatre.h"

namespace kt {

TowerModule::TowerModule(GameContext& ctx) {
  UiObject& root = ctx.Root();
  home = BuildHomeScene(ctx.tables.texts, root, ctx.tables.theatres, ctx.tables.tower);
  // Beneath everything the modules before this one built: the tower is the backdrop.
  home.sky->SetSiblingIndex(0);
  home.tower->SetSiblingIndex(1);

  PanelManager& panels = ctx.Get<PanelManager>();
  ManageTheatre* manageTheatre = ctx.Find<ManageTheatre>();
  // Null when there is no ManageTheatre; rooms and markers then get no purchase event, and theatre
  // doors get an empty action.
  Event<int>* purchases = manageTheatre ? &manageTheatre->saveActions : nullptr;
  Scheduler& routines = ctx.Routines();

  std::array<std::string, TheatreRoom::kRoomSprites> sprites;
  // The array index is the picture's number: "room/0" is the empty room, and TheatreRoom picks
  // "room/3" for genre 2.
  for (int i = 0; i < TheatreRoom::kRoomSprites; ++i)
    sprites[static_cast<size_t>(i)] = "room/" + std::to_string(i);

  std::map<int, UiObject*> roomObjects;
  // The raw pointers stay valid while `rooms` grows, because the vector moves the owning pointers
  // and not the rooms themselves.
  std::map<const UiObject*, TheatreRoom*> roomOfDoor;
  for (const TheatreRoomObjects& r : home.rooms) {
    // The scene sizes its room list up front and fills just the entries of theatres that a storey
    // holds; the others have null objects and must be skipped before the dereferences below.
    if (!r.room) continue;
    rooms.push_back(std::make_unique<TheatreRoom>(ctx.data, *r.room, *r.fillStatus, r.theatreID,
                                                  sprites, purchases));
    rooms.back()->saleSign = r.saleSign;
    registrations_.push_back(ctx.engine.AddComponent(*rooms.back()));
    roomObjects[r.theatreID] = r.room;
    roomOfDoor[r.door] = rooms.back().get();
  }

  // What a door's tap does: a theatre's door opens its theatre, a sign's door its panel.
  std::map<const UiObject*, PanelType> panelOfDoor;
  for (const auto& [type, object] : home.controls) panelOfDoor[object] = type;
  // The lookup reads the constructor's local maps by reference, so it may be used only in here.
  // The actions it returns outlive the constructor and therefore copy the theatre ID or panel
  // number instead of touching the maps. An object found in neither map, such as the lobby's exit,
  // gets an empty action.
  auto actionOf = [&](const UiObject* d) -> std::function<void()> {
    if (auto it = roomOfDoor.find(d); it != roomOfDoor.end()) {
      const int theatreID = it->second->theatreID;
      if (!manageTheatre) return {};
      return [manageTheatre, theatreID] { manageTheatre->ShowTheatre(theatreID, false); };
    }
    if (auto it = panelOfDoor.find(d); it != panelOfDoor.end()) {
      const int panel = static_cast<int>(it->second);
      return [&panels, panel] { panels.ShowPanel(panel); };
    }
    return {};
  };
  // Floors are made in the order of home.floors, where the index is the floor number and 0 is the
  // lobby. BuildLife passes them on in the same order.
  for (const TowerFloorObjects& f : home.floors) {
    std::vector<Door*> floorDoors;
    for (UiObject* d : f.doors) {
      auto it = roomOfDoor.find(d);
      doors.push_back(std::make_unique<Door>(routines, *d, actionOf(d),
                                             it == roomOfDoor.end() ? nullptr : it->second));
      floorDoors.push_back(doors.back().get());
    }
    floors.push_back(std::make_unique<Floor>(ctx.data, std::move(floorDoors), f.elevator,
                                             f.lockedUntil, f.lockShield, f.lockLabel,
                                             f.lockTypeName));
    registrations_.push_back(ctx.engine.AddComponent(*floors.back()));
  }
  // A sale sign opens the sale of its room, as the room's door does.
  for (const TheatreRoomObjects& r : home.rooms)
    if (r.room && r.saleSign && r.door)
      registrations_.push_back(r.saleSign->OnTap(actionOf(r.door)));
  // The lobby's signs are no storey's doors: they only open their panel.
  for (const auto& [type, object] : home.controls) {
    // A storey's control has already handed its action to the Door made for it above. The box
    // office and shop signs in the lobby match no Door, so they get their tap here.
    bool isDoor = false;
    for (const auto& d : doors) isDoor = isDoor || d->door == object;
    if (!isDoor) registrations_.push_back(object->OnTap(actionOf(object)));
  }

  // Has to come before the markers are made, since `roomObjects` is moved from there and can no
  // longer be relied on afterwards.
  incomeFloats = std::make_unique<IncomeFloats>(ctx.data, roomObjects);
  registrations_.push_back(ctx.engine.AddComponent(*incomeFloats));
  registrations_.push_back(
      ctx.clock.onPassFinished.Subscribe([this] { incomeFloats->PassFinished(); }));

  // Takes just the theatre markers. The snack and ads markers before them and the shop marker at
  // the end were fixed to their controls when the scene was built, and must not be moved between
  // rooms.
  std::vector<UiObject*> theatreMarkers(
      home.markers.begin() + kFirstTheatreMarker,
      home.markers.begin() + kFirstTheatreMarker + kTheatreMarkers);
  markers = std::make_unique<TowerMarkers>(ctx.data, std::move(theatreMarkers),
                                           std::move(roomObjects), *home.markerParking, purchases);
  registrations_.push_back(
      ctx.clock.onMarkers.Subscribe([this](const AttentionMarkers& on) { ShowMarkers(on); }));

  marquee = std::make_unique<Marquee>(ctx.data, *home.marqueeName, *home.marqueeShowing);
  registrations_.push_back(ctx.engine.AddComponent(*marquee));

  BuildLife(ctx);
  FitSafeArea(ctx);
}

void TowerModule::BuildLife(GameContext& ctx) {
  const TowerConfig::Visitors& tune = ctx.tables.tower.visitors;
  std::vector<Floor*> allFloors;
  for (const auto& f : floors) allFloors.push_back(f.get());
  elevator =
      std::make_unique<Elevator>(ctx.Routines(), std::move(allFloors), tune.elevatorStartFloor,
                                 Elevator::Pace{tune.floorSeconds, tune.doorSeconds});
  moneyDrops = std::make_unique<MoneyDrops>(ctx.Routines(), ctx.world, *home.moneyDropTemplate,
                                            tune.moneyFloatStep);
  registrations_.push_back(ctx.engine.AddComponent(*moneyDrops));
  // The visitors draw from the shows' source: how many of them walk about must not change what
  // the world's next draw gives.
  Random& showRandom = ctx.services.showRandom ? *ctx.services.showRandom : *ctx.services.random;
  // The values follow the field order of Surroundings, so a change there must be mirrored here. It
  // holds references and a plain pointer, not copies: the elevator and the money drops must exist
  // by now and outlast the visitors that use them.
  surroundings.reset(new Person::Surroundings{*elevator,
                                              ctx.Routines(),
                                              showRandom,
                                              ctx.data,
                                              ctx.clock,
                                              moneyDrops.get(),
                                              ctx.tables.game.moneyDropAmounts,
                                              *home.visitors,
                                              tune.queueSpacing,
                                              {}});
  std::vector<PersonTemplate> templates;
  // Figure i and table row i belong together, because the scene added one figure per row of this
  // same table, in its order. Skipping a row while building the figures would give a visitor
  // another kind's pace and height.
  for (size_t i = 0; i < home.visitorTemplates.size(); ++i)
    templates.push_back(
        {home.visitorTemplates[i], tune.templates[i].baseSpeed, tune.templates[i].yOffset});
  entrance = std::make_unique<Entrance>(
      *surroundings, std::move(templates), home.entrance, *home.sky,
      std::array<std::string, 2>{"sky/day", "sky/night"},
      Entrance::Tuning{tune.spawnMin, tune.spawnMax, tune.maxSpawn, tune.nightMaxSpawn});
  registrations_.push_back(ctx.engine.AddComponent(*entrance));
  entrance->Start();
}

void TowerModule::FitSafeArea(GameContext& ctx) {
  // The bar is looked up once, during construction, so it has to be under the root by then.
  // Without it or a device, no frame is made and `safezoneScaler` is not set here.
  UiObject* bar = ctx.Root().Find("TopBar");
  if (!bar || !ctx.services.device) return;
  // A full-screen frame in the top bar's place holds it, so fitting the frame moves the bar
  // clear of a notch while it keeps its own anchors.
  const size_t at = bar->SiblingIndex();
  safeArea = &ctx.Root().AddChild("safeArea").Stretch();
  // The index was read while the bar was still the root's child; after the move below it would
  // count among the frame's children instead.
  safeArea->SetSiblingIndex(at);
  bar->SetParent(*safeArea);
  safezoneScaler = std::make_unique<SafezoneScaler>(ctx.Routines(), *ctx.services.device, *safeArea,
                                                    std::vector<UiObject*>{safeArea});
  registrations_.push_back(ctx.engine.AddComponent(*safezoneScaler));
}

// Flag i belongs to marker i, as both lists are in the clock's order. This switches markers on or
// off but does not place them: a theatre marker switched on while it is parked stays unseen,
// because its parent is hidden.
void TowerModule::ShowMarkers(const AttentionMarkers& on) {
  for (size_t i = 0; i < on.size(); ++i)
    if (home.markers[i]) home.markers[i]->SetActive(on[i]);
}

std::unique_ptr<Module> BuildTowerModule(GameContext& context) {
  return std::make_unique<TowerModule>(context);
}

}  // namespace kt
