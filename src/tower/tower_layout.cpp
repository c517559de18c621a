#include "tower/tower_layout.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/format.h"
#include "shell/widgets.h"
#include "sim/hourly_world.h"
#include "state/calendar.h"
#include "state/data_manager.h"

namespace kt {

namespace {

struct ControlLook {
  PanelType type;
  const char* icon;
  std::string_view captionKey;
};

const ControlLook kControlLooks[] = {
    {PanelType::MANAGEMOVIES, "icon/movies", TextKey("tower.sign.my_movies")},
    {PanelType::BUYMOVIES, "icon/market", TextKey("tower.sign.new_releases")},
    {PanelType::MOVIECLASSICS, "icon/classics", TextKey("tower.sign.classics")},
    {PanelType::BOXOFFIC, "icon/boxoffice", TextKey("tower.sign.box_office")},
    {PanelType::MOVIEARCHIVE, "icon/archive", TextKey("tower.sign.archive")},
    {PanelType::OFFICE, "icon/office", TextKey("tower.sign.office")},
    {PanelType::BUYFOOD, "icon/food", TextKey("tower.sign.snacks")},
    {PanelType::ADVERTISEMENT, "icon/ads", TextKey("tower.sign.ads")},
    {PanelType::PROJECTOVERVIEW, "icon/production", TextKey("tower.sign.studio")},
    {PanelType::MARKETINGOVERVIEW, "icon/marketing", TextKey("tower.sign.marketing")},
    {PanelType::SALESMAIN, "icon/sales", TextKey("tower.sign.licensing")},
    {PanelType::IAPSHOP, "icon/shop", TextKey("tower.sign.shop")},
    {PanelType::TIMEMACHINE, "icon/timemachine", TextKey("tower.sign.time_machine")},
    {PanelType::SETTINGS, "icon/settings", TextKey("tower.sign.settings")},
};

const ControlLook& LookOf(PanelType type) {
  for (const ControlLook& l : kControlLooks)
    if (l.type == type) return l;
  return kControlLooks[0];
}

// Door sizes: the art's proportions at a height that leaves the storey's top trim free.
constexpr Vec2 kDoorSize{124, 195};
constexpr Vec2 kTheatreDoorSize{146, 195};
constexpr Vec2 kRoomSize{409, 190};
constexpr Vec2 kMarkerSize{76, 76};
constexpr float kFirstDoorX = 275;  // right of the shaft
constexpr float kDoorStep = 157;
constexpr float kCaptionSize = 24;

// A centred band whose top edge sits `top` units below the top of `parent`.
UiObject& Band(UiObject& parent, const std::string& name, float top, float width, float height) {
  return parent.AddChild(name).At({0.5f, 1}, {0, -top}, {width, height});
}

// The door's swing: the leaf darkens into the room and comes back.
void AddDoorClips(UiObject& door) {
  Animator& a = door.GetAnimator();
  AnimationClip open;
  open.duration = 0.15f;
  open.animateAlpha = true;
  open.alphaFrom = 1;
  open.alphaTo = 0.35f;
  AnimationClip close = open;
  close.alphaFrom = 0.35f;
  close.alphaTo = 1;
  a.clips["open"] = open;
  a.clips["close"] = close;
}

UiObject& AddMarker(UiObject& parent, int index) {
  UiObject& m =
      parent.AddChild("notification" + std::to_string(index)).At({1, 1}, {18, 18}, kMarkerSize);
  Decor(m.Sprite("ui/marker"));
  m.Hide();
  return m;
}

// The caption plate a sign or door carries; two lines at most.
void AddCaption(UiObject& parent, const std::string& text, Vec2 anchor, Vec2 position,
                float width) {
  UiObject& plate = parent.AddChild("caption").At(anchor, position, {width, 76});
  Decor(plate.Sprite("ui/white", {0.17f, 0.11f, 0.07f, 0.85f}));
  UiObject& label =
      plate.AddChild("label").Stretch(4, 4, 2, 2).Label(text, kCaptionSize, look::kCream);
  label.text->bold = true;
}

// A door that opens a panel: the icon on its upper panel, the caption over its lower one.
UiObject& AddControlDoor(const TextTable& texts, UiObject& storey, PanelType type, float x,
                         float floorLine) {
  const ControlLook& l = LookOf(type);
  const char* sprite = type == PanelType::MANAGEMOVIES ? "tower/door_white" : "tower/door";
  UiObject& door =
      storey.AddChild(PanelName(type)).At({0, 0}, {x, floorLine}, kDoorSize).Sprite(sprite);
  door.GetButton();
  AddDoorClips(door);
  Decor(door.AddChild("icon").At({0.5f, 1}, {0, -14}, {100, 100}).Sprite(l.icon));
  AddCaption(door, texts.Get(l.captionKey), {0.5f, 0}, {0, 16}, kDoorStep - 8);
  return door;
}

// A sign in the lobby: an invisible tap area over the art with an icon and a caption.
UiObject& AddLobbySign(const TextTable& texts, UiObject& lobby, PanelType type, Vec2 at,
                       Vec2 size) {
  const ControlLook& l = LookOf(type);
  UiObject& sign =
      lobby.AddChild(PanelName(type)).At({0, 0}, at, size).Sprite("ui/white", {1, 1, 1, 0});
  sign.GetButton().disabledTint = {1, 1, 1, 0};
  Decor(sign.AddChild("icon").At({0.5f, 1}, {0, -10}, {120, 120}).Sprite(l.icon));
  AddCaption(sign, texts.Get(l.captionKey), {0.5f, 0}, {0, 10}, size.x < 180 ? 180 : size.x - 20);
  return sign;
}

// The elevator's door on a floor; its leaves slide open and shut in the time the car's doors
// take. `x`: the shaft's middle from the floor's left edge.
UiObject& AddElevatorDoor(UiObject& floor, float x, float floorLine, float doorSeconds) {
  UiObject& elevator = floor.AddChild("elevator")
                           .At({0, 0}, {x - 60, floorLine}, {120, 192})
                           .Sprite("tower/elevator");
  Decor(elevator);
  AnimationClip open;
  open.duration = doorSeconds;
  open.spriteFrames = {"tower/elevator_half", "tower/elevator_open"};
  AnimationClip close = open;
  close.spriteFrames = {"tower/elevator_half", "tower/elevator"};
  elevator.GetAnimator().clips["open"] = open;
  elevator.GetAnimator().clips["close"] = close;
  Decor(elevator.AddChild("indicator")
            .At({0.5f, 1}, {0, 14}, {22, 22})
            .Sprite("ui/round", {0, 0, 0, 1}));
  return elevator;
}

// The elevator shaft and the elevator's door on one storey.
UiObject& AddElevator(UiObject& storey, const TowerLayout& layout, float doorSeconds) {
  Decor(storey.AddChild("shaft")
            .At({0, 0.5f}, {layout.shaftX - layout.shaftWidth / 2, 0},
                {layout.shaftWidth, layout.storeyHeight})
            .Sprite("tower/shaft"));
  return AddElevatorDoor(storey, layout.shaftX, layout.floorLine, doorSeconds);
}

// A visitor's figure: "walk" cycles the stride frames, "idle" stands; the "Left" clips are the
// mirrored art for walking towards the left.
constexpr Vec2 kVisitorSize{68, 150};
constexpr float kStrideSeconds = 0.7f;

void AddVisitorClips(UiObject& figure, const std::string& sprite, const std::string& suffix,
                     const std::string& side) {
  Animator& a = figure.GetAnimator();
  AnimationClip walk;
  walk.duration = kStrideSeconds;
  walk.loop = true;
  walk.spriteFrames = {sprite + "_walk1" + suffix, sprite + suffix, sprite + "_walk2" + suffix,
                       sprite + suffix};
  AnimationClip idle;
  idle.duration = kStrideSeconds;
  idle.spriteFrames = {sprite + suffix};
  a.clips["walk" + side] = walk;
  a.clips["idle" + side] = idle;
}

// The hidden templates: one figure per visitor kind and the money drop.
void AddTemplates(UiObject& content, const TowerConfig& plan, HomeScene& home) {
  UiObject& templates = content.AddChild("templates");
  templates.Hide();
  home.templates = &templates;
  for (size_t i = 0; i < plan.visitors.templates.size(); ++i) {
    const std::string& sprite = plan.visitors.templates[i].sprite;
    UiObject& figure = templates.AddChild("visitor" + std::to_string(i))
                           .At({0.5f, 0}, {0, 0}, kVisitorSize)
                           .Sprite(sprite);
    figure.image->raycastTarget = false;  // visitors never take a finger from a door
    AddVisitorClips(figure, sprite, "", "");
    AddVisitorClips(figure, sprite, "_left", "Left");
    home.visitorTemplates.push_back(&figure);
  }
  // A bag of money on the floor with a tap area a finger finds easily.
  UiObject& drop = templates.AddChild("moneyDrop")
                       .At({0.5f, 0}, {0, 0}, {130, 130})
                       .Sprite("ui/white", {1, 1, 1, 0});
  drop.GetButton();
  UiObject& bag =
      drop.AddChild("moneyImage").At({0.5f, 0}, {0, 0}, {84, 84}).Sprite("ui/money_bag");
  bag.image->raycastTarget = false;
  UiObject& amount =
      drop.AddChild("moneyDisplay").At({0.5f, 0}, {0, 40}, {320, 60}).Label("", 44, look::kGold);
  amount.text->bold = true;
  home.moneyDropTemplate = &drop;
}

// A theatre's room with its fill label, its sale sign (showing `price` until bought) and door.
TheatreRoomObjects AddTheatreRoom(const TextTable& texts, UiObject& storey, int theatreID,
                                  const std::string& price, const TowerLayout& layout) {
  TheatreRoomObjects r;
  r.theatreID = theatreID;
  UiObject& room = storey.AddChild("theatre" + std::to_string(theatreID))
                       .At({0, 0}, {kFirstDoorX, layout.floorLine + 2}, kRoomSize)
                       .Sprite("room/0");
  r.room = &room;
  UiObject& fill =
      room.AddChild("fillStatus").At({0.5f, 0}, {0, 8}, {200, 56}).Label("", 44, look::kGold);
  fill.text->bold = true;
  r.fillStatus = &fill;
  // The sign is what a buyer taps first: it opens the sale as the door does.
  UiObject& sign =
      room.AddChild("forSale").At({0.5f, 0.5f}, {0, 30}, {300, 130}).Sprite("ui/bonus_box");
  sign.GetButton();
  UiObject& caption = sign.AddChild("caption")
                          .At({0.5f, 1}, {0, -10}, {270, 44})
                          .Label(texts.Get("tower.room.for_sale"), 32, look::kCream);
  caption.text->bold = true;
  UiObject& priceLabel =
      sign.AddChild("price").At({0.5f, 0}, {0, 14}, {270, 60}).Label(price, 44, look::kGold);
  priceLabel.text->bold = true;
  sign.Hide();
  r.saleSign = &sign;
  UiObject& door = room.AddChild("door")
                       .At({0, 0}, {kRoomSize.x + 20, -2}, kTheatreDoorSize)
                       .Sprite("tower/door_theatre");
  door.GetButton();
  AddDoorClips(door);
  r.door = &door;
  return r;
}

// The cover over a storey that is not open yet, with the date on its sign (set by the Floor).
void AddLock(UiObject& storey, const TowerConfig::Storey& p, TowerFloorObjects& f) {
  f.lockedUntil = static_cast<int64_t>(p.lockedMonths) * kHoursPerGameMonth;
  f.lockTypeName = p.lockText;
  // Over everything else on the storey, so nothing behind it takes a finger.
  f.lockShield = &storey.AddChild("lockShield").Stretch().Sprite("tower/lock_cover");
  // The sign plate of the cover art.
  f.lockLabel = &f.lockShield->AddChild("lockLabel")
                     .At({0, 0}, {285, 80}, {330, 104})
                     .Label(p.lockText, 32, look::kInk);
  f.lockLabel->text->bold = true;
}

std::vector<PanelType> DoorPanels(const TowerConfig::Storey& p) {
  std::vector<PanelType> panels;
  for (const std::string& name : p.doors) {
    std::optional<PanelType> type = PanelTypeNamed(name);
    if (!type) throw std::logic_error("the tower table names no panel \"" + name + "\"");
    panels.push_back(*type);
  }
  return panels;
}

// Storey `n` (1 = above the lobby) as the tower table plans it, its top edge `top` units down.
void BuildStorey(const TextTable& texts, UiObject& content, int n, float top,
                 const TowerConfig& plan, const std::vector<TheatreConfigItem>& theatres,
                 const TowerLayout& layout, HomeScene& home) {
  const TowerConfig::Storey& p = plan.storeys[static_cast<size_t>(n - 1)];
  TowerFloorObjects& f = home.floors[static_cast<size_t>(n)];
  UiObject& storey =
      Band(content, "floor" + std::to_string(n), top, layout.towerWidth, layout.storeyHeight);
  Decor(storey.Sprite(n % 2 == 0 ? "tower/floor" : "tower/floor_alt"));
  f.floor = &storey;
  f.elevator = &AddElevator(storey, layout, plan.visitors.doorSeconds);

  const std::vector<PanelType> doorPanels = DoorPanels(p);
  if (p.theatreID >= 0) {
    std::optional<TheatreConfigItem> row = FindTheatreConfig(theatres, p.theatreID);
    TheatreRoomObjects& r = home.rooms[static_cast<size_t>(p.theatreID)];
    r = AddTheatreRoom(texts, storey, p.theatreID, row ? FormatMoney(row->unlockPrice) : "",
                       layout);
    f.doors.push_back(r.door);
  }
  for (size_t i = 0; i < doorPanels.size(); ++i) {
    UiObject& door =
        AddControlDoor(texts, storey, doorPanels[i],
                       kFirstDoorX + kDoorStep * static_cast<float>(i), layout.floorLine);
    home.controls.emplace_back(doorPanels[i], &door);
    f.doors.push_back(&door);
  }
  if (p.lockedMonths > 0) AddLock(storey, p, f);
}

// The lobby with its signs, its top edge `top` units down.
UiObject& BuildLobby(const TextTable& texts, UiObject& content, float top,
                     const TowerLayout& layout, float doorSeconds, HomeScene& home) {
  UiObject& ground =
      Band(content, "ground", top, layout.groundWidth, layout.groundHeight).Sprite("tower/ground");
  home.ground = &Decor(ground);
  home.floors[0].floor = &ground;
  // The shaft comes down to the lobby; the street door beside it is where visitors come and go.
  const float shaft = layout.shaftX + (layout.groundWidth - layout.towerWidth) / 2;
  home.floors[0].elevator = &AddElevatorDoor(ground, shaft, layout.lobbyFloorLine, doorSeconds);
  UiObject& exit = ground.AddChild("exit").At({0.5f, 0}, {0, layout.lobbyFloorLine}, {100, 200});
  exit.rect.anchorMin = exit.rect.anchorMax = {layout.lobbyExitX / layout.groundWidth, 0};
  home.floors[0].doors.push_back(&exit);
  home.entrance = {layout.lobbyExitX - shaft, 0};
  // The ticket window and the counter in front of it; the shop covers the poster wall.
  UiObject& boxOffice = AddLobbySign(texts, ground, PanelType::BOXOFFIC, {562, 80}, {291, 254});
  UiObject& shop = AddLobbySign(texts, ground, PanelType::IAPSHOP, {318, 110}, {172, 200});
  home.controls.emplace_back(PanelType::BOXOFFIC, &boxOffice);
  home.controls.emplace_back(PanelType::IAPSHOP, &shop);
  return shop;
}

// The attention markers sit on what they speak of; the theatre markers move onto the rooms of
// the theatres they stand for once the game is loaded.
void AddMarkers(UiObject& shop, HomeScene& home) {
  auto controlOf = [&home](PanelType type) -> UiObject& {
    for (auto& [t, o] : home.controls)
      if (t == type) return *o;
    return *home.markerParking;
  };
  home.markers[0] = &AddMarker(controlOf(PanelType::BUYFOOD), 0);
  home.markers[1] = &AddMarker(controlOf(PanelType::ADVERTISEMENT), 1);
  for (int i = kFirstTheatreMarker; i < kFirstTheatreMarker + kTheatreMarkers; ++i)
    home.markers[static_cast<size_t>(i)] = &AddMarker(*home.markerParking, i);
  home.markers[kMarkers - 1] = &AddMarker(shop, kMarkers - 1);
}

}  // namespace

HomeScene BuildHomeScene(const TextTable& texts, UiObject& root,
                         const std::vector<TheatreConfigItem>& theatres, const TowerConfig& plan,
                         const TowerLayout& layout) {
  if (plan.storeys.size() != static_cast<size_t>(layout.storeys))
    throw std::logic_error("the tower table has " + std::to_string(plan.storeys.size()) +
                           " storeys, the layout " + std::to_string(layout.storeys));
  HomeScene home;
  home.sky = &Decor(root.AddChild("sky").Stretch().Sprite("sky/day"));

  UiObject& tower = root.AddChild("tower").Stretch();
  home.tower = &tower;
  // The viewport takes the finger everywhere, so a drag on the sky scrolls the tower too.
  tower.Sprite("ui/white", {1, 1, 1, 0});

  float height = layout.topMargin + layout.roofHeight +
                 static_cast<float>(layout.storeys) * layout.storeyHeight + layout.groundHeight;
  UiObject& content = tower.AddChild("towerContent");
  content.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height}};
  tower.GetScroll().content = &content;
  home.towerContent = &content;
  home.markerParking = &content.AddChild("markerParking");
  home.markerParking->Hide();

  float y = layout.topMargin;
  home.roof =
      &Decor(Band(content, "roof", y, layout.towerWidth, layout.roofHeight).Sprite("tower/roof"));
  // The board of the roof's art sits 48 to 156 units down its 260, 716 wide once fitted.
  home.marqueeName = &home.roof->AddChild("marqueeName")
                          .At({0.5f, 1}, {0, -54}, {690, 56})
                          .Label("", 44, look::kGold);
  home.marqueeName->text->bold = true;
  home.marqueeName->text->bestFit = true;
  home.marqueeName->text->wrap = false;
  home.marqueeShowing = &home.roof->AddChild("marqueeShowing")
                             .At({0.5f, 1}, {0, -108}, {690, 42})
                             .Label("", 32, look::kCream);
  home.marqueeShowing->text->bestFit = true;
  home.marqueeShowing->text->wrap = false;
  y += layout.roofHeight;

  home.floors.resize(static_cast<size_t>(layout.storeys) + 1);
  home.rooms.resize(kTheatreMarkers);
  // Storeys from the top down.
  for (int n = layout.storeys; n >= 1; --n) {
    BuildStorey(texts, content, n, y, plan, theatres, layout, home);
    y += layout.storeyHeight;
  }
  UiObject& shop = BuildLobby(texts, content, y, layout, plan.visitors.doorSeconds, home);
  AddMarkers(shop, home);

  // Over the storeys, under nothing else of the tower: the visitors and their money.
  home.visitors =
      &content.AddChild("visitors")
           .At({0.5f, 0}, {layout.shaftX - layout.towerWidth / 2, layout.lobbyFloorLine}, {0, 0});
  AddTemplates(content, plan, home);

  // Start at the bottom, where visitors come in.
  SetScrollPosition(tower, ScrollMax(tower));
  return home;
}

}  // namespace kt
