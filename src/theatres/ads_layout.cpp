/*
 * Builds the advertising screen's objects and hands back pointers to the main ones. BuildAdScreen
 * takes the panel from the list, makes one hidden offer row and one hidden theatre row under the
 * templates, then adds the hint, the scroll list and the notice for when there are no offers.
 * Labels whose content varies start blank and carry names, so renaming a child means changing
 * whatever looks it up. Captions taken from the text table are read once, during the build.
 */
#include "theatres/ads_layout.h"

#include "shell/panel_manager.h"
#include "shell/widgets.h"

namespace kt {

namespace {
constexpr float kLogoSize = 150;
// Comes to 180, which puts the minimum's value at 420 and the genre icons at 520 and 580; at 54
// wide, the icons keep 6 units between them.
constexpr float kTextLeft = kLogoSize + 30;
constexpr float kSmall = 32;
const Color kReward = Color::FromHex(0x1C7E1C);
}  // namespace

UiObject& BuildAdItem(const TextTable& texts, UiObject& parent) {
  UiObject& row = parent.AddChild("FillAdItem")
                      .At({0.5f, 1}, {0, 0}, {kAdItemWidth, FillAdItem::kCollapsedHeight})
                      .Sprite("ui/row");
  // The background must not catch the pointer, as the header on top of it is the part to press.
  row.image->raycastTarget = false;
  // The whole header opens and closes the theatres.
  UiObject& header = row.AddChild("ShowTheatres")
                         .At({0.5f, 1}, {0, 0}, {kAdItemWidth, FillAdItem::kCollapsedHeight});
  header.GetButton();
  UiObject& logo = DecorAt(header, "logo", "adlogos/0", {0, 0.5f}, {12, 0}, {kLogoSize, kLogoSize});
  logo.image->preserveAspect = true;
  UiObject& name = TopLabel(header, "companyName", kTextLeft, 12, {520, 56}, "", 42);
  name.text->bold = true;
  // Wrapped, so a long advertiser name shrinks to its box instead of running into the reward.
  name.text->wrap = true;
  name.text->bestFit = true;
  TopLabel(header, "minCaption", kTextLeft, 72, {240, 44}, texts.Get("ads.offer.min_audience"),
           kSmall, look::kMuted);
  TopLabel(header, "minSeatsText", kTextLeft + 240, 72, {90, 44}, "", kSmall).text->bold = true;
  DecorAt(header, "genre1", "genre/0", {0, 1}, {kTextLeft + 340, -66}, {54, 54});
  DecorAt(header, "genre2", "genre/0", {0, 1}, {kTextLeft + 400, -66}, {54, 54});
  TopLabel(header, "dateText", kTextLeft, 122, {520, 44}, "", kSmall, look::kMuted);
  UiObject& reward =
      TextAt(header, "rewardText", "", {1, 1}, {-24, -20}, {240, 70}, 54, HAlign::RIGHT, kReward);
  reward.text->bold = true;
  TextAt(header, "perShow", "per show", {1, 1}, {-24, -90}, {240, 40}, 30, HAlign::RIGHT,
         look::kMuted);
  DecorAt(header, "openArrow", "ui/arrow_down", {1, 1}, {-24, -130}, {40, 40});

  // Sits right under the header and has no height yet, so a closed row is only as tall as its
  // header.
  UiObject& rows = row.AddChild("theatreContainer")
                       .At({0.5f, 1}, {0, -FillAdItem::kCollapsedHeight}, {kAdTheatreRowWidth, 0});
  (void)rows;
  row.Hide();
  return row;
}

UiObject& BuildTheatreAdDetailItem(const TextTable& texts, UiObject& parent) {
  UiObject& row =
      parent.AddChild("FillTheatreAdDetailItem")
          .At({0.5f, 1}, {0, 0}, {kAdTheatreRowWidth, FillAdItem::kTheatreRowHeight - 10})
          .Sprite("ui/white", look::kPaper);
  row.rect.sizeDelta.y = FillAdItem::kTheatreRowHeight;
  row.image->raycastTarget = false;
  UiObject& name = TopLabel(row, "theatreName", 24, 8, {560, 50}, "", 40);
  name.text->bold = true;
  name.text->bestFit = true;  // a long name shrinks rather than run under the genre icon
  TopLabel(row, "shownAd", 24, 58, {560, 38}, "", 30);
  // The reward line has the row's width up to the genre icon, as it may say that the offer
  // pays nothing here; the seats sit beside the days left. Labels shrink rather than touch.
  for (UiObject* label : {&TopLabel(row, "rewardText", 24, 96, {560, 38}, "", 30),
                          &TopLabel(row, "seatsText", 400, 130, {180, 38}, "", 30)}) {
    label->text->wrap = true;
    label->text->bestFit = true;
  }
  // Ends at 24 + 360 = 384, which leaves 16 units before seatsText at 400 on the same line.
  TopLabel(row, "remainingText", 24, 130, {360, 38}, "", 30, look::kMuted);
  DecorAt(row, "genreIcon", "genre/0", {0, 0.5f}, {590, 0}, {80, 80}).image->preserveAspect = true;
  UiObject& select = MakeButton(row, "SelectTheatre", texts.Get("ads.theatre.show_here"), {1, 0.5f},
                                {-16, 0}, {250, 120}, "ui/button_green");
  // Relies on MakeButton naming its caption child "label".
  select.Find("label")->text->fontSize = 38;
  row.Hide();
  return row;
}

ManageAdsObjects BuildAdScreen(const TextTable& texts, const std::vector<UiObject*>& allPanels) {
  ManageAdsObjects o;
  // The list is indexed by PanelType's value; at() throws when it is too short to hold this panel.
  o.panel = allPanels.at(static_cast<size_t>(PanelType::ADVERTISEMENT));
  UiObject& content = PanelContent(allPanels, PanelType::ADVERTISEMENT);
  UiObject& templates = Templates(content);
  o.adTemplate = &BuildAdItem(texts, templates);
  o.theatreTemplate = &BuildTheatreAdDetailItem(texts, templates);
  TopLabel(content, "hint", 10, 0, {952, 60}, texts.Get("ads.hint"), 36, look::kMuted,
           HAlign::CENTER);
  o.adContainer = &BuildScrollList(content, "adList", 76);
  // From here on the list goes by this name, not the one it was built with.
  o.adContainer->name = "adContainer";
  o.noAdsText = &TextAt(content, "noAdsText", texts.Get("ads.none"), {0.5f, 0.5f}, {0, 0},
                        {860, 120}, look::kBodySize, HAlign::CENTER, look::kMuted);
  // Starts hidden, so the notice appears only once other code shows it.
  o.noAdsText->Hide();
  return o;
}

}  // namespace kt
