/*
 * Builds the licensing room from top to bottom: title, world map, bonus line with its button,
 * message, revenue graph, and a pop-up over the whole panel. Map positions are written as centres
 * measured down and right from the map's top-left corner, and the helpers turn them into widget
 * offsets, whose y grows upwards. Markers are made in the order of the countries table, and
 * SalesStatistics relies on that order to match a tapped marker with its country. Objects whose
 * look depends on the game are returned for it to update.
 */
#include "career/sales_layout.h"

#include <string>

#include "shell/line_graph_layout.h"
#include "shell/panel_manager.h"
#include "shell/widgets.h"

namespace kt {

namespace {

constexpr float kWidth = 972;  // the panel's content
constexpr float kMapHeight = 620;
constexpr float kMapTop = 96;
constexpr float kMarker = 100;
constexpr float kRing = 130;
constexpr float kNameWidth = 230;
constexpr float kNameHeight = 40;
constexpr float kNameSize = 30;
constexpr float kNameGap = 2;
// The rows below the map are chained, so changing the map's height moves them all: info at 96 +
// 620 + 18 = 734, message at 864, graph at 934. The 120-high button ends at 854 and the 60-high
// message at 924, each 10 above the next row.
constexpr float kInfoTop = kMapTop + kMapHeight + 18;
constexpr float kMessageTop = kInfoTop + 130;
constexpr float kGraphTop = kMessageTop + 70;
constexpr float kGraphHeight = 560;
constexpr float kPad = 20;
const Color kNameInk = Color::FromHex(0x2B1B12);
const Color kGood = Color::FromHex(0x1C7E1C);

enum class Side { ABOVE, BELOW, RIGHT };

// Where a market sits on the authored map (its centre, from the map's top-left corner), and
// where its name goes so no name covers another marker.
struct Place {
  Vec2 at;
  Side name;
};
// On the map's land (tools/map/make_world.py prints where each country lies); the three close
// European markets sit a little apart, in the sea off Britain, over the Baltic and over Iberia.
constexpr Place kHome{{200, 262}, Side::BELOW};
// In the order of the countries table; a table with more countries than places stacks the rest
// along the map's bottom.
const Place kPlaces[] = {
    {{170, 130}, Side::ABOVE}, {{420, 150}, Side::ABOVE}, {{540, 160}, Side::RIGHT},
    {{455, 262}, Side::BELOW}, {{850, 250}, Side::BELOW}, {{320, 440}, Side::RIGHT},
};

// Countries past the table stand in a row at y = 620 - 90 = 530, 140 apart: the seventh (i = 6) at
// x = 80, the eighth at x = 220.
Place PlaceOf(size_t i) {
  if (i < std::size(kPlaces)) return kPlaces[i];
  const float x = 80 + static_cast<float>(i - std::size(kPlaces)) * 140;
  return {{x, kMapHeight - 90}, Side::ABOVE};
}

// Moves from the marker's centre to the label's centre, then passes TopLabel the top-left corner.
// For a name below, the shift is 65 + 20 + 2 = 87: the home market at y = 262 has its ring end at
// 327 and its label start at 329.
UiObject& Name(UiObject& map, const std::string& name, const std::string& text, Place p) {
  Vec2 centre = p.at;
  HAlign align = HAlign::CENTER;
  // Clear of the selection ring, which is wider than the marker.
  if (p.name == Side::BELOW) centre.y += kRing / 2 + kNameHeight / 2 + kNameGap;
  if (p.name == Side::ABOVE) centre.y -= kRing / 2 + kNameHeight / 2 + kNameGap;
  if (p.name == Side::RIGHT) {
    // The shift is 65 + 115 + 2 = 182, which puts the label's left edge 67 from the marker's
    // centre. Left alignment then keeps a short name next to its marker instead of floating in the
    // middle of the 230-wide box.
    centre.x += kRing / 2 + kNameWidth / 2 + kNameGap;
    align = HAlign::LEFT;
  }
  UiObject& label = TopLabel(map, name, centre.x - kNameWidth / 2, centre.y - kNameHeight / 2,
                             {kNameWidth, kNameHeight}, text, kNameSize, kNameInk, align);
  label.text->bold = true;
  label.text->bestFit = true;
  return Decor(label);
}

UiObject& Marker(UiObject& map, const std::string& name, const std::string& sprite, Place p) {
  UiObject& m = map.AddChild(name)
                    .At({0, 1}, {p.at.x - kMarker / 2, -(p.at.y - kMarker / 2)}, {kMarker, kMarker})
                    .Sprite(sprite);
  // The result is dropped on purpose; the call is there for the marker to have a button before
  // SalesStatistics subscribes to its taps.
  m.GetButton();
  return m;
}

// The ring is a child of the marker and 30 wider, so it stands out by 15 on each side. It starts
// hidden, and SelectCountry shows it for the selected market.
UiObject& Ring(UiObject& marker) {
  UiObject& ring =
      DecorAt(marker, "selectedRing", "map/ring", {0.5f, 0.5f}, {0, 0}, {kRing, kRing});
  ring.Hide();
  return ring;
}

// Writes the pop-up's objects into o and leaves it hidden until ShowCountryInfo fills it. The
// title, text, note and price are empty here because they depend on the selected country.
void BuildPopup(const TextTable& texts, UiObject& panel, SalesStatisticsObjects& o) {
  UiObject& shade = panel.AddChild("upgradePopup").Stretch().Sprite("ui/white", look::kShade);
  UiObject& card =
      shade.AddChild("card").At({0.5f, 0.5f}, {0, -40}, {920, 760}).Sprite("ui/dialog");
  o.popupTitle = &TopLabel(card, "popupTitle", 60, 50, {800, 90}, "", look::kTitleSize, look::kInk,
                           HAlign::CENTER);
  o.popupTitle->text->bold = true;
  o.popupTitle->text->bestFit = true;
  o.popupText =
      &TextAt(card, "popupText", "", {0.5f, 1}, {0, -170}, {800, 240}, 50, HAlign::CENTER);
  o.popupNote = &TextAt(card, "popupNote", "", {0.5f, 1}, {0, -430}, {800, 60}, 38, HAlign::CENTER,
                        look::kMuted);
  // The two buttons are 380 wide with centres 215 either side of the middle, which leaves a gap of
  // 50 between them.
  o.buyButton = &MakeButton(card, "UpgradeCountry", "", {0.5f, 1}, {-215, -540}, {380, 140},
                            "ui/button_green");
  o.closeButton = &MakeButton(card, "CloseUpgradeCountry", texts.Get("sales.popup.close"),
                              {0.5f, 1}, {215, -540}, {380, 140}, "ui/button");
  shade.Hide();
  o.upgradePopup = &shade;
}

}  // namespace

SalesStatisticsObjects BuildSalesStatistics(const TextTable& texts,
                                            const std::vector<UiObject*>& panels,
                                            const std::vector<CountryItem>& countries) {
  SalesStatisticsObjects o;
  o.panel = panels.at(static_cast<size_t>(PanelType::SALESMAIN));
  // UpdateMap picks from both pairs by position, so the order within each pair matters.
  o.lockStatusSprites = {"ui/lock", "map/lock_open"};
  o.badgeSprites = {"map/badge", "map/badge_gold"};
  UiObject& content = PanelContent(panels, PanelType::SALESMAIN);

  o.titleText =
      &TextAt(content, "titleText", "", {0.5f, 1}, {0, 0}, {kWidth, 90}, 54, HAlign::CENTER);
  o.titleText->text->bold = true;

  UiObject& map = content.AddChild("map")
                      .At({0.5f, 1}, {0, -kMapTop}, {kWidth, kMapHeight})
                      .Sprite("map/world");
  map.image->raycastTarget = false;

  o.homeButton = &Marker(map, "homeButton", "map/home", kHome);
  o.homeRing = &Ring(*o.homeButton);
  Name(map, "homeName", texts.Get("sales.home"), kHome);
  for (size_t i = 0; i < countries.size(); ++i) {
    const Place p = PlaceOf(i);
    const std::string n = std::to_string(i);
    CountryMapObjects c;
    c.button = &Marker(map, "country" + n, "map/marker", p);
    c.selectedRing = &Ring(*c.button);
    c.lockedShade =
        &DecorAt(*c.button, "lockedShade", "map/shade", {0.5f, 0.5f}, {0, 0}, {kMarker, kMarker});
    // The level needed sits under the lock, inside the marker.
    c.lockPicture = &DecorAt(*c.button, "lock", "ui/lock", {0.5f, 0.5f}, {0, 14}, {56, 56});
    // A child of the lock picture, so hiding the lock hides the level too. The lock's lower edge
    // is 14 - 28 = -14 from the marker's centre, and the 36-high label below it ends at -50,
    // exactly the marker's edge.
    c.lockedLevel = &TextAt(*c.lockPicture, "lockedLevel", "", {0.5f, 0}, {0, -36}, {90, 36}, 30,
                            HAlign::CENTER, look::kCream);
    c.lockedLevel->text->bold = true;
    c.shareBadge = &DecorAt(*c.button, "shareBadge", "map/badge", {0.5f, 0.5f}, {0, 0}, {96, 48});
    // UpdateMap finds this text by the name "label"; under another name the percentage would not
    // be written.
    UiObject& share = TextAt(*c.shareBadge, "label", "", {0.5f, 0.5f}, {0, 0}, {88, 42}, 30,
                             HAlign::CENTER, look::kCream);
    share.text->bold = true;
    share.text->wrap = false;
    share.text->bestFit = true;
    Name(map, "countryName" + n, countries[i].countryName, p);
    o.countries.push_back(c);
  }

  o.bonusText =
      &TopLabel(content, "bonusText", kPad, kInfoTop + 20, {560, 90}, "", look::kBodySize + 4);
  o.bonusText->text->bold = true;
  o.countryInfoButton = &MakeButton(content, "ShowCountryInfo", texts.Get("sales.unlock"), {1, 1},
                                    {-kPad, -kInfoTop}, {400, 120}, "ui/button_green");
  // SelectCountry keeps the button visible but disabled while the company's level is too low, so
  // this tint is what tells the two cases apart besides the caption.
  o.countryInfoButton->button->disabledTint = {0.75f, 0.75f, 0.75f, 0.5f};
  o.messageText = &TextAt(content, "messageText", "", {0.5f, 1}, {0, -kMessageTop}, {kWidth, 60},
                          38, HAlign::CENTER, kGood);

  UiObject& stats = content.AddChild("statisticsPanel")
                        .At({0.5f, 1}, {0, -kGraphTop}, {kWidth, kGraphHeight})
                        .Sprite("ui/row");
  stats.image->raycastTarget = false;
  o.statisticsPanel = &stats;
  o.graph =
      BuildLineGraph(stats, "graph", {kPad, kPad}, {kWidth - 2 * kPad, kGraphHeight - 2 * kPad});

  // Added to the panel rather than its content, and after everything else, so that the shade lies
  // over the whole screen.
  BuildPopup(texts, *o.panel, o);
  return o;
}

}  // namespace kt
