/*
 * Builds the office panel from the top down: the name row, the info row with the logo and figures,
 * then the revenue card from BuildGraphCard. Texts that depend on the company start empty, and
 * pointers to them go back in CompanyOfficeObjects. OfficeModule hands that struct to
 * CompanyOffice.
 */
#include "theatres/office_layout.h"

#include "shell/panel_manager.h"
#include "shell/widgets.h"
#include "theatres/statistics_layout.h"

namespace kt {

namespace {
constexpr float kWidth = 972;  // the panel's content
constexpr float kNameHeight = 120;
constexpr float kInfoTop = kNameHeight + 16;
constexpr float kInfoHeight = 420;
constexpr float kLogoSize = 230;
// 136 + 420 + 16 = 572, so a taller name or info row moves the graph card down with it.
constexpr float kGraphTop = kInfoTop + kInfoHeight + 16;
constexpr float kGraphHeight = 760;
const Color kBarBack = Color::FromHex(0xD9C7A2);
}  // namespace

CompanyOfficeObjects BuildOfficeScreen(const TextTable& texts,
                                       const std::vector<UiObject*>& allPanels) {
  CompanyOfficeObjects o;
  // The panel type doubles as the index into allPanels; at() throws if the list is too short for
  // it.
  o.panel = allPanels.at(static_cast<size_t>(PanelType::OFFICE));
  UiObject& content = PanelContent(allPanels, PanelType::OFFICE);

  // The name is the rename control.
  UiObject& rename = content.AddChild("ChangeCompanyName")
                         .At({0.5f, 1}, {0, 0}, {kWidth, kNameHeight})
                         .Sprite("ui/row");
  rename.GetButton();
  o.changeNameButton = &rename;
  o.nameText = &TopLabel(rename, "nameText", 30, 10, {740, 100}, "", 56);
  o.nameText->text->bold = true;
  o.nameText->text->bestFit = true;
  TopLabel(rename, "renameHint", 780, 10, {170, 100}, texts.Get("office.rename.hint"), 32,
           look::kMuted, HAlign::RIGHT);

  UiObject& info = content.AddChild("info")
                       .At({0.5f, 1}, {0, -kInfoTop}, {kWidth, kInfoHeight})
                       .Sprite("ui/row");
  info.image->raycastTarget = false;
  o.logoImage = &DecorAt(info, "logoImage", "adlogos/0", {0, 1}, {30, -20}, {kLogoSize, kLogoSize});
  o.logoImage->image->preserveAspect = true;
  // Fits under the logo, which ends 20 + 230 = 250 below the row's top; the button starts at 420 -
  // 24 - 130 = 266.
  o.switchLogoButton = &MakeButton(info, "SwitchLogo", texts.Get("office.logo.next"), {0, 0},
                                   {20, 24}, {kLogoSize + 20, 130}, "ui/button");
  o.switchLogoButton->Find("label")->text->fontSize = 40;

  constexpr float kLeft = kLogoSize + 80;
  // The figures right of the logo get 972 - 310 - 30 = 632 units, which keeps a margin of 30 at
  // the right edge.
  constexpr float kColumn = kWidth - kLeft - 30;
  o.levelText = &TopLabel(info, "levelText", kLeft, 24, {kColumn, 64}, "", 50);
  o.levelText->text->bold = true;
  UiObject& bar = info.AddChild("levelBarBack")
                      .At({0, 1}, {kLeft, -98}, {kColumn, 30})
                      .Sprite("ui/white", kBarBack);
  bar.image->raycastTarget = false;
  o.levelBar = &bar.AddChild("levelBar").Stretch().Sprite("ui/white", look::kGold);
  o.levelBar->image->raycastTarget = false;
  o.reputationText = &TopLabel(info, "reputationText", kLeft, 150, {kColumn, 60}, "", 42);
  o.revenueText = &TopLabel(info, "revenueText", kLeft, 226, {kColumn, 60}, "", 42);
  o.revenueText->text->bestFit = true;
  o.inflationText =
      &TopLabel(info, "inflationText", kLeft, 302, {kColumn, 60}, "", 42, look::kMuted);

  // The tabs are appended to revBtnImages in the order of these captions, so an index into that
  // list is also the position here.
  o.graph = BuildGraphCard(
      content, "revenue", kGraphTop, kGraphHeight,
      {texts.Get("graph.tab.all"), texts.Get("graph.tab.tickets"), texts.Get("graph.tab.food"),
       texts.Get("graph.tab.ads"), texts.Get("graph.tab.licensing")},
      o.revBtnImages);
  return o;
}

}  // namespace kt
