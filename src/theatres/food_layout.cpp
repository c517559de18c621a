/*
 * Builds the snack market's object tree in code: two cards above a scroll list, a hidden row
 * template, and two hidden pop-ups. BuildFoodScreen is the entry and passes one BuyFoodObjects
 * through the builders, each storing pointers to the objects that are tapped or refilled later;
 * fixed captions are added and not stored. Labels created empty or as "---" get no value here.
 * Offsets are written as distances from the top and negated for At, whose y axis points up.
 */
#include "theatres/food_layout.h"

#include <string>

#include "commands/food_rules.h"
#include "platform/format.h"
#include "shell/panel_manager.h"
#include "shell/widgets.h"
#include "theatres/fill_food_item.h"

namespace kt {

namespace {

constexpr float kWidth = 972;  // the panel's content
constexpr float kGap = 20;
constexpr float kIconSize = 170;
// Text starts right of the icon with a gap on both sides of it: 170 + 2 * 20 = 210.
constexpr float kTextLeft = kIconSize + 2 * kGap;
constexpr float kArrowSize = 110;
constexpr float kCardHeight = 150;
// The list starts below both cards and a 16 gap after each: 2 * 150 + 2 * 16 = 332. The 16 is
// repeated as a literal where the market card is placed, so the two must change together.
constexpr float kListTop = 2 * kCardHeight + 2 * 16;

const Color kLevelBadge = Color::FromHex(0x8E1B1B);

UiObject& Arrow(UiObject& parent, const std::string& name, const std::string& sprite, float left,
                float top) {
  UiObject& a =
      parent.AddChild(name).At({0, 1}, {left, -top}, {kArrowSize, kArrowSize}).Sprite(sprite);
  // The returned button is not needed; the call is made for its effect on the object, so that the
  // arrow can be tapped.
  a.GetButton();
  return a;
}

// A shade over the whole panel that takes every tap, with a dialog card in its middle.
UiObject& Popup(UiObject& panel, const std::string& name, float height, UiObject** card) {
  // The shade is the parent of the card, so hiding or showing the returned object switches the
  // whole dialog. Callers put their content on the card, which comes back through the out
  // parameter.
  UiObject& shade = panel.AddChild(name).Stretch().Sprite("ui/white", look::kShade);
  *card = &shade.AddChild("card").At({0.5f, 0.5f}, {0, -40}, {920, height}).Sprite("ui/dialog");
  shade.Hide();
  return shade;
}

// The label is centred only because its numbers fit the 920 wide card of Popup: left 60 plus half
// of 800 is 460, the card's middle. A different card width needs a different left offset or label
// width.
UiObject& Centered(UiObject& card, const std::string& name, float top, float height, float size) {
  UiObject& o = TopLabel(card, name, 60, top, {800, height}, "", size, look::kInk, HAlign::CENTER);
  return o;
}

// Both cards keep their text clear of the button: labels run from 30 to 590, while a 330 wide
// button set 20 in from the right edge of 972 begins at 622.
void BuildTopCards(const TextTable& texts, UiObject& content, const FoodMarketConfig& marketConfig,
                   BuyFoodObjects& o) {
  UiObject& storage = Card(content, "storage", 0, kWidth, kCardHeight);
  o.storageText = &TopLabel(storage, "storageText", 30, 20, {560, 110}, "", 46);
  o.storageText->text->bold = true;
  // A large storage breaks the line (or shrinks it) instead of running under the button.
  o.storageText->text->wrap = true;
  o.storageText->text->bestFit = true;
  o.storageText->text->vAlign = VAlign::MIDDLE;
  o.capacityButton = &MakeButton(storage, "ShowCapacityPopup", texts.Get("food.storage.enlarge"),
                                 {1, 0.5f}, {-20, 0}, {330, 120}, "ui/button");

  UiObject& market = Card(content, "market", kCardHeight + 16, kWidth, kCardHeight);
  // unlockOffer and marketBlock both stretch over this same card, so only one of them may be
  // visible at a time. The offer starts visible and the block is hidden at the end.
  o.unlockOffer = &market.AddChild("unlockOffer").Stretch();
  TopLabel(*o.unlockOffer, "offerTitle", 30, 18, {560, 60}, texts.Get("food.wholesale.title"), 44)
      .text->bold = true;
  TopLabel(*o.unlockOffer, "offerText", 30, 80, {560, 50}, texts.Get("food.wholesale.text"), 34,
           look::kMuted);
  // The price is formatted into the caption once, while the screen is built; a price changed
  // afterwards would not show here.
  o.unlockButton =
      &MakeButton(*o.unlockOffer, "UnlockMarket",
                  texts.Format("food.wholesale.unlock", {FormatMoney(marketConfig.unlockPrice)}),
                  {1, 0.5f}, {-20, 0}, {330, 120}, "ui/button_green");

  o.marketBlock = &market.AddChild("marketBlock").Stretch();
  TopLabel(*o.marketBlock, "marketTitle", 30, 18, {560, 60}, texts.Get("food.refill.title"), 44)
      .text->bold = true;
  TopLabel(*o.marketBlock, "marketText", 30, 80, {560, 50}, texts.Get("food.refill.text"), 34,
           look::kMuted);
  o.wholesaleButton = &MakeButton(*o.marketBlock, "BuyWholesale", "---", {1, 0.5f}, {-20, 0},
                                  {330, 120}, "ui/button_green");
  o.marketBlock->Hide();
}

// Positions are distances from the card's top and must not overlap: the three info lines end at
// 352, the amount row spans 390 to 540, the hint ends at 600, the total at 720, and the bottom
// buttons span 770 to 910 of the 1060 high card.
void BuildBuyPopup(const TextTable& texts, UiObject& panel, BuyFoodObjects& o) {
  UiObject* card = nullptr;
  o.buyPopup = &Popup(panel, "buyPopup", 1060, &card);
  o.popupTitle = &Centered(*card, "popupTitle", 50, 90, look::kTitleSize);
  o.popupTitle->text->bold = true;
  o.unitPriceText = &Centered(*card, "unitPriceText", 160, 60, look::kBodySize);
  o.popupStockText = &Centered(*card, "popupStockText", 226, 60, look::kBodySize);
  o.capacityLeftText = &Centered(*card, "capacityLeftText", 292, 60, look::kBodySize);
  o.capacityLeftText->text->color = look::kMuted;

  constexpr float kRowTop = 390;
  // The amount row is symmetric about the card's middle: the buttons are centred at -290 and 290
  // and are 200 wide, so their inner edges lie at -190 and 190, 30 away from the 320 wide field.
  o.minusButton = &MakeButton(*card, "DecreaseNumber", "-50", {0.5f, 1}, {-290, -kRowTop},
                              {200, 150}, "ui/button_grey");
  UiObject& field = card->AddChild("amountField")
                        .At({0.5f, 1}, {0, -kRowTop}, {320, 150})
                        .Sprite("ui/row")
                        .Label("0", 70, look::kInk);
  field.text->bold = true;
  field.text->wrap = false;
  // Five characters allow amounts up to 99999 to be typed; wrapping is off so that they stay on
  // one line.
  field.GetInput().characterLimit = 5;
  o.amountField = &field;
  o.plusButton = &MakeButton(*card, "IncreaseNumber", "+50", {0.5f, 1}, {290, -kRowTop}, {200, 150},
                             "ui/button_grey");
  TopLabel(*card, "amountHint", 60, 550, {800, 50}, texts.Get("food.buy.amount_hint"), 32,
           look::kMuted, HAlign::CENTER);

  o.totalText = &Centered(*card, "totalText", 630, 90, 64);
  o.totalText->text->bold = true;
  o.buyButton = &MakeButton(*card, "BuySelectedAmount", texts.Get("food.buy.buy"), {0.5f, 1},
                            {-215, -770}, {380, 140}, "ui/button_green");
  o.closeBuyButton = &MakeButton(*card, "CloseItemBuyPopup", texts.Get("food.buy.close"), {0.5f, 1},
                                 {215, -770}, {380, 140}, "ui/button");
}

void BuildCapacityPopup(const TextTable& texts, UiObject& panel, BuyFoodObjects& o) {
  UiObject* card = nullptr;
  o.capacityPopup = &Popup(panel, "capacityPopup", 720, &card);
  Centered(*card, "capacityTitle", 50, 90, look::kTitleSize).text->text =
      texts.Get("food.storage.title");
  // The title's reference was used up by the assignment above, so the label is looked up again by
  // name; the two name strings must match.
  card->Find("capacityTitle")->text->bold = true;
  o.capacityInfo =
      &TextAt(*card, "capacityInfo", "", {0.5f, 1}, {0, -160}, {800, 180}, 50, HAlign::CENTER);
  // The caption stays empty here, unlike the close button's, and the button is handed out through
  // `o` to be filled.
  o.upgradeButton =
      &MakeButton(*card, "DoUpgrade", "", {0.5f, 1}, {-215, -420}, {380, 140}, "ui/button_green");
  o.closeCapacityButton = &MakeButton(*card, "CloseCapacityPopup", texts.Get("food.buy.close"),
                                      {0.5f, 1}, {215, -420}, {380, 140}, "ui/button");
}

}  // namespace

// The children take their names from FillFoodItem's constants, so a name is changed there and not
// here. The upper part holds name, stock and buy button, the lower part the price controls and the
// sold text.
UiObject& BuildFoodItem(const TextTable& texts, UiObject& parent) {
  UiObject& row = parent.AddChild("FillFoodItem")
                      .At({0.5f, 1}, {0, 0}, {kFoodRowWidth, kFoodRowHeight})
                      .Sprite("ui/row");
  row.image->raycastTarget = false;  // drags on a row scroll the list
  UiObject& icon = row.AddChild(FillFoodItem::kIcon)
                       .At({0, 0.5f}, {kGap, 0}, {kIconSize, kIconSize})
                       .Sprite("food/locked");
  // The icon and its badge lie on top of the row, so they let touches through as well; otherwise a
  // drag begun on them would not reach the list.
  icon.image->raycastTarget = false;
  icon.image->preserveAspect = true;
  // The level that unlocks the item, as a badge on the lock.
  UiObject& badge = icon.AddChild(FillFoodItem::kUnlock)
                        .At({0.5f, 0}, {0, -6}, {170, 50})
                        .Sprite("ui/white", kLevelBadge)
                        .Label("", 32, look::kCream);
  badge.image->raycastTarget = false;
  badge.text->bold = true;

  TopLabel(row, FillFoodItem::kName, kTextLeft, 16, {380, 64}, "", 48).text->bold = true;
  TopLabel(row, FillFoodItem::kStock, kTextLeft, 82, {380, 50}, "", 36, look::kMuted);
  MakeButton(row, FillFoodItem::kBuyButton, texts.Get("food.row.buy"), {1, 1}, {-kGap, -16},
             {270, 116}, "ui/button_green");

  // The lower line starts just under the buy button, which ends at 16 + 116 = 132, and its 110
  // high arrows end at 244, inside the 250 high row. From left to right the down arrow covers 200
  // to 310, the price 320 to 480 and the up arrow 480 to 590.
  constexpr float kPriceTop = 134;
  Arrow(row, FillFoodItem::kDecButton, "ui/arrow_down", kTextLeft - 10, kPriceTop);
  UiObject& price = TopLabel(row, FillFoodItem::kPrice, kTextLeft + kArrowSize, kPriceTop,
                             {160, kArrowSize}, "", 48, look::kInk, HAlign::CENTER);
  price.text->bold = true;
  Arrow(row, FillFoodItem::kIncButton, "ui/arrow_up", kTextLeft + kArrowSize + 160, kPriceTop);
  TopLabel(row, FillFoodItem::kSold, kWidth - 290 - kGap, kPriceTop, {290, kArrowSize}, "", 40,
           look::kInk, HAlign::RIGHT);
  row.Hide();
  return row;
}

BuyFoodObjects BuildFoodScreen(const TextTable& texts, const std::vector<UiObject*>& allPanels,
                               const FoodMarketConfig& marketConfig) {
  BuyFoodObjects o;
  // The panel list is indexed by PanelType; `at` throws when the list is too short to hold this
  // panel.
  o.panel = allPanels.at(static_cast<size_t>(PanelType::BUYFOOD));
  UiObject& content = PanelContent(allPanels, PanelType::BUYFOOD);
  o.rowTemplate = &BuildFoodItem(texts, Templates(content));
  BuildTopCards(texts, content, marketConfig, o);
  o.itemContainer = &BuildScrollList(content, "itemList", kListTop);
  o.itemContainer->name = "itemContainer";
  // The pop-ups are children of the panel and not of its content, so their stretched shades cover
  // the whole panel.
  BuildBuyPopup(texts, *o.panel, o);
  BuildCapacityPopup(texts, *o.panel, o);
  return o;
}

}  // namespace kt
