/*
 * Builds the panel for a long absence as a tree of objects and returns pointers to the parts whose
 * text changes. Fixed captions are written here, while the amounts and lines start blank until
 * AwaySummary fills them. The blocks hang from the card's top edge at fixed offsets, so a taller
 * block or an extra income row means moving everything below it.
 */
#include "shell/away_layout.h"

#include "shell/widgets.h"

namespace kt {

namespace {

constexpr float kCardWidth = 960;
constexpr float kCardHeight = 1460;
constexpr float kTextWidth = 860;
constexpr float kRowHeight = 64;
constexpr float kSmallSize = 38;

// Captions and names are matched to kAwayIncomeKinds by position, so the three lists must keep the
// same order. A kind added there without entries here still compiles, but leaves an empty caption
// and a null name, which IncomeRow cannot turn into a string.
constexpr std::string_view kIncomeCaptions[kAwayIncomeKinds.size()] = {
    TextKey("away.income.tickets"), TextKey("away.income.snacks"), TextKey("away.income.ads"),
    TextKey("away.income.licensing")};
constexpr const char* kIncomeNames[kAwayIncomeKinds.size()] = {"incomeTickets", "incomeFood",
                                                               "incomeAds", "incomeLicensing"};

// A block of wrapped text whose top sits `top` units below the card's.
UiObject& Lines(UiObject& card, const char* name, float top, float height, float size,
                Color color = look::kInk) {
  UiObject& o =
      TextAt(card, name, "", {0.5f, 1}, {0, -top}, {kTextWidth, height}, size, HAlign::LEFT, color);
  o.text->vAlign = VAlign::TOP;
  o.text->bestFit = true;  // a long absence or a long title never runs into the next block
  return o;
}

// A caption on the left and its amount on the right.
UiObject& IncomeRow(UiObject& card, const char* name, const std::string& caption, float top,
                    bool bold) {
  // The container takes the name with "Row" added, because the plain name belongs to the amount.
  // The caption's 500 units and the amount's 360 add up to kTextWidth, so the two never overlap.
  UiObject& row =
      card.AddChild(std::string(name) + "Row").At({0.5f, 1}, {0, -top}, {kTextWidth, kRowHeight});
  TextAt(row, "caption", caption, {0, 0.5f}, {0, 0}, {500, kRowHeight}, look::kBodySize)
      .text->bold = bold;
  UiObject& amount = TextAt(row, name, "", {1, 0.5f}, {0, 0}, {360, kRowHeight}, look::kBodySize,
                            HAlign::RIGHT, Color::FromHex(0x1C7E1C));
  amount.text->bold = true;
  // With wrapping off and best fit on, a very large sum shrinks on its single line instead of
  // breaking into a second one.
  amount.text->wrap = false;
  amount.text->bestFit = true;
  return amount;
}

}  // namespace

AwayObjects BuildAwaySummary(UiObject& root, const TextTable& texts) {
  AwayObjects o;
  // The shade takes every tap, so only the card's button answers while it shows.
  o.panel = &root.AddChild("AwaySummary").Stretch().Sprite("ui/white", look::kShade);
  UiObject& card = o.panel->AddChild("card")
                       .At({0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight})
                       .Sprite("ui/panel");
  UiObject& title = TextAt(card, "title", texts.Get("away.title"), {0.5f, 1}, {0, -44},
                           {kTextWidth, 90}, look::kTitleSize, HAlign::CENTER);
  title.text->bold = true;

  o.timeAway = &Lines(card, "timeAway", 160, 64, look::kBodySize);
  o.timeAway->text->bold = true;
  o.hoursRun = &Lines(card, "hoursRun", 232, 64, look::kBodySize);
  o.hoursSkipped = &Lines(card, "hoursSkipped", 316, 150, kSmallSize, Color::FromHex(0xAA0000));

  TextAt(card, "earned", texts.Get("away.earned"), {0.5f, 1}, {0, -480}, {kTextWidth, 64}, 46)
      .text->bold = true;
  // Four rows of 64 starting at 554 leave top at 810. The rule then sits at 814, the total at 822
  // to 886, and the shows block follows at 910.
  float top = 554;
  for (size_t i = 0; i < kAwayIncomeKinds.size(); ++i) {
    o.income[i] = &IncomeRow(card, kIncomeNames[i], texts.Get(kIncomeCaptions[i]), top, false);
    top += kRowHeight;
  }
  // A rule between the kinds and their sum.
  card.AddChild("rule")
      .At({0.5f, 1}, {0, -(top + 4)}, {kTextWidth, 4})
      .Sprite("ui/white", look::kMuted)
      .image->raycastTarget = false;
  o.incomeTotal = &IncomeRow(card, "incomeTotal", texts.Get("away.income.total"), top + 12, true);

  o.shows = &Lines(card, "shows", 910, 150, kSmallSize);
  o.released = &Lines(card, "released", 1070, 100, kSmallSize);
  // This block ends 1280 below the card's top. The button rises to 174 above the bottom of the
  // 1460 card, which is 1286 from the top, so only 6 units are left between them.
  o.waiting = &Lines(card, "waiting", 1180, 100, kSmallSize, look::kMuted);
  o.waiting->text->bold = true;

  o.closeButton =
      &MakeButton(card, "CloseAway", "Continue", {0.5f, 0}, {0, 44}, {460, 130}, "ui/button_green");
  o.panel->Hide();
  return o;
}

}  // namespace kt
