/*
 * Builds the screens for managing and buying a theatre, and the row template for the list of owned
 * theatres. BuildTheatreScreens fills both panels into one TheatreScreenObjects, because a single
 * ManageTheatre works on the two of them. Texts that depend on a theatre start empty. The template
 * is built separately by BuildTheatreDetailItem and stays hidden, to be copied by its user.
 */
#include "theatres/theatre_layout.h"

#include <string>

#include "shell/widgets.h"
#include "state/show_hours.h"
#include "theatres/fill_theatre_detail_item.h"

namespace kt {

namespace {

constexpr float kWidth = 972;  // the panels' content
constexpr float kRowHeight = 140;
constexpr float kRowGap = 10;
constexpr float kArrowSize = 120;
// A show's start as the player reads it ("10 am", "1 pm").
std::string ShowTimeText(int hour) {
  // Hour 0 and hour 12 both read as 12: 0 gives "12 am", 12 gives "12 pm", 13 gives "1 pm" and 23
  // gives "11 pm". Expects an hour from 0 to 23.
  const int onClock = hour % 12 == 0 ? 12 : hour % 12;
  return std::to_string(onClock) + (hour < 12 ? " am" : " pm");
}

const Color kBarBack = Color::FromHex(0xD9C7A2);

// An arrow button centred vertically in its row, with its left edge `left` units from the row's
// left edge.
UiObject& Arrow(UiObject& parent, const std::string& name, const std::string& sprite, float left) {
  UiObject& a =
      parent.AddChild(name).At({0, 0.5f}, {left, 0}, {kArrowSize, kArrowSize}).Sprite(sprite);
  // Called for its effect on the object, which has to be a button before its taps and enabled
  // state are of use; the result is dropped.
  a.GetButton();
  return a;
}

// Lays the management screen out in fixed steps from the top: name to 120, showing text to 238, ad
// to 300, info card to 506, then the price rows. The bottom buttons are anchored to the lower edge
// instead. Moving one block means shifting the offsets of those below it by hand.
void BuildManagement(const TextTable& texts, UiObject& content, TheatreScreenObjects& o) {
  ManageTheatreObjects& s = o.screens;

  // The name is the rename control.
  UiObject& rename =
      content.AddChild("ChangeTheatreName").At({0.5f, 1}, {0, 0}, {kWidth, 120}).Sprite("ui/row");
  rename.GetButton();
  s.changeNameButton = &rename;
  s.titleText = &TopLabel(rename, "titleText", 30, 10, {740, 100}, "", 58);
  s.titleText->text->bold = true;
  // A long name shrinks to stay clear of the hint.
  s.titleText->text->wrap = true;
  s.titleText->text->bestFit = true;
  TopLabel(rename, "renameHint", 780, 10, {170, 100}, texts.Get("theatre.rename.hint"), 32,
           look::kMuted, HAlign::RIGHT);

  // Long titles take a second line.
  s.showingText = &TopLabel(content, "showingText", 10, 134, {kWidth - 20, 104}, "", 40);
  s.showingText->text->bold = true;
  s.showingText->text->wrap = true;
  s.showingText->text->bestFit = true;
  s.adText = &TopLabel(content, "adText", 10, 244, {kWidth - 20, 56}, "", 38, look::kMuted);

  UiObject& info = Card(content, "info", 306, kWidth, 200);
  s.seatsText = &TopLabel(info, "seatsText", 30, 16, {440, 60}, "", 44);
  s.levelText = &TopLabel(info, "levelText", 502, 16, {440, 60}, "", 44, look::kInk, HAlign::RIGHT);
  UiObject& bar =
      info.AddChild("levelBarBack").At({0.5f, 1}, {0, -86}, {912, 30}).Sprite("ui/white", kBarBack);
  // Neither part of the bar takes touches, so they pass through to what lies behind it.
  bar.image->raycastTarget = false;
  s.levelBar = &bar.AddChild("levelBar").Stretch().Sprite("ui/white", look::kGold);
  s.levelBar->image->raycastTarget = false;
  s.revenueText = &TopLabel(info, "revenueText", 30, 126, {912, 60}, "", 44);

  TopLabel(content, "pricesTitle", 10, 516, {kWidth - 20, 56}, texts.Get("theatre.prices.title"),
           44)
      .text->bold = true;
  // One row per show, 150 apart: slot 0 starts at 578 and slot 4 at 578 + 4 * 150 = 1178. The slot
  // indexes both kShowHours and ticketPrices, so each price control sits beside its own hour.
  for (int slot = 0; slot < kShowSlots; ++slot) {
    UiObject& row =
        Card(content, "slot" + std::to_string(slot),
             578 + static_cast<float>(slot) * (kRowHeight + kRowGap), kWidth, kRowHeight);
    UiObject& time = TopLabel(row, "showTime", 30, 20, {200, 100},
                              ShowTimeText(kShowHours[static_cast<size_t>(slot)]), 44);
    time.text->bold = true;
    TicketPriceObjects& t = s.ticketPrices[static_cast<size_t>(slot)];
    // The indices are fixed by TicketPriceObjects: 1 lowers the price and 0 raises it, although
    // the lowering arrow stands first in the row. Swapping them would reverse what the arrows do.
    t.arrows[1] = &Arrow(row, "down", "ui/arrow_down", 240);
    t.ticketPriceText =
        &TopLabel(row, "ticketPriceText", 370, 20, {170, 100}, "", 52, look::kInk, HAlign::CENTER);
    t.ticketPriceText->text->bold = true;
    t.arrows[0] = &Arrow(row, "up", "ui/arrow_up", 550);
    // Ends at 690 + 252 = 942, which leaves the same margin of 30 as the show time has on the
    // left.
    t.ticketSoldText =
        &TopLabel(row, "ticketSoldText", 690, 20, {252, 100}, "", 42, look::kInk, HAlign::RIGHT);
  }

  // The screens that work on the current theatre.
  constexpr float kButtonWidth = 304;
  // Three buttons of 304 with gaps of 30 fill the width exactly: 3 * 304 + 2 * 30 = 972. This one
  // and the next go into `o` itself because TheatresModule wires their taps; the statistics button
  // goes to ManageTheatre with the rest.
  o.upgradesButton = &MakeButton(content, "THEATREUPGRADE", texts.Get("theatre.upgrades"),
                                 {0.5f, 0}, {-(kButtonWidth + 30), 0}, {kButtonWidth, 130});
  o.modernizeButton = &MakeButton(content, "MODERNIZE", texts.Get("theatre.modernize"), {0.5f, 0},
                                  {0, 0}, {kButtonWidth, 130});
  s.statisticsButton = &MakeButton(content, "OpenStatistics", texts.Get("theatre.statistics"),
                                   {0.5f, 0}, {kButtonWidth + 30, 0}, {kButtonWidth, 130});
}

// Fills the sale screen into the same ManageTheatreObjects as the management screen. Only the
// caption above the price is fixed text; the title, the seats and the button's label start empty.
void BuildSale(const TextTable& texts, UiObject& content, TheatreScreenObjects& o) {
  ManageTheatreObjects& s = o.screens;
  UiObject& picture =
      content.AddChild("picture").At({0.5f, 1}, {0, -40}, {880, 520}).Sprite("room/0");
  picture.image->raycastTarget = false;
  // Keeps the room picture's proportions when a sprite does not match the 880 x 520 frame.
  picture.image->preserveAspect = true;
  s.saleTitleText = &TopLabel(content, "saleTitleText", 0, 600, {kWidth, 100}, "", 64, look::kInk,
                              HAlign::CENTER);
  s.saleTitleText->text->bold = true;
  s.saleSeatsText = &TopLabel(content, "saleSeatsText", 0, 710, {kWidth, 70}, "", 46, look::kMuted,
                              HAlign::CENTER);
  TopLabel(content, "priceCaption", 0, 840, {kWidth, 60}, texts.Get("theatre.buy.caption"), 42,
           look::kInk, HAlign::CENTER);
  s.buyButton = &MakeButton(content, "BuySelectedTheatre", "", {0.5f, 1}, {0, -920}, {600, 160},
                            "ui/button_green");
  s.buyButton->Find("label")->text->fontSize = 60;
}

}  // namespace

TheatreScreenObjects BuildTheatreScreens(const TextTable& texts, UiObject& manageContent,
                                         UiObject& buyContent) {
  TheatreScreenObjects o;
  BuildManagement(texts, manageContent, o);
  BuildSale(texts, buyContent, o);
  return o;
}

// The children are named by FillTheatreDetailItem's constants rather than returned as pointers,
// since pointers into the template would not lead to the parts of a copy.
UiObject& BuildTheatreDetailItem(UiObject& parent) {
  UiObject& row = parent.AddChild("FillTheatreDetailItem")
                      .At({0.5f, 1}, {0, 0}, {kTheatreDetailItemWidth, kTheatreDetailItemHeight})
                      .Sprite("ui/row");
  row.image->raycastTarget = false;  // drags on a row scroll the list
  // The texts end at 30 + 600 = 630 and the button begins at 940 - 24 - 270 = 646, so they stay 16
  // apart.
  constexpr float kTextWidth = 600;
  // Long names shrink; long titles take a second line, then shrink, clear of the button.
  Text& name =
      *TopLabel(row, FillTheatreDetailItem::kTheatreName, 30, 14, {kTextWidth, 64}, "", 46).text;
  name.bold = true;
  name.wrap = true;
  name.bestFit = true;
  UiObject& showing =
      TopLabel(row, FillTheatreDetailItem::kShowingMovie, 30, 82, {kTextWidth, 92}, "", 34);
  showing.text->wrap = true;
  showing.text->bestFit = true;
  // Ends at 176 + 92 = 268 of the row's 280 units; a taller text above needs a taller row.
  UiObject& planned = TopLabel(row, FillTheatreDetailItem::kPlannedMovie, 30, 176, {kTextWidth, 92},
                               "", 34, look::kMuted);
  planned.text->wrap = true;
  planned.text->bestFit = true;
  // A light button, so that the red warning caption stays readable.
  UiObject& button = row.AddChild(FillTheatreDetailItem::kAssignButton)
                         .At({1, 0.5f}, {-24, 0}, {270, 140})
                         .Sprite("ui/button_grey");
  button.GetButton();
  UiObject& caption = button.AddChild(FillTheatreDetailItem::kAssignBtnText)
                          .Stretch(16, 16, 8, 8)
                          .Label("", look::kButtonTextSize, look::kInk);
  caption.text->bold = true;
  // The template itself is never meant to be seen. Copies start hidden as well, which is why
  // RowList::Add shows each one.
  row.Hide();
  return row;
}

}  // namespace kt
