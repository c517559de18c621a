/*
 * Builds both screens out of the widget kit and returns pointers to the parts that change later.
 * The time machine stacks three cards from BoostCard, each with a display from Running, while the
 * shop gets two hidden row templates from ShopRow, a sale header and a scroll list. Prices,
 * countdowns and status texts start empty here and are written by the screens' own code.
 */
#include "shop/shop_layout.h"

#include <string>

#include "shell/panel_manager.h"
#include "shell/widgets.h"
#include "shop/fill_iap_item.h"

namespace kt {

namespace {

// Card height plus gap is the step of the time machine's stack: 330 + 24 = 354, so the cards start
// at 120, 474 and 828 and the message at 1182.
constexpr float kWidth = 972;
constexpr float kCardHeight = 330;
constexpr float kCardGap = 24;
constexpr float kBarWidth = 560;
const Color kBarBack = Color::FromHex(0xD9CBB0);
const Color kBarFill = Color::FromHex(0x1C7E1C);
const Color kSaleRed = Color::FromHex(0xAA0000);

// The running display: the time left over a bar that empties as the boost runs out.
UiObject& Running(UiObject& card, const std::string& prefix, UiObject** timeLeft, UiObject** bar) {
  // Stretched over the whole card so that the time and the bar can be shown or hidden as one. The
  // time line ends at 190 + 60 = 250, just above the bar at 260.
  UiObject& running = card.AddChild(prefix + "Running").Stretch();
  *timeLeft = &TopLabel(running, prefix + "TimeLeft", 40, 190, {kWidth - 80, 60}, "", 44);
  (*timeLeft)->text->bold = true;
  // The coloured bar is a child of this one and has the same size, so the backing shows wherever
  // the fill is missing.
  UiObject& back =
      DecorAt(running, prefix + "BarBack", "ui/white", {0, 1}, {40, -260}, {kBarWidth, 36});
  back.image->tint = kBarBack;
  *bar = &DecorAt(back, prefix + "TimeLeftBar", "ui/white", {0, 0.5f}, {0, 0}, {kBarWidth, 36});
  (*bar)->image->tint = kBarFill;
  (*bar)->image->fillAmount = 0;
  return running;
}

// Icon and captions stay within the top 150 units; what the caller adds for the offer or the
// running boost goes below them. Texts start at 170, clear of the icon that ends at 30 + 120 =
// 150.
UiObject& BoostCard(UiObject& content, const std::string& name, float top, const std::string& title,
                    const std::string& text) {
  UiObject& card = Card(content, name, top, kWidth, kCardHeight);
  DecorAt(card, "icon", "icon/timemachine", {0, 1}, {30, -24}, {120, 120});
  TopLabel(card, "title", 170, 24, {kWidth - 200, 64}, title, 52).text->bold = true;
  TopLabel(card, "text", 170, 96, {kWidth - 200, 50}, text, 36, look::kMuted);
  return card;
}

// A plain row centres its amount: (200 - 72) / 2 = 64. A sale row lifts it to 30, so it ends at
// 102 and leaves room for the normal amount at 110. The parts carry FillIAPItem's own name
// constants, so layout and row code share one spelling.
UiObject& ShopRow(UiObject& parent, const std::string& name, bool sale) {
  UiObject& row = parent.AddChild(name).At({0.5f, 1}, {0, 0}, {kWidth, 200}).Sprite("ui/row");
  row.image->raycastTarget = false;
  DecorAt(row, "icon", "ui/money_bag", {0, 0.5f}, {24, 0}, {150, 150});
  UiObject& amount = TopLabel(row, FillIAPItem::kDollar, 200, sale ? 30 : 64, {420, 72}, "", 60);
  amount.text->bold = true;
  if (sale) {
    amount.text->color = kSaleRed;
    TopLabel(row, FillIAPItem::kNonEvent, 200, 110, {420, 56}, "", 40, look::kMuted);
  }
  MakeButton(row, FillIAPItem::kBuy, "", {1, 0.5f}, {-24, 0}, {320, 130}, "ui/button_green");
  row.Hide();
  return row;
}

}  // namespace

TimeMachineObjects BuildTimeMachineScreen(const TextTable& texts,
                                          const std::vector<UiObject*>& allPanels,
                                          const GameConfig& game, const ShopConfig& shop) {
  // Seconds become whole days, rounded down: 259200 / 86400 = 3.
  auto line = [&texts](int32_t hours, int32_t seconds) {
    return texts.Format("boost.line", {std::to_string(hours), std::to_string(seconds / 86400)});
  };
  TimeMachineObjects o;
  // PanelType serves as the index; `at` throws when the list is too short for it.
  o.panel = allPanels.at(static_cast<size_t>(PanelType::TIMEMACHINE));
  UiObject& content = PanelContent(allPanels, PanelType::TIMEMACHINE);
  TextAt(content, "intro", texts.Get("boost.intro"), {0.5f, 1}, {0, -10}, {kWidth, 100}, 38,
         HAlign::CENTER, look::kMuted);
  float top = 120;

  UiObject& low = BoostCard(content, "low", top, texts.Get("boost.low.title"),
                            line(game.timeBoostLow, shop.lowBoostSeconds));
  // Index 0 is the offer and index 1 the running boost. Both cover the same part of the card and
  // neither is hidden here, so the holder of these pointers must show one at a time.
  o.lowPriceDisplays[0] = &low.AddChild("lowOffer").Stretch();
  o.lowPrice = &TopLabel(*o.lowPriceDisplays[0], "lowPrice", 40, 200, {400, 80}, "", 56);
  o.lowPrice->text->bold = true;
  o.lowPriceBtn = &MakeButton(*o.lowPriceDisplays[0], "lowPriceBtn", texts.Get("boost.low.buy"),
                              {1, 0}, {-30, 30}, {320, 130}, "ui/button_green");
  o.lowPriceDisplays[1] = &Running(low, "low", &o.lowTimeLeft, &o.lowTimeLeftBar);
  top += kCardHeight + kCardGap;

  UiObject& high = BoostCard(content, "high", top, texts.Get("boost.high.title"),
                             line(game.timeBoostHigh, shop.highBoostSeconds));
  o.highPriceDisplays[0] = &high.AddChild("highOffer").Stretch();
  TopLabel(*o.highPriceDisplays[0], "highHint", 40, 210, {400, 60}, texts.Get("boost.high.hint"),
           40, look::kMuted);
  o.highPriceBtn = &MakeButton(*o.highPriceDisplays[0], "highPriceBtn", "", {1, 0}, {-30, 30},
                               {320, 130}, "ui/button_green");
  // The high boost has no price label of its own: its price is the caption of the buy button,
  // built empty above. The low boost has a separate label and a fixed caption.
  o.highPrice = o.highPriceBtn->Find("label");
  o.highPriceDisplays[1] = &Running(high, "high", &o.highTimeLeft, &o.highTimeLeftBar);
  top += kCardHeight + kCardGap;

  UiObject& ultra =
      BoostCard(content, "ultra", top, texts.Get("boost.ultra.title"),
                texts.Format("boost.ultra.line", {std::to_string(game.timeBoostUltra)}));
  UiObject* ultraRunning = &Running(ultra, "ultra", &o.ultraTimeLeft, &o.ultraTimeLeftBar);
  // There is no offer to switch with for this boost. Only the display itself is renamed; its
  // children keep the "ultra" prefix.
  ultraRunning->name = "ultraDisplay";
  top += kCardHeight + kCardGap;

  o.message =
      &TextAt(content, "message", "", {0.5f, 1}, {0, -top}, {kWidth, 80}, 42, HAlign::CENTER);
  o.message->text->bold = true;
  return o;
}

IAPShopObjects BuildShopScreen(const TextTable& texts, const std::vector<UiObject*>& allPanels) {
  IAPShopObjects o;
  o.panel = allPanels.at(static_cast<size_t>(PanelType::IAPSHOP));
  UiObject& content = PanelContent(allPanels, PanelType::IAPSHOP);
  UiObject& templates = Templates(content);
  o.itemTemplate = &ShopRow(templates, "FillIAPItem", false);
  o.eventItemTemplate = &ShopRow(templates, "FillIAPEventItem", true);

  // Under the sale header, which covers it while a sale runs.
  TopLabel(content, "packsTitle", 0, 20, {kWidth, 80}, texts.Get("shop.packs.title"), 56,
           look::kInk, HAlign::CENTER)
      .text->bold = true;
  TopLabel(content, "packsText", 0, 100, {kWidth, 56}, texts.Get("shop.packs.text"), 38,
           look::kMuted, HAlign::CENTER);
  // At 170 high it reaches past the titles, which end at 100 + 56 = 156, and stops short of the
  // list at 190, so the rows keep their place when a sale starts or ends.
  o.eventHeader = &content.AddChild("eventHeader")
                       .At({0.5f, 1}, {0, 0}, {kWidth, 170})
                       .Sprite("ui/white", kSaleRed);
  o.eventHeader->image->raycastTarget = false;
  TopLabel(*o.eventHeader, "eventTitle", 0, 14, {kWidth, 80}, "SALE: double money!", 60,
           look::kCream, HAlign::CENTER)
      .text->bold = true;
  o.timeLeftDisplay = &TopLabel(*o.eventHeader, "timeLeftDisplay", 0, 96, {kWidth, 60}, "", 44,
                                look::kGold, HAlign::CENTER);
  o.eventHeader->Hide();

  o.storeStatus =
      &TextAt(content, "storeStatus", "", {0.5f, 0}, {0, 20}, {kWidth, 110}, 46, HAlign::CENTER);
  o.storeStatus->text->bold = true;
  o.itemContainer = &BuildScrollList(content, "itemList", 190);
  // The scroll list is built as "itemList"; this renames the content it returns, the object the
  // rows are added to.
  o.itemContainer->name = "itemContainer";
  return o;
}

}  // namespace kt
