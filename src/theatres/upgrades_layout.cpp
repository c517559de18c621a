/*
 * Builds the upgrade shop and the modernization screen, each in its own panel. BuildUpgradeScreens
 * runs the two builders and returns their pointers together in UpgradeScreenObjects. The shop also
 * gets a hidden row template from BuildUpgradeItem, which the list's rows are copied from. Names,
 * prices and levels of the current theatre start empty, while texts that depend only on the
 * configuration are written once here.
 */
#include "theatres/upgrades_layout.h"

#include <string>

#include "platform/format.h"
#include "shell/panel_manager.h"
#include "shell/widgets.h"
#include "theatres/tab_group.h"

namespace kt {

namespace {

constexpr float kWidth = 972;  // the panels' content
constexpr float kGap = 20;
constexpr float kIconSize = 170;
// 170 + 2 * 20 = 210: the icon with a gap on either side of it.
constexpr float kTextLeft = kIconSize + 2 * kGap;
constexpr float kHeaderHeight = 150;
constexpr float kTabTop = kHeaderHeight + 16;
constexpr float kTabHeight = 130;
// 166 + 130 + 16 = 312, following from the header and tab heights, so the list and its hint move
// along when either changes.
constexpr float kListTop = kTabTop + kTabHeight + 16;
constexpr float kBackHeight = 130;

// Indexed by upgrade kind, in the order of the tabs. A kind added to kUpgradeKinds needs its key
// here too, or its tab would look up an empty one.
const std::string_view kKindNames[kUpgradeKinds] = {
    TextKey("upgrades.kind.seats"), TextKey("upgrades.kind.screen"), TextKey("upgrades.kind.lobby"),
    TextKey("upgrades.kind.projector")};
const Color kLevelBadge = Color::FromHex(0x8E1B1B);
const Color kGreen = Color::FromHex(0x1C7E1C);

// Both screens end in this button at the bottom centre. Each call makes a separate object under
// its own content, so each screen keeps its own pointer.
UiObject& BackButton(const TextTable& texts, UiObject& content) {
  return MakeButton(content, "BackToTheatre", texts.Get("upgrades.back"), {0.5f, 0}, {0, 0},
                    {520, kBackHeight});
}

void BuildShop(const TextTable& texts, const std::vector<UiObject*>& allPanels,
               BuyUpgradesObjects& o) {
  o.panel = allPanels.at(static_cast<size_t>(PanelType::THEATREUPGRADE));
  UiObject& content = PanelContent(allPanels, PanelType::THEATREUPGRADE);
  // The template lives under the content's template holder and not in the list, so clearing the
  // list's rows leaves it alone.
  o.rowTemplate = &BuildUpgradeItem(texts, Templates(content));

  UiObject& header = Card(content, "header", 0, kWidth, kHeaderHeight);
  o.theatreNameText = &TopLabel(header, "theatreNameText", 30, 20, {600, 110}, "", 52);
  o.theatreNameText->text->bold = true;
  o.theatreNameText->text->bestFit = true;
  o.levelText =
      &TopLabel(header, "levelText", 640, 14, {310, 122}, "", 36, look::kMuted, HAlign::RIGHT);
  o.levelText->text->wrap = true;

  // Four tabs with three gaps of 16 fill the width: (972 - 48) / 4 = 231. They start at 0, 247,
  // 494 and 741, and the last ends at 972.
  constexpr float kTabWidth = (kWidth - 3 * 16) / kUpgradeKinds;
  for (int kind = 0; kind < kUpgradeKinds; ++kind) {
    const float left = static_cast<float>(kind) * (kTabWidth + 16);
    UiObject& tab = MakeButton(content, std::string("ShowUpgrades") + std::to_string(kind),
                               texts.Get(kKindNames[kind]), {0, 1}, {left, -kTabTop},
                               {kTabWidth, kTabHeight}, "ui/tab");
    tab.image->tint = tabs::kOther;
    tab.Find("label")->text->fontSize = 38;
    tab.Find("label")->text->wrap = false;
    o.kindTabs[static_cast<size_t>(kind)] = &tab;
  }

  o.itemContainer = &BuildScrollList(content, "upgradeList", kListTop);
  // The container's parent is the visible window of the list. It keeps 130 + 16 = 146 units free
  // at the bottom for the back button and 312 at the top for the header and tabs.
  o.itemContainer->Parent()->Stretch(0, 0, kBackHeight + 16, kListTop);
  o.itemContainer->name = "itemContainer";
  // Lies over the list area, 312 + 120 = 432 from the top. It starts out visible, so it has to be
  // hidden once rows are shown.
  o.chooseHint =
      &TextAt(content, "chooseHint", texts.Get("upgrades.choose"), {0.5f, 1},
              {0, -(kListTop + 120)}, {860, 120}, look::kBodySize, HAlign::CENTER, look::kMuted);
  o.backButton = &BackButton(texts, content);
}

// `ticketBonus` is a fraction, not a percentage. It and the unlock level are written into texts
// once, so a later change of either would not show without building the screen again.
void BuildModernize(const TextTable& texts, const std::vector<UiObject*>& allPanels,
                    ModernizeTheatreObjects& o, const ModernizationConfig& config,
                    float ticketBonus) {
  o.panel = allPanels.at(static_cast<size_t>(PanelType::MODERNIZE));
  UiObject& content = PanelContent(allPanels, PanelType::MODERNIZE);

  o.titleText =
      &TopLabel(content, "titleText", 0, 10, {kWidth, 100}, "", 60, look::kInk, HAlign::CENTER);
  o.titleText->text->bold = true;
  o.titleText->text->bestFit = true;

  UiObject& info = Card(content, "info", 130, kWidth, 300);
  TopLabel(info, "lastCaption", 30, 24, {500, 70}, texts.Get("modernize.last"), 42);
  o.lastModernizationText = &TopLabel(info, "lastModernizationText", 530, 24, {412, 70}, "", 42,
                                      look::kInk, HAlign::RIGHT);
  o.lastModernizationText->text->bold = true;
  TopLabel(info, "bonusCaption", 30, 114, {500, 70}, texts.Get("modernize.bonus"), 42);
  o.bonusText = &TopLabel(info, "bonusText", 530, 114, {412, 70}, "", 48, kGreen, HAlign::RIGHT);
  o.bonusText->text->bold = true;
  o.levelText = &TopLabel(info, "levelText", 30, 204, {912, 70}, "", 42);

  // The bonus becomes a whole percentage: 0.05 * 100 is put in as "5".
  UiObject& about =
      TextAt(content, "about",
             texts.Format("modernize.about", {std::to_string(RoundToInt(ticketBonus * 100))}),
             {0.5f, 1}, {0, -460}, {900, 300}, 38, HAlign::CENTER, look::kMuted);
  about.text->wrap = true;

  // This group and the locked one take the same place, 800 from the top, and neither is hidden
  // here. Exactly one should be visible at a time, or they overlap.
  UiObject& ready = content.AddChild("modernizeGroup").At({0.5f, 1}, {0, -800}, {kWidth, 360});
  TopLabel(ready, "readyText", 0, 0, {kWidth, 70}, texts.Get("modernize.ready"), 42, look::kInk,
           HAlign::CENTER);
  o.modernizeButton = &MakeButton(ready, "StartModernization", "", {0.5f, 1}, {0, -100}, {600, 160},
                                  "ui/button_green");
  o.modernizeButton->Find("label")->text->fontSize = 60;
  // Index 0 is the group for a theatre that may be modernized, index 1 the one for a level that is
  // too low; code that switches them relies on this order.
  o.levelLockedItems[0] = &ready;

  UiObject& locked = content.AddChild("lockedGroup").At({0.5f, 1}, {0, -800}, {kWidth, 360});
  DecorAt(locked, "lock", "upgrades/lock", {0.5f, 1}, {0, 0}, {170, 170}).image->preserveAspect =
      true;
  TopLabel(locked, "lockedText", 0, 190, {kWidth, 130},
           texts.Format("modernize.locked", {std::to_string(config.unlockLevel)}), 44, look::kInk,
           HAlign::CENTER)
      .text->wrap = true;
  o.levelLockedItems[1] = &locked;

  o.backButton = &BackButton(texts, content);
}

}  // namespace

// Builds the hidden row that is copied per upgrade. Its parts carry FillUpgradeItem's names so
// that they can be found again in a copy. It starts with the lock picture as icon, the buy button
// visible and the installed mark hidden.
UiObject& BuildUpgradeItem(const TextTable& texts, UiObject& parent) {
  UiObject& row = parent.AddChild("FillUpgradeItem")
                      .At({0.5f, 1}, {0, 0}, {kUpgradeRowWidth, kUpgradeRowHeight})
                      .Sprite("ui/row");
  row.image->raycastTarget = false;  // drags on a row scroll the list
  UiObject& icon = DecorAt(row, FillUpgradeItem::kIcon, "upgrades/lock", {0, 0.5f}, {kGap, 0},
                           {kIconSize, kIconSize});
  icon.image->preserveAspect = true;
  // The level that unlocks the upgrade, as a badge on the lock.
  UiObject& badge = icon.AddChild(FillUpgradeItem::kLockText)
                        .At({0.5f, 0}, {0, -6}, {170, 50})
                        .Sprite("ui/white", kLevelBadge)
                        .Label("", 32, look::kCream);
  // The badge is a child of the icon and hangs 6 units below its lower edge; like the row, it lets
  // drags through to the list.
  badge.image->raycastTarget = false;
  badge.text->bold = true;

  UiObject& name = TopLabel(row, FillUpgradeItem::kName, kTextLeft, 28, {440, 64}, "", 46);
  name.text->bold = true;
  name.text->bestFit = true;
  UiObject& effect =
      TopLabel(row, FillUpgradeItem::kDescription, kTextLeft, 100, {440, 90}, "", 34, look::kMuted);
  effect.text->wrap = true;
  MakeButton(row, FillUpgradeItem::kBuyButton, "", {1, 0.5f}, {-kGap, 0}, {290, 130},
             "ui/button_green");
  // Has the same anchor, offset and size as the buy button, so a row should show one or the other.
  UiObject& installed =
      TextAt(row, FillUpgradeItem::kInstalled, texts.Get("upgrades.row.installed"), {1, 0.5f},
             {-kGap, 0}, {290, 130}, 44, HAlign::CENTER, kGreen);
  installed.text->bold = true;
  installed.Hide();
  row.Hide();
  return row;
}

// Both panels must already exist in allPanels. The returned pointers refer to objects owned by the
// scene, so they hold only as long as those objects do.
UpgradeScreenObjects BuildUpgradeScreens(const TextTable& texts,
                                         const std::vector<UiObject*>& allPanels,
                                         const ModernizationConfig& config, float ticketBonus) {
  UpgradeScreenObjects o;
  BuildShop(texts, allPanels, o.shop);
  BuildModernize(texts, allPanels, o.modernize, config, ticketBonus);
  return o;
}

}  // namespace kt
